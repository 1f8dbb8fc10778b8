// Offsets as texts, in every place the user reads or types one: the search
// panel's two fields, the go-to box, the result list's offset column, the
// detail view's offset column and the command line's options. One base type
// and one set of readers and writers, so "&h", padding and the strict
// readings mean the same everywhere.
//
// Edge cases: the search panel's values beyond the signed 32-bit range are
// held at its limits (never wrapped, never failing); a negative start or end
// settles to 0; an empty start reads as 0; an empty end means the file's
// length when the end field is left; a file that cannot be measured (length
// -1) leaves the end as typed. The go-to box reads values without sign (a
// text cannot make a negative offset). Column texts that are not digits of
// their base stay as they are when the base switches.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varezor {

enum class OffsetBase { Decimal, Hexadecimal };

// ---- typing and reading ---------------------------------------------------

// True when a typed character may reach an offset field or the go-to box:
// control codes 0..20, the digits and the colon, and A-F/a-f in the
// hexadecimal base only.
[[nodiscard]] bool FilterOffsetKey(int code, OffsetBase base);

// The number a field text stands for: "&h"/"&H" then hexadecimal digits, or a
// decimal number read up to the first character that does not fit; 0 when
// there is none.
[[nodiscard]] double ReadOffsetText(std::string_view text);

// The same value as a whole number of at least 0 (NaN and negatives give 0,
// values past 64 bits the largest).
[[nodiscard]] std::uint64_t readWholeOffset(std::string_view text);

// The strict reading the go-to box's OK applies: the whole text (blanks
// around it allowed) is decimal digits, or "&h"/"&H" and hexadecimal digits,
// and the value is a valid offset (0..2^31-1). Anything else has no value.
[[nodiscard]] std::optional<std::int32_t> readStrictOffset(std::string_view text);
// The same for a view that shows a file past 2 GiB whole: any offset up to
// 2^63 - 1.
[[nodiscard]] std::optional<std::int64_t> readStrictWideOffset(std::string_view text);

// An offset as typed on the command line: decimal, or hexadecimal after "0x"
// or "&h" (either case). Nothing for anything else (signs, blanks, stray
// characters, values past 63 bits).
[[nodiscard]] std::optional<std::int64_t> parseOffset(std::string_view text);

// ---- writing ----------------------------------------------------------------

// Decimal digits (with "-" when negative), or "&h" and upper-case
// hexadecimal digits (a negative value gives its 8-digit two's complement).
[[nodiscard]] std::string WriteOffsetText(std::int32_t value, OffsetBase base);

// Prefixes "0" until the text is at least `width` characters long; changes the
// text and returns it.
std::string& PadWithZeros(std::string& text, std::size_t width);

// Digits of the base without prefix (upper-case hexadecimal), padded with
// zeros to `width` ("1000", Hexadecimal, 10 -> "00000003E8").
[[nodiscard]] std::string offsetDigits(std::uint64_t value, OffsetBase base, std::size_t width = 0);

// The detail view's (and the dump's) offset column: ten digits of the base;
// a negative offset shows as 0.
inline constexpr std::size_t kOffsetColumnWidth = 10;
[[nodiscard]] std::string offsetColumnText(std::int64_t offset, OffsetBase base);

// ---- switching the base -----------------------------------------------------

// The search panel's fields: to decimal the number the text stands for,
// unrounded ("&h1A" -> "26", "" -> "0"); to hexadecimal the rounded value
// with "&h" ("26" -> "&h1A", "" -> "&h0").
[[nodiscard]] std::string DecimalBaseText(std::string_view text);
[[nodiscard]] std::string HexBaseText(std::string_view text);

// The go-to box: the whole value (readWholeOffset) in decimal, or "&h" and
// its upper-case digits; 64 bits wide.
[[nodiscard]] std::string wholeDecimalText(std::string_view text);
[[nodiscard]] std::string wholeHexText(std::string_view text);

// The go-to box's text on leaving it: "&h" put in front in the hexadecimal
// base unless the text already begins with exactly "&h".
[[nodiscard]] std::string withHexPrefix(std::string_view text, OffsetBase base);

// The result list's offset column: decimal digits -> upper-case hexadecimal
// digits without prefix ("40000" -> "9C40"), and back, read unsigned ("9C40"
// -> "40000"). A text that is not wholly digits of the source base, or too
// long for 64 bits, comes back unchanged.
[[nodiscard]] std::string ToHexOffsetText(std::string_view text);
[[nodiscard]] std::string ToDecOffsetText(std::string_view text);

// The detail view's offset column: the digits read in the other base up to
// the first character that does not fit (none: 0), written in `to` as
// offsetColumnText does.
[[nodiscard]] std::string switchOffsetColumnText(std::string_view text, OffsetBase to);

// ---- ranges -------------------------------------------------------------------

struct SettledRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::string startText;
  std::string endText;
};

// Leaving the search panel's start field. An empty end field gives the range 0..0.
[[nodiscard]] SettledRange SettleRangeFromStart(std::string_view startText, std::string_view endText,
                                                OffsetBase base);

// Leaving the end field: an empty end means the file's length and an end
// beyond the file is cut to it. fileLength -1: the file cannot be measured,
// so the end stays as typed (an empty end then settles to 0).
[[nodiscard]] SettledRange SettleRangeFromEnd(std::string_view startText, std::string_view endText,
                                              OffsetBase base, std::int64_t fileLength);

// The first offset of the detail view for a result row: the row's offset
// (digits of the base) rounded down to a multiple of 16 ("1000" -> 992).
// Negative texts give 0.
[[nodiscard]] std::int32_t DetailStartOffset(std::string_view offsetText, OffsetBase base);

// The text the go-to box's OK applies: the typed text, or the file's length
// in decimal when the typed value lies beyond it.
[[nodiscard]] std::string clampedToLength(std::string_view text, std::int64_t length);

}  // namespace varezor
