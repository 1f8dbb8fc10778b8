#include "fakes.h"

#include <atomic>
#include <fstream>
#include <random>
#include <system_error>

namespace varezor::test {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    m_path = base / ("varezor-engine-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    if (std::filesystem::create_directory(m_path)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const auto file = m_path / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

}  // namespace varezor::test
