// UPS: "UPS1", the input and output sizes, records (a count of unchanged
// bytes, then bytes XORed onto the file up to and including a 0), and the
// CRC32 of the input, the output and the patch. Beyond its end a file reads
// as zeros. XOR runs both ways: applied to its output a patch gives its input.
#include <algorithm>
#include <cstring>

#include "patch/formats.h"

namespace varezor::patch::detail {

namespace {

// The footer is three little-endian CRC32 values: the input's, the output's, then the patch's own.
// The records region ends where the footer begins, so kFooter is subtracted from every records
// bound.
constexpr std::uint64_t kFooter = 12;

// recordsStart is the patch offset just past the two size numbers, where the first record begins.
struct Header {
  std::uint64_t inputSize = 0, outputSize = 0, recordsStart = 0;
  std::uint32_t inputCrc = 0, outputCrc = 0;
};

Failure readHeader(const Input& patch, Header& h) {
  // The smallest patch is 4 marker bytes, at least one byte for each size number, and the 12-byte
  // footer: 18 bytes.
  if (patch.size() < 4 + 2 + kFooter) return fail(Problem::Truncated, "shorter than the smallest UPS patch");
  // The reader starts after the 4-byte marker and stops at the footer, so a size number that
  // overruns fails here instead of reading into the CRCs.
  Reader r(patch, 4, patch.size() - kFooter);
  Failure f;
  if (!r.number(h.inputSize, f) || !r.number(h.outputSize, f)) return f;
  h.recordsStart = r.position();
  std::uint8_t footer[8];
  // Only the first 8 footer bytes are read; the patch's own CRC is left to checkPatchCrc.
  if (!patch.readAt(patch.size() - kFooter, footer, 8)) return fail(Problem::CannotReadPatch);
  h.inputCrc = readLe32(footer);
  h.outputCrc = readLe32(footer + 4);
  return {};
}

// The file being patched, read in order; zeros past its end.
class Stream {
public:
  explicit Stream(const Input& input) : m_reader(input, 0, input.size()) {}
  // Past the input's end this returns 0 every time. XOR onto zero gives the patch byte, so the
  // shorter file behaves as if padded with zeros.
  std::uint8_t next() {
    std::uint8_t b = 0;
    return m_reader.byte(b) ? b : 0;
  }

private:
  Reader m_reader;
};

}  // namespace

Failure applyUps(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
                 ApplyReport& report) {
  Header h;
  if (auto f = readHeader(patch, h)) return f;
  std::uint32_t stored = 0;
  bool valid = false;
  if (auto f = checkPatchCrc(patch, stored, valid)) return f;
  std::uint32_t crc = 0;
  if (!crc32Of(original, crc)) return fail(Problem::CannotReadOriginal);
  std::uint64_t size = h.outputSize;
  std::uint32_t expectedCrc = h.outputCrc;
  // The patch runs backwards only when the file matches the output side and not the input side, so
  // a file matching both sides is patched forwards. Example: input 1000 bytes with CRC A, output
  // 1200 bytes with CRC B. A 1200-byte file with CRC B yields a 1000-byte result, which is checked
  // against A.
  if (original.size() == h.outputSize && crc == h.outputCrc &&
      !(original.size() == h.inputSize && crc == h.inputCrc)) {
    report.reversed = true;
    size = h.inputSize;
    expectedCrc = h.inputCrc;
  } else {
    Failure wrong;
    // The size is compared first, and the CRC only when the sizes agree. With ignoreChecksums the
    // mismatch becomes a warning and patching goes on.
    if (original.size() != h.inputSize) wrong = fail(Problem::SourceSize, {}, h.inputSize, original.size());
    else if (crc != h.inputCrc) wrong = fail(Problem::SourceCrc, {}, h.inputCrc, crc);
    if (wrong && !options.ignoreChecksums) return wrong;
    if (wrong) report.warnings.push_back(describe(wrong));
  }

  Reader r(patch, h.recordsStart, patch.size() - kFooter);
  Stream source(original);
  Writer w(out);
  std::uint64_t pos = 0;
  // Records cover the longer of the two files, so that the patch runs both ways.
  const std::uint64_t reach = std::max(h.inputSize, h.outputSize);
  Failure f;
  while (!r.atEnd()) {
    const std::uint64_t at = r.position();
    std::uint64_t skip = 0;
    if (!r.number(skip, f)) return f;
    // A skip that would carry the position past the longer file's size is refused before any byte
    // is copied.
    if (skip > reach - pos)
      return fail(Problem::BadRecord, "a record starts past the end (at patch offset " + std::to_string(at) + ")");
    // Source bytes are consumed even at or past the result's size, so the stream stays aligned
    // with pos while the result is cut to size.
    for (; skip; --skip, ++pos) {
      const std::uint8_t b = source.next();
      if (pos < size) w.byte(b);
    }
    // A record XORs bytes up to and including a 0 byte, and that 0 copies its source byte
    // unchanged. Example: record bytes 05 00 at pos 10 write src[10]^5 and then src[11], leaving
    // pos at 12.
    for (;;) {
      std::uint8_t x = 0;
      if (!r.byte(x)) return fail(Problem::Truncated, "a record at patch offset " + std::to_string(at));
      const std::uint8_t b = source.next();
      // Past the result's size, a nonzero XOR byte is tolerated only below reach, where it belongs
      // to the other direction's longer file.
      if (pos < size) w.byte(static_cast<std::uint8_t>(b ^ x));
      else if (x != 0 && pos >= reach)
        return fail(Problem::BadRecord, "a record writes past the end (at patch offset " + std::to_string(at) + ")");
      ++pos;
      if (x == 0) break;
    }
    // Progress is capped at the result's size, because pos can run on to reach.
    if (!tick(options.progress, std::min(pos, size), size)) return fail(Problem::Cancelled);
  }
  // Bytes after the last record are copied unchanged, which gives zeros past the original's end.
  for (; pos < size; ++pos) w.byte(source.next());
  report.targetSize = size;
  // The CRC is taken from the writer before flushing. A failed flush reports CannotWrite even when
  // the CRC would also mismatch.
  report.targetCrc = w.crc();
  if (!w.flush()) return fail(Problem::CannotWrite);
  // This check runs only after the whole output has been written; with ignoreChecksums a mismatch
  // is kept as a warning.
  if (report.targetCrc != expectedCrc) {
    const Failure wrong = fail(Problem::TargetCrc, {}, expectedCrc, report.targetCrc);
    if (!options.ignoreChecksums) return wrong;
    report.warnings.push_back(describe(wrong));
  }
  return {};
}

Failure inspectUps(const Input& patch, PatchInfo& info) {
  Header h;
  if (auto f = readHeader(patch, h)) return f;
  info.sourceSize = h.inputSize;
  info.targetSize = h.outputSize;
  info.sourceCrc = h.inputCrc;
  info.targetCrc = h.outputCrc;
  info.hasCrcs = true;
  const Failure crc = checkPatchCrc(patch, info.patchCrc, info.patchCrcValid);
  // A bad patch CRC does not stop inspection, because patchCrcValid already records it; any other
  // failure is returned.
  if (crc.problem != Problem::PatchCrc && crc) return crc;
  Reader r(patch, h.recordsStart, patch.size() - kFooter);
  Failure f;
  while (!r.atEnd()) {
    std::uint64_t skip = 0;
    if (!r.number(skip, f)) return f;
    // x starts at 1 so that at least one byte is read. Bytes are consumed up to and including the
    // terminating 0, with no check against the file sizes.
    for (std::uint8_t x = 1; x != 0;)
      if (!r.byte(x)) return fail(Problem::Truncated, "inside a record");
    ++info.records;
  }
  return {};
}

Failure createUps(const Input& original, const Input& modified, Output& out, const CreateOptions& options) {
  std::uint32_t inputCrc = 0, outputCrc = 0;
  if (!crc32Of(original, inputCrc)) return fail(Problem::CannotReadOriginal);
  if (!crc32Of(modified, outputCrc)) return fail(Problem::CannotReadModified);
  Writer w(out);
  w.bytes(reinterpret_cast<const std::uint8_t*>("UPS1"), 4);
  w.number(original.size());
  w.number(modified.size());
  // Records span the longer file. The buffers are zero-filled before each read, so the shorter
  // file contributes zeros past its end.
  const std::uint64_t size = std::max(original.size(), modified.size());
  std::vector<std::uint8_t> a(kBlock), b(kBlock);
  std::uint64_t lastEnd = 0;
  bool inRecord = false;
  for (std::uint64_t at = 0; at < size;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size - at));
    for (auto [input, buffer] : {std::pair{&original, &a}, std::pair{&modified, &b}}) {
      std::fill(buffer->begin(), buffer->end(), 0);
      const std::uint64_t have = at < input->size() ? std::min<std::uint64_t>(n, input->size() - at) : 0;
      if (!input->readAt(at, buffer->data(), static_cast<std::size_t>(have)))
        return fail(input == &original ? Problem::CannotReadOriginal : Problem::CannotReadModified);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const auto x = static_cast<std::uint8_t>(a[i] ^ b[i]);
      if (!inRecord) {
        if (x == 0) continue;
        // The skip counts from the byte after the previous record's terminating 0, or from 0 for
        // the first record.
        w.number(at + i - lastEnd);
        inRecord = true;
      }
      w.byte(x);
      // A byte equal in both files gives XOR 0, which ends the record and is written as its
      // terminator.
      if (x == 0) {
        inRecord = false;
        lastEnd = at + i + 1;
      }
    }
    at += n;
    if (!tick(options.progress, at, size)) return fail(Problem::Cancelled);
  }
  // This closes a record that runs to the end. Example: original "AB", modified "AC" gives skip 1,
  // byte 01, and the terminator 00 appended here. On apply, that 00 lands at pos 2, which equals
  // size and reach, and is accepted because it is zero.
  if (inRecord) w.byte(0);
  w.le32(inputCrc);
  w.le32(outputCrc);
  w.le32(w.crc());
  if (!w.flush()) return fail(Problem::CannotWrite);
  return {};
}

}  // namespace varezor::patch::detail
