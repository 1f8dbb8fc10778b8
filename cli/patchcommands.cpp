#include "cli/patchcommands.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "patch/patch.h"
#include "romheader/romheader.h"

namespace varezor::cli {

namespace {

std::string hex32(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08" PRIX32, value);
  return text;
}

int failed(const char* command, const patch::Failure& f) {
  complain("%s: %s", command, patch::describe(f).c_str());
  return f.problem == patch::Problem::OutputIsInput ? kBadUsage : kFailed;
}

int runCreate(const PatchOptions& o) {
  patch::CreateOptions options;
  const auto out = utf8Path(o.out);
  options.format = patch::formatForPath(out);
  if (!o.format.empty()) options.format = *patch::formatFromName(o.format);
  if (!o.metadata.empty()) {
    if (options.format != patch::Format::Bps) {
      complain("patch create: --metadata needs the BPS format");
      return kBadUsage;
    }
    std::ifstream in(utf8Path(o.metadata), std::ios::binary);
    if (!in) return failed("patch create", {patch::Problem::CannotReadMetadata, 0, 0, o.metadata});
    options.metadata.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::optional<ProgressBar> bar;
  options.progress = [&](std::uint64_t done, std::uint64_t total) {
    if (!bar) bar.emplace(0, total);
    bar->update(done);
    return true;
  };
  const auto f = patch::createPatch(utf8Path(o.original), utf8Path(o.modified), out, options.format, options);
  if (bar) bar->clear();
  if (f) return failed("patch create", f);
  std::error_code ec;
  std::printf("%s patch written: %s (%ju bytes)\n", std::string(patch::formatName(options.format)).c_str(),
              o.out.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(out, ec)));
  return kOk;
}

int runApply(const PatchOptions& o) {
  patch::ApplyOptions options;
  options.ignoreChecksums = o.ignoreChecksums;
  std::optional<ProgressBar> bar;
  options.progress = [&](std::uint64_t done, std::uint64_t total) {
    if (!bar) bar.emplace(0, total);
    bar->update(done);
    return true;
  };
  patch::ApplyReport report;
  const auto f = patch::applyPatch(utf8Path(o.original), utf8Path(o.patch), utf8Path(o.out), options, report);
  if (bar) bar->clear();
  if (f) return failed("patch apply", f);
  for (const auto& warning : report.warnings) complain("patch apply: warning: %s", warning.c_str());
  std::printf("%s patch applied%s: %s written (%" PRIu64 " bytes, CRC32 %s)\n",
              std::string(patch::formatName(report.format)).c_str(), report.reversed ? " in reverse" : "",
              o.out.c_str(), report.targetSize, hex32(report.targetCrc).c_str());
  return kOk;
}

int runInfo(const PatchOptions& o) {
  patch::PatchInfo info;
  const auto f = patch::readPatchInfo(utf8Path(o.patch), info);
  if (f) return failed("patch info", f);
  const bool ips = info.format == patch::Format::Ips;
  if (o.json) {
    nlohmann::json j;
    j["format"] = patch::formatName(info.format);
    j["patch_size"] = info.patchSize;
    j["records"] = info.records;
    if (!ips) {
      j["source_size"] = info.sourceSize;
      j["target_size"] = info.targetSize;
      j["source_crc32"] = hex32(info.sourceCrc);
      j["target_crc32"] = hex32(info.targetCrc);
      j["patch_crc32"] = hex32(info.patchCrc);
      j["patch_crc32_valid"] = info.patchCrcValid;
    } else {
      j["target_size_at_least"] = info.targetSize;
      j["truncation"] = info.truncation ? nlohmann::json(*info.truncation) : nlohmann::json();
    }
    if (info.format == patch::Format::Bps) j["metadata"] = info.metadata;
    std::printf("%s\n", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return kOk;
  }
  std::printf("format:       %s\n", std::string(patch::formatName(info.format)).c_str());
  std::printf("patch size:   %" PRIu64 "\n", info.patchSize);
  if (ips) {
    std::printf("target size:  at least %" PRIu64 "\n", info.targetSize);
    if (info.truncation) std::printf("truncation:   %" PRIu64 "\n", *info.truncation);
  } else {
    std::printf("source size:  %" PRIu64 " (CRC32 %s)\n", info.sourceSize, hex32(info.sourceCrc).c_str());
    std::printf("target size:  %" PRIu64 " (CRC32 %s)\n", info.targetSize, hex32(info.targetCrc).c_str());
    std::printf("patch CRC32:  %s (%s)\n", hex32(info.patchCrc).c_str(), info.patchCrcValid ? "valid" : "damaged");
  }
  std::printf("records:      %" PRIu64 "\n", info.records);
  if (!info.metadata.empty()) std::printf("metadata:     %s\n", info.metadata.c_str());
  return kOk;
}

void printChecksums(const romheader::RomInfo& info) {
  for (const auto& c : info.checksums)
    std::printf("%-16s stored %s, computed %s: %s\n", c.name.c_str(), hexValue(c.stored, c.digits).c_str(),
                hexValue(c.computed, c.digits).c_str(), c.valid ? "valid" : "WRONG");
}

int runRomInfo(const PatchOptions& o, bool checksumsOnly) {
  const auto rom = patch::FileInput::open(utf8Path(o.file));
  if (!rom) {
    complain("%s: cannot read %s", checksumsOnly ? "checksum" : "info", o.file.c_str());
    return kFailed;
  }
  const auto info = romheader::readRomInfo(*rom);
  if (checksumsOnly) {
    if (info.checksums.empty()) std::printf("no checksums known for this file (platform: %s)\n", info.platform.c_str());
    printChecksums(info);
    return info.allValid() ? kOk : kFailed;
  }
  if (o.json) {
    nlohmann::json j;
    j["platform"] = info.platform;
    j["map"] = info.map;
    j["copier_header"] = info.copierHeader;
    j["title"] = info.title;
    j["size"] = rom->size();
    j["header"] = nlohmann::json::object();
    for (const auto& [name, value] : info.fields) j["header"][name] = value;
    j["checksums"] = nlohmann::json::array();
    for (const auto& c : info.checksums)
      j["checksums"].push_back({{"name", c.name}, {"stored", c.stored}, {"computed", c.computed}, {"valid", c.valid}});
    std::printf("%s\n", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return kOk;
  }
  std::printf("platform:        %s\n", info.platform.c_str());
  std::printf("map:             %s\n", info.map.c_str());
  std::printf("copier header:   %llu bytes\n", static_cast<unsigned long long>(info.copierHeader));
  std::printf("size:            %llu bytes\n", static_cast<unsigned long long>(rom->size()));
  if (!info.title.empty()) std::printf("title:           %s\n", info.title.c_str());
  for (const auto& [name, value] : info.fields) std::printf("%-16s %s\n", (name + ":").c_str(), value.c_str());
  printChecksums(info);
  return kOk;
}

int runFix(const PatchOptions& o) {
  if (!o.fix || o.out.empty()) return runRomInfo(o, true);
  const auto report = romheader::fixChecksums(utf8Path(o.file), utf8Path(o.out));
  switch (report.error) {
    case romheader::FixError::None: break;
    case romheader::FixError::OutputIsInput: complain("checksum: %s", report.detail.c_str()); return kBadUsage;
    case romheader::FixError::CannotRead: complain("checksum: cannot read %s", report.detail.c_str()); return kFailed;
    case romheader::FixError::CannotWrite:
      complain("checksum: cannot write %s; nothing was written", report.detail.c_str());
      return kFailed;
    case romheader::FixError::NoChecksums:
      complain("checksum: no checksums known for this file (platform: %s); nothing was written", report.detail.c_str());
      return kFailed;
  }
  for (const auto& c : report.changed)
    std::printf("%s: %s -> %s\n", c.name.c_str(), hexValue(c.stored, c.digits).c_str(),
                hexValue(c.computed, c.digits).c_str());
  std::printf("%s written (%zu checksum%s changed)\n", o.out.c_str(), report.changed.size(),
              report.changed.size() == 1 ? "" : "s");
  return kOk;
}

}  // namespace

void addPatchCommands(CLI::App& app, PatchOptions& o) {
  auto* patchCommand = app.add_subcommand("patch", "Create, apply or describe a BPS, IPS or UPS patch");
  patchCommand->require_subcommand(1);
  o.create = patchCommand->add_subcommand("create", "Write a patch from ORIGINAL to MODIFIED");
  o.create->add_option("ORIGINAL", o.original, "the original file")->required();
  o.create->add_option("MODIFIED", o.modified, "the modified file")->required();
  o.create->add_option("-o,--output", o.out, "the patch to write (.bps, .ips or .ups)")->required();
  o.create->add_option("--format", o.format, "bps (the default), ips or ups; else from OUT's extension")
      ->check(CLI::IsMember({"bps", "ips", "ups"}));
  o.create->add_option("--metadata", o.metadata, "a file whose bytes go into the BPS patch as its metadata");

  o.apply = patchCommand->add_subcommand("apply", "Apply PATCH to ORIGINAL and write OUT");
  o.apply->add_option("ORIGINAL", o.original, "the original file")->required();
  o.apply->add_option("PATCH", o.patch, "a BPS, IPS or UPS patch")->required();
  o.apply->add_option("-o,--output", o.out, "the file to write (never ORIGINAL or PATCH)")->required();
  o.apply->add_flag("--ignore-checksums", o.ignoreChecksums,
                    "go on when the original's size or CRC32 is not the one the patch expects");

  o.info = patchCommand->add_subcommand("info", "Describe a patch: format, sizes, CRC32 values, records");
  o.info->add_option("PATCH", o.patch, "a BPS, IPS or UPS patch")->required();
  o.info->add_flag("--json", o.json, "one JSON object");

  o.romInfo = app.add_subcommand("info", "What a ROM's header says: platform, mapping, title, checksums");
  o.romInfo->add_option("FILE", o.file, "ROM file")->required();
  o.romInfo->add_flag("--json", o.json, "one JSON object");

  o.checksum = app.add_subcommand("checksum", "Check a ROM's checksums; with --fix, write them recomputed to OUT");
  o.checksum->add_option("FILE", o.file, "ROM file")->required();
  o.checksum->add_flag("--fix", o.fix, "write the ROM with every checksum recomputed (needs -o)");
  o.checksum->add_option("-o,--output", o.out, "the file to write (never FILE)");
}

std::optional<int> runPatchCommands(const PatchOptions& o) {
  if (o.create && *o.create) return runCreate(o);
  if (o.apply && *o.apply) return runApply(o);
  if (o.info && *o.info) return runInfo(o);
  if (o.romInfo && *o.romInfo) return runRomInfo(o, false);
  if (o.checksum && *o.checksum) {
    if (o.fix != !o.out.empty()) {
      complain("checksum: --fix and -o OUT go together");
      return kBadUsage;
    }
    return runFix(o);
  }
  return std::nullopt;
}

}  // namespace varezor::cli
