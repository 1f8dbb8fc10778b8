/*
 * Converts the lines of a table file between their encoding and UTF-8, guesses a file's encoding,
 * and formats text for messages. One of two Converter classes is built, per platform, and both
 * expose the same run(); converter() keeps one open per direction and thread, and toUtf8 and
 * fromUtf8 go through it for every encoding except UTF-8. UTF-8 is checked by hand with
 * validCharacter, which printable and codePointText also use. detectEncoding splits the bytes with
 * splitLines and tries toUtf8 on each line.
 */
#include "tablefile/encoding.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

namespace varezor::tablefile {
namespace {

// These names are passed to iconv_open and, on Windows, are matched string for string by pageOf.
// The return after the switch covers a value outside the listed enumerators.
const char* iconvName(SourceEncoding encoding) {
  switch (encoding) {
    case SourceEncoding::Utf8:
    case SourceEncoding::Utf8WithBom:
      return "UTF-8";
    case SourceEncoding::Utf16Le:
      return "UTF-16LE";
    case SourceEncoding::Utf16Be:
      return "UTF-16BE";
    case SourceEncoding::ShiftJis:
      return "CP932";
    case SourceEncoding::Windows1252:
      return "CP1252";
  }
  return "UTF-8";
}

#if defined(_WIN32)
// Windows has no iconv: the system's own code page conversions, through
// UTF-16, one character at a time so that the first one that cannot be
// converted is found.
class Converter {
public:
  Converter(const char* to, const char* from) : m_to(pageOf(to)), m_from(pageOf(from)) {}

  // Converts `in` whole and appends to `out`; false with `badAt` (bytes into
  // `in`) at the first sequence that cannot be converted.
  bool run(std::string_view in, std::string& out, std::size_t& badAt) {
    // Converting one character per step makes `at` the start of the character that failed.
    // Everything converted before it is already in `out`.
    for (std::size_t at = 0; at < in.size();) {
      std::wstring wide;
      const std::size_t used = toWide(in.substr(at), wide);
      std::string bytes;
      if (used == 0 || !fromWide(wide, bytes)) {
        badAt = at;
        return false;
      }
      out += bytes;
      at += used;
    }
    return true;
  }

private:
  // 1200 and 1201 are the Windows code page numbers for UTF-16LE and UTF-16BE. They are handled
  // here by hand rather than by the system calls.
  static constexpr unsigned kUtf16Le = 1200, kUtf16Be = 1201;
  static unsigned pageOf(const char* name) {
    const std::string n(name);
    if (n == "UTF-16LE") return kUtf16Le;
    if (n == "UTF-16BE") return kUtf16Be;
    if (n == "CP932") return 932;
    if (n == "CP1252") return 1252;
    // Any other name, "UTF-8" included, maps to the UTF-8 code page.
    return CP_UTF8;
  }
  // One character of `in` as UTF-16; the bytes it took, 0 when invalid.
  std::size_t toWide(std::string_view in, std::wstring& wide) const {
    if (m_from == kUtf16Le || m_from == kUtf16Be) {
      // Builds one 16-bit unit in the file's byte order; for example, bytes 41 00 give 0x0041 in
      // little-endian.
      auto unit = [&](std::size_t i) -> unsigned {
        const auto a = static_cast<unsigned char>(in[i]), b = static_cast<unsigned char>(in[i + 1]);
        return m_from == kUtf16Le ? (a | b << 8) : (b | a << 8);
      };
      if (in.size() < 2) return 0;
      const unsigned first = unit(0);
      // A low surrogate cannot start a character, and a high surrogate needs a low one right after
      // it, so that case takes 4 bytes.
      if (first >= 0xDC00 && first < 0xE000) return 0;
      if (first < 0xD800 || first >= 0xDC00) {
        wide.assign(1, static_cast<wchar_t>(first));
        return 2;
      }
      if (in.size() < 4 || unit(2) < 0xDC00 || unit(2) >= 0xE000) return 0;
      wide = {static_cast<wchar_t>(first), static_cast<wchar_t>(unit(2))};
      return 4;
    }
    std::size_t length = 1;
    if (m_from == CP_UTF8) {
      const auto lead = static_cast<unsigned char>(in[0]);
      // Only the length is taken from the lead byte; for example, 0xE3 gives 3.
      // MB_ERR_INVALID_CHARS makes the system call reject a bad sequence.
      length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    } else if (m_from == 932 && IsDBCSLeadByteEx(932, static_cast<BYTE>(in[0]))) {
      length = 2;
    }
    // A character cut off by the end of `in` counts as invalid, so run reports it at its first
    // byte.
    if (length > in.size()) return 0;
    wchar_t units[2];
    const int n = MultiByteToWideChar(m_from, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(length), units, 2);
    if (n <= 0) return 0;
    wide.assign(units, static_cast<std::size_t>(n));
    return length;
  }
  bool fromWide(const std::wstring& wide, std::string& bytes) const {
    if (m_to == kUtf16Le || m_to == kUtf16Be) {
      for (const wchar_t w : wide) {
        const auto u = static_cast<unsigned>(w);
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        bytes += m_to == kUtf16Le ? std::string{lo, hi} : std::string{hi, lo};
      }
      return true;
    }
    char buffer[8];
    BOOL defaulted = FALSE;
    // With WC_NO_BEST_FIT_CHARS and the `defaulted` flag, a character that would be approximated
    // or replaced counts as a failure. For the UTF-8 code page, both arguments must be 0 and null.
    // Eight bytes hold any single character.
    const int n = WideCharToMultiByte(m_to, m_to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(),
                                      static_cast<int>(wide.size()), buffer, sizeof buffer, nullptr,
                                      m_to == CP_UTF8 ? nullptr : &defaulted);
    if (n <= 0 || defaulted) return false;
    bytes.assign(buffer, static_cast<std::size_t>(n));
    return true;
  }

