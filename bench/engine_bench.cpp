// Benchmarks of the engine with a host whose yield does nothing:
//   4 engine   - Orbisk.RelativeSearch over the whole file, called again and
//                again until it returns -1 (a word with few hits), as the main
//                window's loop does; the base of the GUI row of the same section;
//   5 per hit  - the engine's whole per-hit work for a word that matches at
//                every position: RelativeSearch, vCap/vMin/vNum, Preview twice,
//                ASCIIView and NumericView with 15, for the first 100,000 hits.
#include <string>

#include "bench/engine_bench.h"
#include "bench/benchtable.h"
#include "engine/enginehost.h"
#include "engine/orbisk.h"
#include "engine/searchcore.h"

namespace varezor::bench {
namespace {

class NoopHost : public EngineHost {
public:
  void showMessage(EngineMessage, const std::string&) override { ++messages; }
  void yield() override {}
  void endProgram() override {}
  int messages = 0;
};

void wholeFileRow(benchmark::State& state) {
  const Corpus& c = randomCorpus();
  LibraryLoader core(binDir());
  NoopHost host;
  Orbisk engine(core, host);
  engine.setEndPoint(static_cast<std::int32_t>(c.bytes.size()));
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    while (engine.RelativeSearch(c.path, kFewHitsWord, -1, -1) != -1) ++hits;
  }
  if (host.messages > 0) state.SkipWithError("the engine showed a message");
  state.counters["hits"] = static_cast<double>(hits);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(c.bytes.size()));
}

void perHitRow(benchmark::State& state) {
  const Corpus& c = randomCorpus();
  LibraryLoader core(binDir());
  NoopHost host;
  std::int64_t hits = 0;
  std::int64_t total = 0;
  for (auto _ : state) {
    // A fresh engine per pass, so every pass starts at the file's start.
    Orbisk engine(core, host);
    engine.setEndPoint(static_cast<std::int32_t>(c.bytes.size()));
    for (hits = 0; hits < kListedHits; ++hits) {
      if (engine.RelativeSearch(c.path, kEverywhereWord, -1, -1) == -1) break;
      benchmark::DoNotOptimize(engine.vCap());
      benchmark::DoNotOptimize(engine.vMin());
      benchmark::DoNotOptimize(engine.vNum());
      benchmark::DoNotOptimize(engine.Preview(15));
      benchmark::DoNotOptimize(engine.Preview(15));
      benchmark::DoNotOptimize(engine.ASCIIView(15));
      benchmark::DoNotOptimize(engine.NumericView(15));
    }
    total += hits;
  }
  if (host.messages > 0 || hits != kListedHits) state.SkipWithError("not every position was a hit");
  state.counters["hits"] = static_cast<double>(hits);
  state.SetItemsProcessed(total);
}

[[maybe_unused]] const bool registered = [] {
  addRow(kSectionEngine, kEngineNoopRow, "limit/read-pieces", 0, wholeFileRow);
  addRow(kSectionPerHit, kEnginePerHitRow, "", 0, perHitRow);
  return true;
}();

}  // namespace
}  // namespace varezor::bench
