#include "common/textfile.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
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

std::atomic<void (*)()> g_beforeRename{nullptr};

long processId() {
#if defined(_WIN32)
  return static_cast<long>(::GetCurrentProcessId());
#else
  return static_cast<long>(::getpid());
#endif
}

// "<name>.tmp<process>_<n>": the process id tells a later run whether the
// writer is still alive, so leftovers of a killed write can be told apart.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  auto name = path.filename().string() + ".tmp" + std::to_string(processId()) + "_" + std::to_string(counter++);
  return path.parent_path() / name;
}

// The process id in a temporary file's name for `fileName`, or -1 when the
// name is not one of ours.
long temporaryOwner(const std::string& name, const std::string& fileName) {
  const std::string prefix = fileName + ".tmp";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::size_t underscore = name.find('_', prefix.size());
  if (underscore == std::string::npos || underscore == prefix.size() || underscore + 1 == name.size()) return -1;
  const auto digits = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return to - from <= 9;
  };
  if (!digits(prefix.size(), underscore) || !digits(underscore + 1, name.size())) return -1;
  return std::stol(name.substr(prefix.size(), underscore - prefix.size()));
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

void removeStaleTemporaries(const std::filesystem::path& requested) {
#if !defined(_WIN32)
  const std::filesystem::path path = resolveLinks(requested);
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const std::string fileName = path.filename().string();
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const long owner = temporaryOwner(it->path().filename().string(), fileName);
    if (owner <= 0 || owner == processId()) continue;
    // Gone: no such process. A process of another user (EPERM) may still be writing.
    if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored) && !std::filesystem::is_symlink(it->symlink_status(ignored)))
      std::filesystem::remove(it->path(), ignored);
  }
#else
  (void)requested;
#endif
}

void setBeforeRenameHookForTesting(void (*hook)()) { g_beforeRename = hook; }

FileError replaceFileContents(const std::filesystem::path& requested, std::string_view bytes) {
  const std::filesystem::path path = resolveLinks(requested);
  removeStaleTemporaries(path);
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
  if (auto hook = g_beforeRename.load()) hook();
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
