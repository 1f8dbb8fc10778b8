// The three commands of varezor-cli. Each returns the process's exit status:
// 0 done, 1 a file, the library or the search failed, 2 bad usage. Messages
// go to stderr, results to stdout.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varezor::cli {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadUsage = 2;

enum class View { Preview, Ascii, Hex };

struct SearchOptions {
  std::string file;  // UTF-8, as typed
  std::string word;  // UTF-8, as typed
  bool sixteen = false;
  std::string from;  // empty: 0
  std::string to;    // empty: the file's length
  int max = 100;     // 0: every hit
  View view = View::Preview;
  bool json = false;
};

struct TableOptions {
  std::string file;
  std::string word;
  std::string out;
  int hit = 1;
  bool sixteen = false;
};

struct DumpOptions {
  std::string file;
  std::string offset;
  int rows = 16;       // 0: to the end of the file
  std::string values;  // empty: ASCII column
};

int runSearch(const SearchOptions& options);
int runTable(const TableOptions& options);
int runDump(const DumpOptions& options);

// The hit a `table` command writes its table from: its offset and Values
// text. Returns kOk, or the exit status after a message (no such hit, a bad
// word, a file or library failure).
struct TableHit {
  std::int32_t offset = -1;
  std::string values;
};
int findTableHit(const TableOptions& options, TableHit& hit);

// An offset as typed: decimal, or hexadecimal after "0x" or "&h" (either
// case). Nothing for anything else (signs, blanks, stray characters, values
// past 64 bits).
std::optional<std::int64_t> parseOffset(std::string_view text);

}  // namespace varezor::cli
