/*
 * Runs the extract, insert and verify sub-commands. Options are parsed and checked first, and bad
 * usage returns before any ROM is read. Then the ROM, the table and the scripts are loaded, and
 * the work goes to the script library. Insert plans every placement with planInsert and writes
 * only when no string is left unplaced. Its patch is built in a temporary before the new file is
 * written, and the new file is removed again if that patch cannot be committed. Verify rebuilds
 * the file from the script's originals and reports the first offset that differs.
 */
#include "cli/scriptcommands.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/tablecommands.h"
#include "common/outputguard.h"
#include "common/textfile.h"
#include "patch/patch.h"
#include "romheader/romheader.h"
#include "script/extract.h"
#include "script/formats.h"
#include "script/insert.h"
#include "script/pointervalue.h"

namespace fs = std::filesystem;

namespace varezor::cli {
namespace {

using script::Script;

// Views the string's bytes as unsigned bytes without copying; the span is valid only while the
// string lives unchanged.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A missing path and one that exists but is no regular file (a directory, say) get different
// messages. Each failure complains and returns false.
bool readInput(const std::string& typed, std::string& bytes) {
  std::error_code ec;
  const fs::path path = utf8Path(typed);
  if (!fs::is_regular_file(path, ec)) {
    complain("cannot read %s: %s", typed.c_str(), fs::exists(path, ec) ? "not a regular file" : "no such file");
    return false;
  }
  if (!readFileBytes(path, bytes)) {
    complain("cannot read %s: the file cannot be opened or read", typed.c_str());
    return false;
  }
  return true;
}

// The output may be none of the command's inputs: writing it would lose one.
bool outputIsAnInput(const std::string& output, const std::vector<GuardedInput>& inputs) {
  // An empty refusal means the output names none of the inputs. Otherwise the refusal is printed
  // and true returned, so callers stop with bad usage.
  const std::string refusal = outputGuardRefusal(utf8Path(output), inputs);
  if (!refusal.empty()) complain("%s", refusal.c_str());
  return !refusal.empty();
}

bool writeOutput(const std::string& output, std::string_view bytes) {
  // Any error other than FileError::None is turned into a message naming the path, and false is
  // returned.
  const FileError error = replaceFileContents(utf8Path(output), bytes);
  if (error == FileError::None) return true;
  complain("%s", fileErrorText(error, utf8Path(output)).c_str());
  return false;
}

// The parsed value is widened to an unsigned 64-bit offset. A text that does not parse gets one
// message naming the option.
std::optional<std::uint64_t> offsetOption(const char* name, const std::string& text) {
  const auto value = parseOffset(text);
  if (!value) complain("%s: \"%s\" is not an offset (decimal, 0x... or &h...)", name, text.c_str());
  if (!value) return std::nullopt;
  return static_cast<std::uint64_t>(*value);
}

// "FROM-TO", both offsets, FROM below TO.
std::optional<script::Space> rangeOption(const char* name, const std::string& text) {
  // Splits at the first dash. "0x100-0x200" gives from 0x100 and to 0x200; "0x200-0x100",
  // "0x100-0x100" and a text with no dash are all refused.
  const std::size_t dash = text.find('-');
  const auto from = dash == std::string::npos ? std::nullopt : parseOffset(text.substr(0, dash));
  const auto to = dash == std::string::npos ? std::nullopt : parseOffset(text.substr(dash + 1));
  if (!from || !to || *from >= *to) {
    complain("%s: \"%s\" is not a range FROM-TO of offsets with FROM below TO", name, text.c_str());
    return std::nullopt;
  }
  return script::Space{static_cast<std::uint64_t>(*from), static_cast<std::uint64_t>(*to)};
}

// "00,FE" -> the key bytes of each.
std::optional<std::vector<std::string>> endKeysOption(const std::string& text, std::vector<std::string>& digits) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  // An empty text gives no keys. Otherwise every comma-separated piece, the last included, is
  // parsed; "00,FE" yields two keys. The first piece that is no key stops everything with nothing
  // returned.
  while (!text.empty() && at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string key = text.substr(at, comma - at);
    const auto bytes = script::keyBytes(key);
    if (!bytes) {
      complain("--end: \"%s\" is not a key of hexadecimal digits", key.c_str());
      return std::nullopt;
    }
    keys.push_back(*bytes);
    // The typed digits go to the caller in the same order as the key bytes. runExtract passes
    // script.endKeys here, so the script records the keys as typed.
    digits.push_back(key);
    at = comma + 1;
  }
  return keys;
}

int runExtract(const ScriptOptions& o) {
  // Exactly one source must be given: both empty or both set is refused.
  if (o.pointerTable.empty() == o.range.empty()) {
    complain("extract: give --pointer-table OFFSET --count N, or --range FROM-TO");
    return kBadUsage;
  }
  // An explicit --format wins. Otherwise the output's extension decides, and JSON is used when the
  // extension names no format. formatNamed's failure is caught together with --base at the next
  // check.
  const auto format = o.format.empty() ? script::formatOfPath(o.output).value_or(script::Format::Json)
                                       : script::formatNamed(o.format);
  script::ExtractRequest request;
  // --base defaults to "0", so it always parses to something unless the user typed a bad value.
  const auto base = offsetOption("--base", o.base);
  if (!base || !format) return kBadUsage;
  if (!o.pointerTable.empty()) {
    const auto at = offsetOption("--pointer-table", o.pointerTable);
    if (!at) return kBadUsage;
    // A pointer table needs at least one entry; --count defaults to 0, so leaving it out lands
    // here.
    if (o.count == 0) {
      complain("extract: --pointer-table needs --count N (at least 1)");
      return kBadUsage;
    }
    // A stride of 0 stands for the pointer's width; it is filled in once the pointer format is
    // resolved.
    request.pointerTable = script::PointerTable{*at, o.count, o.stride};
  } else {
    const auto range = rangeOption("--range", o.range);
    if (!range) return kBadUsage;
    request.from = range->from;
    request.to = range->to;
  }
  Script script;
  const auto endKeys = endKeysOption(o.end, script.endKeys);
  if (!endKeys) return kBadUsage;
  // Checked before any file is read. The table counts as an input too, so -o naming the .tbl is
  // refused.
  if (outputIsAnInput(o.output, {{utf8Path(o.file), "the ROM file"}, {utf8Path(o.table), "the table"}}))
    return kBadUsage;

  auto table = loadTable(o.table);
  std::string rom;
  if (!table || !readInput(o.file, rom)) return kFailed;
  std::string error;
  // An empty --order leaves the byte order to the mapping. Any other value than "be" means little
  // endian; the option's check allows only le and be.
  const std::optional<script::ByteOrder> order =
      o.order.empty() ? std::nullopt
                      : std::optional(o.order == "be" ? script::ByteOrder::Big : script::ByteOrder::Little);
  // The ROM bytes are passed so the mapping can be chosen from the file itself when --map is auto.
  // Failure is reported as a --map problem.
  const auto pointerFormat = script::resolveFormat(o.map, o.width, order, *base, o.relative, bytesOf(rom), error);
  if (!pointerFormat) {
    complain("--map: %s", error.c_str());
    return kBadUsage;
  }
  request.format = *pointerFormat;
  // The default stride is the width in bytes: width 16 gives 2, 24 gives 3, 32 gives 4.
  if (request.pointerTable && request.pointerTable->stride == 0)
    request.pointerTable->stride = static_cast<std::uint64_t>(request.format.width / 8);
  // The codec decodes through the loaded tables with the --end keys applied to them.
  const tablefile::Codec codec(script::withEndKeys(std::move(table->tables), *endKeys));
  auto block = script::extractBlock(codec, bytesOf(rom), request, error);
  if (!block) {
    complain("extract: %s", error.c_str());
    return kFailed;
  }
  // The script records the ROM's name, size and CRC-32, as well as the table path, beside the
  // extracted block.
  script.file = o.file;
  script.size = rom.size();
  script.crc32 = script::crc32Of(bytesOf(rom));
  script.table = o.table;
  std::size_t pointers = 0;
  // The pointer count sums over every string, since one string may be reached by several pointers.
  // The summary goes to standard error, leaving standard output untouched.
  for (const auto& s : block->strings) pointers += s.pointers.size();
  std::fprintf(stderr, "%zu strings (%zu pointers) in %s-%s\n", block->strings.size(), pointers,
               hexOffset(block->from).c_str(), hexOffset(block->to).c_str());
  script.blocks.push_back(std::move(*block));
  // Status 0 when the script is written, 1 when writing fails.
  return writeOutput(o.output, script::writeScript(script, *format)) ? kOk : kFailed;
}

// The JSON script and the translations of the PO or CSV files after it.
std::optional<Script> readScripts(const std::vector<std::string>& paths) {
  // The first path must be the JSON script. Each later one must be .po or .csv, and their
  // translations are applied on top in the order given. One text buffer is reused for every file.
  std::string text, error;
  if (!readInput(paths.front(), text)) return std::nullopt;
  auto script = script::readJson(text, error);
  if (!script) {
    complain("%s: %s (the first script must be the JSON one that extract wrote)", paths.front().c_str(), error.c_str());
    return std::nullopt;
  }
  for (std::size_t i = 1; i < paths.size(); ++i) {
    // The format is judged by path; any format other than PO or CSV, or none, is refused before
    // the file is read.
    const auto format = script::formatOfPath(paths[i]);
    if (format != script::Format::Po && format != script::Format::Csv) {
      complain("%s: translations are read from .po or .csv files", paths[i].c_str());
      return std::nullopt;
    }
    if (!readInput(paths[i], text)) return std::nullopt;
    if (!script::applyTranslations(*script, text, *format, error)) {
      complain("%s: %s", paths[i].c_str(), error.c_str());
      return std::nullopt;
    }
  }
  return script;
}

// Everything insert and verify need from one load. The codec and the shortest encoder are both
// built from the same table set, end keys included.
struct Loaded {
  Script script;
  std::string tablePath;
  std::string rom;
  std::unique_ptr<tablefile::Codec> codec;
  std::unique_ptr<tablefile::ShortestEncoder> encoder;
};

// Reads the scripts first because the table path is taken from the script. Then the table and the
// original ROM are loaded; any failure has already complained, and nothing is returned.
std::optional<Loaded> loadForInsert(const std::string& original, const std::vector<std::string>& scripts) {
  auto script = readScripts(scripts);
  if (!script) return std::nullopt;
  Loaded loaded;
  // The script's table path is resolved against the first script's path, then copied byte for byte
  // from u8string into a std::string.
  const std::u8string tablePath = script::scriptTablePath(*script, utf8Path(scripts.front())).u8string();
  loaded.tablePath.assign(tablePath.begin(), tablePath.end());
  auto table = loadTable(loaded.tablePath);
  if (!table || !readInput(original, loaded.rom)) return std::nullopt;
  // The end keys stored in the script are applied, so the codec and the encoder see the same end
  // tokens that extract used.
  const tablefile::TableSet tables = script::withEndKeys(std::move(table->tables), script::endKeyBytes(*script));
  loaded.codec = std::make_unique<tablefile::Codec>(tables);
  loaded.encoder = std::make_unique<tablefile::ShortestEncoder>(tables);
  // The script is moved in last, after its end keys and table path have been read from it.
  loaded.script = std::move(*script);
  return loaded;
}

nlohmann::json reportJson(const script::InsertPlan& plan, const Script& script) {
  nlohmann::json blocks = nlohmann::json::array();
  // Only as many blocks as both the plan and the script have are reported. Each range is a pair
  // [from, to] taken from the script's block.
  for (std::size_t i = 0; i < plan.blocks.size() && i < script.blocks.size(); ++i) {
    const auto& r = plan.blocks[i];
    nlohmann::json moved = nlohmann::json::array();
    for (const auto& m : r.moved) moved.push_back({{"id", m.id}, {"from", m.from}, {"to", m.to}, {"pointers", m.pointers}});
    blocks.push_back({{"range", {script.blocks[i].from, script.blocks[i].to}},
                      {"strings", r.strings},
                      {"used", r.used},
                      {"room", r.room},
                      {"packed", r.packed},
                      {"moved", moved}});
  }
  nlohmann::json free = nlohmann::json::array();
  for (const auto& s : plan.freeLeft) free.push_back({s.from, s.to});
  nlohmann::json unplaced = nlohmann::json::array();
  for (const auto& u : plan.unplaced)
    unplaced.push_back({{"id", u.id}, {"offset", u.offset}, {"needed", u.needed}, {"room", u.room}});
  return {{"blocks", blocks}, {"free", free}, {"unplaced", unplaced}};
}

// The human-readable form of the same report, on standard error, pairing blocks as reportJson
// does.
void printSummary(const script::InsertPlan& plan, const Script& script) {
  for (std::size_t i = 0; i < plan.blocks.size() && i < script.blocks.size(); ++i) {
    const auto& r = plan.blocks[i];
    std::fprintf(stderr, "block %s-%s: %zu strings, %llu of %llu bytes used%s, %zu moved\n",
                 hexOffset(script.blocks[i].from).c_str(), hexOffset(script.blocks[i].to).c_str(), r.strings,
                 static_cast<unsigned long long>(r.used), static_cast<unsigned long long>(r.room),
                 r.packed ? " (packed)" : "", r.moved.size());
    for (const auto& m : r.moved) {
      std::string pointers;
      // The pointer offsets of a moved string are joined with ", ".
      for (const auto p : m.pointers) pointers += (pointers.empty() ? "" : ", ") + hexOffset(p);
      std::fprintf(stderr, "  string %s moved from %s to %s (pointers %s)\n", m.id.c_str(), hexOffset(m.from).c_str(),
                   hexOffset(m.to).c_str(), pointers.c_str());
    }
  }
  for (const auto& s : plan.freeLeft)
    std::fprintf(stderr, "free space left: %s-%s (%llu bytes)\n", hexOffset(s.from).c_str(), hexOffset(s.to).c_str(),
                 static_cast<unsigned long long>(s.to - s.from));
}

// Every checksum of the header recomputed in the inserted bytes. A file with
// no known checksums, or one whose checksums still fail afterwards, is a
// failure: the user asked for a file that starts.
bool fixChecksumsIn(std::string& rom) {
  // The checksums are read before and after the fixes from the same input over rom's bytes. A file
  // with no known checksums fails at once.
  const auto bytes = bytesOf(rom);
  const patch::MemoryInput input(bytes.data(), bytes.size());
  const auto before = romheader::readRomInfo(input);
  if (before.checksums.empty()) {
    complain("--fix-checksums: no checksums known for this file (platform: %s)", before.platform.c_str());
    return false;
  }
  // Each fix writes one byte at an offset. A fix beyond the end stops with false; rom may then be
  // partly changed, but the caller writes nothing.
  for (const auto& [offset, value] : romheader::checksumFixes(input)) {
    if (offset >= rom.size()) {
      complain("--fix-checksums: a checksum lies past the end of the file");
      return false;
    }
    rom[static_cast<std::size_t>(offset)] = static_cast<char>(value);
  }
  const auto after = romheader::readRomInfo(input);
  // The fix also fails when the number of checksums differs between the two reads.
  if (!after.allValid() || after.checksums.size() != before.checksums.size()) {
    complain("--fix-checksums: the checksums still do not hold after the fix");
    return false;
  }
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.checksums.size(); ++i) {
    const auto& was = before.checksums[i];
    const auto& now = after.checksums[i];
    // Only checksums whose stored value changed are printed, old -> new. When none changed, one
    // line says they already held.
    if (was.stored == now.stored) continue;
    ++changed;
    std::fprintf(stderr, "%s: %s -> %s\n", now.name.c_str(), hexValue(was.stored, was.digits).c_str(),
                 hexValue(now.stored, now.digits).c_str());
  }
  if (changed == 0) std::fprintf(stderr, "checksums already hold (%s)\n", before.platform.c_str());
  return true;
}

