// IPS: "PATCH", records (a 24-bit offset, a 16-bit length and the bytes, or
// length 0, a 16-bit count and one byte to repeat), "EOF", and optionally the
// 24-bit size to cut the result to. Big-endian numbers; no checksums.
#include <algorithm>
#include <cstring>

#include "patch/formats.h"

namespace varezor::patch::detail {

namespace {

constexpr std::uint64_t kEofOffset = 0x454F46;      // "EOF": a record may never start here
constexpr std::uint64_t kMaxTarget = 0x1000000;     // offsets have 24 bits
constexpr std::uint64_t kReach = kMaxTarget + 0xFFFF;  // where the last record can end
constexpr std::size_t kMaxRecord = 0xFFFE;          // one byte of room to step back from "EOF"

std::uint64_t be(const std::uint8_t* p, int width) {
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i) v = v << 8 | p[i];
  return v;
}

struct Record {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  bool run = false;
  std::uint8_t value = 0;
};

// Walks the records; each goes to `onRecord` with its bytes (nullptr for a
// run). The truncation size, when there is one, in `truncation`.
template <typename OnRecord>
Failure walk(const Input& patch, std::optional<std::uint64_t>& truncation, OnRecord onRecord) {
  Reader r(patch, 5, patch.size());
  std::vector<std::uint8_t> bytes;
  for (;;) {
    const std::uint64_t at = r.position();
    std::uint8_t head[5];
    if (!r.bytes(head, 3)) return fail(Problem::Truncated, "no \"EOF\" marker");
    if (std::memcmp(head, "EOF", 3) == 0) break;
    if (!r.bytes(head + 3, 2)) return fail(Problem::Truncated, "a record at patch offset " + std::to_string(at));
    Record record;
    record.offset = be(head, 3);
    record.length = be(head + 3, 2);
    if (record.length == 0) {
      std::uint8_t run[3];
      if (!r.bytes(run, 3)) return fail(Problem::Truncated, "a record at patch offset " + std::to_string(at));
      record.run = true;
      record.length = be(run, 2);
      record.value = run[2];
      if (record.length == 0)
        return fail(Problem::BadRecord, "a run of length 0 at patch offset " + std::to_string(at));
      if (auto f = onRecord(record, nullptr)) return f;
    } else {
      bytes.resize(static_cast<std::size_t>(record.length));
      if (!r.bytes(bytes.data(), bytes.size()))
        return fail(Problem::Truncated, "a record at patch offset " + std::to_string(at));
      if (auto f = onRecord(record, bytes.data())) return f;
    }
  }
  const std::uint64_t rest = patch.size() - r.position();
  if (rest == 3) {
    std::uint8_t size[3];
    if (!r.bytes(size, 3)) return fail(Problem::CannotReadPatch);
    truncation = be(size, 3);
  } else if (rest != 0) {
    return fail(Problem::TrailingBytes, {}, 0, rest);
  }
  return {};
}

}  // namespace

Failure applyIps(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
                 ApplyReport& report) {
  // Records reach at most kReach bytes in; that part is patched in memory
  // and the rest of the original streams after it.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(std::min(original.size(), kReach)));
  if (!original.readAt(0, image.data(), image.size())) return fail(Problem::CannotReadOriginal);
  std::optional<std::uint64_t> truncation;
  const Failure walked = walk(patch, truncation, [&](const Record& record, const std::uint8_t* bytes) {
    const auto end = static_cast<std::size_t>(record.offset + record.length);
    if (end > image.size()) image.resize(end, 0);
    auto* to = image.data() + record.offset;
    if (bytes) std::memcpy(to, bytes, static_cast<std::size_t>(record.length));
    else std::memset(to, record.value, static_cast<std::size_t>(record.length));
    return Failure{};
  });
  if (walked) return walked;
  std::uint64_t size = std::max<std::uint64_t>(original.size(), image.size());
  if (truncation) size = *truncation;
  Writer w(out);
  w.bytes(image.data(), static_cast<std::size_t>(std::min<std::uint64_t>(size, image.size())));
  std::vector<std::uint8_t> buffer(kBlock);
  for (std::uint64_t at = image.size(); at < size;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size - at));
    std::fill(buffer.begin(), buffer.end(), 0);
    const std::uint64_t fromOriginal = at < original.size() ? std::min<std::uint64_t>(n, original.size() - at) : 0;
    if (!original.readAt(at, buffer.data(), static_cast<std::size_t>(fromOriginal)))
      return fail(Problem::CannotReadOriginal);
    w.bytes(buffer.data(), n);
    at += n;
    if (!tick(options.progress, at, size)) return fail(Problem::Cancelled);
  }
  report.targetCrc = w.crc();
  report.targetSize = size;
  if (!w.flush()) return fail(Problem::CannotWrite);
  return {};
}

