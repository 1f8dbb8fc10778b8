// The table file a hit of the extended search writes (Create table on such a
// row): Table File Standard lines "KEY=text" through the table-file writer,
// the key as upper-case hexadecimal of the stored bytes, the text UTF-8,
// sorted by key.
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
#include "tablefile/table.h"

namespace varezor {

// The entries as one table (what cannot be a line left out).
tablefile::Table hitTable(const std::vector<finder::TableEntry>& entries);
std::string hitTableText(const std::vector<finder::TableEntry>& entries);

}  // namespace varezor
