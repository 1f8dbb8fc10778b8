// The extended search of varezor-cli: `search FILE WORD` with any of
// --charset, --dakuten, --width, --order, --align or --threads runs the search
// of other character sets, widths and byte orders over 64-bit offsets;
// without them `search` stays the described 8/16-bit search.
#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "charset/charset.h"
#include "finder/filesource.h"
#include "finder/search.h"

#include "cli/commands.h"

namespace CLI {
class App;
}

namespace varezor::cli {

struct ExtendedOptions {
  std::string charset;  // a built-in name or a character-set file; empty: latin
  std::string dakuten;  // own, mark, ignore; empty: own
  int width = 0;        // 8, 16, 32; 0: not given
  std::string order;    // le, be; empty: le
  std::string align;    // N; empty: 1
  unsigned threads = 0; // 0: not given (the processor's threads, up to 8)
};

// A warning on standard error when `word` cannot narrow a relative search:
// with no two letters of one class (one letter, "Ab1") it matches everywhere.
void warnIfEveryOffsetMatches(const charset::Word& word, const std::string& text);

// Adds the options to the search sub-command.
void addExtendedOptions(CLI::App& search, ExtendedOptions& options);
// True when any of them was given.
bool extendedRequested(const CLI::App& search);

// The set --charset names (empty: latin), built in or read from a file; a
// message on stderr and nothing when there is none.
std::optional<charset::CharacterSet> chooseSet(const std::string& name);

// What the options say of the values searched.
struct ValueShape {
  int width = 8;
  finder::ByteOrder order = finder::ByteOrder::Little;
  std::uint64_t alignment = 1;
};
// --16 with --width, --order and --align; a message on stderr and nothing when
// they are bad or disagree.
std::optional<ValueShape> readValueShape(bool sixteen, const ExtendedOptions& options);

// FILE opened for a search; a message on stderr and nothing when it cannot be.
std::optional<finder::FileSource> openForSearch(const std::string& file);

// The threads and the range --from/--to (the end capped at `end`) for a
// search of `file` with `shape`'s alignment. kOk, or kBadUsage with the
// message given.
int readSearchSettings(const std::string& from, const std::string& to, const ExtendedOptions& options,
                       const ValueShape& shape, std::uint64_t end, finder::SearchSettings& out);

// Runs `search`, handing it the flag that Ctrl+C sets, and says how it ended:
// kOk when it finished or its sink stopped it; kFailed with a message when it
// was interrupted or `file` failed.
int runInterruptible(const std::string& file,
                     const std::function<finder::SearchResult(const std::atomic<bool>* stop)>& search);

// Exit statuses as for the other commands: 0 done, 1 the file or the search
// failed, 2 bad usage.
int runExtendedSearch(const SearchOptions& search, const ExtendedOptions& options);

// table FILE WORD -o OUT.tbl with the same options: every entry the chosen
// hit fixes (keys of width/8 bytes in stored byte order, the marks under the
// mark layout) written as a Table File Standard file, added to the table file
// `merge` when one is named. 0 done, 1 a file failed, 2 bad usage, 3 conflicts.
int runExtendedTable(const TableOptions& table, const std::string& merge, const ExtendedOptions& options);

}  // namespace varezor::cli
