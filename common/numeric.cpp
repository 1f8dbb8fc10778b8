#include "common/numeric.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace varezor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::uint32_t parseHexPrefix(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) {
    int d = hexDigit(c);
    if (d < 0) break;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return value;
}

std::optional<std::uint64_t> parseWholeUnsigned(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  const auto b = static_cast<std::uint64_t>(base);
  std::uint64_t value = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0 || d >= base) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(d);
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / b) return std::nullopt;
    value = value * b + digit;
  }
  return value;
}

std::optional<std::int64_t> parseWholeNumber(std::string_view digits, int base) {
  const auto value = parseWholeUnsigned(digits, base);
  if (!value || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.remove_prefix(i);
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
    double value = 0;
    for (char c : text.substr(2)) {
      int d = hexDigit(c);
      if (d < 0) break;
      value = value * 16 + d;
    }
    return value;
  }
  // Collect the longest prefix that forms a decimal number, then convert it.
  std::size_t n = 0;
  if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
  std::size_t digits = 0;
  while (n < text.size() && isDigit(text[n])) ++n, ++digits;
  if (n < text.size() && text[n] == '.') {
    ++n;
    while (n < text.size() && isDigit(text[n])) ++n, ++digits;
  }
  if (digits == 0) return 0;
  if (n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
    std::size_t m = n + 1;
    if (m < text.size() && (text[m] == '+' || text[m] == '-')) ++m;
    if (m < text.size() && isDigit(text[m])) {
      while (m < text.size() && isDigit(text[m])) ++m;
      n = m;
    }
  }
  std::string number(text.substr(0, n));
  double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : (value > 0 ? std::numeric_limits<double>::max()
                                                   : std::numeric_limits<double>::lowest());
}

std::int32_t roundToInt32(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);  // default rounding mode: ties to even
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

std::string hexUpper(std::uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", value);
  return buf;
}

std::string hexUpper2(std::uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X", value);
  return buf;
}

}  // namespace varezor
