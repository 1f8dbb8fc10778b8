#include "tablefile/textfind.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "tablefile/codec.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace varezor::tablefile {
namespace {

constexpr std::size_t kMaxLevels = 256;       // as decoding: switches in a cycle replace the top
constexpr std::size_t kVectorBytes = 8;       // first bytes compared at once; more go through a table
constexpr std::size_t kSpareMatches = 16;     // entries without text (switches) a match may also hold

const char* const kHexDigits = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of "[41]" or "<$41>" at `at`, and the characters it takes.
std::pair<int, std::size_t> rawByteAt(std::string_view text, std::size_t at) {
  if (at + 4 <= text.size() && text[at] == '[' && text[at + 3] == ']' && hexValue(text[at + 1]) >= 0 &&
      hexValue(text[at + 2]) >= 0)
    return {hexValue(text[at + 1]) * 16 + hexValue(text[at + 2]), 4};
  if (at + 5 <= text.size() && text[at] == '<' && text[at + 1] == '$' && text[at + 4] == '>' &&
      hexValue(text[at + 2]) >= 0 && hexValue(text[at + 3]) >= 0)
    return {hexValue(text[at + 2]) * 16 + hexValue(text[at + 3]), 5};
  return {-1, 0};
}

// One text begins with the other.
bool agree(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  return a.compare(0, n, b.substr(0, n)) == 0;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VAREZOR_TEXTFIND_AVX2 1
bool haveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2") != 0;
  return have;
}
// Calls check(at) for each start in [start, stop) whose byte is one of
// `bytes`, 32 starts at a time; `start` ends at the first start not looked at.
template <typename Check>
__attribute__((target("avx2"))) bool candidatesAvx2(const std::uint8_t* data, std::size_t& start, std::size_t stop,
                                                    const std::vector<std::uint8_t>& bytes, Check&& check) {
  __m256i wanted[kVectorBytes];
  for (std::size_t k = 0; k < bytes.size(); ++k) wanted[k] = _mm256_set1_epi8(static_cast<char>(bytes[k]));
  for (; start + 32 <= stop; start += 32) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + start));
    __m256i any = _mm256_cmpeq_epi8(block, wanted[0]);
    for (std::size_t k = 1; k < bytes.size(); ++k) any = _mm256_or_si256(any, _mm256_cmpeq_epi8(block, wanted[k]));
    for (auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(any)); mask != 0; mask &= mask - 1)
      if (!check(start + static_cast<std::size_t>(std::countr_zero(mask)))) return false;
  }
  return true;
}
#endif

}  // namespace

