// The SIMD kernels for x86: 32 (SSE2) or 64 (AVX2) start positions at a time.
// Each constraint is two unaligned loads and a compare; the first two
// constraints filter, the others run only on blocks that survive.
//
// One constraint, b[high] == b[low] + d with no wrap-around, is for d > 0 the
// same as subs_epu8(b[high], b[low]) == d: when b[high] < b[low] the saturated
// difference is 0, never d. For d == 0 it is a plain equality.
//
// The functions carry target attributes so the library still builds (and
// runs, on the scalar kernel) for baseline processors.
#include "searchcore/kernels.h"

#include <bit>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define VZ_X86 1
#include <immintrin.h>
#if defined(__GNUC__) || defined(__clang__)
#define VZ_TARGET(t) __attribute__((target(t)))
#else
#include <intrin.h>
#define VZ_TARGET(t)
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

// ---- SSE2 -----------------------------------------------------------------

VZ_TARGET("sse2") inline __m128i load16(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

template <bool Equal>
VZ_TARGET("sse2") inline __m128i test16(const std::uint8_t* q, const Constraint& c, __m128i d) {
  const __m128i lo = load16(q + c.low);
  const __m128i hi = load16(q + c.high);
  if constexpr (Equal)
    return _mm_cmpeq_epi8(lo, hi);
  else
    return _mm_cmpeq_epi8(_mm_subs_epu8(hi, lo), d);
}

VZ_TARGET("sse2") inline __m128i test16(const std::uint8_t* q, const Constraint& c) {
  if (c.diff == 0) return test16<true>(q, c, __m128i{});
  return test16<false>(q, c, _mm_set1_epi8(static_cast<char>(c.diff)));
}

template <bool Equal0, bool Equal1>
VZ_TARGET("sse2")
std::int64_t sse2Loop(const std::vector<Constraint>& cs, const std::uint8_t* data,
                      std::size_t from, std::size_t last) {
  const Constraint c0 = cs[0];
  const Constraint c1 = cs.size() > 1 ? cs[1] : cs[0];
  const __m128i d0 = _mm_set1_epi8(static_cast<char>(c0.diff));
  const __m128i d1 = _mm_set1_epi8(static_cast<char>(c1.diff));
  std::size_t p = from;
  for (; p + 32 <= last; p += 32) {
    const std::uint8_t* q = data + p;
    __m128i a = _mm_and_si128(test16<Equal0>(q, c0, d0), test16<Equal1>(q, c1, d1));
    __m128i b = _mm_and_si128(test16<Equal0>(q + 16, c0, d0), test16<Equal1>(q + 16, c1, d1));
    if (_mm_movemask_epi8(_mm_or_si128(a, b)) == 0) continue;
    for (std::size_t k = 2; k < cs.size(); ++k) {
      a = _mm_and_si128(a, test16(q, cs[k]));
      b = _mm_and_si128(b, test16(q + 16, cs[k]));
    }
    const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(a)) |
                      (static_cast<std::uint32_t>(_mm_movemask_epi8(b)) << 16);
    if (mask != 0) return static_cast<std::int64_t>(p + std::countr_zero(mask));
  }
  return scalarTail(cs, data, p, last);
}

// ---- AVX2 -----------------------------------------------------------------

VZ_TARGET("avx2") inline __m256i load32(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool Equal>
VZ_TARGET("avx2") inline __m256i test32(const std::uint8_t* q, const Constraint& c, __m256i d) {
  const __m256i lo = load32(q + c.low);
  const __m256i hi = load32(q + c.high);
  if constexpr (Equal)
    return _mm256_cmpeq_epi8(lo, hi);
  else
    return _mm256_cmpeq_epi8(_mm256_subs_epu8(hi, lo), d);
}

VZ_TARGET("avx2") inline __m256i test32(const std::uint8_t* q, const Constraint& c) {
  if (c.diff == 0) return test32<true>(q, c, _mm256_setzero_si256());
  return test32<false>(q, c, _mm256_set1_epi8(static_cast<char>(c.diff)));
}

template <bool Equal0, bool Equal1>
VZ_TARGET("avx2")
std::int64_t avx2Loop(const std::vector<Constraint>& cs, const std::uint8_t* data,
                      std::size_t from, std::size_t last) {
  const Constraint c0 = cs[0];
  const Constraint c1 = cs.size() > 1 ? cs[1] : cs[0];
  const __m256i d0 = _mm256_set1_epi8(static_cast<char>(c0.diff));
  const __m256i d1 = _mm256_set1_epi8(static_cast<char>(c1.diff));
  std::size_t p = from;
  for (; p + 64 <= last; p += 64) {
    const std::uint8_t* q = data + p;
    __m256i a = _mm256_and_si256(test32<Equal0>(q, c0, d0), test32<Equal1>(q, c1, d1));
    __m256i b = _mm256_and_si256(test32<Equal0>(q + 32, c0, d0), test32<Equal1>(q + 32, c1, d1));
    const __m256i any = _mm256_or_si256(a, b);
    if (_mm256_testz_si256(any, any)) continue;
    for (std::size_t k = 2; k < cs.size(); ++k) {
      a = _mm256_and_si256(a, test32(q, cs[k]));
      b = _mm256_and_si256(b, test32(q + 32, cs[k]));
    }
    const std::uint64_t mask =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(a)) |
        (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32);
    if (mask != 0) return static_cast<std::int64_t>(p + std::countr_zero(mask));
  }
  if (p + 32 <= last) {
    const std::uint8_t* q = data + p;
    __m256i a = _mm256_and_si256(test32<Equal0>(q, c0, d0), test32<Equal1>(q, c1, d1));
    for (std::size_t k = 2; k < cs.size(); ++k) a = _mm256_and_si256(a, test32(q, cs[k]));
    const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(a));
    if (mask != 0) return static_cast<std::int64_t>(p + std::countr_zero(mask));
    p += 32;
  }
  return scalarTail(cs, data, p, last);
}


}  // namespace

std::int64_t findSse2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  const auto& cs = pattern.constraints();
  const bool e0 = cs[0].diff == 0;
  const bool e1 = (cs.size() > 1 ? cs[1] : cs[0]).diff == 0;
  if (e0 && e1) return sse2Loop<true, true>(cs, data, from, last);
  if (e0) return sse2Loop<true, false>(cs, data, from, last);
  if (e1) return sse2Loop<false, true>(cs, data, from, last);
  return sse2Loop<false, false>(cs, data, from, last);
}

std::int64_t findAvx2(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                      std::size_t last) {
  const auto& cs = pattern.constraints();
  const bool e0 = cs[0].diff == 0;
  const bool e1 = (cs.size() > 1 ? cs[1] : cs[0]).diff == 0;
  if (e0 && e1) return avx2Loop<true, true>(cs, data, from, last);
  if (e0) return avx2Loop<true, false>(cs, data, from, last);
  if (e1) return avx2Loop<false, true>(cs, data, from, last);
  return avx2Loop<false, false>(cs, data, from, last);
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
