#include "mainwindow/logic/widerange.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/numeric.h"

namespace varezor {
namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

bool hasHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H');
}

// A field's value: hexadecimal digits are read whole (a double would lose the
// low digits past 2^53); anything else through the described reader.
double fieldValue(std::string_view text, OffsetBase base) {
  if (base == OffsetBase::Hexadecimal || hasHexPrefix(text)) {
    std::string_view digits = hasHexPrefix(text) ? text.substr(2) : text;
    std::size_t n = 0;
    while (n < digits.size() && std::isxdigit(static_cast<unsigned char>(digits[n]))) ++n;
    if (n == 0) return 0;
    if (const auto whole = parseWholeNumber(digits.substr(0, n), 16)) return static_cast<double>(*whole);
    return static_cast<double>(kMost);
  }
  return numericValue(text);
}

std::int64_t held(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= 9.2e18) return kMost;
  return static_cast<std::int64_t>(std::nearbyint(value));
}

// Exact for hexadecimal texts, which a double may not hold.
std::int64_t fieldOffset(std::string_view text, OffsetBase base) {
  if (base == OffsetBase::Hexadecimal || hasHexPrefix(text)) {
    std::string_view digits = hasHexPrefix(text) ? text.substr(2) : text;
    std::size_t n = 0;
    while (n < digits.size() && std::isxdigit(static_cast<unsigned char>(digits[n]))) ++n;
    if (n == 0) return 0;
    return parseWholeNumber(digits.substr(0, n), 16).value_or(kMost);
  }
  return held(numericValue(text));
}

WideRange finish(std::int64_t start, std::int64_t end, OffsetBase base) {
  return {start, end, WriteWideOffsetText(start, base), WriteWideOffsetText(end, base)};
}

}  // namespace

std::string WriteWideOffsetText(std::int64_t value, OffsetBase base) {
  if (base == OffsetBase::Decimal) return std::to_string(value);
  char text[24];
  std::snprintf(text, sizeof text, "&h%llX", static_cast<unsigned long long>(value));
  return text;
}

std::int64_t ReadWideOffsetText(std::string_view text, OffsetBase base) { return fieldOffset(text, base); }

WideRange SettleWideRangeFromStart(std::string_view startText, std::string_view endText, OffsetBase base) {
  std::int64_t s = fieldOffset(startText, base);
  const std::int64_t e = fieldOffset(endText, base);
  if (fieldValue(endText, base) < fieldValue(startText, base) || e < s) s = e;
  return finish(s, e, base);
}

WideRange SettleWideRangeFromEnd(std::string_view startText, std::string_view endText, OffsetBase base,
                                 std::int64_t fileLength) {
  const bool endEmpty = endText.empty() || (base == OffsetBase::Hexadecimal && endText == "&h");
  std::int64_t s = fieldOffset(startText, base);
  std::int64_t e = fieldOffset(endText, base);
  if (fileLength >= 0 && (endEmpty || e > fileLength)) e = fileLength;
  if (e < s) s = e;
  return finish(s, e, base);
}

std::string WideBaseText(std::string_view text, OffsetBase to) {
  // The text is read in the base it was written in: with "&h" hexadecimal.
  return WriteWideOffsetText(fieldOffset(text, hasHexPrefix(text) ? OffsetBase::Hexadecimal : OffsetBase::Decimal),
                             to);
}

}  // namespace varezor
