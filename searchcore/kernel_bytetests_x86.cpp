// The byte-pair tests with SSE2 and AVX2, 64 start positions per step. As in
// the described search's kernels, the first two tests filter every step and
// the others run only on steps that survive; the data is prefetched ahead.
//
// Modulo 256 a test is cmpeq(b[high] - b[low], diff). As integers, with
// diff > 0, it is cmpeq(subs_epu8(b[high], b[low]), diff): the saturated
// difference is diff only when b[high] >= b[low]; with diff 0 both are the
// equality. So each test of the filter costs one subtraction and one compare;
// the two filter tests' kinds are template arguments.
#include <bit>

#include "searchcore/bytetests.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define VZ_BT_X86 1
#include <immintrin.h>
#if defined(__GNUC__) || defined(__clang__)
#define VZ_BT_TARGET(t) __attribute__((target(t)))
#define VZ_BT_NOINLINE __attribute__((noinline))
#else
#define VZ_BT_TARGET(t)
#define VZ_BT_NOINLINE __declspec(noinline)
#endif
#endif

namespace varezor::searchcore::detail {

#ifdef VZ_BT_X86

namespace {

constexpr std::size_t kPrefetch = 1024;

std::int64_t tail(const ByteTests& tests, const std::uint8_t* data, std::size_t from, std::size_t p,
                  std::size_t last, std::uint64_t keep) {
  const bool modular = tests.arithmetic() == ByteArithmetic::Modular;
  for (; p < last; ++p)
    if (((keep >> ((p - from) & 63)) & 1) != 0 && passes(tests.tests(), modular, data + p))
      return static_cast<std::int64_t>(p);
  return -1;
}

// ---- SSE2 -----------------------------------------------------------------

VZ_BT_TARGET("sse2") inline __m128i load16(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Saturated: the integer test for diff > 0; wrapped: every other test.
inline bool saturated(const ByteTests& tests, const Constraint& t) {
  return tests.arithmetic() == ByteArithmetic::Exact && t.diff != 0;
}

template <bool Saturated>
VZ_BT_TARGET("sse2") inline __m128i quick16(const std::uint8_t* q, std::size_t low, std::size_t high, __m128i d) {
  const __m128i a = load16(q + low), b = load16(q + high);
  if constexpr (Saturated) return _mm_cmpeq_epi8(_mm_subs_epu8(b, a), d);
  return _mm_cmpeq_epi8(_mm_sub_epi8(b, a), d);
}

template <bool Modular>
VZ_BT_TARGET("sse2") inline __m128i test16(const std::uint8_t* q, std::size_t low, std::size_t high, __m128i d) {
  const __m128i a = load16(q + low), b = load16(q + high);
  __m128i r = _mm_cmpeq_epi8(_mm_sub_epi8(b, a), d);
  if constexpr (!Modular) r = _mm_and_si128(r, _mm_cmpeq_epi8(_mm_subs_epu8(b, a), d));
  return r;
}

template <bool Modular>
VZ_BT_NOINLINE VZ_BT_TARGET("sse2") std::uint64_t refineSse2(const ByteTests& tests, const std::uint8_t* q) {
  const auto& ts = tests.tests();
  std::uint64_t mask = 0;
  for (std::size_t half = 0; half < 4; ++half) {
    __m128i all = _mm_set1_epi8(-1);
    for (std::size_t k = 2; k < ts.size(); ++k)
      all = _mm_and_si128(all, test16<Modular>(q + 16 * half, ts[k].low, ts[k].high,
                                               _mm_set1_epi8(static_cast<char>(ts[k].diff))));
    mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(all))} << (16 * half);
  }
  return mask;
}

template <bool Modular, bool Sat0, bool Sat1, bool More>
VZ_BT_TARGET("sse2")
std::int64_t sse2Loop(const ByteTests& tests, const std::uint8_t* data, std::size_t from, std::size_t last,
                      std::uint64_t keep) {
  const auto& ts = tests.tests();
  const Constraint t0 = ts[0];
  const Constraint t1 = ts.size() > 1 ? ts[1] : ts[0];
  const __m128i d0 = _mm_set1_epi8(static_cast<char>(t0.diff));
  const __m128i d1 = _mm_set1_epi8(static_cast<char>(t1.diff));
  auto filter = [&](const std::uint8_t* q) VZ_BT_TARGET("sse2") {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(
        _mm_and_si128(quick16<Sat0>(q, t0.low, t0.high, d0), quick16<Sat1>(q, t1.low, t1.high, d1))));
  };
  std::size_t p = from;
  for (; p + 64 <= last; p += 64) {
    if (p + kPrefetch < last) _mm_prefetch(reinterpret_cast<const char*>(data + p + kPrefetch), _MM_HINT_T0);
    const std::uint8_t* q = data + p;
    std::uint64_t mask = std::uint64_t{filter(q)} | (std::uint64_t{filter(q + 16)} << 16) |
                         (std::uint64_t{filter(q + 32)} << 32) | (std::uint64_t{filter(q + 48)} << 48);
    mask &= keep;
    if (mask == 0) continue;
    if constexpr (More) mask &= refineSse2<Modular>(tests, q);
    if (mask != 0) return static_cast<std::int64_t>(p + static_cast<std::size_t>(std::countr_zero(mask)));
  }
  return tail(tests, data, from, p, last, keep);
}

// ---- AVX2 -----------------------------------------------------------------

