// The rules of the two offset fields of the search panel: which keys they
// take, how their texts read and are written in decimal or with "&h", and
// how leaving a field settles the search range.
//
// Edge cases: values beyond the signed 32-bit range are held at its limits
// (never wrapped, never failing); a negative start or end settles to 0; an
// empty start reads as 0; an empty end means the file's length when the end
// field is left; a file that cannot be measured (length -1) leaves the end
// as typed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace varezor {

enum class OffsetBase { Decimal, Hexadecimal };

// True when a typed character may reach an offset field: control codes 0..20,
// the digits and the colon, and A-F/a-f in the hexadecimal base only.
bool FilterOffsetKey(int code, OffsetBase base);

// The number a field text stands for: "&h"/"&H" then hexadecimal digits, or a
// decimal number read up to the first character that does not fit; 0 when
// there is none.
double ReadOffsetText(std::string_view text);

// Decimal digits (with "-" when negative), or "&h" and upper-case
// hexadecimal digits (a negative value gives its 8-digit two's complement).
std::string WriteOffsetText(std::int32_t value, OffsetBase base);

struct SettledRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::string startText;
  std::string endText;
};

// Leaving the start field. An empty end field gives the range 0..0.
SettledRange SettleRangeFromStart(std::string_view startText, std::string_view endText,
                                  OffsetBase base);

// Leaving the end field: an empty end means the file's length and an end
// beyond the file is cut to it. fileLength -1: the file cannot be measured,
// so the end stays as typed (an empty end then settles to 0).
SettledRange SettleRangeFromEnd(std::string_view startText, std::string_view endText,
                                OffsetBase base, std::int64_t fileLength);

// Rewriting a field when the base switches: to decimal the number the text
// stands for, unrounded ("&h1A" -> "26", "" -> "0"); to hexadecimal the
// rounded value with "&h" ("26" -> "&h1A", "" -> "&h0").
std::string DecimalBaseText(std::string_view text);
std::string HexBaseText(std::string_view text);

}  // namespace varezor
