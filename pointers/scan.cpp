/*
 * Finds pointers to given file offsets. For absolute pointers, a PointerMatcher works out every
 * value the mapping lets a pointer hold to reach a target, sorts those values, and keeps the first
 * two file bytes of each as a filter. scan reads a whole value only where those two bytes match,
 * using SSE2 for up to four pairs and a 65536-bit table otherwise; accept then confirms the value
 * through Mapping::pointerTarget. Relative pointers are tried at every aligned position.
 * findPointers runs scan over blocks of a FileSource through BlockScanner, and referencePointers
 * is the slow position-by-position form to compare against.
 */
#include "pointers/scan.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "finder/blockscanner.h"

namespace varezor::pointers {

// Flipping the top bit and then subtracting it gives two's complement. At 16 bits, 0xFFFE ^ 0x8000
// = 0x7FFE, and 0x7FFE - 0x8000 = -2; 0x0005 becomes 0x8005 - 0x8000 = 5. Bits above the width
// must be zero.
std::int64_t sign(std::uint64_t value, int widthBits) {
  const std::uint64_t top = std::uint64_t{1} << (widthBits - 1);
  return static_cast<std::int64_t>((value ^ top)) - static_cast<std::int64_t>(top);
}

// Byte i holds bits 8i..8i+7 of the value; little-endian stores it at p[i], big-endian at
// p[n-1-i]. For example, 0x123456 at 24 bits big-endian is written 12 34 56.
void writeValue(std::uint8_t* p, std::uint64_t value, int widthBits, ByteOrder order) {
  const int n = widthBits / 8;
  for (int i = 0; i < n; ++i) {
    const int k = order == ByteOrder::Little ? i : n - 1 - i;
    p[k] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

namespace {

std::vector<std::uint64_t> sortedDistinct(std::vector<std::uint64_t> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// The first two bytes of a value as they lie in the file: [0] | [1] << 8.
std::uint16_t leadingPair(std::uint64_t value, const Shape& shape) {
  // The value is written in the shape's own order, so bytes[0] and bytes[1] are the bytes found
  // first at the pointer's position. 0x8123 little-endian lies as 23 81, giving pair 0x8123;
  // big-endian lies as 81 23, giving 0x2381.
  std::uint8_t bytes[8];
  writeValue(bytes, value, shape.width, shape.order);
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// An alignment of 0 or 1 lets every position through.
bool aligned(std::uint64_t at, std::uint64_t alignment) { return alignment <= 1 || at % alignment == 0; }

}  // namespace

PointerMatcher::PointerMatcher(std::optional<Mapping> map, std::vector<std::uint64_t> targets, const Shape& shape)
    : m_map(std::move(map)), m_targets(sortedDistinct(std::move(targets))), m_shape(shape) {
  // A relative matcher stops here. Its m_values, m_pairs and m_pairBits stay empty, and scan never
  // sends it to scanPairs.
  if (!m_map) return;
  for (std::uint64_t t : m_targets)
    for (std::uint64_t v : m_map->pointerValues(t, shape.width)) m_values.push_back(v);
  m_values = sortedDistinct(std::move(m_values));
  // 8192 bytes hold one bit for each of the 65536 possible pairs: bit pair & 7 of byte pair >> 3.
  m_pairBits.assign(8192, 0);
  for (std::uint64_t v : m_values) {
    const std::uint16_t pair = leadingPair(v, shape);
    // m_pairs keeps distinct pairs in first-seen order. Its size picks the SSE2 loop in scanPairs;
    // more than four pairs use only the bit table.
    if (std::find(m_pairs.begin(), m_pairs.end(), pair) == m_pairs.end()) m_pairs.push_back(pair);
    m_pairBits[pair >> 3] = static_cast<std::uint8_t>(m_pairBits[pair >> 3] | 1u << (pair & 7));
  }
}

PointerMatcher::PointerMatcher(const Mapping& map, std::vector<std::uint64_t> targets, const Shape& shape)
    : PointerMatcher(std::optional<Mapping>(map), std::move(targets), shape) {}

PointerMatcher PointerMatcher::relative(std::vector<std::uint64_t> targets, const Shape& shape) {
  return PointerMatcher(std::nullopt, std::move(targets), shape);
}

// For an absolute pointer, the value must be one of m_values before pointerTarget maps it (at is
// passed for banked 16-bit pointers). For a relative pointer, the target is at plus the signed
// value. The test -(delta+1) < at checks at + delta >= 0 without overflow: delta -3 at 2 gives 2 <
// 2, so there is no target; at 3 it gives target 0. The target must also be in the sorted
// m_targets.
bool PointerMatcher::accept(const std::uint8_t* p, std::uint64_t at, std::vector<Pointer>& out) const {
  const std::uint64_t value = readValue(p, m_shape.width, m_shape.order);
  std::optional<std::uint64_t> target;
  if (m_map) {
    if (!std::binary_search(m_values.begin(), m_values.end(), value)) return false;
    target = m_map->pointerTarget(value, m_shape.width, at);
  } else {
    const std::int64_t delta = sign(value, m_shape.width);
    if (delta >= 0 || static_cast<std::uint64_t>(-(delta + 1)) < at) target = at + static_cast<std::uint64_t>(delta);
  }
  if (!target || !std::binary_search(m_targets.begin(), m_targets.end(), *target)) return false;
  out.push_back({at, value, *target});
  return true;
}

// Absolute pointers: positions whose first two bytes are those of a value
// are the only ones read whole. Up to four pairs are tested sixteen
// positions at a time; more through a bit per pair.
std::size_t PointerMatcher::scanPairs(const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                                      std::size_t from, std::size_t to, std::vector<Pointer>& out,
                                      std::size_t limit) const {
  std::size_t i = from;
  std::size_t taken = 0;
  // With no pairs, no value can reach a target through the map. Returning `to` reports the whole
  // range as looked at.
  if (m_pairs.empty()) return to;
#if defined(__SSE2__)
  // A loop per number of pairs, so that the pairs stay in registers.
  auto run = [&]<std::size_t K>() -> std::optional<std::size_t> {
    // first[k] and second[k] hold the low and high byte of pair k, copied into all sixteen lanes.
    __m128i first[K], second[K];
    for (std::size_t k = 0; k < K; ++k) {
      first[k] = _mm_set1_epi8(static_cast<char>(m_pairs[k] & 0xFF));
      second[k] = _mm_set1_epi8(static_cast<char>(m_pairs[k] >> 8));
    }
    // Sixteen positions read seventeen bytes.
    for (; i + 16 <= to && i + 17 <= size; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
      // Lane j of hit is set when data[i+j] and data[i+j+1] equal the two bytes of some pair.
      __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(a, first[0]), _mm_cmpeq_epi8(b, second[0]));
      for (std::size_t k = 1; k < K; ++k)
        hit = _mm_or_si128(hit, _mm_and_si128(_mm_cmpeq_epi8(a, first[k]), _mm_cmpeq_epi8(b, second[k])));
      // movemask gives one bit per lane. countr_zero takes the lowest lane first, so pointers are
      // appended in file order; mask &= mask - 1 then clears that bit.
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
      while (mask) {
        const std::size_t p = i + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        if (aligned(offset + p, m_shape.alignment) && accept(data + p, offset + p, out) && ++taken >= limit)
          return p + 1;
      }
    }
    return std::nullopt;
  };
  std::optional<std::size_t> stopped;
  // More than four pairs skip the vector loop entirely. stopped is set only when the limit was
  // reached; otherwise the scalar loop finishes the range.
  switch (m_pairs.size()) {
    case 1: stopped = run.template operator()<1>(); break;
    case 2: stopped = run.template operator()<2>(); break;
    case 3: stopped = run.template operator()<3>(); break;
    case 4: stopped = run.template operator()<4>(); break;
    default: break;
  }
  if (stopped) return *stopped;
#endif
  // Reading data[i + 1] relies on the caller's promise that bytes up to to - 1 + reach - 1 are
  // readable; reach is at least 2 here.
  for (; i < to; ++i) {
    const unsigned pair = data[i] | unsigned{data[i + 1]} << 8;
    if (!(m_pairBits[pair >> 3] >> (pair & 7) & 1)) continue;
    if (aligned(offset + i, m_shape.alignment) && accept(data + i, offset + i, out) && ++taken >= limit)
      return i + 1;
  }
  return to;
}

std::size_t PointerMatcher::scan(const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t from,
                                 std::size_t to, std::vector<Pointer>& out, std::size_t limit) const {
  // Relative pointers have no pair filter, because any value may reach some target from some
  // position.
  if (m_map) return scanPairs(data, size, offset, from, to, out, limit);
  std::size_t taken = 0;
  for (std::size_t i = from; i < to; ++i)
    if (aligned(offset + i, m_shape.alignment) && accept(data + i, offset + i, out) && ++taken >= limit)
      return i + 1;
  return to;
}

// reach tells the scanner how many bytes one position needs. The second callback counts each
// pointer it receives in result.hits and hands it to take, which returns false to stop. A Finished
// outcome leaves result.status at its default.
finder::SearchResult findPointers(const finder::FileSource& file, const PointerMatcher& matcher,
                                  const ScanRange& range, const std::function<bool(const Pointer&)>& take,
                                  const std::function<void(std::uint64_t)>& progress,
                                  const std::atomic<bool>* stop) {
  finder::SearchResult result;
  result.fileSize = file.size();
  finder::ScanSettings settings;
  settings.from = range.from;
  settings.to = range.to;
  settings.reach = matcher.reach();
  settings.threads = range.threads;
  settings.blockSize = range.blockSize;
  finder::BlockScanner<Pointer> scanner(file, settings);
  const auto outcome = scanner.run(
      [&](const finder::Block& b, std::vector<Pointer>& out, std::size_t batch) {
        return matcher.scan(b.data, b.size, b.offset, b.from, b.to, out, batch);
      },
      [&](Pointer& p) {
        ++result.hits;
        return take(p);
      },
      progress, stop);
  switch (outcome.status) {
    case finder::ScanStatus::Finished:
      break;
    case finder::ScanStatus::Stopped:
      result.status = finder::SearchStatus::Stopped;
      break;
    case finder::ScanStatus::ReadFailed:
      result.status = finder::SearchStatus::ReadFailed;
      result.error = outcome.error;
      result.failedAt = outcome.failedAt;
      break;
  }
  return result;
}

// A null map means relative pointers. The target is computed in signed 64 bits and kept only when
// it is not negative. targets is searched linearly, so it need not be sorted.
std::vector<Pointer> referencePointers(const std::uint8_t* data, std::size_t size, const Mapping* map,
                                       const std::vector<std::uint64_t>& targets, const Shape& shape) {
  std::vector<Pointer> out;
  const std::size_t n = static_cast<std::size_t>(shape.width / 8);
  for (std::size_t at = 0; at + n <= size; ++at) {
    if (!aligned(at, shape.alignment)) continue;
    const std::uint64_t value = readValue(data + at, shape.width, shape.order);
    std::optional<std::uint64_t> target;
    if (map) {
      target = map->pointerTarget(value, shape.width, at);
    } else {
      const std::int64_t t = static_cast<std::int64_t>(at) + sign(value, shape.width);
      if (t >= 0) target = static_cast<std::uint64_t>(t);
    }
    if (target && std::find(targets.begin(), targets.end(), *target) != targets.end())
      out.push_back({at, value, *target});
  }
  return out;
}

}  // namespace varezor::pointers
