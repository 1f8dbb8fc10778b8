// The commands that end a translation: patch create|apply|info (BPS, IPS,
// UPS), and the ROM's header: info and checksum --fix. Exit statuses as for
// the other commands: 0 done, 1 a file or a check failed, 2 bad usage.
#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace varezor::cli {

struct PatchOptions {
  std::string original, modified, patch, out, format, metadata;
  bool ignoreChecksums = false;
  bool json = false;
  std::string file;  // info, checksum
  bool fix = false;

  CLI::App* create = nullptr;
  CLI::App* apply = nullptr;
  CLI::App* info = nullptr;
  CLI::App* romInfo = nullptr;
  CLI::App* checksum = nullptr;
};

void addPatchCommands(CLI::App& app, PatchOptions& options);
// The parsed command's status when it is one of these; nothing otherwise.
std::optional<int> runPatchCommands(const PatchOptions& options);

}  // namespace varezor::cli
