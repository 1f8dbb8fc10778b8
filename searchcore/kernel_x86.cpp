// The SIMD kernels for x86: 32 (SSE2) or 64 (AVX2) start positions at a time.
// The first two constraints filter every block (three loads when they share a
// byte, as two pairs of one class do); the others run only on blocks that
// survive. The data stream is prefetched ahead, into L1: on large buffers the
// scan is bound by memory and the hardware prefetcher alone leaves the loop
// waiting; on a piece just read (in L2) it still pays. One prefetch before the
// loop serves hit-dense data, where most calls end in their first block.
//
// One constraint, b[high] == b[low] + d with no wrap-around, is for d > 0 the
// same as subs_epu8(b[high], b[low]) == d: when b[high] < b[low] the saturated
// difference is 0, never d. For d == 0 it is a plain equality.
//
// The functions carry target attributes so the library still builds (and
// runs, on the scalar kernel) for baseline processors.
#include "searchcore/kernels.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define VZ_X86 1
#include <immintrin.h>
#if defined(__GNUC__) || defined(__clang__)
#define VZ_TARGET(t) __attribute__((target(t)))
#define VZ_NOINLINE __attribute__((noinline))
#else
#include <intrin.h>
#define VZ_TARGET(t)
#define VZ_NOINLINE __declspec(noinline)
#endif
#endif

namespace varezor::searchcore::detail {

namespace {

// Positions left over after the vector loop: every constraint in turn.
std::int64_t scalarTail(const std::vector<Constraint>& cs, const std::uint8_t* data,
                        std::size_t from, std::size_t last) {
  for (std::size_t p = from; p < last; ++p) {
    const std::uint8_t* q = data + p;
    bool all = true;
    for (std::size_t k = 0; k < cs.size() && all; ++k)
      all = int(q[cs[k].high]) == int(q[cs[k].low]) + cs[k].diff;
    if (all) return static_cast<std::int64_t>(p);
  }
  return -1;
}

}  // namespace

#ifdef VZ_X86

namespace {

using Loop = std::int64_t (*)(const Pattern&, const std::uint8_t*, std::size_t, std::size_t);

// Bytes ahead to prefetch; the address stays inside the positions searched
// (data + last is a byte of the buffer: a pattern with constraints spans two
// bytes or more).
constexpr std::size_t kPrefetch = 1024;


// ---- SSE2 -----------------------------------------------------------------

VZ_TARGET("sse2") inline __m128i load16(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

template <TestKind K>
VZ_TARGET("sse2") inline __m128i test16(__m128i s, __m128i o, __m128i d) {
  if constexpr (K == TestKind::Up) return _mm_cmpeq_epi8(_mm_subs_epu8(o, s), d);
  if constexpr (K == TestKind::Down) return _mm_cmpeq_epi8(_mm_subs_epu8(s, o), d);
  if constexpr (K == TestKind::Equal) return _mm_cmpeq_epi8(s, o);
}

VZ_TARGET("sse2") inline __m128i test16(const std::uint8_t* q, const Constraint& c) {
  const __m128i lo = load16(q + c.low), hi = load16(q + c.high);
  if (c.diff == 0) return _mm_cmpeq_epi8(lo, hi);
  return _mm_cmpeq_epi8(_mm_subs_epu8(hi, lo), _mm_set1_epi8(static_cast<char>(c.diff)));
}

// The constraints after the filter's two, for 32 positions from q, as bits.
// Out of line: the filter loop then needs few registers and a short prologue.
VZ_NOINLINE VZ_TARGET("sse2") std::uint32_t refine32(const Pattern& pattern, const std::uint8_t* q) {
  const auto& cs = pattern.constraints();
  __m128i a = _mm_set1_epi8(-1), b = a;
  for (std::size_t k = 2; k < cs.size(); ++k) {
    a = _mm_and_si128(a, test16(q, cs[k]));
    b = _mm_and_si128(b, test16(q + 16, cs[k]));
  }
  return static_cast<std::uint32_t>(_mm_movemask_epi8(a)) |
         (static_cast<std::uint32_t>(_mm_movemask_epi8(b)) << 16);
}

template <bool Shared, TestKind K0, TestKind K1, bool More>
VZ_TARGET("sse2")
std::int64_t sse2Loop(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  const Filter& f = pattern.filter();
  const std::uint8_t* const s0 = data + f.s0;
  const std::uint8_t* const o0 = data + f.o0;
  const std::uint8_t* const s1 = data + f.s1;
  const std::uint8_t* const o1 = data + f.o1;
  const __m128i d0 = _mm_set1_epi8(static_cast<char>(f.d0));
  const __m128i d1 = _mm_set1_epi8(static_cast<char>(f.d1));
  auto filter = [&](std::size_t p) VZ_TARGET("sse2") {
    const __m128i a = load16(s0 + p);
    const __m128i b = Shared ? a : load16(s1 + p);
    return _mm_and_si128(test16<K0>(a, load16(o0 + p), d0), test16<K1>(b, load16(o1 + p), d1));
  };
  std::size_t p = from;
  _mm_prefetch(reinterpret_cast<const char*>(data + std::min(p + kPrefetch, last)), _MM_HINT_T0);
  while (p + 32 <= last) {
    const __m128i a = filter(p);
    const __m128i b = filter(p + 16);
    if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) {
      std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(a)) |
                           (static_cast<std::uint32_t>(_mm_movemask_epi8(b)) << 16);
      if constexpr (More) mask &= refine32(pattern, data + p);
      if (mask != 0) return static_cast<std::int64_t>(p + static_cast<std::size_t>(std::countr_zero(mask)));
    }
    p += 32;
    _mm_prefetch(reinterpret_cast<const char*>(data + std::min(p + kPrefetch, last)), _MM_HINT_T0);
  }
  return scalarTail(pattern.constraints(), data, p, last);
}

// ---- AVX2 -----------------------------------------------------------------

VZ_TARGET("avx2") inline __m256i load32(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <TestKind K>
VZ_TARGET("avx2") inline __m256i test32(__m256i s, __m256i o, __m256i d) {
  if constexpr (K == TestKind::Up) return _mm256_cmpeq_epi8(_mm256_subs_epu8(o, s), d);
  if constexpr (K == TestKind::Down) return _mm256_cmpeq_epi8(_mm256_subs_epu8(s, o), d);
  if constexpr (K == TestKind::Equal) return _mm256_cmpeq_epi8(s, o);
}

VZ_TARGET("avx2") inline __m256i test32(const std::uint8_t* q, const Constraint& c) {
  const __m256i lo = load32(q + c.low), hi = load32(q + c.high);
  if (c.diff == 0) return _mm256_cmpeq_epi8(lo, hi);
  return _mm256_cmpeq_epi8(_mm256_subs_epu8(hi, lo), _mm256_set1_epi8(static_cast<char>(c.diff)));
}

// The constraints after the filter's two, for 64 positions from q, as bits.
// Out of line: the filter loop then needs few registers and a short prologue.
VZ_NOINLINE VZ_TARGET("avx2") std::uint64_t refine64(const Pattern& pattern, const std::uint8_t* q) {
  const auto& cs = pattern.constraints();
  __m256i a = _mm256_set1_epi8(-1), b = a;
  for (std::size_t k = 2; k < cs.size(); ++k) {
    a = _mm256_and_si256(a, test32(q, cs[k]));
    b = _mm256_and_si256(b, test32(q + 32, cs[k]));
    const __m256i any = _mm256_or_si256(a, b);
    if (_mm256_testz_si256(any, any)) return 0;
  }
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)) |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32);
}

