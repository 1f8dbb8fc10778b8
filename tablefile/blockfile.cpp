#include "tablefile/blockfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "common/pagebuffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif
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

Probe probeFor(std::string_view needle, std::span<const std::uint8_t> sample) {
  std::array<std::uint32_t, 256> counts{};
  for (const std::uint8_t b : sample) ++counts[b];
  auto count = [&](std::size_t i) { return counts[static_cast<unsigned char>(needle[i])]; };
  Probe probe;
  for (std::size_t i = 1; i < needle.size(); ++i)
    if (count(i) < count(probe.rare)) probe.rare = i;
  probe.other = probe.rare;
  for (std::size_t i = 0; i < needle.size(); ++i)
    if (i != probe.rare && (probe.other == probe.rare || count(i) < count(probe.other))) probe.other = i;
  return probe;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VAREZOR_FIND_AVX2 1
// 32 starts at a time, for processors that have AVX2 (asked at run time).
// Returns false when onHit stopped; `start` ends at the first start not checked.
__attribute__((target("avx2"))) bool scanAvx2(const std::uint8_t* data, std::size_t lastStart, std::string_view needle,
                                              Probe probe, std::uint64_t base,
                                              const std::function<bool(std::uint64_t)>& onHit, std::size_t& start) {
  const std::size_t n = needle.size();
  const __m256i rare = _mm256_set1_epi8(needle[probe.rare]);
  const __m256i other = _mm256_set1_epi8(needle[probe.other]);
  for (; start + 31 <= lastStart; start += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + start + probe.rare));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + start + probe.other));
    auto mask = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, rare), _mm256_cmpeq_epi8(b, other))));
    while (mask != 0) {
      const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(mask));
      if (std::memcmp(data + at, needle.data(), n) == 0 && !onHit(base + at)) return false;
      mask &= mask - 1;
    }
  }
  return true;
}

bool haveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2") != 0;
  return have;
}
#endif

bool findInBuffer(std::span<const std::uint8_t> buffer, std::string_view needle, Probe probe, std::uint64_t base,
                  const std::function<bool(std::uint64_t)>& onHit) {
  const std::size_t n = needle.size();
  if (n == 0 || buffer.size() < n) return true;
  const std::uint8_t* data = buffer.data();
  const std::size_t lastStart = buffer.size() - n;
  std::size_t start = 0;
#if defined(VAREZOR_FIND_AVX2)
  if (n >= 2 && haveAvx2() && !scanAvx2(data, lastStart, needle, probe, base, onHit, start)) return false;
#endif
#if defined(__SSE2__)
  if (n >= 2) {
    // 16 starts at a time: where the rare byte and the other byte both stand.
    const __m128i rare = _mm_set1_epi8(needle[probe.rare]);
    const __m128i other = _mm_set1_epi8(needle[probe.other]);
    for (; start + 15 <= lastStart; start += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + probe.rare));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + probe.other));
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, rare), _mm_cmpeq_epi8(b, other))));
      while (mask != 0) {
        const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(mask));
        if (std::memcmp(data + at, needle.data(), n) == 0 && !onHit(base + at)) return false;
        mask &= mask - 1;
      }
    }
  }
#endif
  const int rareByte = static_cast<unsigned char>(needle[probe.rare]);
  while (start <= lastStart) {
    // The rare byte of a hit at `start` stands at start + probe.rare.
    const void* found = std::memchr(data + start + probe.rare, rareByte, lastStart - start + 1);
    if (!found) break;
    start = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data) - probe.rare;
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
  PageBytes buffer(blockBytes);
  Probe probe;
  bool first = true;
  for (std::uint64_t at = from; at + n <= to;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes, to - at));
    const auto got = file.read(at, std::span<std::uint8_t>(buffer.data(), want));
    if (!got) return FindStatus::ReadFailed;
    if (*got < n) break;  // the file shrank
    const std::span<const std::uint8_t> block(buffer.data(), *got);
    if (first) {
      probe = probeFor(needle, block);
      first = false;
    }
    if (!findInBuffer(block, needle, probe, at, onHit)) return FindStatus::Stopped;
    if (*got < want) break;
    // The next block starts where a hit could still begin.
    at += *got - (n - 1);
  }
  return FindStatus::Done;
}

}  // namespace varezor::tablefile
