// A second entry to the kernels, for the extended search: a candidate start
// is tested with byte pairs, data[p + high] == data[p + low] + diff, either as
// integers (8-bit values, where the tests are the whole match) or modulo 256
// (the low bytes of 16- and 32-bit values, a prefilter the caller completes).
// Positions can be thinned to an alignment with a 64-bit mask. The same four
// kernels as the described search's: Reference is the plain loop the others
// are tested against.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "searchcore/kernels.h"

namespace varezor::searchcore {

enum class ByteArithmetic : std::uint8_t { Exact, Modular };

class ByteTests {
public:
  ByteTests() = default;
  // The first two tests filter every block in the SIMD kernels, so the most
  // selective go first.
  ByteTests(std::vector<Constraint> tests, ByteArithmetic arithmetic);

  const std::vector<Constraint>& tests() const { return m_tests; }
  ByteArithmetic arithmetic() const { return m_arithmetic; }
  // Bytes from p that the tests read (0 without tests).
  std::size_t reach() const { return m_reach; }

private:
  std::vector<Constraint> m_tests;
  ByteArithmetic m_arithmetic = ByteArithmetic::Exact;
  std::size_t m_reach = 0;
};

// A mask of the positions p = from + k (k = 0..63, and so on every 64) that
// are multiples of `alignment` when `from` is one; all ones for an alignment
// that does not divide 64.
std::uint64_t alignmentMask(std::uint64_t alignment);

// First p in [from, last) whose bit (p - from) % 64 is set in `keep` and that
// passes every test, else -1. Reads only data[from .. last - 1 + reach()).
// With no tests, the first kept position. A kernel that is not available runs
// as Scalar.
std::int64_t findByteTests(Kernel kernel, const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep = ~std::uint64_t{0});

namespace detail {
std::int64_t findTestsScalar(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                             std::size_t last, std::uint64_t keep);
std::int64_t findTestsSse2(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep);
std::int64_t findTestsAvx2(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep);
// Every test of one position, in order.
inline bool passes(const std::vector<Constraint>& tests, bool modular, const std::uint8_t* q) {
  for (const Constraint& t : tests) {
    const int difference = int{q[t.high]} - int{q[t.low]};
    if (modular ? ((difference - t.diff) & 0xFF) != 0 : difference != t.diff) return false;
  }
  return true;
}
}  // namespace detail

}  // namespace varezor::searchcore
