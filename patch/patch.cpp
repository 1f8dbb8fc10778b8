/*
 * Ties the formats together: it names formats, picks one from a file extension, detects a patch's
 * format from its first bytes, and dispatches create, apply and inspect to the per-format
 * functions. It also holds the helpers those functions share: a buffered Reader and Writer over
 * Input and Output, the variable-length number coding, CRC checks of the patch and the original,
 * failure values with their messages, and the progress check. The path-based entry points refuse
 * an output that names an input, then open the files, and commit the output only after the whole
 * operation succeeds.
 */
#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/outputguard.h"
#include "patch/formats.h"

namespace varezor::patch {

using namespace detail;

std::string_view formatName(Format format) {
  switch (format) {
    case Format::Bps: return "bps";
    case Format::Ips: return "ips";
    case Format::Ups: return "ups";
  }
  // Reached only for a value outside the enumerators.
  return "bps";
}

std::optional<Format> formatFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char keeps tolower defined for bytes above 127; names match regardless of
  // case.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "bps") return Format::Bps;
  if (lower == "ips") return Format::Ips;
  if (lower == "ups") return Format::Ups;
  return std::nullopt;
}

Format formatForPath(const std::filesystem::path& path) {
  const auto extension = path.extension().string();
  // extension() keeps the dot, so "fix.IPS" gives ".IPS", which is stripped to "IPS" and matched
  // as Ips. No extension, or an unknown one, falls back to BPS.
  if (extension.size() > 1)
    if (const auto format = formatFromName(extension.substr(1))) return *format;
  return Format::Bps;
}

namespace {

std::string hex32(std::uint64_t value) {
  char text[16];
  // Uppercase and zero-padded to 8 digits; for example, 31 gives "0000001F".
  std::snprintf(text, sizeof text, "%08" PRIX64, value);
  return text;
}

std::string bytesText(std::uint64_t value) { return std::to_string(value) + (value == 1 ? " byte" : " bytes"); }

}  // namespace

std::string describe(const Failure& f) {
  // A non-empty detail is appended in parentheses to most messages.
  const std::string where = f.detail.empty() ? std::string() : " (" + f.detail + ")";
  switch (f.problem) {
    case Problem::None: return {};
    case Problem::CannotReadOriginal: return "cannot read the original file" + where;
    case Problem::CannotReadModified: return "cannot read the modified file" + where;
    case Problem::CannotReadPatch: return "cannot read the patch" + where;
    case Problem::CannotReadMetadata: return "cannot read the metadata file" + where;
    case Problem::CannotWrite: return "cannot write the output" + where + "; nothing was written";
    // Here the detail is the guard's whole refusal text.
    case Problem::OutputIsInput: return f.detail;
    case Problem::BadMarker: return "not a BPS, IPS or UPS patch (no \"BPS1\", \"PATCH\" or \"UPS1\" at its start)";
    case Problem::Truncated: return "the patch is damaged: it ends too early" + where;
    case Problem::BadNumber: return "the patch is damaged: a number is too large" + where;
    case Problem::BadRecord: return "the patch is damaged: " + f.detail;
    case Problem::TrailingBytes: return "the patch is damaged: " + bytesText(f.actual) + " after its end marker";
    case Problem::PatchCrc:
      return "the patch is damaged: its CRC32 is " + hex32(f.actual) + ", it says " + hex32(f.expected);
    case Problem::SourceSize:
      return "the original is " + bytesText(f.actual) + ", the patch expects " + bytesText(f.expected) +
             " (--ignore-checksums to apply it anyway)";
    case Problem::SourceCrc:
      return "the original's CRC32 is " + hex32(f.actual) + ", the patch expects " + hex32(f.expected) +
             " (--ignore-checksums to apply it anyway)";
    case Problem::TargetSize:
      return "the patch is damaged: it builds " + bytesText(f.actual) + ", it announces " + bytesText(f.expected);
    case Problem::TargetCrc:
      return "the result's CRC32 is " + hex32(f.actual) + ", the patch expects " + hex32(f.expected) +
             "; nothing was written";
    case Problem::IpsTooLarge:
      return "IPS cannot describe a modified file of " + bytesText(f.actual) +
             " (at most 16 MiB); use BPS or UPS";
    case Problem::Cancelled: return "cancelled; nothing was written";
  }
  return "failed";
}

