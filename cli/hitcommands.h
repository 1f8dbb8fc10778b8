// varezor-cli's hits that mean something: `search --group` lists the hits'
// encodings best first, `search --words LIST` searches many words in one read
// of the file, and `table FILE --words LIST -o OUT.tbl` completes a table from
// the encoding the words agree on, proposing the space, the end of a string
// and the line break.
#pragma once
#include <string>

#include "cli/commands.h"
#include "cli/extendedsearch.h"

namespace CLI {
class App;
}

namespace varezor::cli {

struct HitOptions {
  std::string words;        // --words: a UTF-8 file of one word per line
  bool group = false;       // --group
  bool inconsistent = false;// --inconsistent: keep such hits in the groups
  // table only
  std::string merge;        // table's --merge IN.tbl (registered with the table-file options)
  bool accept = false;      // --accept-proposals
  bool json = false;        // table's --json
};

void addHitSearchOptions(CLI::App& search, HitOptions& options);
void addHitTableOptions(CLI::App& table, HitOptions& options);
// True when `search` must go through runHitSearch (--words or --group).
bool hitSearchRequested(const CLI::App& search);
// True when `table` must go through runTableCompletion (--words,
// --accept-proposals or --json); the extended options alone and --merge
// belong to the one-hit table.
bool tableCompletionRequested(const CLI::App& table);

// `extended`: whether any option of the extended search was given; without
// one the words are searched as the described search would (latin, 8 or
// 16 bits with --16).
int runHitSearch(const SearchOptions& search, const ExtendedOptions& options, bool extended,
                 const HitOptions& hits);
int runTableCompletion(const TableOptions& table, const ExtendedOptions& options, bool extended,
                       const HitOptions& hits);

}  // namespace varezor::cli
