// Pointers to given file offsets: every place in a file (or a range of it)
// whose value, read at a given width and byte order, reaches one of the
// targets through a mapping, or (relative) equals a target minus its own
// offset. The file is read in blocks on one thread or several; the pointers
// come in file order.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "finder/filesource.h"
#include "finder/search.h"
#include "pointers/mapping.h"

namespace varezor::pointers {

struct Shape {
  int width = 16;  // bits: 16, 24 or 32
  ByteOrder order = ByteOrder::Little;
  std::uint64_t alignment = 1;  // only offsets that are multiples of it
};

struct Pointer {
  std::uint64_t at = 0;      // file offset of the pointer
  std::uint64_t value = 0;   // as read
  std::uint64_t target = 0;  // the file offset it reaches
  bool operator==(const Pointer&) const = default;
};

struct ScanRange {
  std::uint64_t from = 0;
  std::uint64_t to = std::numeric_limits<std::uint64_t>::max();  // pointers start before it
  unsigned threads = 1;
  std::size_t blockSize = std::size_t{1} << 19;
};

// Which values a scan looks for and what they reach: built once, then run
// over any piece of the file.
class PointerMatcher {
public:
  // Absolute pointers through `map`.
  PointerMatcher(const Mapping& map, std::vector<std::uint64_t> targets, const Shape& shape);
  // Relative pointers: value == target - own offset (two's complement in the width).
  static PointerMatcher relative(std::vector<std::uint64_t> targets, const Shape& shape);

  std::size_t reach() const { return static_cast<std::size_t>(m_shape.width / 8); }
  // The pointers at positions [from, to) of data (the file's bytes from
  // `offset` on; data[to - 1 + reach - 1] must be readable), appended to
  // out. Stops after `limit` pointers; returns where it stopped.
  std::size_t scan(const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t from,
                   std::size_t to, std::vector<Pointer>& out,
                   std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

private:
  PointerMatcher(std::optional<Mapping> map, std::vector<std::uint64_t> targets, const Shape& shape);
  bool accept(const std::uint8_t* p, std::uint64_t at, std::vector<Pointer>& out) const;
  std::size_t scanPairs(const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t from,
                        std::size_t to, std::vector<Pointer>& out, std::size_t limit) const;

  std::optional<Mapping> m_map;  // none: relative
  std::vector<std::uint64_t> m_targets;  // sorted, distinct
  Shape m_shape;
  std::vector<std::uint64_t> m_values;  // sorted: values that may reach a target
  // The first two bytes in file order of each value, as a filter.
  std::vector<std::uint16_t> m_pairs;
  std::vector<std::uint8_t> m_pairBits;  // 65536 bits
};

// The scan over a file; take(pointer) returns false to stop. progress says
// every position before it was looked at.
finder::SearchResult findPointers(const finder::FileSource& file, const PointerMatcher& matcher,
                                  const ScanRange& range,
                                  const std::function<bool(const Pointer&)>& take,
                                  const std::function<void(std::uint64_t)>& progress = {},
                                  const std::atomic<bool>* stop = nullptr);

// The definition, position by position, for tests.
std::vector<Pointer> referencePointers(const std::uint8_t* data, std::size_t size, const Mapping* map,
                                       const std::vector<std::uint64_t>& targets, const Shape& shape);

// A value of `widthBits` read as two's complement.
std::int64_t sign(std::uint64_t value, int widthBits);
// Writes a value of `widthBits` at p in `order`.
void writeValue(std::uint8_t* p, std::uint64_t value, int widthBits, ByteOrder order);

}  // namespace varezor::pointers