namespace detail {

Reader::Reader(const Input& input, std::uint64_t begin, std::uint64_t end)
    : m_input(input), m_position(begin), m_end(std::min(end, input.size())), m_bufferStart(begin) {}

bool Reader::fill() {
  // Reads at most 64 KiB from the current position. At m_end, n is 0 and it returns false, so
  // callers see the end as a failed read.
  const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(64 * 1024, m_end - m_position));
  m_buffer.resize(n);
  m_bufferStart = m_position;
  return n && m_input.readAt(m_position, m_buffer.data(), n);
}

bool Reader::byte(std::uint8_t& out) {
  if (m_position >= m_end) return false;
  // Refills only when the position lies outside the buffered window.
  if (m_position < m_bufferStart || m_position >= m_bufferStart + m_buffer.size())
    if (!fill()) return false;
  out = m_buffer[static_cast<std::size_t>(m_position - m_bufferStart)];
  ++m_position;
  return true;
}

bool Reader::bytes(std::uint8_t* out, std::size_t n) {
  // A request longer than what is left fails before anything is copied or the position moves.
  if (n > m_end - m_position) return false;
  while (n) {
    if (m_position < m_bufferStart || m_position >= m_bufferStart + m_buffer.size())
      if (!fill()) return false;
    const auto at = static_cast<std::size_t>(m_position - m_bufferStart);
    const std::size_t take = std::min(n, m_buffer.size() - at);
    std::memcpy(out, m_buffer.data() + at, take);
    out += take;
    n -= take;
    m_position += take;
  }
  return true;
}

// Decodes 7-bit groups, least significant first, ending at a byte with the high bit set. After
// each continuing byte, shift grows by 7 bits and is also added to data, so each value has exactly
// one encoding. For example, 0x00 0x80 gives data 0, then 128 after the added shift, and the end
// byte adds 0, giving 128. Any step that would pass 2^64-1 ends in BadNumber.
bool Reader::number(std::uint64_t& out, Failure& failure) {
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t start = m_position;
  std::uint64_t data = 0;
  std::uint64_t shift = 1;
  for (;;) {
    std::uint8_t x = 0;
    if (!byte(x)) {
      failure = fail(Problem::Truncated, "a number at " + std::to_string(start));
      return false;
    }
    const std::uint64_t part = x & 0x7F;
    if ((part && shift > kMax / part) || data > kMax - part * shift) break;
    data += part * shift;
    if (x & 0x80) {
      out = data;
      return true;
    }
    if (shift > (kMax >> 7)) break;
    shift <<= 7;
    if (data > kMax - shift) break;
    data += shift;
  }
  failure = fail(Problem::BadNumber, "at " + std::to_string(start));
  return false;
}

void Writer::bytes(const std::uint8_t* data, std::size_t n) {
  // Flushing first keeps bytes and the CRC in order when the buffer would pass kBlock; spans of
  // kBlock or more then go straight to the output.
  if (m_buffer.size() + n > kBlock) flush();
  if (n >= kBlock) {
    m_crc = crc32Update(m_crc, data, n);
    if (!m_out.write(data, n)) m_failed = true;
    return;
  }
  m_buffer.insert(m_buffer.end(), data, data + n);
}

void Writer::number(std::uint64_t value) {
  // Inverse of Reader::number: it emits the low 7 bits and subtracts one after each continuing
  // byte. For 128, it writes 0x00, the remaining 1 becomes 0, and it then writes 0x80.
  for (;;) {
    const auto x = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    if (value == 0) {
      byte(static_cast<std::uint8_t>(0x80 | x));
      return;
    }
    byte(x);
    --value;
  }
}

