// Rows of the patch formats:
//   patch/bps/create-256mib, patch/bps/apply-256mib, patch/ups/...: a random
//       file of 256 MiB and a copy with scattered edits, insertions and a
//       deletion, in memory (MB/s of the modified file);
//   patch/bps/5gib/peak: two sparse files of 5 GiB differing past 4 GiB,
//       patched by a program of its own (varezor_bench_patchpeak) whose peak
//       resident memory is the row's figure.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/benchstate.h"
#include "bench/benchtable.h"
#include "patch/patch.h"

namespace varezor::bench {
namespace {

struct Pair {
  std::vector<std::uint8_t> original, modified;
};

const Pair& pair256() {
  static const Pair p = [] {
    Pair made;
    std::mt19937_64 rng(256);
    made.original.resize(256u << 20);
    for (std::size_t i = 0; i < made.original.size(); i += 8) {
      const auto v = rng();
      std::memcpy(made.original.data() + i, &v, 8);
    }
    made.modified = made.original;
    auto& m = made.modified;
    for (int i = 0; i < 2000; ++i) m[rng() % m.size()] ^= 0x5A;  // edits
    for (int i = 0; i < 20; ++i) {  // insertions of new text
      std::vector<std::uint8_t> text(1000 + rng() % 4000, static_cast<std::uint8_t>(rng()));
      m.insert(m.begin() + static_cast<std::ptrdiff_t>(rng() % m.size()), text.begin(), text.end());
    }
    m.erase(m.begin() + 1000000, m.begin() + 1100000);  // a deletion
    return made;
  }();
  return p;
}

void createRow(benchmark::State& state, patch::Format format) {
  const Pair& p = pair256();
  patch::MemoryInput a(p.original), b(p.modified);
  std::size_t size = 0;
  for (auto _ : state) {
    patch::MemoryOutput out;
    patch::CreateOptions options;
    options.format = format;
    if (patch::create(a, b, out, options)) state.SkipWithError("create failed");
    size = out.bytes.size();
  }
  state.counters["patch_bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.modified.size()));
}

void applyRow(benchmark::State& state, patch::Format format) {
  const Pair& p = pair256();
  patch::MemoryInput a(p.original), b(p.modified);
  patch::MemoryOutput made;
  patch::CreateOptions options;
  options.format = format;
  if (patch::create(a, b, made, options)) {
    state.SkipWithError("create failed");
    return;
  }
  patch::MemoryInput patchBytes(made.bytes);
  for (auto _ : state) {
    patch::MemoryOutput out;
    out.bytes.reserve(p.modified.size());
    patch::ApplyReport report;
    if (patch::apply(a, patchBytes, out, {}, report) || out.bytes != p.modified) state.SkipWithError("apply failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.modified.size()));
}

#ifndef _WIN32
void peakRow(benchmark::State& state) {
  const std::string program = binDir() + "/varezor_bench_patchpeak";
  const std::string report = (std::filesystem::path(settings().dataDir) / "patchpeak.txt").string();
  std::error_code ec;
  std::filesystem::create_directories(settings().dataDir, ec);
  double peakMiB = 0;
  for (auto _ : state) {
    const int status = runToFile({program, settings().dataDir}, report);
    double create = 0, apply = 0;
    long long peakKiB = 0;
    std::ifstream in(report);
    in >> create >> apply >> peakKiB;
    if (status != 0 || peakKiB <= 0) {
      state.SkipWithError("varezor_bench_patchpeak failed");
      return;
    }
    state.counters["create_s"] = create;
    state.counters["apply_s"] = apply;
    peakMiB = std::max(peakMiB, static_cast<double>(peakKiB) / 1024.0);
  }
  state.counters["peak_mib"] = peakMiB;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (5ll << 30)));
}
#endif

[[maybe_unused]] const bool registered = [] {
  const char* kSection = "8 patch";
  addRow(kSection, "patch/bps/create-256mib", "", 0, [](auto& s) { createRow(s, patch::Format::Bps); });
  addRow(kSection, "patch/bps/apply-256mib", "", 0, [](auto& s) { applyRow(s, patch::Format::Bps); });
  addRow(kSection, "patch/ups/create-256mib", "", 0, [](auto& s) { createRow(s, patch::Format::Ups); });
  addRow(kSection, "patch/ups/apply-256mib", "", 0, [](auto& s) { applyRow(s, patch::Format::Ups); });
#ifndef _WIN32
  addPeakRow(kSection, "patch/bps/5gib/peak", 256, peakRow);
#endif
  return true;
}();

}  // namespace
}  // namespace varezor::bench