// The patch from the original to the inserted bytes, left in a temporary file
// beside its path until committed, so that a failure later leaves no patch.
std::unique_ptr<patch::FileOutput> makePatch(const std::string& path, const std::string& original,
                                             const std::string& inserted) {
  // The patch goes from the original bytes to the inserted ones. Its format comes from the path's
  // extension; the help names .bps, .ips and .ups.
  const auto from = bytesOf(original);
  const auto to = bytesOf(inserted);
  auto out = patch::FileOutput::create(utf8Path(path));
  if (!out) {
    complain("--patch: cannot write %s", path.c_str());
    return nullptr;
  }
  patch::CreateOptions options;
  options.format = patch::formatForPath(utf8Path(path));
  const auto failure = patch::create(patch::MemoryInput(from.data(), from.size()),
                                     patch::MemoryInput(to.data(), to.size()), *out, options);
  // On failure nothing is returned, so the temporary is never committed.
  if (failure) {
    complain("--patch: %s", patch::describe(failure).c_str());
    return nullptr;
  }
  return out;
}

bool samePath(const std::string& a, const std::string& b) {
  // Both paths go through weakly_canonical, so relative and absolute spellings of one file match.
  // If either fails, the two count as different.
  std::error_code ec1, ec2;
  const auto x = fs::weakly_canonical(utf8Path(a), ec1);
  const auto y = fs::weakly_canonical(utf8Path(b), ec2);
  return !ec1 && !ec2 && x == y;
}

