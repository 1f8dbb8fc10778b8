#include "searchcore/kernels.h"

#include <algorithm>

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

bool kernelAvailable(Kernel kernel) {
  switch (kernel) {
    case Kernel::Reference:
    case Kernel::Scalar: return true;
    case Kernel::Sse2: {
      static const bool has = detail::cpuHasSse2();
      return has;
    }
    case Kernel::Avx2: {
      static const bool has = detail::cpuHasAvx2();
      return has;
    }
  }
  return false;
}

Kernel bestKernel() {
  if (kernelAvailable(Kernel::Avx2)) return Kernel::Avx2;
  if (kernelAvailable(Kernel::Sse2)) return Kernel::Sse2;
  return Kernel::Scalar;
}

std::int64_t findFirst(Kernel kernel, const Pattern& pattern, const std::uint8_t* data,
                       std::size_t size, std::size_t from, std::size_t to) {
  const std::size_t span = pattern.span();
  if (span == 0 || size < span) return -1;
  const std::size_t last = std::min(to, size - span + 1);
  if (from >= last) return -1;
  if (kernel == Kernel::Reference) return detail::findReference(pattern, data, from, last);
  // A word without a constraint (one letter, only punctuation...) fits anywhere.
  if (pattern.constraints().empty()) return static_cast<std::int64_t>(from);
  if (!kernelAvailable(kernel)) kernel = Kernel::Scalar;
  switch (kernel) {
    case Kernel::Avx2: return detail::findAvx2(pattern, data, from, last);
    case Kernel::Sse2: return detail::findSse2(pattern, data, from, last);
    default: return detail::findScalar(pattern, data, from, last);
  }
}

}  // namespace varezor::searchcore