TextFinder::TextFinder(const TableSet& tables, std::string_view text) : m_codec(std::make_unique<Codec>(tables)) {
  // Every character some entry writes, and those of unknown bytes ("[41]")
  // and of linked entries' parameters (" $07]").
  std::string written = "[]0123456789ABCDEF";
  for (const Table& table : tables.tables())
    for (const Entry* e : table.entries()) {
      written += decodedText(*e);
      if (e->kind == EntryKind::Linked) written += " $";
    }
  std::sort(written.begin(), written.end());
  written.erase(std::unique(written.begin(), written.end()), written.end());
  m_unwritten.ok = true;

  // The text as runs of characters and raw bytes; "\n" is a line break.
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (const auto [raw, length] = rawByteAt(text, i); raw >= 0) {
      m_segments.push_back(Segment{{}, static_cast<std::uint8_t>(raw)});
      i += length;
      ++units;
      continue;
    }
    if (m_segments.empty() || m_segments.back().text.empty()) m_segments.push_back(Segment{});
    const std::size_t at = i;
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      m_segments.back().text += '\n';
      i += 2;
    } else {
      m_segments.back().text += text[i++];
    }
    ++units;
    // Bytes are compared, not characters: a character is written when each
    // of its bytes is (a false "written" only costs a search that finds nothing).
    const char last = m_segments.back().text.back();
    if (m_unwritten.ok && !std::binary_search(written.begin(), written.end(), last)) {
      std::size_t lead = at;
      while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
      std::size_t end = lead + 1;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      m_unwritten.ok = false;
      m_unwritten.errorAt = lead;
      m_unwritten.character = std::string(text.substr(lead, end - lead));
    }
  }
  m_maxSpan = (units + kSpareMatches) * m_codec->longestMatch();

  // The bytes a match can start with.
  std::array<bool, 256> first{};
  if (!m_segments.empty()) {
    const bool raw = m_segments.front().text.empty();
    const std::string_view start = m_segments.front().text;
    if (raw) first[m_segments.front().byte] = true;
    std::array<bool, 256> oneByteKey{};
    for (const Entry* e : tables.main().entries()) {
      const auto b = static_cast<unsigned char>(e->key.front());
      if (e->key.size() == 1) oneByteKey[b] = true;
      if (e->kind == EntryKind::Switch || (!raw && agree(decodedText(*e), start))) first[b] = true;
    }
    for (std::size_t b = 0; b < 256 && !raw; ++b) {
      const char placeholder[4] = {'[', kHexDigits[b >> 4], kHexDigits[b & 0x0F], ']'};
      if (!oneByteKey[b] && agree(std::string_view(placeholder, 4), start)) first[b] = true;
    }
  }
  m_pairs.assign(std::size_t{65536}, false);
  for (std::size_t b = 0; b < 256; ++b) {
    if (!first[b]) continue;
    m_firstBytes.push_back(static_cast<std::uint8_t>(b));
    for (std::size_t next = 0; next < 256; ++next) {
      const std::uint8_t pair[2] = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(next)};
      m_pairs[b * 256 + next] = read(pair, 2, false, true);
    }
  }
}

TextFinder::~TextFinder() = default;

bool TextFinder::matchesAt(const std::uint8_t* d, std::size_t size, bool last) const {
  return read(d, size, last, false);
}

// maybe: the bytes are the start of some longer run; a reading that needs
// more bytes than there are is a "maybe" (true) instead of a "no".
bool TextFinder::read(const std::uint8_t* d, std::size_t size, bool last, bool maybe) const {
  const std::size_t limit = std::min(size, m_maxSpan);
  const bool end = last && size <= m_maxSpan;  // reading really ends at `limit`
  struct Level {
    std::uint32_t table;
    std::uint32_t remaining;
  };
  std::array<Level, kMaxLevels> stack;
  std::size_t depth = 1;
  stack[0] = Level{0, 0};
  std::size_t seg = 0;
  std::size_t off = 0;
  std::size_t q = 0;
  // A matched entry counts towards a counted switch.
  auto counted = [&] {
    if (depth > 1 && stack[depth - 1].remaining > 0 && --stack[depth - 1].remaining == 0) --depth;
  };
  // The text an entry writes against the text looked for.
  auto compare = [&](std::string_view written) {
    const std::string_view rest = std::string_view(m_segments[seg].text).substr(off);
    if (written.size() <= rest.size()) {
      if (rest.compare(0, written.size(), written) != 0) return false;
      off += written.size();
      if (off == m_segments[seg].text.size()) {
        ++seg;
        off = 0;
      }
      return true;
    }
    // The entry writes more: the text must end inside it.
    if (seg + 1 != m_segments.size() || written.compare(0, rest.size(), rest) != 0) return false;
    ++seg;
    return true;
  };
  while (seg < m_segments.size()) {
    const Codec::KeyMatch m = m_codec->match(stack[depth - 1].table, d + q, limit - q);
    if (m.cut && !end) return maybe;  // cannot tell from the bytes there are
    if (m_segments[seg].text.empty() && !(m.keyLength > 0 && m.kind == EntryKind::Switch)) {
      // A raw byte: where decoding would fall back, it does so first.
      if (m.keyLength == 0 && depth > 1) {
        --depth;
        continue;
      }
      if (q >= limit) return maybe;
      if (d[q] != m_segments[seg].byte) return false;
      ++q;
      counted();
      ++seg;
      continue;
    }
    if (m.keyLength == 0) {
      if (q >= limit) return maybe;
      if (depth > 1) {  // back to the table before this one
        --depth;
        continue;
      }
      const char placeholder[4] = {'[', kHexDigits[d[q] >> 4], kHexDigits[d[q] & 0x0F], ']'};
      if (!compare(std::string_view(placeholder, 4))) return false;
      ++q;
      continue;
    }
    switch (m.kind) {
      case EntryKind::Switch:
        q += m.keyLength;
        if (depth == kMaxLevels) --depth;
        stack[depth++] = Level{m.target, m.count};
        continue;
      case EntryKind::Linked: {
        const std::size_t params = std::min<std::size_t>(m.count, limit - q - m.keyLength);
        if (params < m.count && !end) return maybe;
        std::string written(m.text);
        for (std::size_t k = 0; k < params; ++k) {
          const std::uint8_t b = d[q + m.keyLength + k];
          written += {' ', '$', kHexDigits[b >> 4], kHexDigits[b & 0x0F]};
        }
        written += ']';
        if (!compare(written)) return false;
        q += m.keyLength + params;
        break;
      }
      case EntryKind::Normal:
      case EntryKind::End:
        if (!compare(m.text)) return false;
        q += m.keyLength;
        break;
    }
    counted();
  }
  return true;
}

