// Benchmarks of the extended search (section 6), and the read limit its file
// rows are held against (section 1):
//   limit/read-1mib-wall - open once, pread the cached random file in 1 MiB
//                          blocks into a page-aligned buffer, close: what a
//                          one-thread file search can reach (by the wall
//                          clock); -unaligned the same 16 bytes into a page;
//   finder/file/...      - the whole random file through searchFile (blocks of
//                          1 MiB), 8-bit latin, on one thread (reading and
//                          scanning in turn, or with its blocks read ahead by
//                          a second) and on two, timed by the wall clock;
//   finder/memory/...    - searchBuffer over the in-memory random buffer, as
//                          the kernels rows: hiragana words and 16-bit
//                          big-endian words against memchr;
//   finder/5gib/peak     - a sparse file of 5 GiB searched by a program of its
//                          own (varezor_bench_peak), whose peak resident memory
//                          the row shows.
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchstate.h"
#include "bench/benchtable.h"
#include "charset/word.h"
#include "common/pagebuffer.h"
#include "finder/search.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varezor::bench {
namespace {

using finder::ByteOrder;
using finder::WordPattern;

WordPattern pattern(const std::string& word, const std::string& set, int width, ByteOrder order) {
  auto compiled = charset::compileWord(word, *charset::builtinSet(set), charset::Dakuten::Own);
  return WordPattern(*compiled.word, width, order);
}

class CountingSink : public finder::HitSink {
public:
  bool take(const finder::Hit&) override {
    ++hits;
    return true;
  }
  std::int64_t hits = 0;
};

void setBytes(benchmark::State& state, std::uint64_t perIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(perIteration));
}

#ifndef _WIN32
// `skew` bytes past a page: 0 as the program's buffers are, 16 as a plain
// heap buffer of this size starts.
void readBlocksRow(benchmark::State& state, std::size_t skew) {
  const Corpus& c = randomCorpus();
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  static PageBytes buffer(kBlock + kPageBytes);
  for (auto _ : state) {
    const int fd = ::open(c.path.c_str(), O_RDONLY | O_CLOEXEC);
    for (std::size_t at = 0; at < c.bytes.size(); at += kBlock) {
      const ssize_t n = ::pread(fd, buffer.data() + skew, kBlock, static_cast<off_t>(at));
      benchmark::DoNotOptimize(n);
    }
    ::close(fd);
  }
  setBytes(state, c.bytes.size());
}
#endif

void fileRow(benchmark::State& state, unsigned threads, bool readAhead = false) {
  const Corpus& c = randomCorpus();
  const WordPattern p = pattern("sword", "latin", 8, ByteOrder::Little);
  finder::SearchSettings settings;
  settings.threads = threads;
  settings.readAhead = readAhead;
  CountingSink sink;
  for (auto _ : state) {
    sink.hits = 0;
    const auto r = finder::searchFile(c.path, p, settings, sink);
    if (r.status != finder::SearchStatus::Finished) state.SkipWithError("the search failed");
  }
  state.counters["hits"] = static_cast<double>(sink.hits);
  setBytes(state, c.bytes.size());
}

void memoryRow(benchmark::State& state, const WordPattern& p) {
  const auto& bytes = randomCorpus().bytes;
  std::vector<finder::Hit> hits;
  const auto kernel = searchcore::bestKernel();
  for (auto _ : state) {
    hits.clear();
    finder::searchBuffer(p, bytes.data(), bytes.size(), 0, 0, bytes.size(), 1, kernel, hits);
  }
  state.counters["hits"] = static_cast<double>(hits.size());
  setBytes(state, bytes.size());
}

#ifndef _WIN32
// The 5 GiB file: sparse, with the word planted past 4 GiB and across it.
std::string bigFile() {
  const std::string path = (std::filesystem::path(settings().dataDir) / "sparse-5gib.bin").string();
  constexpr std::uint64_t kSize = std::uint64_t{5} << 30;
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) == kSize) return path;
  std::filesystem::create_directories(settings().dataDir, ec);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(kSize)) != 0) return {};
  const char sword[] = {0x33, 0x37, 0x2F, 0x32, 0x24};  // s w o r d with a = 0x20
  for (std::uint64_t at : {(std::uint64_t{4} << 30) - 2, (std::uint64_t{4} << 30) + 12345, kSize - 5})
    if (::pwrite(fd, sword, sizeof sword, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof sword)) return {};
  ::close(fd);
  return path;
}

