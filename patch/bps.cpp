// BPS: "BPS1", the source, target and metadata sizes, actions (SourceRead,
// TargetRead, SourceCopy, TargetCopy: ((length - 1) << 2) | action), and the
// CRC32 of the source, the target and the patch. Copies name their offset
// relative to where the previous copy of the same kind ended.
#include <algorithm>
#include <cstring>
#include <limits>

#include "patch/formats.h"

namespace varezor::patch::detail {

namespace {

enum Action : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };
constexpr std::uint64_t kFooter = 12;
constexpr std::uint64_t kMaxMetadata = 16u << 20;

std::string at(std::uint64_t offset) { return "at patch offset " + std::to_string(offset); }

// A relative offset: the magnitude shifted left, the sign in bit 0.
bool moveRelative(std::uint64_t& relative, std::uint64_t code, std::uint64_t limit) {
  const std::uint64_t distance = code >> 1;
  if (code & 1) {
    if (distance > relative) return false;
    relative -= distance;
  } else {
    if (distance > limit || relative > limit - distance) return false;
    relative += distance;
  }
  return true;
}

struct Header {
  std::uint64_t sourceSize = 0, targetSize = 0, metadataSize = 0;
  std::uint64_t actionsStart = 0;
  std::uint32_t sourceCrc = 0, targetCrc = 0;
};

Failure readHeader(const Input& patch, Header& h, std::string* metadata) {
  if (patch.size() < 4 + 3 + kFooter) return fail(Problem::Truncated, "shorter than the smallest BPS patch");
  const std::uint64_t end = patch.size() - kFooter;
  Reader r(patch, 4, end);
  Failure f;
  if (!r.number(h.sourceSize, f) || !r.number(h.targetSize, f) || !r.number(h.metadataSize, f)) return f;
  if (h.metadataSize > end - r.position()) return fail(Problem::Truncated, "the metadata runs past the end");
  if (metadata) {
    if (h.metadataSize > kMaxMetadata) return fail(Problem::BadRecord, "metadata of more than 16 MiB");
    metadata->resize(static_cast<std::size_t>(h.metadataSize));
    if (!r.bytes(reinterpret_cast<std::uint8_t*>(metadata->data()), metadata->size()))
      return fail(Problem::CannotReadPatch);
  }
  h.actionsStart = r.position() + (metadata ? 0 : h.metadataSize);
  std::uint8_t footer[kFooter];
  if (!patch.readAt(end, footer, kFooter)) return fail(Problem::CannotReadPatch);
  h.sourceCrc = readLe32(footer);
  h.targetCrc = readLe32(footer + 4);
  return {};
}

// Appends to the output with the target's running CRC.
class Target {
public:
  Target(Output& out, std::uint64_t size) : m_out(out), m_size(size) {}
  bool write(const std::uint8_t* data, std::size_t n) {
    m_crc = crc32Update(m_crc, data, n);
    m_written += n;
    return m_out.write(data, n);
  }
  std::uint64_t written() const { return m_written; }
  std::uint32_t crc() const { return m_crc; }
  std::uint64_t room() const { return m_size - m_written; }

private:
  Output& m_out;
  std::uint64_t m_size;
  std::uint64_t m_written = 0;
  std::uint32_t m_crc = 0;
};

}  // namespace

