// main() of the benchmark program: reads its own options, runs every
// registered row once through Google Benchmark and prints the table of
// throughputs and ratios from that one run.
#include "bench/benchtable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "bench/benchstate.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace varezor::bench {

namespace {

struct Row {
  std::string section;
  std::string name;
  std::string base;
  double target;
  std::string source;   // counter rows: the benchmark that measured the rate
  std::string counter;  // counter rows: the counter holding it
  bool atMost = false;  // peak rows: the target is an upper limit
};

std::vector<Row>& rows() {
  static std::vector<Row> r;
  return r;
}

struct Rate {
  double value = 0;
  const char* unit = "";
};

// Keeps the usual console lines (on stderr) and remembers each row's rate and
// counters: the best of its repetitions, as other programs on the machine
// only ever slow a run down.
class TableReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string& name = run.run_name.function_name;
      if (const auto p = run.counters.find("peak_mib"); p != run.counters.end())
        peaks[name] = std::max(peaks[name], p->second.value);
      for (const auto& [key, counter] : run.counters) {
        double& best = counters[name][key];
        best = std::max(best, counter.value);
      }
    }
  }

  // MB/s for rows that report bytes, hits/s for rows that report items.
  std::optional<Rate> rate(const Row& row) const {
    if (row.atMost) {
      // Peak memory: the largest of the repetitions counts.
      const double v = peak(row.name);
      if (v <= 0) return std::nullopt;
      return Rate{v, "MiB"};
    }
    if (!row.source.empty()) {
      const double v = counter(row.source, row.counter);
      if (v <= 0) return std::nullopt;
      return Rate{v, "hits/s"};
    }
    if (const double v = counter(row.name, "bytes_per_second"); v > 0) return Rate{v / 1e6, "MB/s"};
    if (const double v = counter(row.name, "items_per_second"); v > 0) return Rate{v, "hits/s"};
    return std::nullopt;
  }
  std::optional<Rate> rate(const std::string& name) const {
    for (const Row& r : rows())
      if (r.name == name) return rate(r);
    return std::nullopt;
  }
  double counter(const std::string& name, const std::string& key) const {
    const auto run = counters.find(name);
    if (run == counters.end()) return 0;
    const auto value = run->second.find(key);
    return value == run->second.end() ? 0 : value->second;
  }

  double peak(const std::string& name) const {
    const auto p = peaks.find(name);
    return p == peaks.end() ? 0 : p->second;
  }

private:
  std::map<std::string, std::map<std::string, double>> counters;
  std::map<std::string, double> peaks;
};

void printTable(const TableReporter& reporter) {
  std::vector<Row> sorted = rows();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Row& a, const Row& b) { return a.section < b.section; });
  std::printf("\n%-36s %8s %10s %-6s  %7s  %-28s %s\n", "benchmark", "hits", "rate", "unit", "ratio",
              "of", "target");
  std::string section;
  for (const Row& r : sorted) {
    const std::optional<Rate> own = reporter.rate(r);
    if (!own) continue;  // filtered out or failed
    if (r.section != section) {
      section = r.section;
      std::printf("-- %s\n", section.c_str());
    }
    const double hits = reporter.counter(r.source.empty() ? r.name : r.source, "hits");
    const std::string hitText = hits > 0 ? std::to_string(static_cast<long long>(hits)) : "";
    std::printf("%-36s %8s %10.0f %-6s", r.name.c_str(), hitText.c_str(), own->value, own->unit);
    if (r.atMost && r.target > 0)
      std::printf("  %7s  %-28s <= %.0f %s", "", "", r.target, own->value <= r.target ? "ok" : "ABOVE");
    const std::optional<Rate> base = r.base.empty() ? std::nullopt : reporter.rate(r.base);
    if (base && base->value > 0) {
      const double ratio = own->value / base->value;
      std::printf("  %7.3f  %-28s", ratio, r.base.c_str());
      if (r.target > 0) std::printf(" >= %.2f %s", r.target, ratio >= r.target ? "ok" : "BELOW");
    } else if (r.base.empty() && r.target > 0 && !r.atMost) {
      // No base: the target is a rate of its own.
      std::printf("  %7s  %-28s >= %.0f %s %s", "", "", r.target, own->unit, own->value >= r.target ? "ok" : "BELOW");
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
  rows().push_back({section, name, base, target, "", ""});
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kMillisecond);
}

void addWallRow(const std::string& section, const std::string& name, const std::string& base,
                double target, std::function<void(benchmark::State&)> body) {
  rows().push_back({section, name, base, target, "", ""});
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void addPeakRow(const std::string& section, const std::string& name, double limitMiB,
                std::function<void(benchmark::State&)> body) {
  rows().push_back({section, name, "", limitMiB, "", "", true});
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
}

void addCounterRow(const std::string& section, const std::string& name, const std::string& source,
                   const std::string& counter, const std::string& base, double target) {
  rows().push_back({section, name, base, target, source, counter});
}

double threadCpuSeconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return static_cast<double>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

std::string binDir() { return VAREZOR_BENCH_BIN_DIR; }
std::string sourceDir() { return VAREZOR_BENCH_SOURCE_DIR; }

#ifndef _WIN32
int runToFile(std::vector<std::string> args, const std::string& outputFile) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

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
  std::printf("rate: bytes of the data file (MB/s) or hits listed (hits/s) per second of CPU time,\n"
              "      best of the repetitions;\n"
              "ratio: rate over the rate of the row named under \"of\", from this same run;\n"
              "hits: matches counted in one pass (kernel/reference rows: first 32 MiB only);\n"
              "rows marked wall: per second of elapsed time (they run threads, or are compared with rows\n"
              "      that do); MiB: peak memory.\n");
  benchmark::Shutdown();
  return 0;
}
