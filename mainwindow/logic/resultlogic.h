// The results report file: the result list's rows as the report writes them.
// The offset column's texts are switched by common/offsettext.h and a row's
// values read back by common/lettervalues.h.
//
// Edge cases: no rows still give the header and the closing line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"

namespace varezor {

// One row of the report, as the list shows it: UTF-8 texts.
struct ReportRow {
  std::string offsetText;
  std::string valuesText;
  std::string viewText;
};

// The report's bytes: Windows-1252, CR LF after every line; a fixed header,
// one line per row in print zones of 14 columns, a closing line of 36 dashes.
std::string ResultsReportText(const std::vector<ReportRow>& rows);

// Writes the report, replacing the file as a whole.
[[nodiscard]] FileError WriteResultsReport(const std::filesystem::path& path, const std::vector<ReportRow>& rows);

}  // namespace varezor