template <bool Shared, TestKind K0, TestKind K1, bool More>
VZ_TARGET("avx2")
std::int64_t avx2Loop(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  const Filter& f = pattern.filter();
  const std::size_t s0 = f.s0, o0 = f.o0, s1 = f.s1, o1 = f.o1;
  const __m256i d0 = _mm256_set1_epi8(static_cast<char>(f.d0));
  const __m256i d1 = _mm256_set1_epi8(static_cast<char>(f.d1));
  auto filter = [&](const std::uint8_t* q) VZ_TARGET("avx2") {
    __m256i a = load32(q + s0);
#if defined(__GNUC__) || defined(__clang__)
    if constexpr (Shared) __asm__("" : "+x"(a));  // one load of the shared bytes, not two
#endif
    const __m256i b = Shared ? a : load32(q + s1);
    return _mm256_and_si256(test32<K0>(a, load32(q + o0), d0), test32<K1>(b, load32(q + o1), d1));
  };
  const std::uint8_t* q = data + from;
  const std::uint8_t* const end = data + last;
  // Prefetches stay inside the positions searched.
  const std::uint8_t* const prefetchEnd = last - from > kPrefetch ? end - kPrefetch : q;
  if (q < prefetchEnd) _mm_prefetch(reinterpret_cast<const char*>(q + kPrefetch), _MM_HINT_T0);
  for (std::size_t blocks = (last - from) / 64; blocks > 0; --blocks) {
    const __m256i a = filter(q);
    const __m256i b = filter(q + 32);
    if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) != 0) {
      std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(a)) |
                           (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32);
      if constexpr (More) mask &= refine64(pattern, q);
      if (mask != 0) return (q - data) + std::countr_zero(mask);
    }
    q += 64;
    if (q < prefetchEnd) _mm_prefetch(reinterpret_cast<const char*>(q + kPrefetch), _MM_HINT_T0);
  }
  return scalarTail(pattern.constraints(), data, static_cast<std::size_t>(q - data), last);
}

