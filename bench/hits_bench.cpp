// Several words in one read of the file (section 7): ten words searched
// through searchFileWords over the whole cached random file against one word
// through the same call; one thread each, so the ratio is the cost of the
// extra words and not of the threads. Target: ten words at most 2.5 times the
// time of one (a ratio of at least 0.4), which one read of the file, not ten,
// makes possible.
#include <string>
#include <vector>

#include "bench/benchstate.h"
#include "bench/benchtable.h"
#include "charset/word.h"
#include "finder/multisearch.h"

namespace varezor::bench {
namespace {

class CountingWordsSink : public finder::WordsHitSink {
public:
  bool take(std::size_t, const finder::Hit&) override {
    ++hits;
    return true;
  }
  std::int64_t hits = 0;
};

void wordsRow(benchmark::State& state, std::size_t count) {
  static const char* const kWords[] = {"sword",  "adventurer", "king",  "castle", "dragon",
                                       "village", "potion",    "crystal", "princess", "monster"};
  const Corpus& c = randomCorpus();
  std::vector<finder::WordPattern> patterns;
  for (std::size_t k = 0; k < count; ++k)
    patterns.emplace_back(*charset::compileWord(kWords[k], *charset::builtinSet("latin"), charset::Dakuten::Own).word,
                          8, finder::ByteOrder::Little);
  std::vector<const finder::WordPattern*> pointers;
  for (const auto& p : patterns) pointers.push_back(&p);
  finder::SearchSettings settings;
  settings.threads = 1;
  CountingWordsSink sink;
  for (auto _ : state) {
    sink.hits = 0;
    const auto r = finder::searchFileWords(c.path, pointers, settings, sink);
    if (r.status != finder::SearchStatus::Finished) state.SkipWithError("the search failed");
  }
  state.counters["hits"] = static_cast<double>(sink.hits);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(c.bytes.size()));
}

[[maybe_unused]] const bool registered = [] {
  const char* kSection = "7 several words";
  addRow(kSection, "hits/words/1-word", "", 0, [](auto& s) { wordsRow(s, 1); });
  addRow(kSection, "hits/words/10-words", "hits/words/1-word", 0.4, [](auto& s) { wordsRow(s, 10); });
  return true;
}();

}  // namespace
}  // namespace varezor::bench
