// Pointer finding against its definition on any bytes: the mapping chosen
// from the input's header or given, the scan and the base-free scan against
// their position-by-position references (also from a later file offset),
// every address of an offset leading back to it, and tables whose pointers
// reach what they say.
#include <string_view>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "pointers/deltas.h"
#include "pointers/mapping.h"
#include "pointers/scan.h"
#include "pointers/tables.h"

namespace {

using namespace varezor;
using pointers::ByteOrder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const auto& kinds = pointers::allMapKinds();
  const std::uint8_t choice = in.byte();
  static const int kWidths[] = {16, 24, 32};
  pointers::Shape shape{kWidths[in.byte() % 3], in.flag() ? ByteOrder::Big : ByteOrder::Little, 1u + in.byte() % 4};
  std::vector<std::uint64_t> targets;
  for (int n = 1 + in.byte() % 3; n > 0; --n) targets.push_back(in.u32() % 0x20000);
  pointers::MapOptions options;
  options.base = in.u16();
  options.nesBankKiB = in.flag() ? 8 : 0;
  const std::string_view rest = in.rest();
  const std::vector<std::uint8_t> image(rest.begin(), rest.end());
  const std::uint8_t* bytes = image.data();
  const std::size_t n = image.size();

  const auto kind = choice < 64 ? pointers::detectMapping(bytes, n) : kinds[choice % kinds.size()];
  const auto map = pointers::Mapping::make(kind, bytes, n, n, options);
  for (std::uint64_t offset = 0; offset < n; offset += 97)
    for (std::uint64_t m : map.toMachine(offset)) FUZZ_CHECK(map.toOffset(m) == offset, "an address leads elsewhere");

  const std::size_t reach = static_cast<std::size_t>(shape.width / 8);
  if (n < reach + 8) return 0;
  const pointers::PointerMatcher matcher(map, targets, shape);
  std::vector<pointers::Pointer> found;
  matcher.scan(bytes, n, 0, 0, n - reach + 1, found);
  FUZZ_CHECK(found == pointers::referencePointers(bytes, n, &map, targets, shape), "the scan missed or added a pointer");
  const auto relative = pointers::PointerMatcher::relative(targets, shape);
  found.clear();
  relative.scan(bytes, n, 0, 0, n - reach + 1, found);
  FUZZ_CHECK(found == pointers::referencePointers(bytes, n, nullptr, targets, shape), "the relative scan differs");

  pointers::DeltaQuery q;
  q.offsets = {targets[0], targets[0] + 1 + in.byte(), targets[0] + 300};
  q.shape = shape;
  q.shape.alignment = 1;
  if (q.reach() <= n) {
    std::vector<pointers::DeltaRun> runs;
    pointers::scanDeltas(q, bytes, n, 0, 0, n - q.reach() + 1, runs);
    FUZZ_CHECK(runs == pointers::referenceDeltas(q, bytes, n), "the base-free scan differs");
  }

  pointers::TableQuery t;
  t.shape = shape;
  t.minEntries = 2;
  for (const auto& table : pointers::findTables(bytes, n, map, t))
    for (const auto& p : table.pointers)
      FUZZ_CHECK(map.pointerTarget(p.value, shape.width, p.at) == p.target, "a table entry reaches elsewhere");
  return 0;
}