void peakRow(benchmark::State& state) {
  const std::string file = bigFile();
  if (file.empty()) {
    state.SkipWithError("cannot make the sparse file");
    return;
  }
  const std::string program = binDir() + "/varezor_bench_peak";
  const std::string report = (std::filesystem::path(settings().dataDir) / "peak.txt").string();
  double peakMiB = 0;
  for (auto _ : state) {
    // The child's own high-water mark (VmHWM): the resident size a spawned
    // process inherits until it replaces its image would count otherwise.
    const int status = runToFile({program, file, "sword"}, report);
    long long hits = 0, peakKiB = 0;
    std::ifstream in(report);
    in >> hits >> peakKiB;
    if (status != 0 || hits != 3 || peakKiB <= 0) {
      state.SkipWithError("varezor_bench_peak failed (or did not find the 3 planted words)");
      return;
    }
    peakMiB = std::max(peakMiB, static_cast<double>(peakKiB) / 1024.0);
  }
  state.counters["peak_mib"] = peakMiB;
  setBytes(state, std::uint64_t{5} << 30);
}
#endif

[[maybe_unused]] const bool registered = [] {
  const char* kExtended = "6 extended";
#ifndef _WIN32
  // Wall clock on both sides, so that the row reading ahead on a thread of
  // its own (which the calling thread's CPU time would leave out) compares.
  addWallRow("1 limits", "limit/read-1mib-wall", "", 0, [](auto& s) { readBlocksRow(s, 0); });
  // The same into a buffer 16 bytes into a page: the program's buffers must
  // stay aligned wherever this row is well below the one above.
  addWallRow("1 limits", "limit/read-1mib-unaligned-wall", "limit/read-1mib-wall", 0,
             [](auto& s) { readBlocksRow(s, 16); });
  addWallRow(kExtended, "finder/file/latin8/1-thread-wall", "limit/read-1mib-wall", 0.8,
             [](auto& s) { fileRow(s, 1); });
  addWallRow(kExtended, "finder/file/latin8/1-thread-readahead-wall", "limit/read-1mib-wall", 0,
             [](auto& s) { fileRow(s, 1, true); });
#else
  addWallRow(kExtended, "finder/file/latin8/1-thread-wall", "", 0, [](auto& s) { fileRow(s, 1); });
#endif
  addWallRow(kExtended, "finder/file/latin8/2-threads-wall", "finder/file/latin8/1-thread-wall", 1.5,
             [](auto& s) { fileRow(s, 2); });
  struct Memory {
    const char* name;
    const char* word;
    const char* set;
    int width;
    ByteOrder order;
    double target;
  };
  static const Memory memory[] = {
      {"finder/memory/latin8/sword", "sword", "latin", 8, ByteOrder::Little, 0},
      {"finder/memory/hiragana8/bouken", "ぼうけんしゃ", "hiragana", 8, ByteOrder::Little, 0.5},
      {"finder/memory/hiragana16be/bouken", "ぼうけんしゃ", "hiragana", 16, ByteOrder::Big, 0.5},
      {"finder/memory/latin16be/sword", "sword", "latin", 16, ByteOrder::Big, 0.5},
      {"finder/memory/katakana32le/bouken", "ボウケンシャ", "katakana", 32, ByteOrder::Little, 0},
  };
  for (const Memory& m : memory)
    addRow(kExtended, m.name, "limit/memchr/random", m.target,
           [&m](auto& s) { memoryRow(s, pattern(m.word, m.set, m.width, m.order)); });
#ifndef _WIN32
  addPeakRow(kExtended, "finder/5gib/peak", 64, peakRow);
#endif
  return true;
}();

}  // namespace
}  // namespace varezor::bench
