// Benchmarks of pointer finding over the cached random file, against the
// extended 8-bit search of the same file on one thread (section 6):
//   pointers/file/target/...  - pointers to three offsets, 32-bit linear and
//                               16-bit LoROM, on one thread;
//   pointers/file/deltas/...  - the base-free search for three offsets.
#include <vector>

#include "bench/benchstate.h"
#include "bench/benchtable.h"
#include "finder/filesource.h"
#include "pointers/deltas.h"
#include "pointers/scan.h"

namespace varezor::bench {
namespace {

using pointers::ByteOrder;
using pointers::MapKind;

constexpr const char* kSection = "8 pointers";
constexpr const char* kBase = "finder/file/latin8/1-thread-wall";

void setBytes(benchmark::State& state, std::uint64_t perIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(perIteration));
}

void targetRow(benchmark::State& state, MapKind kind, int width) {
  const Corpus& c = randomCorpus();
  auto file = finder::FileSource::open(c.path);
  if (!file) {
    state.SkipWithError("cannot open the random file");
    return;
  }
  const auto map = pointers::Mapping::make(kind, c.bytes.data(), c.bytes.size(), c.bytes.size());
  const pointers::PointerMatcher matcher(map, {0x1234, 0x8000, 0x123456}, {width, ByteOrder::Little, 1});
  std::uint64_t found = 0;
  for (auto _ : state) {
    found = 0;
    const auto r = pointers::findPointers(*file, matcher, {}, [&](const pointers::Pointer&) {
      ++found;
      return true;
    });
    if (r.status != finder::SearchStatus::Finished) state.SkipWithError("the scan failed");
  }
  state.counters["hits"] = static_cast<double>(found);
  setBytes(state, c.bytes.size());
}

void deltasRow(benchmark::State& state) {
  const Corpus& c = randomCorpus();
  auto file = finder::FileSource::open(c.path);
  if (!file) {
    state.SkipWithError("cannot open the random file");
    return;
  }
  pointers::DeltaQuery query;
  query.offsets = {0x1000, 0x1013, 0x1040};
  query.shape = {16, ByteOrder::Little, 1};
  std::uint64_t found = 0;
  for (auto _ : state) {
    found = 0;
    const auto r = pointers::findDeltas(*file, query, {}, [&](const pointers::DeltaRun&) {
      ++found;
      return true;
    });
    if (r.status != finder::SearchStatus::Finished) state.SkipWithError("the scan failed");
  }
  state.counters["hits"] = static_cast<double>(found);
  setBytes(state, c.bytes.size());
}

[[maybe_unused]] const bool registered = [] {
  addWallRow(kSection, "pointers/file/target/linear32/1-thread-wall", kBase, 0.5,
             [](auto& s) { targetRow(s, MapKind::Linear, 32); });
  addWallRow(kSection, "pointers/file/target/lorom16/1-thread-wall", kBase, 0.5,
             [](auto& s) { targetRow(s, MapKind::SnesLoRom, 16); });
  addWallRow(kSection, "pointers/file/deltas/16le-3/1-thread-wall", kBase, 0.5, deltasRow);
  return true;
}();

}  // namespace
}  // namespace varezor::bench