Failure applyBps(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
                 ApplyReport& report) {
  Header h;
  if (auto f = readHeader(patch, h, nullptr)) return f;
  std::uint32_t stored = 0;
  bool valid = false;
  if (auto f = checkPatchCrc(patch, stored, valid)) return f;
  if (auto f = checkSource(original, h.sourceSize, h.sourceCrc, options, report)) return f;

  Reader r(patch, h.actionsStart, patch.size() - kFooter);
  Target target(out, h.targetSize);
  std::vector<std::uint8_t> buffer(kBlock);
  std::uint64_t sourceRelative = 0, targetRelative = 0;
  Failure f;
  while (!r.atEnd()) {
    const std::uint64_t actionAt = r.position();
    std::uint64_t code = 0;
    if (!r.number(code, f)) return f;
    const std::uint64_t length = (code >> 2) + 1;
    if (length > target.room())
      return fail(Problem::BadRecord, "an action writes past the target's end (" + at(actionAt) + ")");
    std::uint64_t from = 0;
    switch (code & 3) {
      case SourceRead:
        from = target.written();
        if (from > original.size() || length > original.size() - from)
          return fail(Problem::BadRecord, "an action reads past the original's end (" + at(actionAt) + ")");
        break;
      case TargetRead: break;
      case SourceCopy: {
        std::uint64_t offset = 0;
        if (!r.number(offset, f)) return f;
        if (!moveRelative(sourceRelative, offset, original.size()) || sourceRelative > original.size() ||
            length > original.size() - sourceRelative)
          return fail(Problem::BadRecord, "a copy reads outside the original (" + at(actionAt) + ")");
        from = sourceRelative;
        sourceRelative += length;
        break;
      }
      case TargetCopy: {
        std::uint64_t offset = 0;
        if (!r.number(offset, f)) return f;
        if (!moveRelative(targetRelative, offset, target.written()) || targetRelative >= target.written())
          return fail(Problem::BadRecord, "a copy reads target bytes not yet written (" + at(actionAt) + ")");
        from = targetRelative;
        targetRelative += length;
        break;
      }
    }
    for (std::uint64_t left = length; left;) {
      auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlock));
      bool ok = true;
      switch (code & 3) {
        case SourceRead:
        case SourceCopy: ok = original.readAt(from, buffer.data(), n); break;
        case TargetRead:
          if (!r.bytes(buffer.data(), n)) return fail(Problem::Truncated, "inside new bytes (" + at(actionAt) + ")");
          break;
        case TargetCopy:
          // An overlapping copy repeats what it has just written.
          n = static_cast<std::size_t>(std::min<std::uint64_t>(n, target.written() - from));
          ok = out.readBack(from, buffer.data(), n);
          break;
      }
      if (!ok) return fail((code & 3) == TargetCopy ? Problem::CannotWrite : Problem::CannotReadOriginal);
      if (!target.write(buffer.data(), n)) return fail(Problem::CannotWrite);
      from += n;
      left -= n;
      if ((target.written() & (kBlock * 16 - 1)) < n && !tick(options.progress, target.written(), h.targetSize))
        return fail(Problem::Cancelled);
    }
  }
  if (target.written() != h.targetSize) return fail(Problem::TargetSize, {}, h.targetSize, target.written());
  report.targetSize = target.written();
  report.targetCrc = target.crc();
  if (target.crc() != h.targetCrc) {
    const Failure crc = fail(Problem::TargetCrc, {}, h.targetCrc, target.crc());
    if (!options.ignoreChecksums) return crc;
    report.warnings.push_back(describe(crc));
  }
  return {};
}

Failure inspectBps(const Input& patch, PatchInfo& info) {
  Header h;
  if (auto f = readHeader(patch, h, &info.metadata)) return f;
  info.sourceSize = h.sourceSize;
  info.targetSize = h.targetSize;
  info.sourceCrc = h.sourceCrc;
  info.targetCrc = h.targetCrc;
  info.hasCrcs = true;
  const Failure crc = checkPatchCrc(patch, info.patchCrc, info.patchCrcValid);
  if (crc.problem != Problem::PatchCrc && crc) return crc;
  Reader r(patch, h.actionsStart, patch.size() - kFooter);
  std::uint8_t skip[256];
  Failure f;
  while (!r.atEnd()) {
    std::uint64_t code = 0, offset = 0;
    if (!r.number(code, f)) return f;
    if ((code & 3) >= SourceCopy && !r.number(offset, f)) return f;
    if ((code & 3) == TargetRead)
      for (std::uint64_t left = (code >> 2) + 1; left;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof skip));
        if (!r.bytes(skip, n)) return fail(Problem::Truncated, "inside new bytes");
        left -= n;
      }
    ++info.records;
  }
  return {};
}

