// A file opened for positioned reads at 64-bit offsets, shared by the threads
// of one search (each read names its own offset, so there is no shared file
// position). Closed when the object goes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace varezor::finder {

enum class OpenError { None, Missing, NotRegular, CannotOpen };

class FileSource {
public:
  static std::optional<FileSource> open(const std::filesystem::path& path, OpenError* error = nullptr);
  FileSource(FileSource&& other) noexcept;
  FileSource& operator=(FileSource&& other) noexcept;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource();

  std::uint64_t size() const { return m_size; }
  // Reads n bytes at offset into out; fewer only at the end of the file.
  // Nothing on a read error (the system's error number in *error).
  std::optional<std::size_t> readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n,
                                    int* error = nullptr) const;

private:
  FileSource() = default;
  void close();
#ifdef _WIN32
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
  std::uint64_t m_size = 0;
};

// The system's text for an error number.
std::string systemErrorText(int error);

}  // namespace varezor::finder
