#include "common/offsettext.h"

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

int radix(OffsetBase base) { return base == OffsetBase::Hexadecimal ? 16 : 10; }

// A column text switched to `to`: unchanged unless it is wholly digits of the
// other base that fit 64 bits.
std::string switchedDigits(std::string_view text, OffsetBase to) {
  const OffsetBase from = to == OffsetBase::Hexadecimal ? OffsetBase::Decimal : OffsetBase::Hexadecimal;
  const auto value = parseWholeUnsigned(text, radix(from));
  return value ? offsetDigits(*value, to) : std::string(text);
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

std::uint64_t readWholeOffset(std::string_view text) {
  const double value = numericValue(text);
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

std::optional<std::int64_t> readStrictWideOffset(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int base = 10;
  if (hasHexPrefix(text)) {
    base = 16;
    text.remove_prefix(2);
  }
  return parseWholeNumber(text, base);
}

std::optional<std::int32_t> readStrictOffset(std::string_view text) {
  // Past 2^31 - 1 it is no offset (eight hexadecimal digits with the top bit
  // set would otherwise turn negative).
  const auto value = readStrictWideOffset(text);
  if (!value || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> parseOffset(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16, text.remove_prefix(2);
  } else if (text.size() > 2 && hasHexPrefix(text)) {
    base = 16, text.remove_prefix(2);
  }
  return parseWholeNumber(text, base);
}

std::string WriteOffsetText(std::int32_t value, OffsetBase base) {
  if (base == OffsetBase::Decimal) return std::to_string(value);
  return "&h" + hexUpper(static_cast<std::uint32_t>(value));
}

std::string& PadWithZeros(std::string& text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string offsetDigits(std::uint64_t value, OffsetBase base, std::size_t width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, base == OffsetBase::Hexadecimal ? "%llX" : "%llu",
                static_cast<unsigned long long>(value));
  std::string text(buf);
  return PadWithZeros(text, width);
}

std::string offsetColumnText(std::int64_t offset, OffsetBase base) {
  return offsetDigits(static_cast<std::uint64_t>(std::max<std::int64_t>(offset, 0)), base, kOffsetColumnWidth);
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

std::string wholeDecimalText(std::string_view text) { return std::to_string(readWholeOffset(text)); }

std::string wholeHexText(std::string_view text) {
  return "&h" + offsetDigits(readWholeOffset(text), OffsetBase::Hexadecimal);
}

std::string withHexPrefix(std::string_view text, OffsetBase base) {
  if (base == OffsetBase::Hexadecimal && !text.starts_with("&h")) return "&h" + std::string(text);
  return std::string(text);
}

std::string ToHexOffsetText(std::string_view text) { return switchedDigits(text, OffsetBase::Hexadecimal); }

std::string ToDecOffsetText(std::string_view text) { return switchedDigits(text, OffsetBase::Decimal); }

std::string switchOffsetColumnText(std::string_view text, OffsetBase to) {
  std::uint64_t value = 0;
  if (to == OffsetBase::Hexadecimal) {
    // Decimal digits up to the first other character; 2^40 is far beyond any file.
    for (char c : text) {
      if (c < '0' || c > '9' || value > (std::uint64_t{1} << 40)) break;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
  } else {
    value = parseHexPrefix(text);
  }
  return offsetColumnText(static_cast<std::int64_t>(value), to);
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

std::int32_t DetailStartOffset(std::string_view offsetText, OffsetBase base) {
  // The column's hexadecimal digits have no prefix of their own.
  const double value = base == OffsetBase::Hexadecimal ? ReadOffsetText("&h" + std::string(offsetText))
                                                       : ReadOffsetText(offsetText);
  const std::int32_t offset = std::max<std::int32_t>(roundToInt32(value), 0);
  return offset - offset % 16;
}

std::string clampedToLength(std::string_view text, std::int64_t length) {
  if (length < 0) length = 0;
  if (ReadOffsetText(text) > static_cast<double>(length)) return std::to_string(length);
  return std::string(text);
}

}  // namespace varezor
