// varezor-cli: the relative search, the table file and the detail view's rows
// from the command line, through the same engine and search library as the
// window.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/commands.h"
#include "cli/output.h"
#include "common/outputguard.h"
#include "cli/extendedsearch.h"
#include "cli/hitcommands.h"
#include "cli/patchcommands.h"
#include "cli/scriptcommands.h"
#include "cli/pointercommands.h"
#include "cli/tablecommands.h"

namespace {

const char* const kUsage =
    "Usage:\n"
    "  varezor-cli search FILE WORD [--16] [--from N] [--to N] [--max N] [--view preview|ascii|hex] [--json]\n"
    "  varezor-cli search FILE WORD [--charset NAME|FILE] [--dakuten own|mark|ignore] [--width 8|16|32]\n"
    "                               [--order le|be] [--align N] [--threads N] [other search options]\n"
    "  varezor-cli search FILE [WORD] [--words LIST] [--group [--inconsistent]] [any search options]\n"
    "  varezor-cli table FILE WORD -o OUT.tbl [--hit N] [--16]\n"
    "  varezor-cli dump FILE OFFSET [--rows N] [--values A=41,a=61,0=30]\n"
    "  varezor-cli table FILE WORD -o OUT.tbl --merge IN.tbl [--hit N] [--16]\n"
    "  varezor-cli table FILE WORD -o OUT.tbl [--merge IN.tbl] [--charset NAME|FILE] [--dakuten own|mark|ignore]\n"
    "                                         [--width 8|16|32] [--order le|be] [--align N] [--hit N]\n"
    "  varezor-cli table FILE [WORD] --words LIST -o OUT.tbl [--merge IN.tbl] [--accept-proposals] [--json]\n"
    "                               [extended search options]\n"
    "  varezor-cli dump FILE OFFSET --table T.tbl [--rows N] [--placeholder P]\n"
    "  varezor-cli decode FILE --table T.tbl [--from N] [--to N] [--placeholder P] [--json] [--end KEY[,KEY...]]\n"
    "  varezor-cli find FILE TEXT --table T.tbl [--from N] [--to N] [--max N] [--json]\n"
    "  varezor-cli extract FILE --table T.tbl (--pointer-table OFFSET --count N [--stride S] | --range FROM-TO)\n"
    "                      [--map MAP] [--width 16|24|32] [--order le|be] [--relative] [--end KEY[,KEY...]]\n"
    "                      [--format json|atlas|po|csv] -o SCRIPT\n"
    "  varezor-cli insert ORIGINAL SCRIPT... -o NEW [--space FROM-TO]... [--report REPORT.json] [--dry-run]\n"
    "                     [--patch OUT.bps|.ips|.ups] [--fix-checksums]\n"
    "  varezor-cli verify ORIGINAL SCRIPT...\n"
    "  varezor-cli patch create ORIGINAL MODIFIED -o OUT [--format bps|ips|ups] [--metadata FILE]\n"
    "  varezor-cli patch apply ORIGINAL PATCH -o OUT [--ignore-checksums]\n"
    "  varezor-cli patch info PATCH [--json]\n"
    "  varezor-cli info FILE [--json]\n"
    "  varezor-cli checksum FILE [--fix -o OUT]\n"
    "  varezor-cli address FILE OFFSET [--map MAP] [--json]    or    address FILE --machine ADDR [--map MAP]\n"
    "  varezor-cli pointers FILE --target OFFSET[,OFFSET...] [--map MAP] [--width 16|24|32] [--order le|be]\n"
    "                            [--relative] [--align N] [--from N] [--to N] [--json]\n"
    "Every command that reads a table file takes [--table-encoding utf-8|utf-16|shift-jis|windows-1252] [--verbose].\n"
    "Offsets are decimal, or hexadecimal after 0x or &h. Run \"varezor-cli COMMAND --help\" for details.\n";

int run(int argc, char** argv) {
  using namespace varezor::cli;
  CLI::App app{"Relative search in ROM files: finds a word in a game's own text encoding and "
               "derives the byte values of A, a and 0.",
               "varezor-cli"};
  app.require_subcommand(1);

  SearchOptions search;
  std::string view = "preview";
  auto* searchCommand = app.add_subcommand("search", "List the hits of a word, with their values and a view of the bytes");
  searchCommand->add_option("FILE", search.file, "ROM file")->required();
  // Not required: --words may give the words instead (checked after parsing).
  searchCommand->add_option("WORD", search.word, "word to look for (relative search)");
  searchCommand->add_flag("--16", search.sixteen, "16-bit search: two bytes per character");
  searchCommand->add_option("--from", search.from, "first offset of the range (default 0)");
  searchCommand->add_option("--to", search.to, "end of the range (default: the file's length)");
  // Ranges are checked after parsing, with plain messages.
  searchCommand->add_option("--max", search.max, "stop after N hits (with --group: list the best N groups); 0 lists all")->default_val(100);
  searchCommand->add_option("--view", view, "view of the bytes around each hit")
      ->default_val("preview")
      ->check(CLI::IsMember({"preview", "ascii", "hex"}));
  searchCommand->add_flag("--json", search.json, "one JSON object per hit and line");
  ExtendedOptions extended;
  addExtendedOptions(*searchCommand, extended);
  HitOptions searchHits;
  addHitSearchOptions(*searchCommand, searchHits);

  TableOptions table;
  auto* tableCommand = app.add_subcommand("table", "Write a table file (.tbl) from the values of one hit");
  tableCommand->add_option("FILE", table.file, "ROM file")->required();
  tableCommand->add_option("WORD", table.word, "word to look for (relative search)");
  tableCommand->add_option("-o,--output", table.out, "table file to write")->required();
  tableCommand->add_option("--hit", table.hit, "which hit, counted from 1")->default_val(1);
  tableCommand->add_flag("--16", table.sixteen, "16-bit search: two bytes per character");
  ExtendedOptions extendedTable;
  addExtendedOptions(*tableCommand, extendedTable);
  HitOptions tableHits;
  addHitTableOptions(*tableCommand, tableHits);

  DumpOptions dump;
  auto* dumpCommand = app.add_subcommand("dump", "Show rows of 16 bytes in hexadecimal and as text");
  dumpCommand->add_option("FILE", dump.file, "ROM file")->required();
  dumpCommand->add_option("OFFSET", dump.offset, "where to start (rounded down to a multiple of 16)")->required();
  dumpCommand->add_option("--rows", dump.rows, "number of rows; 0 shows the rest of the file")->default_val(16);
  dumpCommand->add_option("--values", dump.values,
                          "decode with these byte values instead of showing ASCII, e.g. A=41,a=61,0=30 "
                          "(or 1=31, the digit 1 as a search shows it; a missing one is ?\?)");

  TableFileOptions tableFile;
  addTableFileCommands(app, tableCommand, dumpCommand, tableFile);
  PatchOptions patches;
  addPatchCommands(app, patches);

  ScriptOptions scripts;
  addScriptCommands(app, scripts);
  AddressOptions address;
  PointerOptions pointers;
  addPointerCommands(app, address, pointers);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help
    std::fprintf(stderr, "varezor-cli: %s\n%s", e.what(), kUsage);
    return kBadUsage;
  }
  useTableReading(tableFile);

