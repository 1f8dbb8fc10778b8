// The window-free side of the result list: switching offset texts between
// decimal and hexadecimal, where the detail view of a hit starts, reading the
// values back from a row's Values text, and the results report file.
//
// Edge cases: a text that is not a number of the source base is left as it
// is by the base switch; offsets beyond the signed 32-bit range are held at
// its limit; a value field missing from the Values text reads as "".
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"

namespace varezor {

// Decimal digits -> upper-case hexadecimal digits without prefix ("40000" ->
// "9C40"). Anything other than decimal digits comes back unchanged.
std::string ToHexOffsetText(std::string_view text);

// Hexadecimal digits, read unsigned -> decimal digits ("9C40" -> "40000").
// Anything other than hexadecimal digits comes back unchanged.
std::string ToDecOffsetText(std::string_view text);

// The first offset of the detail view for a row: the row's offset rounded
// down to a multiple of 16 ("1000" -> 992). Negative texts give 0.
std::int32_t DetailStartOffset(std::string_view offsetText, bool hexadecimal);

// A row's values are read from its Values text with readValuesText
// (common/lettervalues.h).

// The value text of the digit 0 from that of the digit 1 ("31" -> "30",
// "A" -> "09", "1" -> "00", "0" -> "FFFF"). "??" (and anything not
// hexadecimal) stays as it is.
std::string DigitZeroValue(std::string_view digitOneText);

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
FileError WriteResultsReport(const std::filesystem::path& path, const std::vector<ReportRow>& rows);

}  // namespace varezor