void Writer::le32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Writer::be(std::uint64_t value, int width) {
  // Writes the most significant byte first: be(0x012345, 3) writes 01 23 45.
  for (int i = width - 1; i >= 0; --i) byte(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool Writer::flush() {
  if (!m_buffer.empty()) {
    // The CRC covers every byte handed to the output, whether or not the write succeeded, and a
    // failure stays set for later calls.
    m_crc = crc32Update(m_crc, m_buffer.data(), m_buffer.size());
    if (!m_out.write(m_buffer.data(), m_buffer.size())) m_failed = true;
    m_buffer.clear();
  }
  return !m_failed;
}

std::uint32_t Writer::crc() {
  // Flushes first so that buffered bytes are counted in the CRC.
  flush();
  return m_crc;
}

// Counts the bytes Writer::number would emit, using the same shift-and-decrement steps: 127 takes
// 1 byte, 128 takes 2.
std::size_t numberSize(std::uint64_t value) {
  std::size_t n = 1;
  while (value >>= 7) {
    --value;
    ++n;
  }
  return n;
}

std::uint32_t readLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

Failure fail(Problem problem, std::string detail, std::uint64_t expected, std::uint64_t actual) {
  Failure f;
  f.problem = problem;
  f.detail = std::move(detail);
  f.expected = expected;
  f.actual = actual;
  return f;
}

Failure checkPatchCrc(const Input& patch, std::uint32_t& stored, bool& valid) {
  std::uint8_t footer[4];
  // The last four bytes hold the stored CRC, little-endian, and the CRC is computed over
  // everything before them. valid is left unset when this returns early.
  if (patch.size() < 4 || !patch.readAt(patch.size() - 4, footer, 4)) return fail(Problem::Truncated);
  stored = readLe32(footer);
  std::vector<std::uint8_t> buffer(kBlock);
  std::uint32_t crc = 0;
  const std::uint64_t end = patch.size() - 4;
  for (std::uint64_t at = 0; at < end;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, end - at));
    if (!patch.readAt(at, buffer.data(), n)) return fail(Problem::CannotReadPatch);
    crc = crc32Update(crc, buffer.data(), n);
    at += n;
  }
  valid = crc == stored;
  // A mismatch reports the stored value as expected and the computed one as actual.
  return valid ? Failure{} : fail(Problem::PatchCrc, {}, stored, crc);
}

Failure checkSource(const Input& original, std::uint64_t size, std::uint32_t crc, const ApplyOptions& options,
                    ApplyReport& report) {
  Failure f;
  std::uint32_t actual = 0;
  // The size is compared first, so a wrong size never costs reading the whole original for its
  // CRC.
  if (original.size() != size) {
    f = fail(Problem::SourceSize, {}, size, original.size());
  } else if (!crc32Of(original, actual)) {
    return fail(Problem::CannotReadOriginal);
  } else if (actual != crc) {
    f = fail(Problem::SourceCrc, {}, crc, actual);
  }
  // With ignoreChecksums a size or CRC mismatch becomes a warning, but a read failure above is
  // returned regardless.
  if (f && options.ignoreChecksums) {
    report.warnings.push_back(describe(f));
    return {};
  }
  return f;
}

bool tick(const Progress& progress, std::uint64_t done, std::uint64_t total) {
  // No callback means carry on; a callback returns false to cancel.
  return !progress || progress(done, total);
}

}  // namespace detail

namespace {

std::optional<Format> sniff(const Input& patch) {
  // The buffer is zero-initialised and compared only over the n bytes read, so a patch shorter
  // than five bytes is never matched on leftovers. An empty patch reads nothing and gets
  // BadMarker.
  std::uint8_t head[5] = {};
  const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(5, patch.size()));
  if (!patch.readAt(0, head, n)) return std::nullopt;
  if (n >= 4 && std::memcmp(head, "BPS1", 4) == 0) return Format::Bps;
  if (n >= 4 && std::memcmp(head, "UPS1", 4) == 0) return Format::Ups;
  if (n >= 5 && std::memcmp(head, "PATCH", 5) == 0) return Format::Ips;
  return std::nullopt;
}

}  // namespace

Failure create(const Input& original, const Input& modified, Output& out, const CreateOptions& options) {
  switch (options.format) {
    case Format::Bps: return createBps(original, modified, out, options);
    case Format::Ips: return createIps(original, modified, out, options);
    case Format::Ups: return createUps(original, modified, out, options);
  }
  return fail(Problem::BadMarker);
}

