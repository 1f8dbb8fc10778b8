// Patches: any bytes applied to a small original or described fail with a
// reason or succeed, never reading or writing out of bounds; a successful
// apply writes exactly the size it reports. And for any two files, each
// format's patch (IPS within its limits) rebuilds the modified file.
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "patch/patch.h"

using namespace varezor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t mode = in.byte();
  const std::uint8_t cut = in.byte();
  const std::string_view rest = in.rest();
  const std::vector<std::uint8_t> bytes(rest.begin(), rest.end());
  const std::vector<std::uint8_t> original = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  if (mode < 128) {
    patch::MemoryInput source(original), patchBytes(bytes);
    patch::MemoryOutput out;
    patch::ApplyOptions options;
    options.ignoreChecksums = (mode & 1) != 0;
    patch::ApplyReport report;
    const patch::Failure f = patch::apply(source, patchBytes, out, options, report);
    FUZZ_CHECK(f || out.bytes.size() == report.targetSize, "an apply that wrote another size than it says");
    FUZZ_CHECK(!f || !patch::describe(f).empty(), "a failure without a reason");
    patch::PatchInfo info;
    (void)patch::inspect(patchBytes, info);
    return 0;
  }
  const std::size_t split = cut % (bytes.size() + 1);
  const std::vector<std::uint8_t> a(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(split));
  const std::vector<std::uint8_t> b(bytes.begin() + static_cast<std::ptrdiff_t>(split), bytes.end());
  for (const auto format : {patch::Format::Bps, patch::Format::Ips, patch::Format::Ups}) {
    patch::MemoryInput from(a), to(b);
    patch::MemoryOutput made, rebuilt;
    patch::CreateOptions options;
    options.format = format;
    FUZZ_CHECK(!patch::create(from, to, made, options), "a patch could not be made");
    patch::MemoryInput p(made.bytes);
    patch::ApplyReport report;
    FUZZ_CHECK(!patch::apply(from, p, rebuilt, {}, report), "a patch of its own refused");
    FUZZ_CHECK(rebuilt.bytes == b, "a patch that does not rebuild the modified file");
  }
  return 0;
}
