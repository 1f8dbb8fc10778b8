/*
 * Provides the byte sources and sinks that patching runs on. Inputs return exact ranges at 64-bit
 * offsets from memory or a file, and outputs append bytes and can read earlier ones back.
 * FileOutput gathers writes in a 4 MiB buffer and writes it to a temporary file in 64 KiB pieces,
 * skipping pieces that are all zero. Only commit() sizes that file and renames it over the path;
 * otherwise the destructor removes it. The CRC helpers chain zlib's crc32_z over blocks of an
 * input.
 */
#include "patch/io.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <system_error>

#include <zlib.h>

#include "common/textfile.h"

#if defined(_WIN32)
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace varezor::patch {

bool MemoryInput::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
  // The check is written as a subtraction so that offset + n cannot overflow: with size 10, offset
  // 8 and n 3 it fails, since 3 > 2.
  if (offset > m_size || n > m_size - offset) return false;
  if (n) std::memcpy(out, m_data + offset, n);
  return true;
}

std::unique_ptr<FileInput> FileInput::open(const std::filesystem::path& path) {
  std::error_code ec;
  // The size is taken once here, and every later read is bounded by it.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return nullptr;
  std::unique_ptr<FileInput> input(new FileInput);
#if defined(_WIN32)
  input->m_stream.open(path, std::ios::binary);
  if (!input->m_stream) return nullptr;
#else
  input->m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (input->m_fd < 0) return nullptr;
#endif
  input->m_size = size;
  return input;
}

FileInput::~FileInput() {
#if !defined(_WIN32)
  if (m_fd >= 0) ::close(m_fd);
#endif
}

bool FileInput::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
  if (offset > m_size || n > m_size - offset) return false;
  if (n == 0) return true;
#if defined(_WIN32)
  // A previous short read leaves eof/fail set, which would make this seek and read do nothing.
  m_stream.clear();
  m_stream.seekg(static_cast<std::streamoff>(offset));
  m_stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return m_stream.gcount() == static_cast<std::streamsize>(n);
#else
  // Each pass either zero-fills up to the next data region or preads real bytes, then advances.
  // For example, with offset 100, n 50 and data from 120, it writes 20 zeros, then the next pass
  // finds data at 120 and reads it. When SEEK_DATA fails for any other reason, pread is used.
  while (n) {
    // A hole reads as zeros; the system says where the next data starts.
    const off_t data = ::lseek(m_fd, static_cast<off_t>(offset), SEEK_DATA);
    std::uint64_t zeros = 0;
    if (data < 0 && errno == ENXIO) zeros = n;  // a hole up to the end
    else if (data > static_cast<off_t>(offset)) zeros = std::min<std::uint64_t>(n, static_cast<std::uint64_t>(data) - offset);
    if (zeros) {
      std::memset(out, 0, static_cast<std::size_t>(zeros));
    } else {
      const ssize_t got = ::pread(m_fd, out, n, static_cast<off_t>(offset));
      // A read of zero bytes means the file ended before m_size; an interrupted read is retried.
      if (got <= 0) {
        if (got < 0 && errno == EINTR) continue;
        return false;
      }
      zeros = static_cast<std::uint64_t>(got);
    }
    out += zeros;
    offset += zeros;
    n -= static_cast<std::size_t>(zeros);
  }
  return true;
#endif
}

bool MemoryOutput::write(const std::uint8_t* data, std::size_t n) {
  bytes.insert(bytes.end(), data, data + n);
  return true;
}

bool MemoryOutput::readBack(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  if (offset > bytes.size() || n > bytes.size() - offset) return false;
  if (n) std::memcpy(out, bytes.data() + offset, n);
  return true;
}

namespace {

constexpr std::size_t kHole = 64 * 1024;

bool allZero(const std::uint8_t* data, std::size_t n) {
  // Comparing the range with itself shifted by one shows that each byte equals the next, so with
  // data[0] zero all bytes are zero. For {0,0,5} it compares {0,0} with {0,5} and fails.
  return n == 0 || (data[0] == 0 && std::memcmp(data, data + 1, n - 1) == 0);
}

}  // namespace

