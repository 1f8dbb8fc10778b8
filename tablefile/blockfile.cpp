#include "tablefile/blockfile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varezor::tablefile {

BlockFile::~BlockFile() { close(); }

#if defined(_WIN32)

bool BlockFile::open(const std::filesystem::path& path) {
  close();
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h, &size) || GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return false;
  }
  m_handle = h;
  m_size = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

void BlockFile::close() {
  if (m_handle) CloseHandle(static_cast<HANDLE>(m_handle));
  m_handle = nullptr;
  m_size = 0;
}

bool BlockFile::isOpen() const { return m_handle != nullptr; }

std::optional<std::size_t> BlockFile::read(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size() && offset + done < m_size) {
    OVERLAPPED at{};
    const std::uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    const auto want = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(static_cast<HANDLE>(m_handle), buffer.data() + done, want, &got, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return std::nullopt;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

#else

bool BlockFile::open(const std::filesystem::path& path) {
  close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_size = static_cast<std::uint64_t>(info.st_size);
#if defined(POSIX_FADV_SEQUENTIAL)
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  return true;
}

void BlockFile::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_size = 0;
}

bool BlockFile::isOpen() const { return m_fd >= 0; }

std::optional<std::size_t> BlockFile::read(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::pread(m_fd, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

#endif

std::size_t rarestPosition(std::string_view needle, std::span<const std::uint8_t> sample) {
  std::array<std::uint32_t, 256> counts{};
  for (const std::uint8_t b : sample) ++counts[b];
  std::size_t best = 0;
  for (std::size_t i = 1; i < needle.size(); ++i)
    if (counts[static_cast<unsigned char>(needle[i])] < counts[static_cast<unsigned char>(needle[best])]) best = i;
  return best;
}

bool findInBuffer(std::span<const std::uint8_t> buffer, std::string_view needle, std::size_t rarePosition,
                  std::uint64_t base, const std::function<bool(std::uint64_t)>& onHit) {
  const std::size_t n = needle.size();
  if (n == 0 || buffer.size() < n) return true;
  const std::uint8_t* data = buffer.data();
  const std::size_t lastStart = buffer.size() - n;
  const int rare = static_cast<unsigned char>(needle[rarePosition]);
  std::size_t start = 0;
  while (start <= lastStart) {
    // The rare byte of a hit at `start` stands at start + rarePosition.
    const void* found = std::memchr(data + start + rarePosition, rare, lastStart - start + 1);
    if (!found) break;
    start = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data) - rarePosition;
    if (std::memcmp(data + start, needle.data(), n) == 0 && !onHit(base + start)) return false;
    ++start;
  }
  return true;
}

FindStatus findBytes(const BlockFile& file, std::string_view needle, std::uint64_t from, std::uint64_t to,
                     const std::function<bool(std::uint64_t)>& onHit, std::size_t blockBytes) {
  to = std::min(to, file.size());
  const std::size_t n = needle.size();
  if (n == 0 || from >= to || to - from < n) return FindStatus::Done;
  blockBytes = std::max(blockBytes, 2 * n);
  std::vector<std::uint8_t> buffer(blockBytes);
  std::size_t rarePosition = 0;
  bool first = true;
  for (std::uint64_t at = from; at + n <= to;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes, to - at));
    const auto got = file.read(at, std::span<std::uint8_t>(buffer.data(), want));
    if (!got) return FindStatus::ReadFailed;
    if (*got < n) break;  // the file shrank
    const std::span<const std::uint8_t> block(buffer.data(), *got);
    if (first) {
      rarePosition = rarestPosition(needle, block);
      first = false;
    }
    if (!findInBuffer(block, needle, rarePosition, at, onHit)) return FindStatus::Stopped;
    if (*got < want) break;
    // The next block starts where a hit could still begin.
    at += *got - (n - 1);
  }
  return FindStatus::Done;
}

}  // namespace varezor::tablefile