int runInsert(const ScriptOptions& o) {
  // Every --space is parsed before anything is read; one bad range stops with bad usage.
  std::vector<script::Space> spaces;
  for (const auto& text : o.spaces) {
    const auto space = rangeOption("--space", text);
    if (!space) return kBadUsage;
    spaces.push_back(*space);
  }
  std::vector<GuardedInput> inputs = {{utf8Path(o.file), "the original file"}};
  for (const auto& s : o.scripts) inputs.push_back({utf8Path(s), "the script"});
  // With --dry-run nothing is written, so the output guard is skipped.
  if (!o.dryRun && outputIsAnInput(o.output, inputs)) return kBadUsage;
  // A patch is made only outside --dry-run.
  const bool makesPatch = !o.patch.empty() && !o.dryRun;
  if (makesPatch && outputIsAnInput(o.patch, inputs)) return kBadUsage;
  // A patch named as the new file would overwrite it, so this is refused before any work.
  if (makesPatch && samePath(o.patch, o.output)) {
    complain("--patch %s names the new file; nothing was written", o.patch.c_str());
    return kBadUsage;
  }
  // Messages are already printed by the loaders, so only the status is returned.
  auto loaded = loadForInsert(o.file, o.scripts);
  if (!loaded) return kFailed;
  // The table's path is known only after the script is read, so the guard against overwriting it
  // runs here, for both the output and the patch.
  for (const auto* output : {&o.output, &o.patch}) {
    if (output->empty() || o.dryRun) continue;
    if (outputIsAnInput(*output, {{utf8Path(loaded->tablePath), "the table"}})) return kBadUsage;
  }
  const auto plan = script::planInsert(*loaded->codec, *loaded->encoder, bytesOf(loaded->rom),
                                       loaded->script, spaces);
  // Every plan error is printed before failing, not just the first.
  for (const auto& e : plan.errors) complain("%s", e.c_str());
  if (!plan.errors.empty()) return kFailed;
  printSummary(plan, loaded->script);
  // The report is written before the unplaced check and under --dry-run too, so it also describes
  // a placement that failed.
  if (!o.report.empty() && !writeOutput(o.report, reportJson(plan, loaded->script).dump(1, '\t') + "\n")) return kFailed;
  // Any unplaced string means nothing is written and status kConflicts is returned.
  if (!plan.unplaced.empty()) {
    for (const auto& u : plan.unplaced)
      // A string that would fit its own place lost it to the others of its block.
      complain("string %s (at %s) needs %llu bytes; it had %llu%s, and no free space its pointers reach has room",
               u.id.c_str(), hexOffset(u.offset).c_str(), static_cast<unsigned long long>(u.needed),
               static_cast<unsigned long long>(u.room),
               u.needed <= u.room ? " but its block is full once the other strings are placed" : "");
    complain("nothing was written");
    return kConflicts;
  }
  // A copy of the untouched bytes is kept only when a patch is wanted. After this, loaded->rom is
  // handed to applyWrites and becomes the patch's target.
  const std::string original = makesPatch ? loaded->rom : std::string();
  script::applyWrites(loaded->rom, plan.writes);
  // The checksum fix runs before the dry-run exit, so --dry-run also reports checksums that cannot
  // be mended.
  if (o.fixChecksums && !fixChecksumsIn(loaded->rom)) {
    complain("nothing was written");
    return kFailed;
  }
  if (o.dryRun) {
    std::fprintf(stderr, "nothing written (--dry-run)\n");
    return kOk;
  }
  std::unique_ptr<patch::FileOutput> patchFile;
  // The patch is built before the output is written, so a patch failure leaves neither file.
  if (makesPatch && !(patchFile = makePatch(o.patch, original, loaded->rom))) {
    complain("nothing was written");
    return kFailed;
  }
  if (!writeOutput(o.output, loaded->rom)) return kFailed;
  if (patchFile && !patchFile->commit()) {
    // The new file without its patch would be half the step: it goes too.
    std::error_code ec;
    fs::remove(utf8Path(o.output), ec);
    complain("--patch: cannot write %s; %s removed again", o.patch.c_str(), o.output.c_str());
    return kFailed;
  }
  std::fprintf(stderr, "%s written\n", o.output.c_str());
  if (patchFile) std::fprintf(stderr, "%s written\n", o.patch.c_str());
  return kOk;
}

