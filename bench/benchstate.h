// Command-line settings of the benchmark program, shared by its files.
#pragma once
#include <string>

namespace varezor::bench {

struct Settings {
  std::string dataDir = "bench-data";
  int sizeMiB = 256;
};

Settings& settings();

}  // namespace varezor::bench
