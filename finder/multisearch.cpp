#include "finder/multisearch.h"

#include <algorithm>
#include <optional>

#include "finder/blockscanner.h"
#include "finder/filesource.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define VZ_MS_X86 1
#include <immintrin.h>
#if defined(__GNUC__) || defined(__clang__)
#define VZ_MS_TARGET(t) __attribute__((target(t)))
#else
#define VZ_MS_TARGET(t)
#endif
#else
#define VZ_MS_X86 0
#endif

namespace varezor::finder {
namespace {

struct TaggedHit {
  std::size_t pattern = 0;
  Hit hit;
};

// Where a word can be found by the shared filter: three units of one class in
// a row give two differences of low bytes, d1 at `offset` and d2 one unit
// later (modulo 256, a prefilter the whole-value check completes).
struct Anchor {
  std::size_t pattern;
  std::size_t offset;  // byte offset in the word of the first unit's low byte
  std::uint8_t d1, d2;
};

std::optional<Anchor> anchorOf(const WordPattern& p, std::size_t index) {
  const auto& units = p.word().units;
  const std::size_t w = p.unitBytes();
  const std::size_t low = p.order() == ByteOrder::Little ? 0 : w - 1;
  for (std::size_t k = 0; k + 2 < units.size(); ++k) {
    const int c = units[k].cls;
    if (c < 0 || units[k + 1].cls != c || units[k + 2].cls != c) continue;
    const auto diff = [&](std::size_t a, std::size_t b) {
      return static_cast<std::uint8_t>((units[b].position - units[a].position) & 0xFF);
    };
    return Anchor{index, k * w + low, diff(k, k + 1), diff(k + 1, k + 2)};
  }
  return std::nullopt;
}

constexpr std::size_t kChunk = std::size_t{1} << 16;  // start positions sorted at a time
constexpr std::size_t kBuckets = 8;

// Every word over the start positions of a block. Words of one width with
// three units of a class in a row share one pass over the block (a filter
// on pairs of byte differences, eight buckets of nibble tables, as in the
// Teddy matcher); the others run their own search. Hits come out sorted.
class WordsScan {
public:
  WordsScan(const std::vector<const WordPattern*>& patterns, const SearchSettings& settings)
      : m_patterns(patterns), m_settings(settings) {
    if (settings.kernel != searchcore::Kernel::Avx2 || !searchcore::detail::cpuHasAvx2()) {
      for (std::size_t k = 0; k < patterns.size(); ++k) m_alone.push_back(k);
      return;
    }
    for (std::size_t k = 0; k < patterns.size(); ++k) {
      const auto anchor = anchorOf(*patterns[k], k);
      if (anchor && patterns[k]->unitBytes() == patterns.front()->unitBytes()) m_anchors.push_back(*anchor);
      else m_alone.push_back(k);
    }
    // One word alone is faster with its own kernel.
    if (m_anchors.size() < 2) {
      for (const Anchor& a : m_anchors) m_alone.push_back(a.pattern);
      std::sort(m_alone.begin(), m_alone.end());
      m_anchors.clear();
      return;
    }
    m_stride = patterns.front()->unitBytes();
    for (std::size_t j = 0; j < m_anchors.size(); ++j) {
      const Anchor& a = m_anchors[j];
      const auto bit = static_cast<std::uint8_t>(1u << (j % kBuckets));
      m_tables[0][a.d1 & 15] |= bit;
      m_tables[1][a.d1 >> 4] |= bit;
      m_tables[2][a.d2 & 15] |= bit;
      m_tables[3][a.d2 >> 4] |= bit;
      m_minOffset = j == 0 ? a.offset : std::min(m_minOffset, a.offset);
      m_maxOffset = std::max(m_maxOffset, a.offset);
    }
  }

