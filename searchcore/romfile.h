// Read-only access to a ROM file by path for one library call: open, size,
// positioned reads, close. Paths are Windows-1252 bytes; 64-bit offsets.
#pragma once
#include <cstddef>
#include <cstdint>

namespace varezor::searchcore {

class RomFile {
public:
  // Opens the file; ok() is false when it is missing, unreadable or not a
  // regular file.
  explicit RomFile(const char* path);
  ~RomFile();
  RomFile(const RomFile&) = delete;
  RomFile& operator=(const RomFile&) = delete;

  bool ok() const { return m_size >= 0; }
  std::int64_t size() const { return m_size; }
  // Reads up to count bytes at offset; fewer at the end of the file or on an
  // error. Returns the number of bytes read.
  std::size_t readAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) const;

private:
#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
  std::int64_t m_size = -1;
};

}  // namespace varezor::searchcore
