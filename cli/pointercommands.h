// The pointer commands of varezor-cli: `address` turns a file offset into
// the machine address(es) a mapping gives it and back; `pointers` finds the
// pointers to given offsets, the pointer tables of a file, or (from the
// offsets of consecutive strings alone) the tables whose base is unknown.
#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace varezor::cli {

// The mapping as the user names it.
struct MapChoice {
  std::string map = "auto";
  std::string base;        // linear: value = offset + base
  std::string window;      // nes: 8000, a000, c000
  int bankSize = 0;        // nes: 8 or 16 KiB; 0 chooses
};

struct AddressOptions {
  std::string file;
  std::string offset;
  std::string machine;
  MapChoice map;
  bool json = false;
};

struct PointerOptions {
  std::string file;
  std::string targets;  // OFFSET[,OFFSET...]
  MapChoice map;
  int width = 0;        // 0: the mapping's
  std::string order;    // le, be; empty: the mapping's
  bool relative = false;
  std::string align;
  std::string from, to;
  unsigned threads = 0;
  bool json = false;
  bool tables = false;
  std::string table;    // .tbl for --tables
  std::string end;      // --end entry of the table (hexadecimal bytes)
  int minEntries = 4;
  int max = 100;        // --tables: 0 lists all
  std::string stride;
  std::string deltas;   // OFFSET,OFFSET,OFFSET...
  std::string split;    // LOW,HIGH[,BANK]
  std::string count;    // --split: entries
};

// Adds the two sub-commands to the program.
void addPointerCommands(CLI::App& app, AddressOptions& address, PointerOptions& pointers);
// The exit status of the one that was given, or nothing when neither was.
std::optional<int> runPointerCommands(const CLI::App& app, const AddressOptions& address,
                                      const PointerOptions& pointers);

}  // namespace varezor::cli
