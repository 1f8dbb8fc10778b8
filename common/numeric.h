// Numbers read from and written to the texts the user sees: offsets typed in
// decimal or with the "&h" hexadecimal prefix, and upper-case hex values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varezor {

// The number formed by the text's leading characters. "&h"/"&H" followed by
// hexadecimal digits reads as an unsigned hexadecimal number (no digit: 0);
// otherwise an optional sign, digits, an optional point and fraction and an
// optional exponent are read up to the first character that does not fit.
// Leading blanks are skipped. No number at all gives 0.
[[nodiscard]] double numericValue(std::string_view text);

// Rounds to the nearest whole number (ties to even) and holds the result in
// the signed 32-bit range instead of wrapping; NaN gives 0.
[[nodiscard]] std::int32_t roundToInt32(double value);

// Upper-case hexadecimal digits without leading zeros ("0" for 0).
std::string hexUpper(std::uint32_t value);

// Two upper-case hexadecimal digits at least (0A, FF, 100).
std::string hexUpper2(std::uint32_t value);

// Reads hexadecimal digits from the start of the text up to the first other
// character; no digit gives 0. Values wider than 32 bits keep their low bits.
[[nodiscard]] std::uint32_t parseHexPrefix(std::string_view text);

// Reads the whole text as digits of the base (10 or 16) and nothing else: an
// empty text, any other character or a value above INT64_MAX gives nothing.
[[nodiscard]] std::optional<std::int64_t> parseWholeNumber(std::string_view digits, int base);
// The same up to UINT64_MAX.
[[nodiscard]] std::optional<std::uint64_t> parseWholeUnsigned(std::string_view digits, int base);

}  // namespace varezor
