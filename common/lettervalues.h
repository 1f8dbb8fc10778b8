// The byte values a hit gives to the capital A, the small a and the digit 0,
// and their texts: the two- or four-digit value texts ("41", "FFEC" for -20,
// "??" for a class the word does not hold) and the Values text of a result
// row ("A=41 a=61 1=31", which shows the digit 1). The engine, the result
// list, the table from a hit, the detail view and the command line all read
// and write these texts here, so a value below 0 means the same everywhere.
//
// Edge cases: a value text that is not hexadecimal (or is empty) reads as
// absent; four-digit texts 8000..FFFF read as the negative 16-bit numbers
// they encode and eight-digit texts from 80000000 as negative 32-bit ones;
// a Values text with a field missing gives that value absent.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varezor {

struct LetterValues {
  std::optional<std::int32_t> capital;  // the byte value of A
  std::optional<std::int32_t> small;    // of a
  std::optional<std::int32_t> digit;    // of 0 (the Values text shows 0 + 1)
  bool operator==(const LetterValues&) const = default;
};

// A value as its text: "??" when absent, two upper-case hexadecimal digits at
// least for 0 and more ("0A", "FF", "100"), the four digits of the 16-bit
// two's complement below 0 (-3 gives "FFFD").
std::string valueText(std::optional<std::int32_t> value);

// A value text read back: hexadecimal, up to eight digits, negative forms as
// above. "??", an empty text and anything else give nothing.
std::optional<std::int32_t> readValueText(std::string_view text);

// The text of the digit 1 from the value of the digit 0: "??" when absent,
// else 0 + 1 in upper-case hexadecimal without leading zeros, a negative sum
// as the eight digits of its 32-bit two's complement (30 gives "31", 9 "A").
std::string digitOneText(std::optional<std::int32_t> digitZero);

// The value of the digit 0 from the text of the digit 1 (the inverse).
std::optional<std::int32_t> readDigitOneText(std::string_view text);

// The value text of the digit 0 from that of the digit 1 ("31" -> "30",
// "A" -> "09", "1" -> "00", "0" -> "FFFF"). "??" (and anything not
// hexadecimal) stays as it is.
[[nodiscard]] std::string DigitZeroValue(std::string_view digitOneText);

// "A=" capital " a=" small " 1=" digit 1, as a result row shows the values.
std::string valuesText(const LetterValues& values);

// A Values text read back: each value after its marker ("A=", " a=", " 1=")
// up to the next blank, so wide values stay whole.
LetterValues readValuesText(std::string_view text);

// One byte decoded with the values (a value below 0 counts as such): "a".."z", "A".."Z", "0".."9" and ":", or "#" for a byte in
// no range or in the range of an absent value, which reads as 0. Small
// letters win over capitals, capitals over digits.
[[nodiscard]] char decodeByte(unsigned char byte, const LetterValues& values);
[[nodiscard]] std::string decodeBytes(std::span<const unsigned char> bytes, const LetterValues& values);

}  // namespace varezor
