// The byte-pair tests: their setup, the plain reference loop, the scalar
// kernel and the choice of kernel.
#include <algorithm>

#include "searchcore/bytetests.h"

namespace varezor::searchcore {

ByteTests::ByteTests(std::vector<Constraint> tests, ByteArithmetic arithmetic)
    : m_tests(std::move(tests)), m_arithmetic(arithmetic) {
  for (const Constraint& t : m_tests) m_reach = std::max<std::size_t>({m_reach, t.low + 1u, t.high + 1u});
}

std::uint64_t alignmentMask(std::uint64_t alignment) {
  if (alignment <= 1 || alignment > 64 || 64 % alignment != 0) return ~std::uint64_t{0};
  std::uint64_t mask = 0;
  for (std::uint64_t bit = 0; bit < 64; bit += alignment) mask |= std::uint64_t{1} << bit;
  return mask;
}

namespace {

inline bool kept(std::uint64_t keep, std::size_t from, std::size_t p) {
  return ((keep >> ((p - from) & 63)) & 1) != 0;
}

// The definition, position by position.
std::int64_t findTestsReference(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                                std::size_t last, std::uint64_t keep) {
  const bool modular = tests.arithmetic() == ByteArithmetic::Modular;
  for (std::size_t p = from; p < last; ++p)
    if (kept(keep, from, p) && detail::passes(tests.tests(), modular, data + p))
      return static_cast<std::int64_t>(p);
  return -1;
}

}  // namespace

namespace detail {

// The first test in a tight loop of its own, the rest only where it holds.
std::int64_t findTestsScalar(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                             std::size_t last, std::uint64_t keep) {
  const auto& ts = tests.tests();
  const bool modular = tests.arithmetic() == ByteArithmetic::Modular;
  const Constraint t0 = ts.front();
  for (std::size_t p = from; p < last; ++p) {
    const std::uint8_t* q = data + p;
    const int difference = int{q[t0.high]} - int{q[t0.low]};
    if (modular ? ((difference - t0.diff) & 0xFF) != 0 : difference != t0.diff) continue;
    if (kept(keep, from, p) && passes(ts, modular, q)) return static_cast<std::int64_t>(p);
  }
  return -1;
}

}  // namespace detail

std::int64_t findByteTests(Kernel kernel, const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep) {
  if (from >= last || keep == 0) return -1;
  if (tests.tests().empty()) {
    for (std::size_t p = from; p < last && p < from + 64; ++p)
      if (kept(keep, from, p)) return static_cast<std::int64_t>(p);
    return -1;
  }
  switch (kernel) {
    case Kernel::Reference: return findTestsReference(tests, data, from, last, keep);
    case Kernel::Avx2:
      if (kernelAvailable(Kernel::Avx2)) return detail::findTestsAvx2(tests, data, from, last, keep);
      break;
    case Kernel::Sse2:
      if (kernelAvailable(Kernel::Sse2)) return detail::findTestsSse2(tests, data, from, last, keep);
      break;
    case Kernel::Scalar: break;
  }
  return detail::findTestsScalar(tests, data, from, last, keep);
}

}  // namespace varezor::searchcore