Failure apply(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
              ApplyReport& report) {
  // The report is cleared first so a failing apply leaves no values from an earlier run. The
  // format comes from the patch's contents, not its name.
  report = {};
  const auto format = sniff(patch);
  if (!format) return fail(Problem::BadMarker);
  report.format = *format;
  switch (*format) {
    case Format::Bps: return applyBps(original, patch, out, options, report);
    case Format::Ips: return applyIps(original, patch, out, options, report);
    case Format::Ups: return applyUps(original, patch, out, options, report);
  }
  return fail(Problem::BadMarker);
}

Failure inspect(const Input& patch, PatchInfo& info) {
  info = {};
  // patchSize is filled in even when the marker is not recognised.
  info.patchSize = patch.size();
  const auto format = sniff(patch);
  if (!format) return fail(Problem::BadMarker);
  info.format = *format;
  switch (*format) {
    case Format::Bps: return inspectBps(patch, info);
    case Format::Ips: return inspectIps(patch, info);
    case Format::Ups: return inspectUps(patch, info);
  }
  return fail(Problem::BadMarker);
}

namespace {

// An output may replace neither input, whatever the spelling of its path.
Failure guardOutput(const std::filesystem::path& out, const std::filesystem::path& first, const char* firstName,
                    const std::filesystem::path& second, const char* secondName) {
  // An empty refusal means the output names neither input.
  const std::string refusal = outputGuardRefusal(out, {{first, firstName}, {second, secondName}});
  return refusal.empty() ? Failure{} : fail(Problem::OutputIsInput, refusal);
}

}  // namespace

Failure createPatch(const std::filesystem::path& originalPath, const std::filesystem::path& modifiedPath,
                    const std::filesystem::path& outPath, Format format, const CreateOptions& options) {
  // The guard runs before any file is opened or created, so a refused output creates nothing.
  if (auto f = guardOutput(outPath, originalPath, "the original", modifiedPath, "the modified file")) return f;
  const auto original = FileInput::open(originalPath);
  if (!original) return fail(Problem::CannotReadOriginal, originalPath.string());
  const auto modified = FileInput::open(modifiedPath);
  if (!modified) return fail(Problem::CannotReadModified, modifiedPath.string());
  // Returning early after this point destroys out uncommitted, so its temporary is removed and
  // outPath stays as it was.
  auto out = FileOutput::create(outPath);
  if (!out) return fail(Problem::CannotWrite, outPath.string());
  CreateOptions chosen = options;
  // The format argument overrides whatever options.format holds.
  chosen.format = format;
  if (auto f = create(*original, *modified, *out, chosen)) return f;
  if (!out->commit()) return fail(Problem::CannotWrite, outPath.string());
  return {};
}

Failure applyPatch(const std::filesystem::path& originalPath, const std::filesystem::path& patchPath,
                   const std::filesystem::path& outPath, const ApplyOptions& options, ApplyReport& report) {
  if (auto f = guardOutput(outPath, originalPath, "the original", patchPath, "the patch")) return f;
  const auto original = FileInput::open(originalPath);
  if (!original) return fail(Problem::CannotReadOriginal, originalPath.string());
  const auto patch = FileInput::open(patchPath);
  if (!patch) return fail(Problem::CannotReadPatch, patchPath.string());
  auto out = FileOutput::create(outPath);
  if (!out) return fail(Problem::CannotWrite, outPath.string());
  // commit runs only when apply succeeded, so a checksum failure or a cancellation leaves outPath
  // untouched.
  if (auto f = apply(*original, *patch, *out, options, report)) return f;
  if (!out->commit()) return fail(Problem::CannotWrite, outPath.string());
  return {};
}

Failure readPatchInfo(const std::filesystem::path& patchPath, PatchInfo& info) {
  const auto patch = FileInput::open(patchPath);
  if (!patch) return fail(Problem::CannotReadPatch, patchPath.string());
  return inspect(*patch, info);
}

}  // namespace varezor::patch