Failure inspectIps(const Input& patch, PatchInfo& info) {
  return walk(patch, info.truncation, [&](const Record& record, const std::uint8_t*) {
    ++info.records;
    info.targetSize = std::max(info.targetSize, record.offset + record.length);
    if (info.truncation) info.targetSize = *info.truncation;
    return Failure{};
  });
}

namespace {

class IpsWriter {
public:
  explicit IpsWriter(Writer& w) : m_w(w) {}

  void bytes(std::uint64_t offset, const std::uint8_t* data, std::size_t n, const std::vector<std::uint8_t>& target) {
    if (offset == kEofOffset) {  // start one byte earlier, with that byte as it is in the target
      --offset;
      head(offset, n + 1);
      m_w.byte(target[static_cast<std::size_t>(offset)]);
    } else {
      head(offset, n);
    }
    m_w.bytes(data, n);
  }

  void run(std::uint64_t offset, std::size_t n, std::uint8_t value, const std::vector<std::uint8_t>& target) {
    if (offset == kEofOffset) {
      bytes(offset, &value, 1, target);
      ++offset;
      --n;
    }
    head(offset, 0);
    m_w.be(n, 2);
    m_w.byte(value);
  }

private:
  void head(std::uint64_t offset, std::size_t n) {
    m_w.be(offset, 3);
    m_w.be(n, 2);
  }
  Writer& m_w;
};

// How long the run of equal bytes from `from` is, up to `end`.
std::size_t runLength(const std::vector<std::uint8_t>& t, std::size_t from, std::size_t end) {
  std::size_t i = from;
  while (i < end && t[i] == t[from]) ++i;
  return i - from;
}

}  // namespace

Failure createIps(const Input& original, const Input& modified, Output& out, const CreateOptions& options) {
  const std::uint64_t size = modified.size();
  if (size > kMaxTarget || (size < original.size() && size > 0xFFFFFF))
    return fail(Problem::IpsTooLarge, {}, kMaxTarget, size);
  std::vector<std::uint8_t> target(static_cast<std::size_t>(size));
  std::vector<std::uint8_t> source(static_cast<std::size_t>(std::min(size, original.size())));
  if (!modified.readAt(0, target.data(), target.size())) return fail(Problem::CannotReadModified);
  if (!original.readAt(0, source.data(), source.size())) return fail(Problem::CannotReadOriginal);
  const auto differs = [&](std::size_t i) { return i >= source.size() || source[i] != target[i]; };

  Writer w(out);
  w.bytes(reinterpret_cast<const std::uint8_t*>("PATCH"), 5);
  IpsWriter records(w);
  const std::size_t n = target.size();
  for (std::size_t i = 0; i < n;) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    // A region of changes; gaps of fewer equal bytes than a record header
    // costs are taken along.
    const std::size_t start = i;
    std::size_t end = i;
    while (end < n && end - start < kMaxRecord) {
      if (differs(end)) {
        ++end;
        continue;
      }
      std::size_t gap = end;
      while (gap < n && gap - end < 5 && !differs(gap)) ++gap;
      if (gap == n || !differs(gap) || gap - start > kMaxRecord) break;
      end = gap;
    }
    // Runs of one byte become run records when that is shorter.
    std::size_t literal = start;
    for (std::size_t j = start; j < end;) {
      const std::size_t length = runLength(target, j, end);
      const bool edge = j == start || j + length == end;
      if (length > 8 && (edge || length > 13)) {
        if (j > literal) records.bytes(literal, target.data() + literal, j - literal, target);
        records.run(j, length, target[j], target);
        literal = j + length;
      }
      j += length;
    }
    if (end > literal) records.bytes(literal, target.data() + literal, end - literal, target);
    i = end;
    if (!tick(options.progress, i, n)) return fail(Problem::Cancelled);
  }
  w.bytes(reinterpret_cast<const std::uint8_t*>("EOF"), 3);
  if (size < original.size()) w.be(size, 3);
  if (!w.flush()) return fail(Problem::CannotWrite);
  return {};
}

}  // namespace varezor::patch::detail
