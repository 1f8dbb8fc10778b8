// The search kernels of the described search (findFirst) and of the extended
// search's byte tests (findByteTests), each checked against the reference
// kernel: any disagreement fails, and so does a read outside the range a
// kernel may read (the buffer ends there; its front is fenced off).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "searchcore/bytetests.h"
#include "searchcore/kernels.h"

namespace {

using namespace varezor::searchcore;
using varezor::fuzz::Fenced;

constexpr Kernel kKernels[] = {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2};

// A word letter from one byte: capital, small, digit or a character of no class.
std::uint8_t letter(std::uint8_t b) {
  const int pick = b / 4;
  switch (b % 4) {
    case 0: return static_cast<std::uint8_t>('A' + pick % 26);
    case 1: return static_cast<std::uint8_t>('a' + pick % 26);
    case 2: return static_cast<std::uint8_t>('0' + pick % 10);
    default: return static_cast<std::uint8_t>("-'. !?"[pick % 6]);
  }
}

void checkFindFirst(varezor::fuzz::Input& in) {
  const int width = in.flag() ? 2 : 1;
  std::vector<std::uint8_t> word(in.byte() % 24);
  for (auto& c : word) c = letter(in.byte());
  const std::size_t from = in.u16() % 2048;
  const std::size_t to = in.u16();
  const std::string_view bytes = in.rest();
  const std::size_t size = bytes.size();

  const Pattern pattern(word.data(), word.size(), width);
  FUZZ_CHECK(pattern.span() == word.size() * static_cast<std::size_t>(width), "a pattern of the wrong span");
  const std::size_t readable =
      to == 0 ? std::min(from, size) : std::min(size, std::max(from, to - 1 + pattern.span()));
  const Fenced fenced(bytes, std::min(from, readable), readable);

  const std::int64_t expected = findFirst(Kernel::Reference, pattern, fenced.data(), size, from, to);
  if (expected >= 0) {
    const auto p = static_cast<std::size_t>(expected);
    FUZZ_CHECK(p >= from && p < to && p + pattern.span() <= size, "the reference kernel found outside the range");
    FUZZ_CHECK(!word.empty(), "an empty word matched");
  }
  for (Kernel kernel : kKernels) {
    const std::int64_t got = findFirst(kernel, pattern, fenced.data(), size, from, to);
    FUZZ_CHECK(got == expected, kernelName(kernel));
  }
}

void checkByteTests(varezor::fuzz::Input& in) {
  const auto arithmetic = in.flag() ? ByteArithmetic::Modular : ByteArithmetic::Exact;
  std::vector<Constraint> list(in.byte() % 6);
  for (auto& t : list) {
    const std::uint8_t pair = in.byte();
    t.low = pair % 16u;
    t.high = pair / 16u;
    t.diff = in.byte();
  }
  const std::uint8_t keepChoice = in.byte();
  const std::uint64_t keep = keepChoice < 128 ? alignmentMask(keepChoice % 9)
                                              : (std::uint64_t{in.u32()} << 32 | in.u32());
  const ByteTests tests(list, arithmetic);
  std::size_t from = in.u16() % 2048;
  std::size_t last = in.u16();
  const std::string_view bytes = in.rest();
  // The caller's promise: every position before `last` has its reach inside the buffer.
  const std::size_t room = bytes.size() + 1 >= tests.reach() ? bytes.size() + 1 - tests.reach() : 0;
  last = std::min(last, room);
  from = std::min(from, last);
  const std::size_t readable = last > from ? last - 1 + tests.reach() : from;
  const Fenced fenced(bytes, from, std::min(readable, bytes.size()));

  const std::int64_t expected = findByteTests(Kernel::Reference, tests, fenced.data(), from, last, keep);
  if (expected >= 0) {
    const auto p = static_cast<std::size_t>(expected);
    FUZZ_CHECK(p >= from && p < last && ((keep >> ((p - from) % 64)) & 1) != 0, "the reference took a lost position");
  }
  for (Kernel kernel : kKernels) {
    const std::int64_t got = findByteTests(kernel, tests, fenced.data(), from, last, keep);
    FUZZ_CHECK(got == expected, kernelName(kernel));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varezor::fuzz::Input in(data, size);
  if (in.flag()) checkByteTests(in);
  else checkFindFirst(in);
  return 0;
}
