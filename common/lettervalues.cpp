#include "common/lettervalues.h"

#include <limits>

#include "common/numeric.h"

namespace varezor {
namespace {

// An absent value still claims its range from 0 (shown as "#").
std::int64_t valueOf(std::optional<std::int32_t> value) { return value.value_or(0); }

}  // namespace


std::string valueText(std::optional<std::int32_t> value) {
  if (!value) return "??";
  if (*value >= 0) return hexUpper2(static_cast<std::uint32_t>(*value));
  return hexUpper(static_cast<std::uint16_t>(*value));
}

std::optional<std::int32_t> readValueText(std::string_view text) {
  const auto value = parseWholeNumber(text, 16);
  if (!value || text.size() > 8) return std::nullopt;
  // Both widths of the negative forms: the stored 16-bit one of the derived
  // values, the 32-bit one of the digit 1 below 0.
  if (*value >= 0x80000000) return static_cast<std::int32_t>(*value - 0x100000000);
  if (*value >= 0x8000 && *value <= 0xFFFF) return static_cast<std::int32_t>(*value - 0x10000);
  return static_cast<std::int32_t>(*value);
}

std::string digitOneText(std::optional<std::int32_t> digitZero) {
  if (!digitZero) return "??";
  return hexUpper(static_cast<std::uint32_t>(std::int64_t{*digitZero} + 1));
}

std::optional<std::int32_t> readDigitOneText(std::string_view text) {
  const auto one = readValueText(text);
  if (!one || *one == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  return *one - 1;
}

std::string DigitZeroValue(std::string_view digitOneText) {
  const auto zero = readDigitOneText(digitOneText);
  return zero ? valueText(zero) : std::string(digitOneText);
}

std::string valuesText(const LetterValues& values) {
  return "A=" + valueText(values.capital) + " a=" + valueText(values.small) + " 1=" +
         digitOneText(values.digit);
}

LetterValues readValuesText(std::string_view text) {
  std::size_t from = 0;
  auto field = [&](std::string_view marker, bool atStart) {
    const std::size_t at =
        atStart && text.substr(0, marker.size()) == marker ? 0 : text.find(marker, from);
    if (at == std::string_view::npos) return std::string_view();
    const std::size_t begin = at + marker.size();
    std::size_t end = text.find(' ', begin);
    if (end == std::string_view::npos) end = text.size();
    from = end;
    return text.substr(begin, end - begin);
  };
  LetterValues values;
  values.capital = readValueText(field("A=", true));
  values.small = readValueText(field(" a=", false));
  values.digit = readDigitOneText(field(" 1=", false));
  return values;
}

char decodeByte(unsigned char byte, const LetterValues& values) {
  const std::int64_t b = byte;
  const std::int64_t small = valueOf(values.small);
  if (small <= b && b <= small + 25) {
    return values.small ? static_cast<char>(b - small + 'a') : '#';
  }
  const std::int64_t capital = valueOf(values.capital);
  if (capital <= b && b <= capital + 25) {
    return values.capital ? static_cast<char>(b - capital + 'A') : '#';
  }
  // Eleven values: the one after "9" shows as ":".
  const std::int64_t digit = valueOf(values.digit);
  if (digit <= b && b <= digit + 10) {
    return values.digit ? static_cast<char>(b - digit + '0') : '#';
  }
  return '#';
}

std::string decodeBytes(std::span<const unsigned char> bytes, const LetterValues& values) {
  std::string result;
  result.reserve(bytes.size());
  for (unsigned char b : bytes) result.push_back(decodeByte(b, values));
  return result;
}

}  // namespace varezor
