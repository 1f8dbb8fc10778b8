// The script commands of varezor-cli: extract (strings through a pointer
// table or a range into a JSON, Atlas, PO or CSV script), insert (a
// translated script into a new file, strings that do not fit moved and their
// pointers rewritten; with its patch and the header checksums mended, if
// asked) and verify (an unedited script gives the file back).
// Exit statuses: 0 done, 1 a file, the table, the script, the patch or the
// checksum fix failed, 2 bad usage, 3 a string could not be placed (nothing
// written).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace varezor::cli {

struct ScriptOptions {
  // extract
  std::string file, table, output, format;
  std::string pointerTable, range, map = "auto", order, base = "0", end;
  std::uint64_t count = 0, stride = 0;
  int width = 0;
  bool relative = false;
  // insert and verify
  std::vector<std::string> scripts;
  std::vector<std::string> spaces;
  std::string report;
  std::string patch;  // insert --patch: the patch from the original to the new file
  bool dryRun = false;
  bool fixChecksums = false;

  CLI::App* extractCommand = nullptr;
  CLI::App* insertCommand = nullptr;
  CLI::App* verifyCommand = nullptr;
};

void addScriptCommands(CLI::App& app, ScriptOptions& options);
// The parsed command's exit status when it is one of the three.
std::optional<int> runScriptCommands(const ScriptOptions& options);

}  // namespace varezor::cli
