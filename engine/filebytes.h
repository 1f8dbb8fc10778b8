// Positioned reads of a ROM file for the engine's derivations and views, and
// the file's identity, so that bytes read once around a hit can be served
// again while the file is unchanged. Each read opens, reads and closes the
// file before it returns.
//
// Edge cases: positions before 0 or past the end, a file that cannot be
// opened and something that is not a regular file all read as absent bytes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace varezor {

// What tells two states of a file apart without reading it: device and file
// number (the same path may name another file after a rename), size, and the
// modification and status-change times to the nanosecond where the system
// keeps them.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at the path now; empty when there is none.
std::optional<FileStamp> fileStampOf(const std::filesystem::path& path);

// True when the regular file at the path can be opened for reading now.
bool fileOpensForReading(const std::filesystem::path& path);

// Fills `out` with the bytes at [position, position + out.size()) of the
// file, each 0..255, or -1 where absent. `stamp` receives the stamp of the
// file the bytes came from (empty when it could not be opened). Allocates
// nothing: it runs once per hit.
void readFileBytes(const std::filesystem::path& path, std::int64_t position, std::span<int> out,
                   std::optional<FileStamp>* stamp = nullptr);

}  // namespace varezor