  unsigned m_to, m_from;
};
#else
// An iconv converter, closed with the object.
class Converter {
public:
  // A failed iconv_open leaves (iconv_t)-1, and run then fails at position 0.
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in` whole and appends to `out`; false with `badAt` (bytes into
  // `in`) at the first sequence that cannot be converted.
  bool run(std::string_view in, std::string& out, std::size_t& badAt) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      badAt = 0;
      return false;
    }
    // Resets the shift state, so a run that failed earlier on the same cached converter leaves
    // nothing behind.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[1024];
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t r = iconv(m_cd, &src, &left, &dst, &room);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      // E2BIG only means the buffer was full; its contents are already appended, so the loop goes
      // on. Any other error stops at `src`, which iconv leaves at the start of the sequence it
      // could not take.
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        badAt = static_cast<std::size_t>(src - in.data());
        return false;
      }
    }
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    // The flush call writes any closing shift sequence the target encoding needs.
    iconv(m_cd, nullptr, nullptr, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    return true;
  }

private:
  iconv_t m_cd;
};
#endif

// One converter per direction and thread, kept: a table converts line by
// line, and opening a converter costs more than converting a line.
Converter& converter(const char* to, const char* from) {
  // thread_local lets the map work without locking. A converter whose open failed is cached too,
  // and it fails again on every later run.
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> open;
  auto& slot = open[{to, from}];
  if (!slot) slot = std::make_unique<Converter>(to, from);
  return *slot;
}

bool utf16(SourceEncoding e) { return e == SourceEncoding::Utf16Le || e == SourceEncoding::Utf16Be; }

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0, 0xC1 and bytes from 0xF5 up never start a valid character; continuation bytes 0x80–0xBF
  // get 0 as well.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The length of the valid UTF-8 character at the start of `s`, or 0.
std::size_t validCharacter(std::string_view s) {
  const std::size_t n = utf8Length(static_cast<unsigned char>(s[0]));
  if (n == 0 || n > s.size()) return 0;
  std::uint32_t cp = static_cast<unsigned char>(s[0]) & (n == 1 ? 0x7Fu : n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // Rejects overlong 3- and 4-byte forms, values above U+10FFFF, and surrogates. For example, E0
  // 80 80 decodes to 0, which is below 0x800, so it is rejected. Two-byte overlongs are already
  // excluded by the 0xC2 lower bound.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

std::optional<ForcedEncoding> parseForcedEncoding(std::string_view name) {
  std::string lower;
  // Lowers ASCII letters only.
  for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "utf-8") return ForcedEncoding::Utf8;
  if (lower == "utf-16") return ForcedEncoding::Utf16;
  if (lower == "shift-jis") return ForcedEncoding::ShiftJis;
  if (lower == "windows-1252") return ForcedEncoding::Windows1252;
  return std::nullopt;
}

// Both UTF-8 forms reach the default.
ForcedEncoding forcedEncodingOf(SourceEncoding encoding) {
  switch (encoding) {
    case SourceEncoding::Utf16Le:
    case SourceEncoding::Utf16Be:
      return ForcedEncoding::Utf16;
    case SourceEncoding::ShiftJis:
      return ForcedEncoding::ShiftJis;
    case SourceEncoding::Windows1252:
      return ForcedEncoding::Windows1252;
    default:
      return ForcedEncoding::Utf8;
  }
}

// These are display names; for Shift-JIS and Windows-1252 they differ from the converter names in
// iconvName.
std::string encodingName(SourceEncoding encoding) {
  switch (encoding) {
    case SourceEncoding::Utf8:
    case SourceEncoding::Utf8WithBom:
      return "UTF-8";
    case SourceEncoding::Utf16Le:
      return "UTF-16LE";
    case SourceEncoding::Utf16Be:
      return "UTF-16BE";
    case SourceEncoding::ShiftJis:
      return "Shift-JIS";
    case SourceEncoding::Windows1252:
      return "Windows-1252";
  }
  return "UTF-8";
}

std::vector<RawLine> splitLines(std::string_view bytes, SourceEncoding encoding) {
  std::vector<RawLine> lines;
  const bool wide = utf16(encoding);
  // The line feed as it appears in the file: one byte, or the 16-bit unit 0x000A in the file's
  // byte order.
  const std::string_view feed = !wide ? std::string_view("\n")
                                : encoding == SourceEncoding::Utf16Le ? std::string_view("\n\0", 2)
                                                                      : std::string_view("\0\n", 2);
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find(feed, at);
    // A UTF-16 line feed starts on a whole unit.
    while (wide && end != std::string_view::npos && (end - at) % 2 != 0) end = bytes.find(feed, end + 1);
    // An empty input gives no lines. A final line feed adds no empty line after it.
    if (end == std::string_view::npos) {
      lines.push_back({bytes.substr(at), {}});
      break;
    }
    lines.push_back({bytes.substr(at, end - at), bytes.substr(end, feed.size())});
    at = end + feed.size();
  }
  return lines;
}

std::optional<std::string> toUtf8(std::string_view content, SourceEncoding encoding, std::size_t* badAt) {
  std::string out;
  std::size_t bad = 0;
  // UTF-8 is only validated, character by character, and returned unchanged.
  if (encoding == SourceEncoding::Utf8 || encoding == SourceEncoding::Utf8WithBom) {
    for (std::size_t i = 0; i < content.size();) {
      const std::size_t n = validCharacter(content.substr(i));
      if (n == 0) {
        if (badAt) *badAt = i;
        return std::nullopt;
      }
      i += n;
    }
    return std::string(content);
  }
  Converter& toText = converter("UTF-8", iconvName(encoding));
  // For Windows-1252, each byte the converter rejects is written as the two-byte UTF-8 form of the
  // code point with that value; for example, 0x81 becomes C2 81. Conversion then resumes after
  // that byte. run has already appended the text before it to `out`.
  while (!toText.run(content, out, bad)) {
    // Code page 1252 leaves five bytes undefined; older files hold them as
    // the control characters of the same value, which is how they read.
    if (encoding != SourceEncoding::Windows1252 || bad >= content.size()) {
      if (badAt) *badAt = bad;
      return std::nullopt;
    }
    const auto b = static_cast<unsigned char>(content[bad]);
    out += static_cast<char>(0xC0 | (b >> 6));
    out += static_cast<char>(0x80 | (b & 0x3F));
    content.remove_prefix(bad + 1);
  }
  return out;
}

std::optional<std::string> fromUtf8(std::string_view text, SourceEncoding encoding, std::string* badCharacter) {
  std::string out;
  std::size_t bad = 0;
  // UTF-8 output is the input as it stands, without validation.
  if (encoding == SourceEncoding::Utf8 || encoding == SourceEncoding::Utf8WithBom) return std::string(text);
  if (converter(iconvName(encoding), "UTF-8").run(text, out, bad)) return out;
  if (badCharacter) {
    // Gives the whole UTF-8 character at the failure point, or a single byte if it is not valid.
    // The result is empty when the failure is at the end of the text.
    const std::size_t n = bad < text.size() ? std::max<std::size_t>(1, validCharacter(text.substr(bad))) : 0;
    *badCharacter = std::string(text.substr(bad, n));
  }
  return std::nullopt;
}

SourceEncoding detectEncoding(std::string_view bytes) {
  // UTF-16 without a mark: most of the units of a table's ASCII keys have a
  // zero byte on the same side.
  std::size_t zeroEven = 0, zeroOdd = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++(i % 2 == 0 ? zeroEven : zeroOdd);
  const std::size_t units = bytes.size() / 2;
  if (units >= 2 && bytes.size() % 2 == 0) {
    // Little-endian ASCII puts its zero bytes at odd positions. At least half the units must have
    // one, and zeros at even positions must number under an eighth of those at odd positions. For
    // example, "a\0b\0c\0" has 3 units and 3 odd zeros, so it is little-endian.
    if (zeroOdd * 2 >= units && zeroEven * 8 < zeroOdd) return SourceEncoding::Utf16Le;
    if (zeroEven * 2 >= units && zeroOdd * 8 < zeroEven) return SourceEncoding::Utf16Be;
  }
  // Lines are split at a single-byte line feed here, since the file is no longer taken as UTF-16.
  const auto lines = splitLines(bytes, SourceEncoding::Utf8);
  std::size_t utf8Lines = 0, badLines = 0;
  for (const RawLine& line : lines) {
    if (std::all_of(line.content.begin(), line.content.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      continue;
    // Lines of pure ASCII say nothing either way and are skipped.
    ++(toUtf8(line.content, SourceEncoding::Utf8) ? utf8Lines : badLines);
  }
  // A file with no invalid lines, including an all-ASCII one, is UTF-8, as is one whose valid
  // non-ASCII lines outnumber its invalid ones.
  if (badLines == 0 || utf8Lines > badLines) return SourceEncoding::Utf8;
  for (const RawLine& line : lines)
    if (!toUtf8(line.content, SourceEncoding::ShiftJis)) return SourceEncoding::Windows1252;
  return SourceEncoding::ShiftJis;
}

std::string printable(std::string_view text) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = validCharacter(text.substr(i));
    // C1 controls (U+0080..U+009F) are two bytes C2 80..C2 9F.
    const bool control = n == 0 || (n == 1 && (b < 0x20 || b == 0x7F)) ||
                         (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
    if (!control) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 0x0F];
    }
    // An invalid byte advances by one, so the next byte is checked on its own.
    i += std::max<std::size_t>(n, 1);
  }
  return out;
}

std::string codePointText(std::string_view ch) {
  // Only the first character is read, and any bytes after it are ignored. An empty or invalid
  // string gets its printable form instead.
  const std::size_t n = ch.empty() ? 0 : validCharacter(ch);
  if (n == 0) return printable(ch);
  std::uint32_t cp = static_cast<unsigned char>(ch[0]) & (n == 1 ? 0x7Fu : n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3Fu);
  char code[16];
  // At least four hex digits are written; for example, C3 BC decodes to 0xFC, which gives
  // "U+00FC".
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  return code;
}

}  // namespace varezor::tablefile
