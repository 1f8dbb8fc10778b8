// varezor_bench_patchpeak FOLDER: a BPS patch between two sparse files of
// 5 GiB that differ past 4 GiB, created and applied, and nothing else, so
// that the benchmark measuring its peak memory measures the patch. Prints
// the seconds of creation and of application and the peak resident size in
// KiB (VmHWM); exits 0 when the result is the modified file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "patch/patch.h"

int main(int argc, char** argv) {
  using namespace varezor::patch;
  if (argc != 2) {
    std::fprintf(stderr, "usage: varezor_bench_patchpeak FOLDER\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  constexpr std::uint64_t kSize = 5ull << 30;
  const auto a = dir / "patch-a.bin", b = dir / "patch-b.bin", p = dir / "patch.bps", out = dir / "patch-out.bin";
  for (const auto& path : {a, b}) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, kSize);
  }
  {
    std::fstream f(b, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>((4ull << 30) + 12345));
    f << "translated past 4 GiB";
  }
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (createPatch(a, b, p, Format::Bps)) return 1;
  const auto t1 = Clock::now();
  ApplyReport report;
  if (applyPatch(a, p, out, {}, report)) return 1;
  const auto t2 = Clock::now();
  long long peakKiB = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::stoll(line.substr(6));
  std::printf("%.3f %.3f %lld\n", std::chrono::duration<double>(t1 - t0).count(),
              std::chrono::duration<double>(t2 - t1).count(), peakKiB);
  for (const auto& path : {a, b, p, out}) std::filesystem::remove(path);
  return report.targetSize == kSize ? 0 : 1;
}