  if (const auto status = runScriptCommands(scripts)) return *status;
  if (const auto status = runPointerCommands(app, address, pointers)) return *status;
  if (const auto status = runPatchCommands(patches)) return *status;
  if (*tableCommand) {
    // Whatever the form and options: never over the command's own inputs. The
    // --merge table is read and written back on purpose, so it is no input here.
    const std::string refusal = varezor::outputGuardRefusal(
        utf8Path(table.out), {{utf8Path(table.file), "the ROM file being searched"},
                              {utf8Path(tableHits.words), "the word list"},
                              {utf8Path(extendedTable.charset), "the character-set file"}});
    if (!refusal.empty()) {
      complain("%s", refusal.c_str());
      return kBadUsage;
    }
  }
  if (*tableCommand && tableCompletionRequested(*tableCommand)) {
    tableHits.merge = tableFile.merge;
    return runTableCompletion(table, extendedTable, extendedRequested(*tableCommand), tableHits);
  }
  if (*tableCommand && tableCommand->get_option("WORD")->count() == 0) {
    std::fprintf(stderr, "varezor-cli: table: WORD is required (or --words LIST)\n%s", kUsage);
    return kBadUsage;
  }
  if (*tableCommand && extendedRequested(*tableCommand))
    return runExtendedTable(table, tableFile.merge, extendedTable);
  if (const auto status = runTableFileCommands(tableFile, table, dump)) return *status;
  if (*searchCommand) {
    search.view = view == "ascii" ? View::Ascii : view == "hex" ? View::Hex : View::Preview;
    if (hitSearchRequested(*searchCommand))
      return runHitSearch(search, extended, extendedRequested(*searchCommand), searchHits);
    if (searchCommand->get_option("WORD")->count() == 0) {
      std::fprintf(stderr, "varezor-cli: search: WORD is required (or --words LIST)\n%s", kUsage);
      return kBadUsage;
    }
    if (extendedRequested(*searchCommand)) return runExtendedSearch(search, extended);
    return runSearch(search);
  }
  if (*tableCommand) return runTable(table);
  return runDump(dump);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(SIGXFSZ)
  // Past a file-size limit a write fails like on a full disk and is reported
  // as such, instead of the signal ending the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#if defined(_WIN32)
  // Lines end in LF on every system, so that output compares and pipes alike.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  try {
    const int status = run(argc, argv);
    // A listing that did not reach its reader (a full disk, /dev/full, a
    // closed pipe) is a failure, whatever the command found.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "varezor-cli: cannot write the output: %s\n", std::strerror(errno));
      return status == varezor::cli::kOk ? varezor::cli::kFailed : status;
    }
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varezor-cli: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "varezor-cli: unexpected failure\n");
  }
  return varezor::cli::kFailed;
}