bool TextFinder::scanFrom(const std::uint8_t* data, std::size_t start, std::size_t stop, std::size_t size, bool last,
                          std::uint64_t base, const std::function<bool(std::uint64_t)>& onHit) const {
  // The pair of bytes at a start rules out most before the whole reading.
  auto check = [&](std::size_t at) {
    if (at + 1 < size && !m_pairs[std::size_t{data[at]} * 256 + data[at + 1]]) return true;
    return !matchesAt(data + at, size - at, last) || onHit(base + at);
  };
  if (m_firstBytes.empty()) return true;
  if (m_firstBytes.size() <= kVectorBytes) {
#if defined(VAREZOR_TEXTFIND_AVX2)
    if (haveAvx2() && !candidatesAvx2(data, start, stop, m_firstBytes, check)) return false;
#endif
    if (m_firstBytes.size() == 1) {
      // The rest (or all, without AVX2): memchr is vectorised already.
      while (start < stop) {
        const void* found = std::memchr(data + start, m_firstBytes.front(), stop - start);
        if (!found) return true;
        const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data);
        if (!check(at)) return false;
        start = at + 1;
      }
      return true;
    }
  }
  std::array<bool, 256> wanted{};
  for (const std::uint8_t b : m_firstBytes) wanted[b] = true;
  for (; start < stop; ++start)
    if (wanted[data[start]] && !check(start)) return false;
  return true;
}

bool TextFinder::findInBuffer(std::span<const std::uint8_t> buffer, std::uint64_t base, bool last,
                              const std::function<bool(std::uint64_t)>& onHit, std::size_t starts) const {
  return scanFrom(buffer.data(), 0, std::min(starts, buffer.size()), buffer.size(), last, base, onHit);
}

FindStatus findText(const BlockFile& file, const TextFinder& finder, std::uint64_t from, std::uint64_t to,
                    const std::function<bool(std::uint64_t)>& onHit, std::size_t blockBytes) {
  to = std::min(to, file.size());
  if (from >= to) return FindStatus::Done;
  const std::size_t span = finder.maxSpan();
  blockBytes = std::max(blockBytes, 4 * span);
  std::vector<std::uint8_t> buffer(blockBytes);
  for (std::uint64_t at = from;;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes, to - at));
    const auto got = file.read(at, std::span<std::uint8_t>(buffer.data(), want));
    if (!got) return FindStatus::ReadFailed;
    // The file shrank (fewer bytes than asked for) or the range ends here:
    // every start is looked at. Otherwise starts up to a span before the end,
    // the rest with the next block.
    const bool last = at + *got >= to || *got < want;
    const std::span<const std::uint8_t> block(buffer.data(), *got);
    if (last) return finder.findInBuffer(block, at, true, onHit) ? FindStatus::Done : FindStatus::Stopped;
    const std::size_t starts = *got - span;
    if (!finder.findInBuffer(block, at, false, onHit, starts)) return FindStatus::Stopped;
    at += starts;
  }
}

}  // namespace varezor::tablefile
