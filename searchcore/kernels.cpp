#include "searchcore/kernels.h"

#include <algorithm>
#include <atomic>

namespace varezor::searchcore {

const char* kernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::Reference: return "reference";
    case Kernel::Scalar: return "scalar";
    case Kernel::Sse2: return "sse2";
    case Kernel::Avx2: return "avx2";
  }
  return "?";
}

namespace {

// What the processor offers, detected on first use: bit 0 SSE2, bit 1 AVX2,
// bit 7 "detected". A relaxed atomic byte keeps the check in findFirst to one
// load, and is right even when called from another static initialiser.
constexpr std::uint8_t kSse2 = 1, kAvx2 = 2, kDetected = 0x80;
std::atomic<std::uint8_t> g_support{0};

#if defined(_MSC_VER) && !defined(__clang__)
#define VZ_NOINLINE __declspec(noinline)
#else
#define VZ_NOINLINE __attribute__((noinline))
#endif

VZ_NOINLINE std::uint8_t detectSupport() {
  const auto flags = static_cast<std::uint8_t>(kDetected | (detail::cpuHasSse2() ? kSse2 : 0) |
                                               (detail::cpuHasAvx2() ? kAvx2 : 0));
  g_support.store(flags, std::memory_order_relaxed);
  return flags;
}

inline std::uint8_t support() {
  const std::uint8_t flags = g_support.load(std::memory_order_relaxed);
  return (flags & kDetected) ? flags : detectSupport();
}

}  // namespace

namespace detail {
// findFirst's first call: detect, then search. Kept out of line so that
// findFirst itself saves no registers (it only jumps here).
VZ_NOINLINE std::int64_t findFirstDetecting(Kernel kernel, const Pattern& pattern,
                                            const std::uint8_t* data, std::size_t size,
                                            std::size_t from, std::size_t to) {
  detectSupport();
  return findFirst(kernel, pattern, data, size, from, to);
}
}  // namespace detail

bool kernelAvailable(Kernel kernel) {
  switch (kernel) {
    case Kernel::Reference:
    case Kernel::Scalar: return true;
    case Kernel::Sse2: return (support() & kSse2) != 0;
    case Kernel::Avx2: return (support() & kAvx2) != 0;
  }
  return false;
}

Kernel bestKernel() {
  if (kernelAvailable(Kernel::Avx2)) return Kernel::Avx2;
  if (kernelAvailable(Kernel::Sse2)) return Kernel::Sse2;
  return Kernel::Scalar;
}

// Kept lean: in hit-dense data it runs once per hit.
std::int64_t findFirst(Kernel kernel, const Pattern& pattern, const std::uint8_t* data,
                       std::size_t size, std::size_t from, std::size_t to) {
  const std::uint8_t flags = g_support.load(std::memory_order_relaxed);
  if (!(flags & kDetected)) return detail::findFirstDetecting(kernel, pattern, data, size, from, to);
  const std::size_t span = pattern.span();
  if (span == 0 || size < span) return -1;
  const std::size_t last = std::min(to, size - span + 1);
  if (from >= last) return -1;
  switch (kernel) {
    case Kernel::Reference: return detail::findReference(pattern, data, from, last);
    case Kernel::Avx2:
      if ((flags & kAvx2) && !pattern.constraints().empty())
        return detail::findAvx2(pattern, data, from, last);
      break;
    case Kernel::Sse2:
      if ((flags & kSse2) && !pattern.constraints().empty())
        return detail::findSse2(pattern, data, from, last);
      break;
    case Kernel::Scalar: break;
  }
  // A word without a constraint (one letter, only punctuation...) fits anywhere.
  if (pattern.constraints().empty()) return static_cast<std::int64_t>(from);
  return detail::findScalar(pattern, data, from, last);
}

}  // namespace varezor::searchcore
