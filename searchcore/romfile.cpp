#include "searchcore/romfile.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // MinGW's C++ headers define it already
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varezor::searchcore {

#ifdef _WIN32

RomFile::RomFile(const char* path) {
  // The path comes in the ANSI code page; the wide API avoids any length or
  // code-page surprises of the narrow one.
  thread_local std::wstring wide;
  const int n = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  if (n <= 0) return;
  wide.resize(static_cast<std::size_t>(n));
  if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), n) != n) return;
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return;
  }
  m_handle = h;
}

RomFile::~RomFile() {
  if (m_handle) CloseHandle(static_cast<HANDLE>(m_handle));
}

bool RomFile::ok() const { return m_handle != nullptr; }

std::size_t RomFile::readAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) const {
  if (!ok() || offset < 0) return 0;
  std::size_t got = 0;
  while (got < count) {
    OVERLAPPED at{};
    const auto pos = static_cast<std::uint64_t>(offset) + got;
    at.Offset = static_cast<DWORD>(pos);
    at.OffsetHigh = static_cast<DWORD>(pos >> 32);
    const std::size_t want = count - got;
    const DWORD ask = want > 0x40000000u ? 0x40000000u : static_cast<DWORD>(want);
    DWORD n = 0;
    if (!ReadFile(static_cast<HANDLE>(m_handle), buffer + got, ask, &n, &at) || n == 0) break;
    got += n;
  }
  return got;
}

#else

RomFile::RomFile(const char* path) {
  // O_NONBLOCK: opening a pipe or a device by mistake must not hang the
  // program; reading it then fails, which counts as an empty file.
  m_fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

RomFile::~RomFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool RomFile::ok() const { return m_fd >= 0; }

std::size_t RomFile::readAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) const {
  if (!ok() || offset < 0) return 0;
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(m_fd, buffer + got, count - got,
                              static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of file, or not a file that can be read by position
    got += static_cast<std::size_t>(n);
  }
  return got;
}

#endif

}  // namespace varezor::searchcore