  std::size_t operator()(const Block& b, std::vector<TaggedHit>& out, std::size_t batch) const {
    thread_local std::vector<Hit> found;
    const std::size_t first = out.size();
    std::size_t at = b.from;
    while (at < b.to) {
      const std::size_t end = std::min(b.to, at + kChunk);
      const std::size_t chunkFirst = out.size();
      if (!m_anchors.empty()) shared(b, at, end, out);
      for (const std::size_t k : m_alone) {
        found.clear();
        searchBuffer(*m_patterns[k], b.data, b.size, b.offset, at, end, m_settings.alignment, m_settings.kernel, found);
        for (Hit& h : found) out.push_back({k, std::move(h)});
      }
      std::sort(out.begin() + static_cast<std::ptrdiff_t>(chunkFirst), out.end(),
                [](const TaggedHit& x, const TaggedHit& y) {
                  return x.hit.offset != y.hit.offset ? x.hit.offset < y.hit.offset : x.pattern < y.pattern;
                });
      at = end;
      if (out.size() - first >= batch) break;
    }
    return at;
  }

private:
  // Candidates of the anchored words whose starts lie in [from, to).
  void shared(const Block& b, std::size_t from, std::size_t to, std::vector<TaggedHit>& out) const {
    const std::size_t s = m_stride;
    const std::size_t iFrom = from + m_minOffset;
    const std::size_t iTo = to + m_maxOffset;
    std::size_t i = iFrom;
#if VZ_MS_X86
    i = sharedAvx2(b, from, to, iFrom, iTo, out);
#endif
    for (; i < iTo && i + 2 * s < b.size; ++i) {
      const auto d1 = static_cast<std::uint8_t>(b.data[i + s] - b.data[i]);
      const auto d2 = static_cast<std::uint8_t>(b.data[i + 2 * s] - b.data[i + s]);
      for (std::size_t j = 0; j < m_anchors.size(); ++j)
        if (m_anchors[j].d1 == d1 && m_anchors[j].d2 == d2) verify(b, from, to, i, m_anchors[j], out);
    }
  }

  void verify(const Block& b, std::size_t from, std::size_t to, std::size_t i, const Anchor& a,
              std::vector<TaggedHit>& out) const {
    if (i < a.offset) return;
    const std::size_t p = i - a.offset;
    if (p < from || p >= to) return;
    if (m_settings.alignment > 1 && (b.offset + p) % m_settings.alignment != 0) return;
    thread_local std::vector<Base> bases;
    const WordPattern& pattern = *m_patterns[a.pattern];
    // The block's tail holds the shorter words' last starts: a longer word
    // found by its anchor there may run past the block's bytes.
    if (pattern.span() > b.size - p) return;
    if (!pattern.matchAt(b.data + p, bases)) return;
    out.push_back({a.pattern, Hit{b.offset + p, pattern.width(), pattern.order(), bases}});
  }

#if VZ_MS_X86
  // 32 positions a step; returns where the scalar loop goes on.
  VZ_MS_TARGET("avx2")
  std::size_t sharedAvx2(const Block& b, std::size_t from, std::size_t to, std::size_t i, std::size_t iTo,
                         std::vector<TaggedHit>& out) const {
    const std::size_t s = m_stride;
    const __m256i lo1 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m_tables[0])));
    const __m256i hi1 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m_tables[1])));
    const __m256i lo2 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m_tables[2])));
    const __m256i hi2 = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m_tables[3])));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    alignas(32) std::uint8_t lanes[32];
    for (; i < iTo && i + 32 + 2 * s <= b.size; i += 32) {
      const std::uint8_t* q = b.data + i;
      const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
      const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + s));
      const __m256i x2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 2 * s));
      const __m256i v1 = _mm256_sub_epi8(x1, x0);
      const __m256i v2 = _mm256_sub_epi8(x2, x1);
      __m256i m = _mm256_and_si256(_mm256_shuffle_epi8(lo1, _mm256_and_si256(v1, nibble)),
                                   _mm256_shuffle_epi8(hi1, _mm256_and_si256(_mm256_srli_epi16(v1, 4), nibble)));
      m = _mm256_and_si256(m, _mm256_shuffle_epi8(lo2, _mm256_and_si256(v2, nibble)));
      m = _mm256_and_si256(m, _mm256_shuffle_epi8(hi2, _mm256_and_si256(_mm256_srli_epi16(v2, 4), nibble)));
      if (_mm256_testz_si256(m, m)) continue;
      _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), m);
      for (std::size_t lane = 0; lane < 32 && i + lane < iTo; ++lane) {
        if (lanes[lane] == 0) continue;
        const auto d1 = static_cast<std::uint8_t>(q[lane + s] - q[lane]);
        const auto d2 = static_cast<std::uint8_t>(q[lane + 2 * s] - q[lane + s]);
        for (std::size_t j = 0; j < m_anchors.size(); ++j)
          if ((lanes[lane] >> (j % kBuckets) & 1) != 0 && m_anchors[j].d1 == d1 && m_anchors[j].d2 == d2)
            verify(b, from, to, i + lane, m_anchors[j], out);
      }
    }
    return std::min(i, iTo);
  }
