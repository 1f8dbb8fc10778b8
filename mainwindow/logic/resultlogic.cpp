#include "mainwindow/logic/resultlogic.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>

#include "common/cp1252.h"
#include "common/lettervalues.h"
#include "common/numeric.h"

namespace varezor {
namespace {

bool isDec(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool allOf(std::string_view text, bool (*pred)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), pred);
}

// Digits of a base into a 64-bit number; nothing when there are too many.
std::optional<std::uint64_t> readDigits(std::string_view text, unsigned base) {
  std::uint64_t value = 0;
  for (char c : text) {
    unsigned d = isDec(c) ? static_cast<unsigned>(c - '0')
                          : static_cast<unsigned>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    if (value > (std::numeric_limits<std::uint64_t>::max() - d) / base) return std::nullopt;
    value = value * base + d;
  }
  return value;
}

constexpr int kZoneWidth = 14;

// Spaces from the line's end to the start of the next print zone (columns
// counted from 1). A field that ends right at a zone's start still gets a
// whole zone of spaces, so the third bar of the common rows always stands at
// column 43.
void padToNextZone(std::string& line) {
  const std::size_t column = line.size() + 1;
  const std::size_t next = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  line.append(next - column, ' ');
}

}  // namespace

std::string ToHexOffsetText(std::string_view text) {
  if (!allOf(text, isDec)) return std::string(text);
  const auto value = readDigits(text, 10);
  if (!value) return std::string(text);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(*value));
  return buf;
}

std::string ToDecOffsetText(std::string_view text) {
  if (!allOf(text, isHex)) return std::string(text);
  const auto value = readDigits(text, 16);
  if (!value) return std::string(text);
  return std::to_string(*value);
}

std::int32_t DetailStartOffset(std::string_view offsetText, bool hexadecimal) {
  const double value = hexadecimal ? numericValue("&h" + std::string(offsetText)) : numericValue(offsetText);
  const std::int32_t offset = std::max<std::int32_t>(roundToInt32(value), 0);
  return offset - offset % 16;
}

std::string DigitZeroValue(std::string_view digitOneText) {
  const auto zero = readDigitOneText(digitOneText);
  return zero ? valueText(zero) : std::string(digitOneText);
}

std::string ResultsReportText(const std::vector<ReportRow>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size() + 2);
  lines.emplace_back(
      "|     Offset     |"
      "             Values                 |"
      "                        Anteprima        ");
  for (const auto& row : rows) {
    std::string line = "|";
    line += utf8ToCp1252(row.offsetText);
    padToNextZone(line);
    line += '|';
    line += utf8ToCp1252(row.valuesText);
    padToNextZone(line);
    line += '|';
    line += utf8ToCp1252(row.viewText);
    lines.push_back(std::move(line));
  }
  lines.emplace_back(36, '\x97');  // em dashes in Windows-1252
  return joinCrlfLines(lines);
}

FileError WriteResultsReport(const std::filesystem::path& path, const std::vector<ReportRow>& rows) {
  return replaceFileContents(path, ResultsReportText(rows));
}

}  // namespace varezor
