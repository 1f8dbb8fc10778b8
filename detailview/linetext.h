// The detail view's window-free part: the texts of its rows (offset column,
// decoded bytes) and the arithmetic of its pages and scroll bar. Plain C++ so
// that it is tested without a window.
//
// Edge cases: a file that cannot be read has no length (std::nullopt) and
// decodes to an empty text; files under 160,000 bytes have a scroll scale of 0
// and scroll one line per step; no sum here overflows for offsets near 2^31,
// and lines are 64-bit for files past 32 GiB.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/lettervalues.h"

namespace varezor::detailview {

inline constexpr std::int32_t kBytesPerRow = 16;
inline constexpr std::size_t kHexBufferSize = 50;    // hexline's buffer
inline constexpr std::size_t kAsciiBufferSize = 20;  // asciiline's buffer
inline constexpr std::int64_t kBytesPerScrollUnit = 160000;
inline constexpr std::size_t kOffsetWidth = 10;  // digits of the offset column

// Prefixes "0" until the text is at least `width` characters long; changes the
// text and returns it.
std::string& PadWithZeros(std::string& text, std::size_t width);

// The offset column: ten decimal digits, or ten upper-case hexadecimal digits.
std::string offsetText(std::int64_t offset, bool hexadecimal);

// Switches an offset cell between the bases: its digits read in the old base,
// written in the other, ten characters. Digits that do not read give 0.
std::string switchOffsetText(std::string_view text, bool toHexadecimal);

// One byte decoded with the values (common/lettervalues.h; a value below 0
// counts as such): "a".."z", "A".."Z", "0".."9" and ":", or "#" for a byte in
// no range or in the range of an absent value, which reads as 0. Small
// letters win over capitals, capitals over digits.
char decodeByte(unsigned char byte, const LetterValues& values);
std::string decodeBytes(std::span<const unsigned char> bytes, const LetterValues& values);

// Up to 16 bytes of the file from rowOffset, decoded; fewer at the end of the
// file, empty when the file cannot be read or the offset is past its end.
std::string DecodeLineText(const std::filesystem::path& file, std::int64_t rowOffset,
                           const LetterValues& values);

// A library buffer's text: its characters up to the first NUL (or its end).
std::string bufferText(const char* buffer, std::size_t size);

// The file's length in bytes as the described view takes it (held at
// 2^31 - 1); nullopt when it cannot be read.
std::optional<std::int64_t> fileLength(const std::filesystem::path& file);
// The same without the hold: a view opened from the extended search shows a
// file of 2 GiB or more whole.
std::optional<std::int64_t> wholeFileLength(const std::filesystem::path& file);

// A row's hexadecimal and ASCII cells read here, as the library writes them,
// for rows past the 32-bit offsets the library takes (empty when the file
// cannot be read there).
std::string wideHexLine(const std::filesystem::path& file, std::int64_t rowOffset);
std::string wideAsciiLine(const std::filesystem::path& file, std::int64_t rowOffset);

// ---- pages and scrolling ----

// Lines per scroll bar unit: the length divided by 160,000 (0 for small files).
std::int32_t scrollScale(std::int64_t length);
// The divisor the scroll arithmetic uses: the scale, but at least 1.
std::int32_t effectiveScale(std::int32_t scale);
// Whole rows of rowHeight that fit in listHeight (0 when rowHeight is not positive).
std::int32_t fitRows(std::int32_t listHeight, std::int32_t rowHeight);
// Rows a page holds: fit - 2, held at 1 at least.
std::int32_t pageRows(std::int32_t fit);
// The rows a refill from `start` (already clamped) shows: at least 1, at most
// fit - 2, none starting at or past the end except the first. A file without a
// length shows one row.
std::int32_t rowsToShow(std::int64_t start, std::optional<std::int64_t> length, std::int32_t fit);
// The largest top line: the line of the file's last byte (0 for an empty file).
std::int64_t lastTopLine(std::optional<std::int64_t> length);
// The scroll bar's maximum: length / (scale * 16) + 1.
std::int32_t scrollMaximum(std::int64_t length, std::int32_t scale);

// The top line after the scroll bar moved from lastPosition to position:
// one line for a step of 1, a page for a step of pageRows, line 0 when the bar
// reached 0, else delta lines times the scale. Held as moveTopLine holds it.
std::int64_t nextTopLine(std::int64_t topLine, std::int32_t position, std::int32_t lastPosition,
                         std::int32_t pageRows, std::int32_t scale, std::int64_t lastLine);

// A top line held within 0..lastLine.
std::int64_t clampTopLine(std::int64_t topLine, std::int64_t lastLine);

// The top line after moving `lines` lines (down when positive), held within
// 0..lastLine but never against the move: a view standing past the last line
// (at the file's length) stays where it is on a step down.
std::int64_t moveTopLine(std::int64_t topLine, std::int64_t lines, std::int64_t lastLine);

}  // namespace varezor::detailview
