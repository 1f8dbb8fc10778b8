// BPS, IPS and UPS patches: create one from an original and a modified file,
// apply one, describe one. Sizes are 64-bit; memory stays bounded whatever the
// files' size (BPS: about 100 MiB for the delta search, a few MiB to apply;
// IPS holds its at most 16 MiB target). A refusal writes nothing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "patch/io.h"

namespace varezor::patch {

enum class Format { Bps, Ips, Ups };

// "bps", "ips", "ups".
std::string_view formatName(Format format);
std::optional<Format> formatFromName(std::string_view name);
// From the output's extension (.bps, .ips, .ups, any case); BPS otherwise.
Format formatForPath(const std::filesystem::path& path);

enum class Problem {
  None,
  CannotReadOriginal,
  CannotReadModified,
  CannotReadPatch,
  CannotReadMetadata,
  CannotWrite,
  OutputIsInput,       // the output names one of the inputs (detail: the sentence that says so)
  BadMarker,           // not a patch of a known format
  Truncated,           // the patch ends inside a record, a number or its checksums
  BadNumber,           // a variable-length number past 64 bits
  BadRecord,           // a record writes or copies outside the files (detail)
  TrailingBytes,       // bytes after the IPS end marker
  PatchCrc,            // the patch's own checksum does not match
  SourceSize,          // the original's size is not the one the patch was made from
  SourceCrc,           // nor its CRC32
  TargetSize,          // the records do not build a target of the announced size
  TargetCrc,           // the result is not what the patch was made to build
  IpsTooLarge,         // an IPS target past 16 MiB (or its truncation size past 24 bits)
  Cancelled,
};

struct Failure {
  Problem problem = Problem::None;
  std::uint64_t expected = 0;  // sizes or CRC32 values, as the problem says
  std::uint64_t actual = 0;
  std::string detail;          // which record, which file
  explicit operator bool() const { return problem != Problem::None; }
};

// A sentence for the user (English, UTF-8), e.g. "the original's CRC32 is
// 1234ABCD, the patch expects 89ABCDEF".
std::string describe(const Failure& failure);

// Called now and then with the bytes done and the total; false cancels.
using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

struct PatchInfo {
  Format format = Format::Bps;
  std::uint64_t patchSize = 0;
  std::uint64_t sourceSize = 0;  // IPS: unknown (0)
  std::uint64_t targetSize = 0;  // IPS: the end of the last record, or the truncation size
  bool hasCrcs = false;          // BPS and UPS
  std::uint32_t sourceCrc = 0;
  std::uint32_t targetCrc = 0;
  std::uint32_t patchCrc = 0;    // as stored
  bool patchCrcValid = false;
  std::string metadata;          // BPS
  std::uint64_t records = 0;     // BPS actions, IPS or UPS records
  std::optional<std::uint64_t> truncation;  // IPS
};

struct CreateOptions {
  Format format = Format::Bps;
  std::string metadata;  // BPS only
  Progress progress;
};

struct ApplyOptions {
  bool ignoreChecksums = false;  // go on past a source size or CRC mismatch
  Progress progress;
};

struct ApplyReport {
  Format format = Format::Bps;
  std::uint64_t targetSize = 0;
  std::uint32_t targetCrc = 0;
  bool reversed = false;  // a UPS patch applied to its target gives its source
  std::vector<std::string> warnings;  // what --ignore-checksums let through
};

// The core on any inputs and output.
Failure create(const Input& original, const Input& modified, Output& out, const CreateOptions& options);
Failure apply(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
              ApplyReport& report);
Failure inspect(const Input& patch, PatchInfo& info);

// The same on files. The output is written through a temporary file and a
// rename, only when everything succeeded; it may not name an input.
Failure createPatch(const std::filesystem::path& originalPath, const std::filesystem::path& modifiedPath,
                    const std::filesystem::path& outPath, Format format, const CreateOptions& options = {});
Failure applyPatch(const std::filesystem::path& originalPath, const std::filesystem::path& patchPath,
                   const std::filesystem::path& outPath, const ApplyOptions& options, ApplyReport& report);
Failure readPatchInfo(const std::filesystem::path& patchPath, PatchInfo& info);

}  // namespace varezor::patch