// One loop per filter shape, indexed by Pattern::filterShape() and, +18,
// when constraints beyond the filter's two remain (only those loops call out).
template <template <bool, TestKind, TestKind, bool> class Fn, bool More>
constexpr std::array<Loop, 18> shapes() {
  using K = TestKind;
  return {Fn<false, K::Up, K::Up, More>::fn,     Fn<false, K::Up, K::Down, More>::fn,
          Fn<false, K::Up, K::Equal, More>::fn,  Fn<false, K::Down, K::Up, More>::fn,
          Fn<false, K::Down, K::Down, More>::fn, Fn<false, K::Down, K::Equal, More>::fn,
          Fn<false, K::Equal, K::Up, More>::fn,  Fn<false, K::Equal, K::Down, More>::fn,
          Fn<false, K::Equal, K::Equal, More>::fn, Fn<true, K::Up, K::Up, More>::fn,
          Fn<true, K::Up, K::Down, More>::fn,    Fn<true, K::Up, K::Equal, More>::fn,
          Fn<true, K::Down, K::Up, More>::fn,    Fn<true, K::Down, K::Down, More>::fn,
          Fn<true, K::Down, K::Equal, More>::fn, Fn<true, K::Equal, K::Up, More>::fn,
          Fn<true, K::Equal, K::Down, More>::fn, Fn<true, K::Equal, K::Equal, More>::fn};
}

template <template <bool, TestKind, TestKind, bool> class Fn>
constexpr std::array<Loop, 36> loops() {
  const auto few = shapes<Fn, false>();
  const auto more = shapes<Fn, true>();
  std::array<Loop, 36> all{};
  for (std::size_t i = 0; i < 18; ++i) {
    all[i] = few[i];
    all[i + 18] = more[i];
  }
  return all;
}

template <bool Shared, TestKind K0, TestKind K1, bool More>
struct Sse2Fn {
  static constexpr Loop fn = sse2Loop<Shared, K0, K1, More>;
};
template <bool Shared, TestKind K0, TestKind K1, bool More>
struct Avx2Fn {
  static constexpr Loop fn = avx2Loop<Shared, K0, K1, More>;
};

constexpr std::array<Loop, 36> kSse2Loops = loops<Sse2Fn>();
constexpr std::array<Loop, 36> kAvx2Loops = loops<Avx2Fn>();

inline std::size_t loopIndex(const Pattern& pattern) {
  return static_cast<std::size_t>(pattern.filterShape()) + (pattern.constraints().size() > 2 ? 18 : 0);
}

}  // namespace

std::int64_t findSse2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  return kSse2Loops[loopIndex(pattern)](pattern, data, from, last);
}

std::int64_t findAvx2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  return kAvx2Loops[loopIndex(pattern)](pattern, data, from, last);
}

#if defined(__GNUC__) || defined(__clang__)
bool cpuHasSse2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse2");
}
bool cpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
bool cpuHasSse2() {
  int r[4];
  __cpuid(r, 1);
  return (r[3] & (1 << 26)) != 0;
}
bool cpuHasAvx2() {
  int r[4];
  __cpuid(r, 0);
  if (r[0] < 7) return false;
  __cpuid(r, 1);
  const bool osxsave = (r[2] & (1 << 27)) != 0, avx = (r[2] & (1 << 28)) != 0;
  if (!osxsave || !avx || (_xgetbv(0) & 6) != 6) return false;
  __cpuidex(r, 7, 0);
  return (r[1] & (1 << 5)) != 0;
}
#endif

#else  // not x86: only the scalar kernel exists

std::int64_t findSse2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  return scalarTail(pattern.constraints(), data, from, last);
}
std::int64_t findAvx2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  return scalarTail(pattern.constraints(), data, from, last);
}
bool cpuHasSse2() { return false; }
bool cpuHasAvx2() { return false; }

#endif

}  // namespace varezor::searchcore::detail
