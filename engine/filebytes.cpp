#include "engine/filebytes.h"

#include <algorithm>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varezor {
namespace {

constexpr int kAbsent = -1;

#if defined(_WIN32)

std::int64_t nanoseconds(const FILETIME& t) {
  return static_cast<std::int64_t>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 100;
}

// A regular file opened with the given access, or INVALID_HANDLE_VALUE.
HANDLE openFile(const std::filesystem::path& path, DWORD access) {
  HANDLE h = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

std::optional<FileStamp> stampOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  FileStamp s;
  s.device = info.dwVolumeSerialNumber;
  s.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  s.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  s.modified = nanoseconds(info.ftLastWriteTime);
  s.changed = nanoseconds(info.ftCreationTime);
  return s;
}

#else

std::int64_t nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::optional<FileStamp> stampOf(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.file = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
#if defined(__APPLE__)
  s.modified = nanoseconds(st.st_mtimespec);
  s.changed = nanoseconds(st.st_ctimespec);
#else
  s.modified = nanoseconds(st.st_mtim);
  s.changed = nanoseconds(st.st_ctim);
#endif
  return s;
}

#endif

}  // namespace

std::optional<FileStamp> fileStampOf(const std::filesystem::path& path) {
#if defined(_WIN32)
  HANDLE h = openFile(path, FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileStamp> s = stampOf(h);
  ::CloseHandle(h);
  return s;
#else
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stampOf(st);
#endif
}

bool fileOpensForReading(const std::filesystem::path& path) {
#if defined(_WIN32)
  HANDLE h = openFile(path, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#endif
}

void readFileBytes(const std::filesystem::path& path, std::int64_t position, std::span<int> out,
                   std::optional<FileStamp>* stamp) {
  if (stamp) stamp->reset();
  std::fill(out.begin(), out.end(), kAbsent);
  const std::int64_t first = std::max<std::int64_t>(position, 0);
  const std::int64_t last = position + static_cast<std::int64_t>(out.size());  // exclusive
  if (first >= last) return;
  int* into = out.data() + (first - position);
  const auto count = static_cast<std::size_t>(last - first);
  // Read in blocks through a buffer on the stack; a short read ends the file.
  unsigned char block[4096];
  std::size_t got = 0;
#if defined(_WIN32)
  HANDLE h = openFile(path, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return;
  if (stamp) *stamp = stampOf(h);
  while (got < count) {
    OVERLAPPED at{};
    const auto pos = static_cast<std::uint64_t>(first) + got;
    at.Offset = static_cast<DWORD>(pos);
    at.OffsetHigh = static_cast<DWORD>(pos >> 32);
    const std::size_t want = std::min(count - got, sizeof block);
    DWORD n = 0;
    if (!::ReadFile(h, block, static_cast<DWORD>(want), &n, &at) || n == 0) break;
    std::copy(block, block + n, into + got);
    got += n;
  }
  ::CloseHandle(h);
#else
  // O_NONBLOCK: a pipe or device given by mistake must not hang the window.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st{};
  const std::optional<FileStamp> s = ::fstat(fd, &st) == 0 ? stampOf(st) : std::nullopt;
  if (stamp) *stamp = s;
  while (s && got < count) {  // only regular files are read
    const std::size_t want = std::min(count - got, sizeof block);
    const ssize_t n = ::pread(fd, block, want, static_cast<off_t>(first) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::copy(block, block + n, into + got);
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
#endif
}

}  // namespace varezor
