// The commands of varezor-cli that work through a character table file:
// decode and find, and the options that make table and dump use one
// (table --merge IN.tbl, dump --table T.tbl). Exit statuses as for the other
// commands (0 done, 1 a file or table failed, 2 bad usage), and 3 for a
// merge that met conflicts.
#pragma once
#include <optional>
#include <string>

#include "cli/commands.h"
#include "tablefile/format.h"
#include "tablefile/table.h"

namespace CLI {
class App;
}

namespace varezor::cli {

inline constexpr int kConflicts = 3;

struct TableFileOptions {
  // decode and find
  std::string file;
  std::string text;         // find: the text to look for, UTF-8
  std::string table;        // the table file
  std::string from;         // empty: 0
  std::string to;           // empty: the file's length
  int max = 0;              // find: 0 lists every hit
  bool json = false;
  std::string placeholder = "[XX]";
  std::string end;          // decode: keys whose entries end a string, "00,FF"
  // every command that reads a table file
  std::string tableEncoding;  // empty: as the bytes show
  bool verbose = false;
  // table --merge IN.tbl
  std::string merge;
  // dump --table T.tbl [--placeholder P]
  std::string dumpTable;
  std::string dumpPlaceholder = "[XX]";

  CLI::App* decodeCommand = nullptr;
  CLI::App* findCommand = nullptr;
  CLI::App* tableCommand = nullptr;
  CLI::App* dumpCommand = nullptr;
};

// A table file with its messages on stderr. Errors make it fail; the table's
// own warnings (keys or texts given twice, lines skipped) are a count unless
// --verbose lists them; a line its encoding cannot read is always named.
struct LoadedTable {
  tablefile::TableSet tables;
  tablefile::ReadResult source;  // as read, for writing the file back line for line
};
std::optional<LoadedTable> loadTable(const std::string& typed);

// Writes the entries a hit gives to OUT: a new file in the standard format
// (UTF-8, LF), or the table file `merge` with them added, every line of it
// kept as it was; an entry there is never overwritten (each conflict is
// printed). `hit` names the hit in the summary line. 0 done, 1 a file failed,
// 3 new entries conflict with the table's.
[[nodiscard]] int writeHitEntries(const tablefile::Table& incoming, const std::string& merge, const std::string& out,
                                  const std::string& hit);

// How every command reads table files from now on (--table-encoding, --verbose).
void useTableReading(const TableFileOptions& options);

// Adds decode and find to the program and the table options to the existing
// table and dump commands.
void addTableFileCommands(CLI::App& app, CLI::App* tableCommand, CLI::App* dumpCommand, TableFileOptions& options);

// Runs the parsed command when it is one of those above (or table/dump with a
// table option); nothing when the command is another's.
std::optional<int> runTableFileCommands(const TableFileOptions& options, const TableOptions& table,
                                        const DumpOptions& dump);

}  // namespace varezor::cli
