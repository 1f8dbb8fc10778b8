#include "common/textfile.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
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

// The program's temporary files: ".varezor-<process>-<n>.tmp" beside the
// file, short whatever the file's name (names of up to 255 bytes can be
// written), and a name no user would choose. The process id tells a later run
// whether the writer is still alive. ".varezor-<process>-<file number>.copy"
// is the whole new text of a file with several links while it is rewritten in
// place: the file number names the file it belongs to.
constexpr std::string_view kTempPrefix = ".varezor-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kCopySuffix = ".copy";

#if !defined(_WIN32)
struct TemporaryName {
  long owner = -1;            // process id; -1: not one of ours
  bool copy = false;          // an in-place copy rather than a replacement
  unsigned long long number;  // the counter, or the file number of a copy
};

TemporaryName parseTemporary(const std::string& name) {
  TemporaryName out{};
  out.owner = -1;
  if (!name.starts_with(kTempPrefix)) return out;
  std::string_view rest(name);
  rest.remove_prefix(kTempPrefix.size());
  bool copy = false;
  if (rest.ends_with(kTempSuffix)) rest.remove_suffix(kTempSuffix.size());
  else if (rest.ends_with(kCopySuffix)) {
    rest.remove_suffix(kCopySuffix.size());
    copy = true;
  } else return out;
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return out;
  const auto digits = [](std::string_view d, std::size_t most) {
    if (d.empty() || d.size() > most) return false;
    for (const char c : d)
      if (c < '0' || c > '9') return false;
    return true;
  };
  const std::string_view pid = rest.substr(0, dash), number = rest.substr(dash + 1);
  if (!digits(pid, 9) || !digits(number, 19)) return out;
  out.owner = std::stol(std::string(pid));
  out.copy = copy;
  out.number = std::stoull(std::string(number));
  return out;
}
#endif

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

// Writes `bytes` into the file itself, from its start, and cuts it to their
// length, so every link sees them. `hook` runs half-way (tests stop there).
bool overwriteInPlace(const std::filesystem::path& path, std::string_view bytes, void (*hook)()) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const std::size_t half = hook ? bytes.size() / 2 : bytes.size();
  bool ok = writeAll(fd, bytes.substr(0, half));
  if (hook) hook();
  ok = ok && writeAll(fd, bytes.substr(half));
  ok = ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

// Puts the whole copy a killed in-place write left back into its file (the
// file of that number in the folder). False when the file is not found or
// cannot be written: the copy then stays for the user.
bool restoreInPlaceCopy(const std::filesystem::path& folder, const std::filesystem::path& copy,
                        unsigned long long fileNumber) {
  struct stat own{};
  if (::stat(copy.c_str(), &own) != 0) return false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    struct stat st{};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != own.st_dev ||
        static_cast<unsigned long long>(st.st_ino) != fileNumber || st.st_ino == own.st_ino)
      continue;
    std::string bytes;
    return readFileBytes(copy, bytes) && overwriteInPlace(it->path(), bytes, nullptr);
  }
  return false;
}
#endif

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& requested) {
#if !defined(_WIN32)
  const std::filesystem::path path = resolveLinks(requested);
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  std::vector<std::pair<std::filesystem::path, TemporaryName>> stale;
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const TemporaryName name = parseTemporary(it->path().filename().string());
    if (name.owner <= 0 || name.owner == processId()) continue;
    // Gone: no such process. A process of another user (EPERM) may still be writing.
    if (::kill(static_cast<pid_t>(name.owner), 0) == 0 || errno != ESRCH) continue;
    // Only a regular file of this user, never what a link points to.
    struct stat st{};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    stale.emplace_back(it->path(), name);
  }
  for (const auto& [temp, name] : stale) {
    std::error_code ignored;
    if (name.copy && !restoreInPlaceCopy(folder, temp, name.number)) continue;  // kept for the user
    std::filesystem::remove(temp, ignored);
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

  const auto temp = temporaryFileBeside(path);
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
    // A rename would split the links: the text goes into the file itself. The
    // complete temporary file stays, as a copy named after the file's number,
    // until the file is whole, so a killed run loses nothing: the next write
    // or start in this folder puts it back.
    const std::filesystem::path copy =
        path.parent_path() / (std::string(kTempPrefix) + std::to_string(processId()) + "-" +
                              std::to_string(static_cast<unsigned long long>(old.st_ino)) + std::string(kCopySuffix));
    std::string before;
    if (!readFileBytes(path, before) || ::rename(temp.c_str(), copy.c_str()) != 0) {
      std::filesystem::remove(temp, ec);
      return FileError::CannotReplace;
    }
    if (overwriteInPlace(path, bytes, g_beforeRename.load())) {
      std::filesystem::remove(copy, ec);
      return FileError::None;
    }
    // Failed part-way (a full disk): the old text back, which fitted before.
    if (overwriteInPlace(path, before, nullptr)) std::filesystem::remove(copy, ec);
    return FileError::WriteFailed;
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

UpdateLock::UpdateLock(const std::filesystem::path& requested, const std::function<void()>& waiting) {
#if !defined(_WIN32)
  const std::filesystem::path path = resolveLinks(requested);
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fd < 0) return;  // the write will fail and say why
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
  if (waiting) waiting();
  while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
  }
#else
  (void)requested;
  (void)waiting;
#endif
}

UpdateLock::~UpdateLock() {
#if !defined(_WIN32)
  if (m_fd >= 0) ::close(m_fd);
#endif
}

bool readFileBytes(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::filesystem::path temporaryFileBeside(const std::filesystem::path& path) {
  // One counter for every writer of the process: two files written at once
  // never share a temporary name.
  static std::atomic<unsigned> counter{0};
  return path.parent_path() / (std::string(kTempPrefix) + std::to_string(processId()) + "-" +
                               std::to_string(counter++) + std::string(kTempSuffix));
}

}  // namespace varezor
