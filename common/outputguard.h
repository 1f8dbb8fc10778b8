// The one check every command that writes a file makes before it reads or
// writes anything: the output must not be one of the command's own inputs
// (the ROM, a table read, a word list, a script), under whatever name the
// user typed it (a symbolic link, a hard link, another spelling of the
// path). Files are compared by identity (device and file number), links
// followed. An output path that is a loop of symbolic links is refused too,
// rather than replaced.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace varezor {

struct GuardedInput {
  std::filesystem::path path;  // empty: not given, skipped
  std::string role;            // how the refusal names it: "the ROM file"
};

// Empty when `output` may be written; otherwise a sentence (UTF-8, bytes
// that are not printable escaped) saying why not, naming both files:
// "will not write OUT over the ROM file IN (the same file); nothing was written".
std::string outputGuardRefusal(const std::filesystem::path& output,
                               const std::vector<GuardedInput>& inputs);

}  // namespace varezor
