#include "finder/filesource.h"

#include <cerrno>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varezor::finder {

std::optional<FileSource> FileSource::open(const std::filesystem::path& path, OpenError* error) {
  auto fail = [error](OpenError e) {
    if (error) *error = e;
    return std::nullopt;
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return fail(OpenError::Missing);
  if (!std::filesystem::is_regular_file(status)) return fail(OpenError::NotRegular);
  FileSource file;
#ifdef _WIN32
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(OpenError::CannotOpen);
  file.m_handle = h;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h, &size)) return fail(OpenError::CannotOpen);
  file.m_size = static_cast<std::uint64_t>(size.QuadPart);
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(OpenError::CannotOpen);
  file.m_fd = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(OpenError::NotRegular);
  file.m_size = static_cast<std::uint64_t>(st.st_size);
#endif
  if (error) *error = OpenError::None;
  return std::optional<FileSource>(std::move(file));
}

FileSource::FileSource(FileSource&& other) noexcept { *this = std::move(other); }

FileSource& FileSource::operator=(FileSource&& other) noexcept {
  if (this != &other) {
    close();
#ifdef _WIN32
    m_handle = std::exchange(other.m_handle, nullptr);
#else
    m_fd = std::exchange(other.m_fd, -1);
#endif
    m_size = other.m_size;
  }
  return *this;
}

FileSource::~FileSource() { close(); }

void FileSource::close() {
#ifdef _WIN32
  if (m_handle) CloseHandle(static_cast<HANDLE>(m_handle));
  m_handle = nullptr;
#else
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
#endif
}

std::optional<std::size_t> FileSource::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n,
                                              int* error) const {
  std::size_t got = 0;
  while (got < n) {
#ifdef _WIN32
    OVERLAPPED at{};
    const std::uint64_t position = offset + got;
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n - got, 1u << 30));
    if (!ReadFile(static_cast<HANDLE>(m_handle), out + got, want, &read, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      if (error) *error = static_cast<int>(GetLastError());
      return std::nullopt;
    }
#else
    const ssize_t read = ::pread(m_fd, out + got, n - got, static_cast<off_t>(offset + got));
    if (read < 0) {
      if (errno == EINTR) continue;
      if (error) *error = errno;
      return std::nullopt;
    }
#endif
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return got;
}

std::string systemErrorText(int error) { return std::system_category().message(error); }

}  // namespace varezor::finder
