// A fresh program folder for one test: the settings and language files of a
// test never touch the build tree or another test.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "common/programfolder.h"
#include "common/textfile.h"

namespace varezor::testing {

class TestFolder {
public:
  TestFolder() {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("varezor-settings-" + std::to_string(std::random_device{}()) + "-" +
              std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
    setProgramFolder(m_path);
  }
  ~TestFolder() {
    setProgramFolder({});
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(const std::string& name) const {
    std::string bytes;
    readFileBytes(m_path / name, bytes);
    return bytes;
  }

private:
  std::filesystem::path m_path;
};

}  // namespace varezor::testing