std::unique_ptr<FileOutput> FileOutput::create(const std::filesystem::path& path) {
  std::unique_ptr<FileOutput> output(new FileOutput);
  output->m_path = path;
  output->m_temporary = temporaryFileBeside(path);
  // The stream is opened for reading too, since readBack rereads flushed bytes.
  output->m_stream.open(output->m_temporary, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
  if (!output->m_stream) return nullptr;
  output->m_buffer.reserve(4 * kBlock);
  return output;
}

FileOutput::~FileOutput() {
  // After commit the temporary has become the path and must stay; errors while removing it are
  // ignored.
  if (m_done) return;
  m_stream.close();
  std::error_code ec;
  std::filesystem::remove(m_temporary, ec);
}

bool FileOutput::write(const std::uint8_t* data, std::size_t n) {
  while (n && !m_failed) {
    const std::size_t room = 4 * kBlock - m_buffer.size();
    const std::size_t take = std::min(room, n);
    m_buffer.insert(m_buffer.end(), data, data + take);
    data += take;
    n -= take;
    m_size += take;
    if (m_buffer.size() == 4 * kBlock) flush();
  }
  return !m_failed;
}

bool FileOutput::flush() {
  // Skipped pieces leave a gap before the next written piece, which the file system may keep as a
  // hole. m_flushed still counts the whole buffer, so the file can be shorter than m_flushed until
  // commit.
  for (std::size_t at = 0; at < m_buffer.size() && !m_failed; at += kHole) {
    const std::size_t n = std::min(kHole, m_buffer.size() - at);
    if (allZero(m_buffer.data() + at, n)) continue;  // a hole; the size is set at commit
    m_stream.seekp(static_cast<std::streamoff>(m_flushed + at));
    m_stream.write(reinterpret_cast<const char*>(m_buffer.data() + at), static_cast<std::streamsize>(n));
    if (!m_stream) m_failed = true;
  }
  m_flushed += m_buffer.size();
  m_buffer.clear();
  return !m_failed;
}

bool FileOutput::readBack(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  if (offset > m_size || n > m_size - offset) return false;
  while (n) {
    if (offset >= m_flushed) {
      // Bytes from m_flushed on all sit in the buffer, and the bounds check above keeps this copy
      // inside it.
      std::memcpy(out, m_buffer.data() + (offset - m_flushed), n);
      return true;
    }
    const std::size_t onDisk = static_cast<std::size_t>(std::min<std::uint64_t>(n, m_flushed - offset));
    m_stream.flush();
    m_stream.clear();
    m_stream.seekg(static_cast<std::streamoff>(offset));
    m_stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(onDisk));
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(m_stream.gcount(), 0));
    // Past the last block written lies a hole not yet sized: zeros.
    std::memset(out + got, 0, onDisk - got);
    // The short read set eof/fail; if left set, later writes would fail and set m_failed.
    m_stream.clear();
    out += onDisk;
    offset += onDisk;
    n -= onDisk;
  }
  return true;
}

bool FileOutput::commit() {
  // The final flush() writes whatever is still buffered; a second commit returns false.
  if (m_done || !flush()) return false;
  m_stream.flush();
  const bool written = static_cast<bool>(m_stream);
  m_stream.close();
  std::error_code ec;
  // Extends the file to m_size, covering trailing zero pieces that flush skipped.
  if (written) std::filesystem::resize_file(m_temporary, m_size, ec);
  if (!written || ec) return false;
  std::filesystem::rename(m_temporary, m_path, ec);
  // m_done stays false on any failure, so the destructor removes the temporary and the path is
  // left untouched.
  if (ec) return false;
  m_done = true;
  return true;
}

std::uint32_t crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t n) {
  return static_cast<std::uint32_t>(::crc32_z(crc, data, n));
}

bool crc32Of(const Input& input, std::uint32_t& crc) {
  std::vector<std::uint8_t> buffer(kBlock);
  crc = 0;
  for (std::uint64_t at = 0; at < input.size();) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, input.size() - at));
    if (!input.readAt(at, buffer.data(), n)) return false;
    crc = crc32Update(crc, buffer.data(), n);
    at += n;
  }
  return true;
}

}  // namespace varezor::patch
