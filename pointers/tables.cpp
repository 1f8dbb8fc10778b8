/*
 * Finds pointer tables in a file held in memory. Each aligned position is read as a pointer
 * through the Mapping and joins the open run of its residue modulo the stride, so tables at
 * different phases grow independently. A run breaks when a value reaches nothing, fails the
 * caller's string-start test, or, without that test, fails to increase. Runs with at least
 * minEntries pointers are kept with their count of distinct targets and sorted best first.
 */
#include "pointers/tables.h"

#include <algorithm>

namespace varezor::pointers {

std::vector<PointerTable> findTables(const std::uint8_t* data, std::size_t size, const Mapping& map,
                                     const TableQuery& query, const StringStart& startsString) {
  std::vector<PointerTable> out;
  const std::size_t width = static_cast<std::size_t>(query.shape.width / 8);
  const std::uint64_t stride = query.strideOrWidth();
  if (size < width || stride == 0) return out;
  // Positions stop where a whole value still fits: size 10 and width 2 give end 9, so positions 0
  // to 8.
  const std::uint64_t end = std::min<std::uint64_t>(query.to, size - width + 1);
  const std::size_t minEntries = std::max<std::size_t>(query.minEntries, 1);

  // One open run per position modulo the stride.
  std::vector<PointerTable> open(static_cast<std::size_t>(std::min<std::uint64_t>(stride, end)));
  auto close = [&](PointerTable& run) {
    if (run.pointers.size() >= minEntries) {
      std::vector<std::uint64_t> targets;
      for (const Pointer& p : run.pointers) targets.push_back(p.target);
      std::sort(targets.begin(), targets.end());
      run.explains = static_cast<std::size_t>(std::unique(targets.begin(), targets.end()) - targets.begin());
      out.push_back(std::move(run));
    }
    // The slot is reset, so the next position of this residue starts a new table.
    run = PointerTable{};
  };
  for (std::uint64_t at = query.from; at < end; ++at) {
    PointerTable& run = open[static_cast<std::size_t>(at % stride % open.size())];
    // A misaligned position breaks the run of its residue.
    if (query.shape.alignment > 1 && at % query.shape.alignment != 0) {
      close(run);
      continue;
    }
    const std::uint64_t value = readValue(data + at, query.shape.width, query.shape.order);
    const auto target = map.pointerTarget(value, query.shape.width, at);
    bool fits = target.has_value();
    if (fits && startsString) fits = startsString(*target);
    if (fits && !startsString && !run.pointers.empty()) {
      // Without a character table, increasing targets are the sign of one.
      if (*target <= run.pointers.back().target) {
        close(run);
      }
    }
    if (!fits) {
      close(run);
      continue;
    }
    if (run.pointers.empty()) {
      run.at = at;
      run.stride = stride;
    }
    run.pointers.push_back({at, value, *target});
  }
  // Runs still open at the end are closed, so they too are kept when long enough.
  for (PointerTable& run : open) close(run);
  std::sort(out.begin(), out.end(), [](const PointerTable& a, const PointerTable& b) {
    return a.explains != b.explains ? a.explains > b.explains : a.at < b.at;
  });
  return out;
}

}  // namespace varezor::pointers
