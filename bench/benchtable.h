// The benchmark program's frame: throughput rows grouped in sections, each
// optionally compared with a base row of the same run, and the two data files
// every section can use. One run prints one table at the end.
//
// Adding benchmarks (for example the engine over the whole file with a no-op or
// a Qt host, or the main window's search loop): put them in a new .cpp file of
// this folder, list it in bench/CMakeLists.txt, and register rows from a
// static initialiser:
//
//   static const bool registered = [] {
//     varezor::bench::addRow("4 engine", "engine/orbisk/noop-host/w5", "limit/read-pieces",
//                            0.0, [](benchmark::State& state) { ... state.SetBytesProcessed(...); });
//     return true;
//   }();
//
// Sections print in the order of their names ("1 limits" .. "5 per hit" and
// "6 table file" are taken); a row's ratio is its rate over its base's rate from the same run.
// A row's rate is MB/s when its body reports bytes (state.SetBytesProcessed),
// hits/s when it reports items (state.SetItemsProcessed).
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varezor::bench {

// Registers one benchmark shown as one table row. The function must report the
// bytes it covered with state.SetBytesProcessed, or the hits it listed with
// state.SetItemsProcessed. base may be empty; target is the ratio to reach
// (0: none), shown beside the ratio; without a base it is the rate itself to
// reach (MB/s or hits/s).
void addRow(const std::string& section, const std::string& name, const std::string& base,
            double target, std::function<void(benchmark::State&)> body);

// The same timed by the wall clock, for rows that run threads of their own
// (CPU time would count only the calling thread). Rows compared with one
// must be timed alike.
void addWallRow(const std::string& section, const std::string& name, const std::string& base,
                double target, std::function<void(benchmark::State&)> body);

// A row that shows the peak memory (MiB) its body stored in
// state.counters["peak_mib"], against an upper limit (0: none).
void addPeakRow(const std::string& section, const std::string& name, double limitMiB,
                std::function<void(benchmark::State&)> body);

// A row that runs nothing of its own: it shows a rate (hits/s) the benchmark
// `source` measured inside its runs and stored in state.counters[counter]
// (the best over the repetitions, as for every row).
void addCounterRow(const std::string& section, const std::string& name, const std::string& source,
                   const std::string& counter, const std::string& base, double target);

// Thread CPU time in seconds, the clock Google Benchmark's rates use, for
// timing parts of one iteration.
double threadCpuSeconds();

// The data files, generated on first use into the data folder given on the
// command line and kept there; loaded into memory once.
struct Corpus {
  std::string path;
  std::vector<std::uint8_t> bytes;
};
// Random bytes 00..FE (never FF, so memchr for FF runs the whole buffer), with
// the benchmark words planted in a shifted encoding every 16 MiB, in 8 and 16 bits.
const Corpus& randomCorpus();
// Game-like English text, letters shifted by +0x40, lines ended by 00 (no FF).
const Corpus& textCorpus();

// The benchmark words planted into the random corpus.
const std::vector<std::string>& plantedWords();

#ifndef _WIN32
// Runs args[0] with the arguments, its standard output into `outputFile`;
// the exit status, or -1 when it could not start or did not exit.
int runToFile(std::vector<std::string> args, const std::string& outputFile);
#endif

// Folder of the program's executables (sirvane4.dll lies there).
std::string binDir();
// The source tree (for data files such as languages.dat).
std::string sourceDir();

}  // namespace varezor::bench
