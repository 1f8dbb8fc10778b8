// Read-only access to a ROM file by path for one library call: open,
// positioned reads, close. Paths are Windows-1252 bytes; 64-bit offsets.
#pragma once
#include <cstddef>
#include <cstdint>

namespace varezor::searchcore {

class RomFile {
public:
  // Opens the file for reading; ok() is false when it cannot be opened.
  // Nothing else is asked of the file system: reads past the end simply come
  // back short, so no size query is needed.
  explicit RomFile(const char* path);
  ~RomFile();
  RomFile(const RomFile&) = delete;
  RomFile& operator=(const RomFile&) = delete;

  bool ok() const;
  // Reads up to count bytes at offset; fewer at the end of the file, none past
  // it, for a negative offset, for something that is not a regular file
  // (a folder, a pipe) or on an error. Returns the number of bytes read.
  std::size_t readAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) const;

private:
#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
};

}  // namespace varezor::searchcore
