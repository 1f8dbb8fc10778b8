// The go-to dialog's texts without a window: which typed characters pass,
// the base switches and the strict reading of the offset that OK applies.
//
// Edge cases: values are read without sign (a text cannot make a negative
// offset); a text that is not wholly a number has no strict value.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varezor::gototext {

// The key filter: control codes 0..20, "0".."9" and ":" always; "A".."F" and
// "a".."f" only in hexadecimal mode; nothing else.
bool acceptsKey(int characterCode, bool hexadecimalMode);

// The text on leaving the box: "&h" put in front in hexadecimal mode unless the
// text already begins with it (exactly "&h").
std::string validated(std::string_view text, bool hexadecimalMode);

// The text's numeric value as a whole number of at least 0 (leading characters,
// "&h" hexadecimal; no number reads 0).
std::uint64_t wholeValue(std::string_view text);

// The text after a click on "Dec": its value in decimal.
std::string toDecimalText(std::string_view text);
// The text after a click on "Hex": "&h" and the value's upper-case digits.
std::string toHexadecimalText(std::string_view text);

// The strict reading OK applies: the whole text (blanks around it allowed) is
// decimal digits, or "&h"/"&H" and hexadecimal digits, and the value is a valid
// offset (0..2^31-1). Anything else has no value.
std::optional<std::int32_t> strictOffset(std::string_view text);
// The same for a view that shows a file past 2 GiB whole: any offset up to
// 2^63 - 1.
std::optional<std::int64_t> strictWideOffset(std::string_view text);

// The text OK applies: the typed text, or the file's length in decimal when
// the typed value lies beyond it.
std::string clampedToLength(std::string_view text, std::int64_t length);

}  // namespace varezor::gototext
