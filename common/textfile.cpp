#include "common/textfile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace varezor {

std::string joinCrlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

namespace {

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  auto name = path.filename().string() + ".tmp" + std::to_string(stamp % 1000000) + "_" +
              std::to_string(counter++);
  return path.parent_path() / name;
}

bool flushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#if defined(_WIN32)
  return true;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

}  // namespace

FileError replaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  const auto temp = temporaryBeside(path);
  std::FILE* f = nullptr;
#if defined(_WIN32)
  f = ::_wfopen(temp.c_str(), L"wb");
#else
  f = std::fopen(temp.c_str(), "wb");
#endif
  if (f == nullptr) return FileError::CannotCreate;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = flushToDisk(f) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return FileError::WriteFailed;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return FileError::CannotReplace;
  }
  return FileError::None;
}

bool readFileBytes(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace varezor
