#include "mainwindow/logic/offsettext.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/numeric.h"

namespace varezor {
namespace {

bool hasHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H');
}

// In the hexadecimal base a field's digits are hexadecimal even when the
// user typed them without the prefix.
std::string withBasePrefix(std::string_view text, OffsetBase base) {
  if (base == OffsetBase::Hexadecimal && !hasHexPrefix(text)) return "&h" + std::string(text);
  return std::string(text);
}

std::int32_t notNegative(std::int32_t value) { return std::max<std::int32_t>(value, 0); }

SettledRange finish(std::int32_t start, std::int32_t end, OffsetBase base) {
  return {start, end, WriteOffsetText(start, base), WriteOffsetText(end, base)};
}

}  // namespace

bool FilterOffsetKey(int code, OffsetBase base) {
  if (code >= 0 && code <= 20) return true;
  if (code >= '0' && code <= ':') return true;
  if (base == OffsetBase::Hexadecimal) {
    if (code >= 'A' && code <= 'F') return true;
    if (code >= 'a' && code <= 'f') return true;
  }
  return false;
}

double ReadOffsetText(std::string_view text) { return numericValue(text); }

std::string WriteOffsetText(std::int32_t value, OffsetBase base) {
  if (base == OffsetBase::Decimal) return std::to_string(value);
  return "&h" + hexUpper(static_cast<std::uint32_t>(value));
}

SettledRange SettleRangeFromStart(std::string_view startText, std::string_view endText,
                                  OffsetBase base) {
  const std::string start = withBasePrefix(startText, base);
  const double startValue = ReadOffsetText(start);
  const double endValue = ReadOffsetText(endText);
  std::int32_t s = notNegative(roundToInt32(startValue));
  const std::int32_t e = notNegative(roundToInt32(endValue));
  if (endValue < startValue) s = e;
  return finish(s, e, base);
}

SettledRange SettleRangeFromEnd(std::string_view startText, std::string_view endText,
                                OffsetBase base, std::int64_t fileLength) {
  // An end field holding nothing but the prefix is as empty as a blank one.
  const bool endEmpty = endText.empty() || (base == OffsetBase::Hexadecimal && endText == "&h");
  const std::string end = withBasePrefix(endText, base);
  const bool measured = fileLength >= 0;
  const std::int32_t length =
      static_cast<std::int32_t>(std::min<std::int64_t>(fileLength, std::numeric_limits<std::int32_t>::max()));

  const double startValue = ReadOffsetText(startText);
  double endValue = ReadOffsetText(end);
  std::int32_t s = notNegative(roundToInt32(startValue));
  std::int32_t e = roundToInt32(endValue);
  if (endEmpty && measured) {
    e = length;
    endValue = static_cast<double>(fileLength);
  }
  if (measured && endValue > static_cast<double>(fileLength)) e = length;
  e = notNegative(e);
  if (endValue < startValue) s = e;
  return finish(s, e, base);
}

std::string DecimalBaseText(std::string_view text) {
  const double value = ReadOffsetText(text);
  if (value == 0) return "0";  // also for -0
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  return buf;
}

std::string HexBaseText(std::string_view text) {
  return WriteOffsetText(roundToInt32(ReadOffsetText(text)), OffsetBase::Hexadecimal);
}

}  // namespace varezor
