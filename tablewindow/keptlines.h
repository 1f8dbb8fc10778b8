// Lines of a table file that the grid does not hold (lines that could not be
// read, lines whose key was taken already, skipped lines of older versions,
// comments), kept so that saving the grid does not delete them. They are
// written back unchanged after the entries of the table they stood in (at the
// top when they stood before the file's first entry). Standard C++ only;
// small on purpose, until the table-file writer keeps a file's own lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tablefile/format.h"

namespace varezor::tablewindow {

struct KeptLine {
  std::size_t table = 0;  // index in the file's tables
  bool before = false;    // stood before the file's first entry
  std::string text;       // UTF-8, without its line end
};

// The lines of `bytes` (the file `read` came from) that the tables lack.
std::vector<KeptLine> keptLines(std::string_view bytes, const tablefile::ReadResult& read);

// The file's text: the tables as the table-file writer gives them, with the
// kept lines in their places. No kept lines: exactly the writer's text.
std::string tableTextKeeping(const tablefile::TableSet& tables, const std::vector<KeptLine>& kept);

}  // namespace varezor::tablewindow
