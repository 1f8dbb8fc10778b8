#include "dialogs/gototext.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/numeric.h"

namespace varezor::gototext {

bool acceptsKey(int characterCode, bool hexadecimalMode) {
  const int k = characterCode;
  if ((k >= 0 && k <= 20) || (k >= '0' && k <= ':')) return true;
  if ((k >= 'A' && k <= 'F') || (k >= 'a' && k <= 'f')) return hexadecimalMode;
  return false;
}

std::string validated(std::string_view text, bool hexadecimalMode) {
  if (hexadecimalMode && !text.starts_with("&h")) return "&h" + std::string(text);
  return std::string(text);
}

std::uint64_t wholeValue(std::string_view text) {
  const double value = numericValue(text);
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

std::string toDecimalText(std::string_view text) { return std::to_string(wholeValue(text)); }

std::string toHexadecimalText(std::string_view text) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "&h%llX", static_cast<unsigned long long>(wholeValue(text)));
  return buf;
}

std::optional<std::int64_t> strictWideOffset(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int base = 10;
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
    base = 16;
    text.remove_prefix(2);
  }
  return parseWholeNumber(text, base);
}

std::optional<std::int32_t> strictOffset(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int base = 10;
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Past 2^31 - 1 it is no offset (eight hexadecimal digits with the top bit
  // set would otherwise turn negative).
  const auto value = parseWholeNumber(text, base);
  if (!value || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::string clampedToLength(std::string_view text, std::int64_t length) {
  if (length < 0) length = 0;
  if (numericValue(text) > static_cast<double>(length)) return std::to_string(length);
  return std::string(text);
}

}  // namespace varezor::gototext