namespace {

// Pages of a file kept for the search, so that comparisons walk memory; a
// page is read when first needed and dropped for the next one on its slot.
class PageCache {
public:
  static constexpr std::size_t kPage = std::size_t{1} << 20;
  PageCache(const Input& input, std::size_t slots)
      : m_input(input), m_slots(slots), m_pages(slots), m_number(slots, kNone) {}

  // The bytes from pos to the end of its page (or of the file); nullptr past
  // the end or on a read error.
  const std::uint8_t* at(std::uint64_t pos, std::size_t& available) {
    if (pos >= m_input.size()) return nullptr;
    const std::uint64_t page = pos / kPage;
    const auto slot = static_cast<std::size_t>(page % m_slots);
    const std::uint64_t start = page * kPage;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kPage, m_input.size() - start));
    if (m_number[slot] != page) {
      m_pages[slot].resize(length);
      if (!m_input.readAt(start, m_pages[slot].data(), length)) {
        m_failed = true;
        m_number[slot] = kNone;
        return nullptr;
      }
      m_number[slot] = page;
    }
    const auto inPage = static_cast<std::size_t>(pos - start);
    available = length - inPage;
    return m_pages[slot].data() + inPage;
  }
  std::uint8_t byte(std::uint64_t pos) {
    std::size_t available = 0;
    const std::uint8_t* p = at(pos, available);
    return p ? *p : 0;
  }
  bool failed() const { return m_failed; }

private:
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
  const Input& m_input;
  std::size_t m_slots;
  std::vector<std::vector<std::uint8_t>> m_pages;
  std::vector<std::uint64_t> m_number;
  bool m_failed = false;
};

std::size_t commonPrefix(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  if (n >= 64 && std::memcmp(a, b, n) == 0) return n;  // the library's compare for long equal runs
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// How many bytes from a's pa on equal those from b's pb, up to max.
std::uint64_t matchForward(PageCache& a, std::uint64_t pa, PageCache& b, std::uint64_t pb, std::uint64_t max) {
  std::uint64_t length = 0;
  while (length < max) {
    std::size_t na = 0, nb = 0;
    const std::uint8_t* x = a.at(pa + length, na);
    const std::uint8_t* y = b.at(pb + length, nb);
    if (!x || !y) break;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>({na, nb, max - length}));
    const std::size_t same = commonPrefix(x, y, n);
    length += same;
    if (same < n) break;
  }
  return length;
}

std::uint64_t matchBackward(PageCache& a, std::uint64_t pa, PageCache& b, std::uint64_t pb, std::uint64_t max) {
  std::uint64_t length = 0;
  while (length < max && a.byte(pa - length - 1) == b.byte(pb - length - 1)) ++length;
  return length;
}

// The delta search indexes blocks of kSpan bytes by a rolling hash in two
// tables of fixed size (the original's blocks near the current position, the
// new bytes of the target), so memory stays flat whatever the files' size.
constexpr std::size_t kSpan = 32;
constexpr unsigned kTableBits = 22;
constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kReach = (std::uint64_t{1} << kTableBits) * kSpan / 2;  // 64 MiB each side
constexpr std::uint64_t kBase = 0x100000001B3ull;

constexpr std::uint64_t power(std::uint64_t base, std::size_t exponent) {
  std::uint64_t r = 1;
  while (exponent--) r *= base;
  return r;
}
constexpr std::uint64_t kTopPower = power(kBase, kSpan - 1);

std::uint64_t hashOf(const std::uint8_t* p) {
  std::uint64_t h = 0;
  for (std::size_t i = 0; i < kSpan; ++i) h = h * kBase + p[i];
  return h;
}

// Tables as large as the files need, up to 2^kTableBits entries.
unsigned tableBits(std::uint64_t size) {
  unsigned bits = 10;
  while (bits < kTableBits && (std::uint64_t{1} << bits) < size / kSpan * 2) ++bits;
  return bits;
}

