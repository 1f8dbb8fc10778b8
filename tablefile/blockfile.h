// Reading a file in large blocks at 64-bit offsets (files past 4 GiB work),
// and the exact search for a byte sequence over such a file, block by block,
// with memory that stays the same whatever the file's size.
//
// Edge cases: reading past the end gives fewer bytes (0 at the end); an empty
// needle finds nothing; a range past the end is cut at the end.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace varezor::tablefile {

class BlockFile {
public:
  BlockFile() = default;
  ~BlockFile();
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // False when the file cannot be opened for reading or is no regular file.
  bool open(const std::filesystem::path& path);
  void close();
  bool isOpen() const;
  std::uint64_t size() const { return m_size; }

  // Reads up to buffer.size() bytes at offset; the count read, or nothing on a
  // read error.
  std::optional<std::size_t> read(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

private:
#if defined(_WIN32)
  void* m_handle = nullptr;
#else
  int m_fd = -1;
#endif
  std::uint64_t m_size = 0;
};

// Small enough that a block just read is still in the processor's cache when
// it is scanned, large enough that the calls cost next to nothing.
inline constexpr std::size_t kBlockBytes = std::size_t{128} << 10;

enum class FindStatus { Done, Stopped, ReadFailed };

// Every offset in [from, to) where `needle` stands whole, in order. onHit
// returns false to stop. Blocks overlap by needle size - 1 bytes so no hit is
// lost at a boundary; within a block two of the needle's rarest bytes
// (counted in the first block) are compared at once for 16 positions, and
// only where both stand is the rest compared.
FindStatus findBytes(const BlockFile& file, std::string_view needle, std::uint64_t from, std::uint64_t to,
                     const std::function<bool(std::uint64_t)>& onHit, std::size_t blockBytes = kBlockBytes);

// Which two positions of the needle are checked first: the rarest byte and the
// rarest at another position (the same position for a needle of one byte).
struct Probe {
  std::size_t rare = 0;
  std::size_t other = 0;
};
Probe probeFor(std::string_view needle, std::span<const std::uint8_t> sample);

// The same over a buffer in memory whose first byte stands at `base`.
// Returns false when onHit stopped it.
bool findInBuffer(std::span<const std::uint8_t> buffer, std::string_view needle, Probe probe, std::uint64_t base,
                  const std::function<bool(std::uint64_t)>& onHit);

}  // namespace varezor::tablefile
