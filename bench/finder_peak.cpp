// varezor_bench_peak FILE WORD: the extended 8-bit latin search of a whole
// file on two threads, and nothing else, so that the benchmark measuring its
// peak memory measures the search. Prints the number of hits and its peak
// resident size in KiB (VmHWM); exits 0 when it found three hits (the words
// planted in the benchmark's sparse file), 1 otherwise.
#include <cstdio>
#include <fstream>
#include <string>

#include "charset/word.h"
#include "finder/search.h"

namespace {

class CountingSink : public varezor::finder::HitSink {
public:
  bool take(const varezor::finder::Hit&) override {
    ++hits;
    return true;
  }
  long long hits = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace varezor;
  if (argc != 3) {
    std::fprintf(stderr, "usage: varezor_bench_peak FILE WORD\n");
    return 2;
  }
  auto word = charset::compileWord(argv[2], *charset::builtinSet("latin"), charset::Dakuten::Own);
  if (!word.word) return 2;
  const finder::WordPattern pattern(*word.word, 8, finder::ByteOrder::Little);
  finder::SearchSettings settings;
  settings.threads = 2;
  CountingSink sink;
  const auto result = finder::searchFile(argv[1], pattern, settings, sink);
  long long peakKiB = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::stoll(line.substr(6));
  std::printf("%lld %lld\n", sink.hits, peakKiB);
  return result.status == finder::SearchStatus::Finished && sink.hits == 3 ? 0 : 1;
}
