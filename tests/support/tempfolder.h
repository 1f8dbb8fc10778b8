// Temporary folders for tests: a fresh folder under the system's temporary
// folder, removed at the end, and a program folder (the settings, language
// and library files of a test never touch the build tree or another test).
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "common/programfolder.h"
#include "common/textfile.h"

namespace varezor::test {

class TempFolder {
public:
  TempFolder() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      m_path = base / ("varezor-test-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
      if (std::filesystem::create_directory(m_path)) break;
    }
  }
  ~TempFolder() {
    std::error_code ec;
    // A test may have taken the folder's permissions away.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

  // Writes a file in the folder and returns its full path as the engine takes it.
  std::string write(const std::string& name, std::string_view bytes) const {
    const auto file = m_path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  std::string read(const std::string& name) const {
    std::string bytes;
    (void)readFileBytes(m_path / name, bytes);
    return bytes;
  }

private:
  std::filesystem::path m_path;
};

// A temporary folder that is the program's folder while it lives.
class TestFolder : public TempFolder {
public:
  TestFolder() { setProgramFolder(path()); }
  ~TestFolder() { setProgramFolder({}); }
};

}  // namespace varezor::test
