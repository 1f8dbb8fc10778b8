// The encodings a table file may be written in, and the conversion of its
// lines to UTF-8 and back through the system's converter (iconv).
//
// Which encoding a file is in: a byte-order mark decides; a file that looks
// like UTF-16 (every other byte zero) is UTF-16; valid UTF-8 is UTF-8, and so
// is a file whose non-ASCII lines are mostly valid UTF-8 (a stray byte spoils
// its own line only); otherwise Shift-JIS (code page 932) when every line
// converts cleanly, else Windows-1252.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varezor::tablefile {

enum class SourceEncoding { Utf8, Utf8WithBom, Windows1252, Utf16Le, Utf16Be, ShiftJis };

// What --table-encoding can force.
enum class ForcedEncoding { Utf8, Utf16, ShiftJis, Windows1252 };

// "utf-8", "utf-16", "shift-jis", "windows-1252" (letter case ignored).
std::optional<ForcedEncoding> parseForcedEncoding(std::string_view name);

// The choice that reads a file in this encoding again.
ForcedEncoding forcedEncodingOf(SourceEncoding encoding);

// "UTF-8", "UTF-16LE", "Shift-JIS", "Windows-1252"; a byte-order mark is not named.
std::string encodingName(SourceEncoding encoding);

// One line of a file: its bytes without the line feed, and the line feed
// itself (empty on a last line without one). In the file's own encoding.
struct RawLine {
  std::string_view content;
  std::string_view ending;
};

// The lines of `bytes` (without byte-order mark); a UTF-16 file splits at
// its 16-bit line feeds.
std::vector<RawLine> splitLines(std::string_view bytes, SourceEncoding encoding);

// The line's text in UTF-8, or nothing when a byte sequence is not valid in
// the encoding (`badAt`: where, in bytes of `content`). Windows-1252 bytes
// that code page leaves undefined read as the control character of that value.
std::optional<std::string> toUtf8(std::string_view content, SourceEncoding encoding, std::size_t* badAt = nullptr);

// UTF-8 text in the encoding, or nothing when it holds a character the
// encoding cannot hold (`badCharacter`: that character, in UTF-8).
std::optional<std::string> fromUtf8(std::string_view text, SourceEncoding encoding,
                                    std::string* badCharacter = nullptr);

// The encoding of a file without a forced choice; `bytes` starts after any
// byte-order mark, which the caller has looked at already.
SourceEncoding detectEncoding(std::string_view bytes);

// Text for a message: bytes that are not printable UTF-8 (control
// characters, a NUL, an invalid sequence) written as \xNN.
std::string printable(std::string_view text);

// "U+3042".
std::string codePointText(std::string_view utf8Character);

}  // namespace varezor::tablefile