std::size_t slotOf(std::uint64_t h, unsigned bits) {
  return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

struct Candidate {
  std::uint64_t action = TargetRead;
  std::uint64_t from = 0;   // where the copied bytes start, backward extension included
  std::uint64_t length = 0;
  std::int64_t gain = 0;    // bytes saved against new bytes
  std::uint64_t back = 0;   // bytes taken back from the pending new bytes
};

class Delta {
public:
  Delta(const Input& source, const Input& target, Writer& w, const Progress& progress)
      : m_source(source), m_target(target), m_w(w), m_progress(progress), m_src(source, 16), m_scan(target, 8),
        m_back(target, 8), m_bits(tableBits(std::max(source.size(), target.size()))),
        m_sourceTable(std::size_t{1} << m_bits, kEmpty), m_targetTable(std::size_t{1} << m_bits, kEmpty) {}

  Failure run() {
    const std::uint64_t size = m_target.size();
    std::uint64_t t = 0, nextTick = 0;
    bool hashed = false;
    std::uint64_t h = 0;
    while (t < size) {
      indexSource(t);
      const std::uint64_t tail = size - t;
      Candidate best;
      if (t < m_source.size()) consider(best, SourceRead, t, matchForward(m_src, t, m_scan, t, std::min(tail, m_source.size() - t)), 0);
      const std::uint64_t shifted = t + static_cast<std::uint64_t>(m_delta);
      if (m_delta != 0 && shifted < m_source.size())
        consider(best, SourceCopy, shifted, matchForward(m_src, shifted, m_scan, t, std::min(tail, m_source.size() - shifted)), 0);
      if (tail >= kSpan) {
        if (!hashed) h = hashAt(t);
        hashed = true;
        const std::size_t slot = slotOf(h, m_bits);
        const std::uint64_t s = m_sourceTable[slot];
        const std::uint64_t back = t - m_literal;
        if (s != kEmpty && s != t && s != shifted) {
          const std::uint64_t forward = matchForward(m_src, s, m_scan, t, std::min(tail, m_source.size() - s));
          if (forward) consider(best, SourceCopy, s, forward, matchBackward(m_src, s, m_scan, t, std::min({s, back, std::uint64_t{kSpan}})));
        }
        const std::uint64_t q = m_targetTable[slot];
        if (q != kEmpty && q < t) {
          const std::uint64_t forward = matchForward(m_back, q, m_scan, t, tail);
          if (forward) consider(best, TargetCopy, q, forward, matchBackward(m_back, q, m_scan, t, std::min({q, back, std::uint64_t{kSpan}})));
        }
        if (best.gain <= 2 && t % kSpan == 0) m_targetTable[slot] = t;  // new bytes others may repeat
      }
      if (best.gain > 2) {
        emit(best, t);
        t = m_literal;
        hashed = false;
      } else {
        if (hashed && t + kSpan < size) h = (h - kTopPower * m_scan.byte(t)) * kBase + m_scan.byte(t + kSpan);
        else hashed = false;
        ++t;
      }
      if (t >= nextTick) {
        if (!tick(m_progress, t, size)) return fail(Problem::Cancelled);
        nextTick = t + 16 * kBlock;
      }
    }
    literal(size);
    if (m_src.failed()) return fail(Problem::CannotReadOriginal);
    if (m_scan.failed() || m_back.failed()) return fail(Problem::CannotReadModified);
    return {};
  }

private:
  // Adds the source's blocks within reach of t; those far behind are skipped.
  void indexSource(std::uint64_t t) {
    const std::uint64_t size = m_source.size();
    const std::uint64_t behind = t > kReach ? (t - kReach) / kSpan * kSpan : 0;
    m_indexed = std::max(m_indexed, behind);
    const std::uint64_t limit = std::min(size, t + kReach);
    if (m_indexed + kSpan > limit) return;
    std::vector<std::uint8_t>& buffer = m_indexBuffer;
    buffer.resize(kBlock);
    while (m_indexed + kSpan <= limit) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, limit - m_indexed) / kSpan * kSpan);
      if (!m_source.readAt(m_indexed, buffer.data(), n)) return;
      for (std::size_t i = 0; i < n; i += kSpan) m_sourceTable[slotOf(hashOf(buffer.data() + i), m_bits)] = m_indexed + i;
      m_indexed += n;
    }
  }

  std::uint64_t hashAt(std::uint64_t t) {
    std::size_t available = 0;
    const std::uint8_t* p = m_scan.at(t, available);
    if (p && available >= kSpan) return hashOf(p);
    std::uint8_t bytes[kSpan];
    for (std::size_t i = 0; i < kSpan; ++i) bytes[i] = m_scan.byte(t + i);
    return hashOf(bytes);
  }

  std::uint64_t relativeCode(std::uint64_t to, std::uint64_t relative) const {
    return to >= relative ? (to - relative) << 1 : ((relative - to) << 1) | 1;
  }

  void consider(Candidate& best, std::uint64_t action, std::uint64_t from, std::uint64_t forward, std::uint64_t back) {
    const std::uint64_t length = forward + back;
    if (length == 0) return;
    const std::uint64_t start = from - back;
    std::uint64_t cost = numberSize(((length - 1) << 2) | action);
    if (action == SourceCopy) cost += numberSize(relativeCode(start, m_sourceRelative));
    if (action == TargetCopy) cost += numberSize(relativeCode(start, m_targetRelative));
    const auto gain = static_cast<std::int64_t>(std::min<std::uint64_t>(length, std::uint64_t{1} << 62)) -
                      static_cast<std::int64_t>(cost);
    if (gain > best.gain) best = {action, start, length, gain, back};
  }

  void literal(std::uint64_t end) {
    if (end <= m_literal) return;
    m_w.number(((end - m_literal - 1) << 2) | TargetRead);
    for (std::uint64_t p = m_literal; p < end;) {
      std::size_t available = 0;
      const std::uint8_t* bytes = m_scan.at(p, available);
      if (!bytes) break;
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(available, end - p));
      m_w.bytes(bytes, n);
      p += n;
    }
    m_literal = end;
  }

  void emit(const Candidate& c, std::uint64_t t) {
    const std::uint64_t start = t - c.back;
    literal(start);
    m_w.number(((c.length - 1) << 2) | c.action);
    if (c.action == SourceCopy) {
      m_w.number(relativeCode(c.from, m_sourceRelative));
      m_sourceRelative = c.from + c.length;
    } else if (c.action == TargetCopy) {
      m_w.number(relativeCode(c.from, m_targetRelative));
      m_targetRelative = c.from + c.length;
    }
    if (c.action != TargetCopy) m_delta = static_cast<std::int64_t>(c.from - start);
    m_literal = start + c.length;
  }

  const Input& m_source;
  const Input& m_target;
  Writer& m_w;
  const Progress& m_progress;
  PageCache m_src, m_scan, m_back;
  unsigned m_bits;
  std::vector<std::uint64_t> m_sourceTable, m_targetTable;
  std::vector<std::uint8_t> m_indexBuffer;
  std::uint64_t m_indexed = 0;
  std::uint64_t m_literal = 0;  // where the pending new bytes start
  std::uint64_t m_sourceRelative = 0, m_targetRelative = 0;
  std::int64_t m_delta = 0;     // source offset minus target offset of the last copy from the source
};

}  // namespace

Failure createBps(const Input& original, const Input& modified, Output& out, const CreateOptions& options) {
  std::uint32_t sourceCrc = 0, targetCrc = 0;
  if (!crc32Of(original, sourceCrc)) return fail(Problem::CannotReadOriginal);
  if (!crc32Of(modified, targetCrc)) return fail(Problem::CannotReadModified);
  Writer w(out);
  w.bytes(reinterpret_cast<const std::uint8_t*>("BPS1"), 4);
  w.number(original.size());
  w.number(modified.size());
  w.number(options.metadata.size());
  w.bytes(reinterpret_cast<const std::uint8_t*>(options.metadata.data()), options.metadata.size());
  Delta delta(original, modified, w, options.progress);
  if (auto f = delta.run()) return f;
  w.le32(sourceCrc);
  w.le32(targetCrc);
  w.le32(w.crc());
  if (!w.flush()) return fail(Problem::CannotWrite);
  return {};
}

}  // namespace varezor::patch::detail
