#include "mainwindow/logic/resultlogic.h"

#include "common/cp1252.h"

namespace varezor {
namespace {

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
