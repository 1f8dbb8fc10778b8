#include "common/textfile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

std::string fileErrorReason(FileError error) {
  switch (error) {
    case FileError::None: return {};
    case FileError::CannotCreate: return "a file cannot be created in its folder.";
    case FileError::WriteFailed: return "writing failed (is the disk full?); the file is unchanged.";
    case FileError::CannotReplace: return "the old file cannot be replaced; it is unchanged.";
    case FileError::NotRegularFile:
      return "it is not a regular file (a folder, a device or a pipe); nothing was changed.";
    case FileError::ReadOnly: return "the file is read-only; nothing was changed.";
  }
  return "it cannot be written.";
}

std::string fileErrorText(FileError error, const std::filesystem::path& path) {
  if (error == FileError::None) return {};
  const std::u8string u8 = path.u8string();
  return "Cannot write " + std::string(u8.begin(), u8.end()) + ": " + fileErrorReason(error);
}

bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  const bool same = std::filesystem::equivalent(a, b, ec);
  return !ec && same;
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

// The file a path stands for: a symbolic link is followed to its target
// (relative targets from the link's folder), however many links deep.
std::filesystem::path resolveLinks(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
    const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at;
}

#if !defined(_WIN32)
// May the user write the file? Ordinary users get the system's own answer
// (owner, group, ACLs). An administrator passes every permission check, so
// for them the mode bits decide: a file that no class may write is read-only.
bool writable(const std::filesystem::path& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::access(path.c_str(), W_OK) == 0;
}

// Writes all of `bytes` into the open descriptor.
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
#endif

}  // namespace

FileError replaceFileContents(const std::filesystem::path& requested, std::string_view bytes) {
  const std::filesystem::path path = resolveLinks(requested);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  const bool exists = !ec && std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status)) return FileError::NotRegularFile;
#if !defined(_WIN32)
  struct stat old{};
  if (exists) {
    if (::stat(path.c_str(), &old) != 0) return FileError::CannotReplace;
    if (!writable(path, old)) return FileError::ReadOnly;
  }
#else
  if (exists && (std::filesystem::status(path, ec).permissions() & std::filesystem::perms::owner_write) ==
                    std::filesystem::perms::none)
    return FileError::ReadOnly;
#endif

  const auto temp = temporaryBeside(path);
  std::FILE* f = nullptr;
#if defined(_WIN32)
  f = ::_wfopen(temp.c_str(), L"wb");
#else
  f = std::fopen(temp.c_str(), "wb");
#endif
  if (f == nullptr) return FileError::CannotCreate;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
#if !defined(_WIN32)
  if (exists) {
    // The new file takes the old one's permissions (and owner, where the
    // user may give it).
    ok = ::fchmod(::fileno(f), old.st_mode & 07777) == 0 && ok;
    if (::fchown(::fileno(f), old.st_uid, old.st_gid) != 0) {
      // Only the administrator may give a file away; others keep their own.
    }
  }
#endif
  ok = flushToDisk(f) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return FileError::WriteFailed;
  }
#if !defined(_WIN32)
  if (exists && old.st_nlink > 1) {
    // A rename would split the links: write the text (known to fit, as the
    // temporary file took it whole) into the file itself.
    std::filesystem::remove(temp, ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FileError::CannotReplace;
    bool written = writeAll(fd, bytes);
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    return written ? FileError::None : FileError::WriteFailed;
  }
#endif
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
