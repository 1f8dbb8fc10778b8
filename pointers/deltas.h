// The base-free search: given the offsets of consecutive strings, the runs of
// values at a constant stride whose differences are the offsets'
// differences, whatever the base the game adds. Each run gives the base
// (first value minus first offset) and the mapping it implies, if any.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "finder/filesource.h"
#include "finder/search.h"
#include "pointers/mapping.h"
#include "pointers/scan.h"

namespace varezor::pointers {

struct DeltaQuery {
  std::vector<std::uint64_t> offsets;  // two or more, distinct, in table order
  Shape shape;
  std::uint64_t stride = 0;  // bytes from one entry to the next; 0: the width's bytes
  std::uint64_t strideOrWidth() const { return stride ? stride : static_cast<std::uint64_t>(shape.width / 8); }
  // Bytes one run covers from its first entry.
  std::size_t reach() const {
    return static_cast<std::size_t>((offsets.size() - 1) * strideOrWidth()) + static_cast<std::size_t>(shape.width / 8);
  }
};

struct DeltaRun {
  std::uint64_t at = 0;
  std::int64_t base = 0;  // first value minus first offset
  std::vector<std::uint64_t> values;
  bool operator==(const DeltaRun&) const = default;
};

// The runs in [from, to) of data (the file's bytes from `offset` on), as
// PointerMatcher::scan.
std::size_t scanDeltas(const DeltaQuery& query, const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                       std::size_t from, std::size_t to, std::vector<DeltaRun>& out,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

finder::SearchResult findDeltas(const finder::FileSource& file, const DeltaQuery& query, const ScanRange& range,
                                const std::function<bool(const DeltaRun&)>& take,
                                const std::function<void(std::uint64_t)>& progress = {},
                                const std::atomic<bool>* stop = nullptr);

// The definition, position by position, for tests.
std::vector<DeltaRun> referenceDeltas(const DeltaQuery& query, const std::uint8_t* data, std::size_t size);

// The first of `candidates` under which every value of the run reaches its
// offset; else linear when the base is 0 or more and every value is offset
// plus base; else nothing.
std::optional<MapKind> impliedMapping(const std::vector<Mapping>& candidates, const DeltaQuery& query,
                                      const DeltaRun& run);

}  // namespace varezor::pointers
