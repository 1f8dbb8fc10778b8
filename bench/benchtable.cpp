// main() of the benchmark program: reads its own options, runs every
// registered row once through Google Benchmark and prints the table of
// throughputs and ratios from that one run.
#include "bench/benchtable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/benchstate.h"

namespace varezor::bench {

namespace {

struct Row {
  std::string section;
  std::string name;
  std::string base;
  double target;
  std::size_t order;
};

std::vector<Row>& rows() {
  static std::vector<Row> r;
  return r;
}

// Keeps the usual console lines (on stderr) and remembers each row's MB/s:
// the best of its repetitions, as other programs on the machine only ever
// slow a run down.
class TableReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string& name = run.run_name.function_name;
      const auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) mbps[name] = std::max(mbps[name], rate->second.value / 1e6);
      const auto count = run.counters.find("hits");
      if (count != run.counters.end()) hits[name] = count->second.value;
    }
  }
  std::map<std::string, double> mbps;
  std::map<std::string, double> hits;
};

void printTable(const TableReporter& reporter) {
  std::vector<Row> sorted = rows();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Row& a, const Row& b) { return a.section < b.section; });
  std::printf("\n%-30s %10s %9s  %7s  %-20s %s\n", "benchmark", "hits", "MB/s", "ratio", "of", "target");
  std::string section;
  for (const Row& r : sorted) {
    const auto own = reporter.mbps.find(r.name);
    if (own == reporter.mbps.end()) continue;  // filtered out or failed
    if (r.section != section) {
      section = r.section;
      std::printf("-- %s\n", section.c_str());
    }
    const auto hits = reporter.hits.find(r.name);
    const std::string hitText = hits == reporter.hits.end() ? "" : std::to_string(static_cast<long long>(hits->second));
    std::printf("%-30s %10s %9.0f", r.name.c_str(), hitText.c_str(), own->second);
    const auto base = reporter.mbps.find(r.base);
    if (!r.base.empty() && base != reporter.mbps.end() && base->second > 0) {
      const double ratio = own->second / base->second;
      std::printf("  %7.3f  %-20s", ratio, r.base.c_str());
      if (r.target > 0) std::printf(" >= %.2f %s", r.target, ratio >= r.target ? "ok" : "BELOW");
    }
    std::printf("\n");
  }
}

}  // namespace

Settings& settings() {
  static Settings s;
  return s;
}

void addRow(const std::string& section, const std::string& name, const std::string& base,
            double target, std::function<void(benchmark::State&)> body) {
  rows().push_back({section, name, base, target, rows().size()});
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kMillisecond);
}

std::string binDir() { return VAREZOR_BENCH_BIN_DIR; }

}  // namespace varezor::bench

int main(int argc, char** argv) {
  using namespace varezor::bench;
  // Own options first: --data-dir=FOLDER (where the data files are kept),
  // --size-mib=N (size of each data file); the rest go to Google Benchmark.
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--data-dir=", 11) == 0)
      settings().dataDir = argv[i] + 11;
    else if (std::strncmp(argv[i], "--size-mib=", 11) == 0)
      settings().sizeMiB = std::max(1, std::atoi(argv[i] + 11));
    else
      rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  TableReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printTable(reporter);
  std::printf("MB/s: bytes of the data file per second of CPU time, best of the repetitions;\n"
              "ratio: MB/s over the MB/s of the row named under \"of\", from this same run;\n"
              "hits: matches counted in one pass (kernel/reference rows: first 32 MiB only).\n");
  benchmark::Shutdown();
  return 0;
}