// Loads as insert does. verifyScript returns a negative value when the originals rebuild the file
// exactly; otherwise it returns the first offset that differs.
int runVerify(const ScriptOptions& o) {
  auto loaded = loadForInsert(o.file, o.scripts);
  if (!loaded) return kFailed;
  std::vector<std::string> errors;
  const std::int64_t diff = script::verifyScript(*loaded->codec, *loaded->encoder,
                                                 bytesOf(loaded->rom), loaded->script, errors);
  for (const auto& e : errors) complain("%s", e.c_str());
  if (!errors.empty()) return kFailed;
  // Both verdicts go to standard output; only the matching one returns kOk.
  if (diff >= 0) {
    std::printf("the script's originals give a different file: it first differs at %s\n",
                hexOffset(static_cast<std::uint64_t>(diff)).c_str());
    return kFailed;
  }
  std::printf("the script's originals give the file back byte for byte\n");
  return kOk;
}

}  // namespace

// The three App pointers stored in the options are what runScriptCommands tests, so this must run
// before it.
void addScriptCommands(CLI::App& app, ScriptOptions& o) {
  auto* extract = app.add_subcommand("extract", "Write the strings reached by a pointer table, or in a range, to a script");
  extract->add_option("FILE", o.file, "ROM file")->required();
  extract->add_option("--table", o.table, "the table file the text is decoded through")->required();
  extract->add_option("--pointer-table", o.pointerTable, "offset of the first pointer");
  extract->add_option("--count", o.count, "number of pointers in the table");
  extract->add_option("--stride", o.stride, "bytes from one pointer to the next (default: the pointer's width)");
  extract->add_option("--range", o.range, "the strings one after another in FROM-TO instead of a pointer table");
  extract->add_option("--map", o.map, "how a pointer's value maps to a file offset (auto: from the file's header)")
      ->default_val("auto");
  // Only 16, 24 or 32 are accepted; the default 0 leaves the width to the mapping.
  extract->add_option("--width", o.width, "pointer width in bits")->check(CLI::IsMember({16, 24, 32}));
  extract->add_option("--order", o.order, "pointer byte order")->check(CLI::IsMember({"le", "be"}));
  extract->add_flag("--relative", o.relative, "a pointer holds the target minus its own offset");
  extract->add_option("--base", o.base, "linear map: the value of offset 0")->default_val("0");
  extract->add_option("--end", o.end, "entries that end a string, as keys: 00,FF");
  extract->add_option("--format", o.format, "script format (default: from OUT's extension, else json)")
      ->check(CLI::IsMember({"json", "atlas", "po", "csv"}));
  extract->add_option("-o,--output", o.output, "the script to write")->required();
  o.extractCommand = extract;

  auto* insert = app.add_subcommand("insert", "Write a new file with a translated script inserted");
  insert->add_option("ORIGINAL", o.file, "the original ROM file (never written)")->required();
  insert->add_option("SCRIPT", o.scripts, "the JSON script, then any .po or .csv translations of it")->required();
  insert->add_option("-o,--output", o.output, "the new file")->required();
  insert->add_option("--space", o.spaces, "free space FROM-TO for strings that do not fit (repeatable)");
  insert->add_option("--report", o.report, "write the placement report as JSON");
  insert->add_option("--patch", o.patch, "also write the patch from ORIGINAL to the new file (.bps, .ips or .ups)");
  insert->add_flag("--fix-checksums", o.fixChecksums, "recompute the header checksums of the new file");
  insert->add_flag("--dry-run", o.dryRun, "report only; write nothing");
  o.insertCommand = insert;

  auto* verify = app.add_subcommand("verify", "Check that the script's originals give the file back byte for byte");
  verify->add_option("ORIGINAL", o.file, "the ROM file")->required();
  verify->add_option("SCRIPT", o.scripts, "the JSON script, then any .po or .csv translations of it")->required();
  o.verifyCommand = verify;
}

std::optional<int> runScriptCommands(const ScriptOptions& options) {
  // CLI::App converts to true when that sub-command was parsed; the first one found runs. The
  // pointers must have been set by addScriptCommands.
  if (*options.extractCommand) return runExtract(options);
  if (*options.insertCommand) return runInsert(options);
  if (*options.verifyCommand) return runVerify(options);
  return std::nullopt;
}

}  // namespace varezor::cli
