// Pointer tables: runs of at least N pointers at a constant stride whose
// targets lie in the file and start strings. A string start is what the
// caller says it is (with a character table: after an end token, reading as
// text); without that test the targets must increase. Tables are ranked by
// the strings they explain (their distinct targets).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "pointers/mapping.h"
#include "pointers/scan.h"

namespace varezor::pointers {

struct TableQuery {
  Shape shape;
  std::uint64_t stride = 0;  // 0: the width's bytes
  std::size_t minEntries = 4;
  std::uint64_t from = 0;  // pointers start in [from, to)
  std::uint64_t to = ~std::uint64_t{0};
  std::uint64_t strideOrWidth() const { return stride ? stride : static_cast<std::uint64_t>(shape.width / 8); }
};

struct PointerTable {
  std::uint64_t at = 0;
  std::uint64_t stride = 0;
  std::vector<Pointer> pointers;
  std::size_t explains = 0;
  bool operator==(const PointerTable&) const = default;
};

// True when a string starts at the offset.
using StringStart = std::function<bool(std::uint64_t target)>;

// The tables of a file held in memory, best first (most strings explained,
// then by offset). `startsString` empty: targets must increase instead.
std::vector<PointerTable> findTables(const std::uint8_t* data, std::size_t size, const Mapping& map,
                                     const TableQuery& query, const StringStart& startsString = {});

}  // namespace varezor::pointers