VZ_BT_TARGET("avx2") inline __m256i load32(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool Saturated>
VZ_BT_TARGET("avx2") inline __m256i quick32(const std::uint8_t* q, std::size_t low, std::size_t high, __m256i d) {
  const __m256i a = load32(q + low), b = load32(q + high);
  if constexpr (Saturated) return _mm256_cmpeq_epi8(_mm256_subs_epu8(b, a), d);
  return _mm256_cmpeq_epi8(_mm256_sub_epi8(b, a), d);
}

template <bool Modular>
VZ_BT_TARGET("avx2") inline __m256i test32(const std::uint8_t* q, std::size_t low, std::size_t high, __m256i d) {
  const __m256i a = load32(q + low), b = load32(q + high);
  __m256i r = _mm256_cmpeq_epi8(_mm256_sub_epi8(b, a), d);
  if constexpr (!Modular) r = _mm256_and_si256(r, _mm256_cmpeq_epi8(_mm256_subs_epu8(b, a), d));
  return r;
}

template <bool Modular>
VZ_BT_NOINLINE VZ_BT_TARGET("avx2") std::uint64_t refineAvx2(const ByteTests& tests, const std::uint8_t* q) {
  const auto& ts = tests.tests();
  __m256i a = _mm256_set1_epi8(-1), b = a;
  for (std::size_t k = 2; k < ts.size(); ++k) {
    const __m256i d = _mm256_set1_epi8(static_cast<char>(ts[k].diff));
    a = _mm256_and_si256(a, test32<Modular>(q, ts[k].low, ts[k].high, d));
    b = _mm256_and_si256(b, test32<Modular>(q + 32, ts[k].low, ts[k].high, d));
    const __m256i any = _mm256_or_si256(a, b);
    if (_mm256_testz_si256(any, any)) return 0;
  }
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(a))} |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32);
}

template <bool Modular, bool Sat0, bool Sat1, bool More>
VZ_BT_TARGET("avx2")
std::int64_t avx2Loop(const ByteTests& tests, const std::uint8_t* data, std::size_t from, std::size_t last,
                      std::uint64_t keep) {
  const auto& ts = tests.tests();
  const Constraint t0 = ts[0];
  const Constraint t1 = ts.size() > 1 ? ts[1] : ts[0];
  const std::size_t l0 = t0.low, h0 = t0.high, l1 = t1.low, h1 = t1.high;
  const __m256i d0 = _mm256_set1_epi8(static_cast<char>(t0.diff));
  const __m256i d1 = _mm256_set1_epi8(static_cast<char>(t1.diff));
  auto filter = [&](const std::uint8_t* q) VZ_BT_TARGET("avx2") {
    return _mm256_and_si256(quick32<Sat0>(q, l0, h0, d0), quick32<Sat1>(q, l1, h1, d1));
  };
  std::size_t p = from;
  for (; p + 64 <= last; p += 64) {
    if (p + kPrefetch < last) _mm_prefetch(reinterpret_cast<const char*>(data + p + kPrefetch), _MM_HINT_T0);
    const std::uint8_t* q = data + p;
    const __m256i a = filter(q);
    const __m256i b = filter(q + 32);
    if (_mm256_testz_si256(_mm256_or_si256(a, b), _mm256_or_si256(a, b))) continue;
    std::uint64_t mask = (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(a))} |
                          (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32)) &
                         keep;
    if (mask == 0) continue;
    if constexpr (More) mask &= refineAvx2<Modular>(tests, q);
    if (mask != 0) return static_cast<std::int64_t>(p + static_cast<std::size_t>(std::countr_zero(mask)));
  }
  return tail(tests, data, from, p, last, keep);
}

using Loop = std::int64_t (*)(const ByteTests&, const std::uint8_t*, std::size_t, std::size_t, std::uint64_t);

// The loop for the tests: arithmetic, the two filter tests' kinds, and
// whether tests remain after them.
template <template <bool, bool, bool, bool> class Fn>
Loop chooseLoop(const ByteTests& tests) {
  const auto& ts = tests.tests();
  const bool modular = tests.arithmetic() == ByteArithmetic::Modular;
  const bool s0 = saturated(tests, ts[0]);
  const bool s1 = saturated(tests, ts.size() > 1 ? ts[1] : ts[0]);
  const bool more = ts.size() > 2;
  if (modular) return more ? Fn<true, false, false, true>::fn : Fn<true, false, false, false>::fn;
  const int kind = (s0 ? 2 : 0) + (s1 ? 1 : 0);
  switch (kind) {
    case 0: return more ? Fn<false, false, false, true>::fn : Fn<false, false, false, false>::fn;
    case 1: return more ? Fn<false, false, true, true>::fn : Fn<false, false, true, false>::fn;
    case 2: return more ? Fn<false, true, false, true>::fn : Fn<false, true, false, false>::fn;
    default: return more ? Fn<false, true, true, true>::fn : Fn<false, true, true, false>::fn;
  }
}

template <bool Modular, bool Sat0, bool Sat1, bool More>
struct Sse2Fn {
  static constexpr Loop fn = sse2Loop<Modular, Sat0, Sat1, More>;
};
template <bool Modular, bool Sat0, bool Sat1, bool More>
struct Avx2Fn {
  static constexpr Loop fn = avx2Loop<Modular, Sat0, Sat1, More>;
};

}  // namespace

std::int64_t findTestsSse2(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep) {
  return chooseLoop<Sse2Fn>(tests)(tests, data, from, last, keep);
}

std::int64_t findTestsAvx2(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep) {
  return chooseLoop<Avx2Fn>(tests)(tests, data, from, last, keep);
}

#else  // not x86: the scalar kernel stands in

std::int64_t findTestsSse2(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep) {
  return findTestsScalar(tests, data, from, last, keep);
}
std::int64_t findTestsAvx2(const ByteTests& tests, const std::uint8_t* data, std::size_t from,
                           std::size_t last, std::uint64_t keep) {
  return findTestsScalar(tests, data, from, last, keep);
}

#endif

}  // namespace varezor::searchcore::detail
