// ROM headers: any bytes give a platform, a mapping name and checksums
// without reading out of bounds; after the fixes a ROM's checksums all hold.
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "romheader/romheader.h"

using namespace varezor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> rom(data, data + size);
  patch::MemoryInput input(rom);
  const auto info = romheader::readRomInfo(input);
  FUZZ_CHECK(!info.platform.empty() && !info.map.empty(), "no platform or mapping");
  std::vector<std::uint8_t> fixed = rom;
  for (const auto& [at, b] : romheader::checksumFixes(input)) {
    FUZZ_CHECK(at < fixed.size(), "a fix past the end");
    fixed[at] = b;
  }
  patch::MemoryInput after(fixed);
  const auto again = romheader::readRomInfo(after);
  // A fix may change the header so that another platform is read; else it holds.
  FUZZ_CHECK(again.platform != info.platform || again.map != info.map || again.allValid(),
             "checksums that do not hold after the fix");
  return 0;
}
