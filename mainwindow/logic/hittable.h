// The table file a hit of the extended search writes (Create table on such a
// row): Table File Standard lines "KEY=text", the key as upper-case
// hexadecimal of the stored bytes, the text UTF-8, CR LF after each line.
// Kept apart from the window so that a fuller table-file writer can take its
// place.
//
// Edge cases: no entries give an empty text; a text holding a line end
// cannot be written as one line and is left out ("=" as a text is fine: the
// first "=" of a line ends the key).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "finder/hittext.h"

namespace varezor {

std::string hitTableText(const std::vector<finder::TableEntry>& entries);
FileError writeHitTable(const std::filesystem::path& path, const std::vector<finder::TableEntry>& entries);

}  // namespace varezor
