// Where patches read and write bytes: files at 64-bit offsets, or memory (the
// tests and the fuzz harness). Reads name their offset; a writer appends and
// may read back what it wrote (a BPS target copies from itself).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace varezor::patch {

class Input {
public:
  virtual ~Input() = default;
  virtual std::uint64_t size() const = 0;
  // Exactly n bytes at offset, or false (past the end, a read error).
  virtual bool readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const = 0;
};

class MemoryInput final : public Input {
public:
  MemoryInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  explicit MemoryInput(const std::vector<std::uint8_t>& bytes) : MemoryInput(bytes.data(), bytes.size()) {}
  explicit MemoryInput(std::vector<std::uint8_t>&&) = delete;  // it would outlive the bytes
  std::uint64_t size() const override { return m_size; }
  bool readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const override;

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
};

// A file's holes (a sparse disc image's zeros) are given as zeros without
// reading them.
class FileInput final : public Input {
public:
  // Nothing when the path is not a readable regular file.
  static std::unique_ptr<FileInput> open(const std::filesystem::path& path);
  ~FileInput() override;
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;
  std::uint64_t size() const override { return m_size; }
  bool readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const override;

private:
  FileInput() = default;
#if defined(_WIN32)
  mutable std::ifstream m_stream;
#else
  int m_fd = -1;
#endif
  std::uint64_t m_size = 0;
};

class Output {
public:
  virtual ~Output() = default;
  virtual bool write(const std::uint8_t* data, std::size_t n) = 0;
  // n bytes written earlier, at offset (offset + n <= size()).
  virtual bool readBack(std::uint64_t offset, std::uint8_t* out, std::size_t n) = 0;
  virtual std::uint64_t size() const = 0;
};

class MemoryOutput final : public Output {
public:
  bool write(const std::uint8_t* data, std::size_t n) override;
  bool readBack(std::uint64_t offset, std::uint8_t* out, std::size_t n) override;
  std::uint64_t size() const override { return bytes.size(); }
  std::vector<std::uint8_t> bytes;
};

// Writes a temporary file beside the path and renames it over the path on
// commit(); dropped without commit() the temporary file goes and the path is
// untouched. Blocks of zeros are skipped over, so a sparse target stays
// sparse on disk.
class FileOutput final : public Output {
public:
  static std::unique_ptr<FileOutput> create(const std::filesystem::path& path);
  ~FileOutput() override;
  bool write(const std::uint8_t* data, std::size_t n) override;
  bool readBack(std::uint64_t offset, std::uint8_t* out, std::size_t n) override;
  std::uint64_t size() const override { return m_size; }
  bool commit();

private:
  bool flush();
  std::filesystem::path m_path;
  std::filesystem::path m_temporary;
  std::fstream m_stream;
  std::vector<std::uint8_t> m_buffer;  // bytes from m_flushed on
  std::uint64_t m_flushed = 0;
  std::uint64_t m_size = 0;
  bool m_failed = false;
  bool m_done = false;
};

// CRC-32 (the zlib polynomial) of the whole input, read in blocks; false on a
// read error.
bool crc32Of(const Input& input, std::uint32_t& crc);
std::uint32_t crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t n);

inline constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace varezor::patch
