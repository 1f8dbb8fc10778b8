/*
 * Finds runs of values at a constant stride whose differences match the differences of given
 * string offsets, taken modulo the value width. scanDeltas covers one range of a block: with SSE2
 * it first compares the low bytes of the first three entries sixteen positions at a time, then
 * runAt confirms each candidate whole. findDeltas runs scanDeltas over a whole file through a
 * BlockScanner, counting hits and turning the scanner's status into a search status.
 * referenceDeltas is the same test done position by position, and impliedMapping names the mapping
 * that explains a found run.
 */
#include "pointers/deltas.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "finder/blockscanner.h"

namespace varezor::pointers {
namespace {

// Shifting by 64 would be undefined behaviour, so a width of 64 or more takes the all-ones mask;
// 16 gives 0xFFFF.
std::uint64_t widthMask(int widthBits) {
  return widthBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << widthBits) - 1;
}

// The whole test at one position: every value's difference to the first is
// the offsets' difference, in the width's arithmetic.
bool runAt(const DeltaQuery& q, const std::uint8_t* p, std::uint64_t at, std::vector<DeltaRun>& out) {
  const std::uint64_t mask = widthMask(q.shape.width);
  const std::uint64_t stride = q.strideOrWidth();
  const std::uint64_t first = readValue(p, q.shape.width, q.shape.order);
  DeltaRun run;
  run.values.push_back(first);
  for (std::size_t i = 1; i < q.offsets.size(); ++i) {
    const std::uint64_t v = readValue(p + i * stride, q.shape.width, q.shape.order);
    // Wrapped to the width: with offsets 0x100 and 0x130 at 16 bits, values 0xFFF0 then 0x0020
    // pass, since 0x0020 - 0xFFF0 masks to 0x30.
    if (((v - first) & mask) != ((q.offsets[i] - q.offsets[0]) & mask)) return false;
    run.values.push_back(v);
  }
  if (q.shape.alignment > 1 && at % q.shape.alignment != 0) return false;
  run.at = at;
  // Negative when the first value lies below the first offset.
  run.base = static_cast<std::int64_t>(first) - static_cast<std::int64_t>(q.offsets[0]);
  out.push_back(std::move(run));
  return true;
}

}  // namespace

// The low bytes of the first three entries are tested sixteen positions at
// a time (their differences must be the low bytes of the offsets'); the
// few positions left are tested whole.
std::size_t scanDeltas(const DeltaQuery& query, const std::uint8_t* data, std::size_t size, std::uint64_t offset,
                       std::size_t from, std::size_t to, std::vector<DeltaRun>& out, std::size_t limit) {
  // With fewer than two offsets there is nothing to compare; returning `to` reports the whole
  // range as done.
  if (query.offsets.size() < 2) return to;
  std::size_t taken = 0;
  std::size_t i = from;
#if defined(__SSE2__)
  {
    // Index of each value's least significant byte: 0 for little-endian, width/8 - 1 for
    // big-endian (3 at 32 bits).
    const std::size_t low = query.shape.order == ByteOrder::Little ? 0 : static_cast<std::size_t>(query.shape.width / 8 - 1);
    const std::size_t stride = static_cast<std::size_t>(query.strideOrWidth());
    const bool third = query.offsets.size() > 2;
    // The SIMD loop stops before reading past `size`; positions it leaves go to the scalar loop
    // below.
    const std::size_t last = low + stride * (third ? 2 : 1) + 16;  // bytes read from i
    const __m128i d1 = _mm_set1_epi8(static_cast<char>((query.offsets[1] - query.offsets[0]) & 0xFF));
    const __m128i d2 = _mm_set1_epi8(static_cast<char>(third ? (query.offsets[2] - query.offsets[0]) & 0xFF : 0));
    for (; i + 16 <= to && i + last <= size; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + low));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + low + stride));
      // Byte subtraction wraps modulo 256, so it matches the low byte of the full difference; a
      // set lane is only a candidate.
      __m128i hit = _mm_cmpeq_epi8(_mm_sub_epi8(b, a), d1);
      if (third) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + low + 2 * stride));
        hit = _mm_and_si128(hit, _mm_cmpeq_epi8(_mm_sub_epi8(c, a), d2));
      }
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
      while (mask) {
        // The lowest set lane comes first and is then cleared, so candidates are tested in
        // ascending order.
        const std::size_t p = i + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        // When the limit is reached, the position after the last run is returned, so scanning can
        // resume there.
        if (runAt(query, data + p, offset + p, out) && ++taken >= limit) return p + 1;
      }
    }
  }