#endif

  const std::vector<const WordPattern*>& m_patterns;
  const SearchSettings& m_settings;
  std::vector<Anchor> m_anchors;
  std::vector<std::size_t> m_alone;
  std::size_t m_stride = 1, m_minOffset = 0, m_maxOffset = 0;
  std::uint8_t m_tables[4][16] = {};
};

}  // namespace

std::vector<std::pair<std::size_t, Hit>> searchBufferWords(const std::vector<const WordPattern*>& patterns,
                                                           const std::uint8_t* data, std::size_t size,
                                                           std::uint64_t dataOffset, std::size_t from,
                                                           std::size_t to, const SearchSettings& settings) {
  std::vector<const WordPattern*> live;
  std::vector<std::size_t> index;
  for (std::size_t k = 0; k < patterns.size(); ++k)
    if (patterns[k] && patterns[k]->possible() && patterns[k]->span() > 0) {
      live.push_back(patterns[k]);
      index.push_back(k);
    }
  std::vector<std::pair<std::size_t, Hit>> hits;
  if (live.empty() || from >= std::min(to, size)) return hits;
  std::vector<TaggedHit> out;
  WordsScan(live, settings)(Block{data, size, dataOffset, from, std::min(to, size)}, out,
                            std::numeric_limits<std::size_t>::max());
  for (TaggedHit& t : out) hits.emplace_back(index[t.pattern], std::move(t.hit));
  return hits;
}

SearchResult searchFileWords(const std::filesystem::path& path, const std::vector<const WordPattern*>& patterns,
                             const SearchSettings& settings, WordsHitSink& sink, const std::atomic<bool>* stop) {
  SearchResult result;
  const auto file = openSearchedFile(path, result);
  if (!file) return result;
  std::vector<const WordPattern*> live;
  std::vector<std::size_t> index;  // live pattern -> caller's index
  for (std::size_t k = 0; k < patterns.size(); ++k)
    if (patterns[k] && patterns[k]->possible() && patterns[k]->span() > 0) {
      live.push_back(patterns[k]);
      index.push_back(k);
    }
  if (live.empty()) return result;
  std::size_t longest = 0, shortest = live.front()->span();
  for (const WordPattern* p : live) {
    longest = std::max(longest, p->span());
    shortest = std::min(shortest, p->span());
  }

  ScanSettings scan;
  scan.from = settings.from;
  scan.to = settings.to;
  scan.reach = longest;
  scan.threads = settings.threads;
  scan.blockSize = settings.blockSize;
  scan.jobSize = settings.jobSize;
  scan.readAhead = settings.readAhead;
  BlockScanner<TaggedHit> scanner(*file, scan);
  bool stopped = false;
  auto take = [&](TaggedHit& t) {
    ++result.hits;
    if (sink.take(index[t.pattern], t.hit)) return true;
    stopped = true;
    return false;
  };
  const ScanOutcome outcome = scanner.run(
      WordsScan(live, settings), take, [&](std::uint64_t position) { sink.progress(position); }, stop);
  if (outcome.status == ScanStatus::ReadFailed) {
    result.status = SearchStatus::ReadFailed;
    result.error = outcome.error;
    result.failedAt = outcome.failedAt;
    return result;
  }
  if (outcome.status == ScanStatus::Stopped || (stop && stop->load())) {
    result.status = SearchStatus::Stopped;
    return result;
  }

  // The last positions only the shorter words fit in.
  const std::uint64_t tailFrom = std::max(settings.from, scanEnd(file->size(), longest, settings.to));
  const std::uint64_t tailTo = scanEnd(file->size(), shortest, settings.to);
  if (tailFrom < tailTo) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->size() - tailFrom));
    int error = 0;
    const auto got = file->readAt(tailFrom, bytes.data(), bytes.size(), &error);
    if (!got || *got < bytes.size()) {
      result.status = SearchStatus::ReadFailed;
      result.error = got ? 0 : error;
      result.failedAt = tailFrom;
      return result;
    }
    std::vector<TaggedHit> out;
    const Block b{bytes.data(), bytes.size(), tailFrom, 0, static_cast<std::size_t>(tailTo - tailFrom)};
    WordsScan(live, settings)(b, out, std::numeric_limits<std::size_t>::max());
    for (TaggedHit& t : out)
      if (!take(t)) break;
    if (!stopped) sink.progress(tailTo);
  }
  result.status = stopped ? SearchStatus::Stopped : SearchStatus::Finished;
  return result;
}

}  // namespace varezor::finder
