// The matching kernels behind sirvane4.dll: a word compiled once into a list of
// byte constraints, and several interchangeable kernels that find the first
// start position satisfying them. Reference is the plain definition kept for
// tests; the others must agree with it on every input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varezor::searchcore {

// data[p + high] == data[p + low] + diff, as integers (no wrap-around).
// Equalities (diff == 0) are stored the same way.
struct Constraint {
  std::uint32_t low;
  std::uint32_t high;
  std::uint8_t diff;
};

// The first two constraints as the SIMD kernels run them: c0 tests offsets
// (s0, o0), c1 tests (s1, o1); when they share an offset it is s0 == s1 and
// is loaded once. A kind says which of the two bytes is the larger one.
enum class TestKind : std::uint8_t {
  Up,     // data[o] == data[s] + diff
  Down,   // data[s] == data[o] + diff
  Equal,  // data[o] == data[s]
};
struct Filter {
  std::uint32_t s0, o0, s1, o1;
  std::uint8_t d0, d1;
  TestKind k0, k1;
  bool shared;
};

// A word compiled for one width (1 = 8-bit search, 2 = 16-bit search).
// Constraints are ordered most selective first: differences, then equalities
// within a class, then (16 bits) the equalities of the second bytes within
// each class.
class Pattern {
public:
  Pattern() = default;
  Pattern(const std::uint8_t* word, std::size_t length, int width) { compile(word, length, width); }

  // Reuses the vectors' storage, so a thread_local Pattern costs no allocation
  // once it has seen a word as long.
  void compile(const std::uint8_t* word, std::size_t length, int width);

  const std::vector<std::uint8_t>& word() const { return m_word; }
  int width() const { return m_width; }
  // Bytes one match covers: length x width. A start p fits when p + span <= size.
  std::size_t span() const { return m_span; }
  const std::vector<Constraint>& constraints() const { return m_constraints; }
  // Meaningful when there is at least one constraint (a single one is
  // repeated as c1).
  const Filter& filter() const { return m_filter; }
  // The filter's shape as one number (shared x 9 + kind0 x 3 + kind1), so a
  // kernel picks its loop with one table look-up.
  int filterShape() const { return m_shape; }

private:
  void makeFilter();

  std::vector<std::uint8_t> m_word;
  std::vector<Constraint> m_constraints;
  Filter m_filter{};
  std::size_t m_span = 0;
  int m_shape = 0;
  int m_width = 1;
};

// The character classes of the word: 0 capitals, 1 small letters, 2 digits,
// -1 anything else (matches any byte).
int characterClass(std::uint8_t c);

enum class Kernel { Reference, Scalar, Sse2, Avx2 };

const char* kernelName(Kernel kernel);
// True when this build and this processor can run the kernel.
bool kernelAvailable(Kernel kernel);
// The fastest available kernel; the library uses it.
Kernel bestKernel();

// First p in [from, to) with p + span <= size whose bytes satisfy the pattern,
// else -1. An empty word never matches. Reads only data[from .. min(to - 1 +
// span, size)). A kernel that is not available runs as Scalar.
std::int64_t findFirst(Kernel kernel, const Pattern& pattern, const std::uint8_t* data,
                       std::size_t size, std::size_t from, std::size_t to);

namespace detail {
// Kernel entry points; from < last and last - 1 + span <= size are guaranteed
// by findFirst, and the pattern has at least one constraint (except Reference).
std::int64_t findReference(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                           std::size_t last);
std::int64_t findScalar(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                        std::size_t last);
std::int64_t findSse2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last);
std::int64_t findAvx2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last);
bool cpuHasSse2();
bool cpuHasAvx2();
}  // namespace detail

}  // namespace varezor::searchcore