#endif
  for (; i < to; ++i)
    if (runAt(query, data + i, offset + i, out) && ++taken >= limit) return i + 1;
  return to;
}

finder::SearchResult findDeltas(const finder::FileSource& file, const DeltaQuery& query, const ScanRange& range,
                                const std::function<bool(const DeltaRun&)>& take,
                                const std::function<void(std::uint64_t)>& progress,
                                const std::atomic<bool>* stop) {
  finder::SearchResult result;
  result.fileSize = file.size();
  if (query.offsets.size() < 2) return result;
  finder::ScanSettings settings;
  settings.from = range.from;
  settings.to = range.to;
  // Bytes a run starting near a block's end reads beyond it.
  settings.reach = query.reach();
  settings.threads = range.threads;
  settings.blockSize = range.blockSize;
  finder::BlockScanner<DeltaRun> scanner(file, settings);
  const auto outcome = scanner.run(
      [&](const finder::Block& b, std::vector<DeltaRun>& out, std::size_t batch) {
        return scanDeltas(query, b.data, b.size, b.offset, b.from, b.to, out, batch);
      },
      [&](DeltaRun& r) {
        ++result.hits;
        return take(r);
      },
      progress, stop);
  // Any other status leaves the result's default status.
  if (outcome.status == finder::ScanStatus::Stopped) result.status = finder::SearchStatus::Stopped;
  if (outcome.status == finder::ScanStatus::ReadFailed) {
    result.status = finder::SearchStatus::ReadFailed;
    result.error = outcome.error;
    result.failedAt = outcome.failedAt;
  }
  return result;
}

std::vector<DeltaRun> referenceDeltas(const DeltaQuery& query, const std::uint8_t* data, std::size_t size) {
  std::vector<DeltaRun> out;
  if (query.offsets.size() < 2) return out;
  const std::uint64_t stride = query.strideOrWidth();
  // Only positions where the whole run fits inside the data.
  for (std::size_t at = 0; at + query.reach() <= size; ++at) {
    if (query.shape.alignment > 1 && at % query.shape.alignment != 0) continue;
    DeltaRun run;
    bool ok = true;
    for (std::size_t i = 0; i < query.offsets.size() && ok; ++i) {
      const std::uint64_t v = readValue(data + at + i * stride, query.shape.width, query.shape.order);
      run.values.push_back(v);
      // The first value moved on by the offsets' distance, wrapped to the width.
      ok = ((run.values[0] + query.offsets[i] - query.offsets[0]) & widthMask(query.shape.width)) == v;
    }
    if (!ok) continue;
    run.at = at;
    run.base = static_cast<std::int64_t>(run.values[0]) - static_cast<std::int64_t>(query.offsets[0]);
    out.push_back(run);
  }
  return out;
}

// Linear is skipped here and judged afterwards from the run's base.
std::optional<MapKind> impliedMapping(const std::vector<Mapping>& candidates, const DeltaQuery& query,
                                      const DeltaRun& run) {
  const std::uint64_t stride = query.strideOrWidth();
  for (const Mapping& m : candidates) {
    if (m.kind() == MapKind::Linear) continue;
    bool all = true;
    for (std::size_t i = 0; i < run.values.size() && all; ++i)
      all = m.pointerTarget(run.values[i], query.shape.width, run.at + i * stride) == query.offsets[i];
    if (all) return m.kind();
  }
  if (run.base < 0) return std::nullopt;
  for (std::size_t i = 0; i < run.values.size(); ++i)
    if (run.values[i] != query.offsets[i] + static_cast<std::uint64_t>(run.base)) return std::nullopt;
  return MapKind::Linear;
}

}  // namespace varezor::pointers
