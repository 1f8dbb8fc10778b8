/*
 * Implements the "address" and "pointers" subcommands over a ROM file. addPointerCommands
 * registers every option into AddressOptions and PointerOptions, and after parsing
 * runPointerCommands sends control to one run function. runAddress converts one way between a file
 * offset and a machine address under the mapping chosen by chooseMappings (detected from the
 * file's head, or named by --map). Each pointers mode (--target, --deltas, --split, --tables)
 * first calls prepare, which fills a Prepared with the open file, the mappings, the pointer shape
 * and the scan range. Results go to stdout as text or one JSON object per line; messages and the
 * final count go to stderr, with kOk, kFailed or kBadUsage as the status.
 */
#include "cli/pointercommands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/extendedsearch.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "pointers/deltas.h"
#include "pointers/mapping.h"
#include "pointers/tables.h"
#include "pointers/tablestarts.h"
#include "tablefile/codec.h"
#include "cli/tablecommands.h"
#include "pointers/scan.h"

namespace varezor::cli {
namespace {

using pointers::ByteOrder;
using pointers::Mapping;

// The help text lists "auto" and then every kind from allMapKinds, so it follows the set of
// mappings without being edited. --window accepts only the three listed spellings, and --bank-size
// accepts only 8 or 16.
void addMapOptions(CLI::App& command, MapChoice& choice) {
  std::string names = "auto";
  for (auto kind : pointers::allMapKinds()) names += std::string(", ") + pointers::mapName(kind);
  command.add_option("--map", choice.map, "address mapping: " + names + " (default auto: from the file's header)");
  command.add_option("--base", choice.base, "linear: the value of offset 0 (default 0)");
  command.add_option("--window", choice.window, "nes: where a switched bank is seen (8000, a000, c000)")
      ->check(CLI::IsMember({"8000", "a000", "c000", "A000", "C000"}));
  command.add_option("--bank-size", choice.bankSize, "nes: bank size in KiB (8 or 16)")
      ->check(CLI::IsMember({8, 16}));
}

// Reads up to 16 hexadecimal digits. ok becomes false for an empty string, more than 16 digits, or
// any non-hex character, but a value is still returned, with each bad digit counted as 0, so
// callers must check ok. For example, "1F" gives 31 with ok true.
std::uint64_t machineUnsigned(const std::string& hexDigits, bool& ok) {
  std::uint64_t v = 0;
  ok = !hexDigits.empty() && hexDigits.size() <= 16;
  for (char c : hexDigits) {
    // Maps each character to its digit value in either case, or to -1 when it is not a hexadecimal
    // digit.
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) ok = false;
    // Each digit shifts the value left by 4 bits, so 16 digits fill all 64 bits exactly.
    v = v << 4 | static_cast<std::uint64_t>(d < 0 ? 0 : d);
  }
  return v;
}

// A machine address as typed: an offset's forms, "$" and hexadecimal
// digits, or "BB:AAAA" (bank and address, hexadecimal).
std::optional<std::uint64_t> parseMachine(const std::string& text) {
  bool ok = false;
  // In the BANK:ADDR form both halves are hexadecimal. "02:8000" gives bank 2 and address 0x8000,
  // which combine to 0x28000.
  if (const auto colon = text.find(':'); colon != std::string::npos) {
    const std::uint64_t bank = machineUnsigned(text.substr(0, colon), ok);
    // A colon past position 6 means the bank has more than 6 digits, and such input is rejected.
    if (!ok || colon > 6) return std::nullopt;
    const std::uint64_t addr = machineUnsigned(text.substr(colon + 1), ok);
    if (!ok || addr > 0xFFFF) return std::nullopt;
    // The bank occupies the bits above the 16-bit address; ADDR was already limited to 0xFFFF.
    return bank << 16 | addr;
  }
  // A leading "$" marks the rest as hexadecimal, so "$8000" gives 0x8000.
  if (!text.empty() && text[0] == '$') {
    const std::uint64_t v = machineUnsigned(text.substr(1), ok);
    return ok ? std::optional<std::uint64_t>(v) : std::nullopt;
  }
  // Any other text goes to parseOffset, which accepts the decimal, 0x and &h forms.
  if (const auto v = parseOffset(text)) return static_cast<std::uint64_t>(*v);
  return std::nullopt;
}

// The file's first bytes, as much as detection reads; nothing after a message.
std::optional<std::vector<std::uint8_t>> readHead(const finder::FileSource& file, const std::string& typed) {
  // The buffer is sized to the smaller of the file's size and kDetectBytes, so a short file asks
  // only for what it holds.
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), pointers::kDetectBytes)));
  int error = 0;
  // An empty file returns an empty head without calling readAt.
  if (head.empty()) return head;
  const auto got = file.readAt(0, head.data(), head.size(), &error);
  if (!got) {
    complain("cannot read %s: %s", typed.c_str(), finder::systemErrorText(error).c_str());
    return std::nullopt;
  }
  // The buffer shrinks to the count actually read, which can be less than was asked.
  head.resize(*got);
  return head;
}

// The mapping options beside the kind; a message and nothing for bad ones.
std::optional<pointers::MapOptions> readMapOptions(const MapChoice& choice) {
  // Options that were not given keep MapOptions' own defaults.
  pointers::MapOptions options;
  if (!choice.base.empty()) {
    const auto base = parseOffset(choice.base);
    if (!base) {
      complain("--base: \"%s\" is not a number (decimal, 0x... or &h...)", choice.base.c_str());
      return std::nullopt;
    }
    options.base = static_cast<std::uint64_t>(*base);
  }
  if (!choice.window.empty()) {
    bool ok = false;
    // ok is not checked because CLI11's IsMember check already limited --window to 8000, a000 or
    // c000, which all parse; "a000" becomes 0xA000.
    options.nesWindow = static_cast<std::uint32_t>(machineUnsigned(choice.window, ok));
  }
  // The bank size is copied whether or not --bank-size was given.
  options.nesBankKiB = static_cast<std::uint32_t>(choice.bankSize);
  return options;
}

// The mappings of an open file: the one the options name (auto: detected)
// first, then every other kind. Nothing after a message for bad options.
std::optional<std::vector<Mapping>> chooseMappings(const MapChoice& choice, const finder::FileSource& file,
                                                   const std::string& typed) {
  // The Linear value is only a starting point; every branch that continues overwrites it.
  pointers::MapKind kind = pointers::MapKind::Linear;
  const auto head = readHead(file, typed);
  if (!head) return std::nullopt;
  // In auto mode the kind is detected from the head bytes and the full file size.
  if (choice.map == "auto") {
    kind = pointers::detectMapping(head->data(), head->size(), file.size());
  } else if (const auto named = pointers::parseMapName(choice.map)) {
    kind = *named;
  } else {
    std::string names = "auto";
    for (auto k : pointers::allMapKinds()) names += std::string(", ") + pointers::mapName(k);
    complain("--map: \"%s\" is not a mapping (%s)", choice.map.c_str(), names.c_str());
    return std::nullopt;
  }
  const auto options = readMapOptions(choice);
  if (!options) return std::nullopt;
  // The chosen kind goes first, so front() is the selected mapping. Every other kind follows once,
  // skipped by the != test, and all of them are built from the same head and options.
  std::vector<Mapping> out{Mapping::make(kind, head->data(), head->size(), file.size(), *options)};
  for (auto other : pointers::allMapKinds())
    if (other != kind) out.push_back(Mapping::make(other, head->data(), head->size(), file.size(), *options));
  return out;
}

// Converts in one direction only. An offset can yield several machine addresses, while a machine
// address yields at most one offset.
int runAddress(const AddressOptions& o) {
  const bool byOffset = !o.offset.empty(), byMachine = !o.machine.empty();
  // Giving both OFFSET and --machine, or neither, is a usage error.
  if (byOffset == byMachine) {
    complain("address: give either OFFSET or --machine ADDR");
    return kBadUsage;
  }
  std::optional<std::uint64_t> offset, machine;
  if (byOffset) {
    const auto v = parseOffset(o.offset);
    if (!v) {
      complain("\"%s\" is not an offset (decimal, 0x... or &h...)", o.offset.c_str());
      return kBadUsage;
    }
    offset = static_cast<std::uint64_t>(*v);
  } else {
    machine = parseMachine(o.machine);
    if (!machine) {
      complain("--machine: \"%s\" is not an address (decimal, 0x..., $... or BANK:ADDR)", o.machine.c_str());
      return kBadUsage;
    }
  }
  // A file that cannot be opened is a failure; bad mapping options that follow are a usage error.
  const auto file = openForSearch(o.file);
  if (!file) return kFailed;
  const auto maps = chooseMappings(o.map, *file, o.file);
  if (!maps) return kBadUsage;
  // Only the chosen mapping is used here; the other candidates are ignored.
  const Mapping* map = &maps->front();

  auto print = [&](std::uint64_t off, std::uint64_t m) {
    if (o.json) {
      const nlohmann::ordered_json line = {{"offset", off}, {"machine", m}, {"map", map->name()}};
      std::printf("%s\n", line.dump().c_str());
    } else {
      std::printf("%s  %s  %s\n", hexOffset(off).c_str(), map->formatMachine(m).c_str(), map->name());
    }
  };
  // Every machine address returned by toMachine is printed on its own line. An empty list means
  // the offset is unreachable under this mapping, which fails.
  if (offset) {
    const auto machines = map->toMachine(*offset);
    if (machines.empty()) {
      complain("no address of %s reaches offset %s of %s", map->name(), hexOffset(*offset).c_str(), o.file.c_str());
      return kFailed;
    }
    for (std::uint64_t m : machines) print(*offset, m);
    return kOk;
  }
  // A machine address that maps to no offset is a failure, not a usage error.
  const auto found = map->toOffset(*machine);
  if (!found) {
    complain("the address %s reaches no offset of %s under %s", map->formatMachine(*machine).c_str(),
             o.file.c_str(), map->name());
    return kFailed;
  }
  print(*found, *machine);
  return kOk;
}

// A list of offsets separated by commas; nothing (after a message) for a bad one.
std::optional<std::vector<std::uint64_t>> parseOffsetList(const std::string& text, const char* option) {
  std::vector<std::uint64_t> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const auto v = parseOffset(piece);
    if (!v) {
      complain("%s: \"%s\" is not an offset (decimal, 0x... or &h...)", option, piece.c_str());
      return std::nullopt;
    }
    out.push_back(static_cast<std::uint64_t>(*v));
    // The piece after the last comma ends the list.
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

// What every pointers mode reads first: the file, its mapping, the width,
// order and alignment, the range. Messages are printed here.
struct Prepared {
  std::optional<finder::FileSource> file;
  // Holds a copy of candidates.front().
  std::optional<Mapping> map;
  std::vector<Mapping> candidates;  // every mapping of the file, the chosen one first
  pointers::Shape shape;
  pointers::ScanRange range;
};

// Runs in a fixed order: open the file, choose the mappings, then width, order, alignment and
// range, because the defaults for width and order come from the chosen mapping. Any nonzero status
// is returned unchanged, and p is only complete on kOk.
int prepare(const PointerOptions& o, Prepared& out) {
  out.file = openForSearch(o.file);
  if (!out.file) return kFailed;
  auto maps = chooseMappings(o.map, *out.file, o.file);
  if (!maps) return kBadUsage;
  out.candidates = std::move(*maps);
  out.map = out.candidates.front();
  out.shape.width = o.width != 0 ? o.width : out.map->defaultWidth();
  // An empty --order takes the mapping's default order. "be" gives big-endian, and any other
  // value, which the option check limits to "le", gives little-endian.
  out.shape.order = o.order.empty() ? out.map->defaultOrder() : o.order == "be" ? ByteOrder::Big : ByteOrder::Little;
  // An ExtendedOptions is filled only so that readValueShape and readSearchSettings, which it
  // shares with other commands, can read alignment, threads and the --from/--to range.
  ExtendedOptions extended;
  extended.align = o.align;
  extended.threads = o.threads;
  const auto shape = readValueShape(false, extended);
  if (!shape) return kBadUsage;
  out.shape.alignment = shape->alignment;
  finder::SearchSettings settings;
  if (const int status = readSearchSettings(o.from, o.to, extended, *shape, out.file->size(), settings);
      status != kOk)
    return status;
  // Only from, to and threads are taken from the search settings.
  out.range.from = settings.from;
  out.range.to = settings.to;
  out.range.threads = settings.threads;
  return kOk;
}

// Writes to stderr so stdout holds only results. The singular word is used only for exactly 1, so
// 0 gives "0 pointers".
void printCount(std::uint64_t n, const char* one, const char* many) {
  std::fprintf(stderr, "%llu %s\n", static_cast<unsigned long long>(n), n == 1 ? one : many);
}

int runTargets(const PointerOptions& o) {
  // The target list is parsed before the file is opened, so a bad list fails as bad usage without
  // touching the file.
  const auto targets = parseOffsetList(o.targets, "--target");
  if (!targets) return kBadUsage;
  Prepared p;
  if (const int status = prepare(o, p); status != kOk) return status;
  // A relative matcher is built from the targets and shape alone, without the mapping. That is why
  // "map" stays null in its JSON output.
  const pointers::PointerMatcher matcher = o.relative ? pointers::PointerMatcher::relative(*targets, p.shape)
                                                      : pointers::PointerMatcher(*p.map, *targets, p.shape);
  const Mapping& map = *p.map;
  const char* order = pointers::orderName(p.shape.order);
  ProgressBar progress(p.range.from, p.range.to);
  std::uint64_t shown = 0;
  // The search runs under runInterruptible with a stop flag. The hit callback always returns true,
  // and a status other than kOk skips the count.
  const int status = runInterruptible(o.file, [&](const std::atomic<bool>* stop) {
    const auto result = pointers::findPointers(
        *p.file, matcher, p.range,
        [&](const pointers::Pointer& ptr) {
          // The progress bar is cleared before each printed line so the bar's text and the results
          // do not mix.
          progress.clear();
          if (o.json) {
            nlohmann::ordered_json line = {{"at", ptr.at},         {"value", ptr.value}, {"target", ptr.target},
                                           {"width", p.shape.width}, {"order", order},   {"map", nullptr}};
            if (!o.relative) line["map"] = map.name();
            std::printf("%s\n", line.dump().c_str());
          } else {
            char value[24];
            // The value is printed with width/4 hexadecimal digits, zero-padded: a 16-bit 0x8000
            // prints as "8000", and a 24-bit value takes 6 digits.
            std::snprintf(value, sizeof value, "%0*llX", p.shape.width / 4, static_cast<unsigned long long>(ptr.value));
            std::printf("%14llu  %-13s  %s  -> %s\n", static_cast<unsigned long long>(ptr.at), hexOffset(ptr.at).c_str(),
                        value, hexOffset(ptr.target).c_str());
          }
          ++shown;
          return true;
        },
        [&](std::uint64_t at) { progress.update(at); }, stop);
    progress.clear();
    return result;
  });
  if (status != kOk) return status;
  // stdout is flushed before the count goes to stderr, so on a shared terminal the count comes
  // after the results.
  std::fflush(stdout);
  printCount(shown, "pointer", "pointers");
  return kOk;
}

// Accepts any parseOffset form, but the value must be at least 1, so "0" is rejected.
std::optional<std::uint64_t> parseCount(const std::string& text, const char* option) {
  const auto v = parseOffset(text);
  if (!v || *v < 1) {
    complain("%s: \"%s\" is not a number of 1 or more", option, text.c_str());
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(*v);
}

// A table's stride: a block of the scan holds a whole run, so it stays small.
std::optional<std::uint64_t> parseStride(const std::string& text) {
  constexpr std::uint64_t kLargest = 4096;
  const auto v = parseCount(text, "--stride");
  if (v && *v > kLargest) {
    complain("--stride: %llu is more than %llu bytes", static_cast<unsigned long long>(*v),
             static_cast<unsigned long long>(kLargest));
    return std::nullopt;
  }
  return v;
}

// Looks for runs of pointers whose differences match those between the given string offsets. Two
// to 64 distinct offsets are needed; this is checked before the file is opened.
int runDeltas(const PointerOptions& o) {
  const auto offsets = parseOffsetList(o.deltas, "--deltas");
  if (!offsets) return kBadUsage;
  constexpr std::size_t kMost = 64;  // one run must fit in a block of the scan
  if (offsets->size() < 2 || offsets->size() > kMost) {
    complain("--deltas: give the offsets of two to %zu consecutive strings", kMost);
    return kBadUsage;
  }
  // Pairwise comparison finds a repeated offset; with at most 64 offsets this is at most 2016
  // comparisons.
  for (std::size_t i = 0; i < offsets->size(); ++i)
    for (std::size_t k = i + 1; k < offsets->size(); ++k)
      if ((*offsets)[i] == (*offsets)[k]) {
        complain("--deltas: the offset %s is given twice", hexOffset((*offsets)[i]).c_str());
        return kBadUsage;
      }
  Prepared p;
  if (const int status = prepare(o, p); status != kOk) return status;
  pointers::DeltaQuery query;
  query.offsets = *offsets;
  query.shape = p.shape;
  // With no --stride, query.stride stays unset, and strideOrWidth supplies the value that is
  // printed.
  if (!o.stride.empty()) {
    const auto stride = parseStride(o.stride);
    if (!stride) return kBadUsage;
    query.stride = *stride;
  }
  // An explicit --map is the only one tried; auto tries them all, the
  // detected one first.
  const std::vector<Mapping> candidates =
      o.map.map == "auto" ? p.candidates : std::vector<Mapping>{*p.map};
  const char* order = pointers::orderName(p.shape.order);
  ProgressBar progress(p.range.from, p.range.to);
  std::uint64_t shown = 0;
  const int status = runInterruptible(o.file, [&](const std::atomic<bool>* stop) {
    const auto result = pointers::findDeltas(
        *p.file, query, p.range,
        [&](const pointers::DeltaRun& run) {
          progress.clear();
          // impliedMapping picks from the candidates the mapping that this run's base fits. It may
          // find none, which prints as null or "(no mapping)".
          const auto kind = pointers::impliedMapping(candidates, query, run);
          if (o.json) {
            nlohmann::ordered_json line = {{"at", run.at},       {"stride", query.strideOrWidth()},
                                           {"width", p.shape.width}, {"order", order},
                                           {"base", run.base},   {"map", nullptr}};
            if (kind) line["map"] = pointers::mapName(*kind);
            std::printf("%s\n", line.dump().c_str());
          } else {
            // A negative base prints as "-" followed by its magnitude. The negation is done in
            // unsigned arithmetic, so even the most negative value has a magnitude.
            std::printf("%14llu  %-13s  base %s%s  %s\n", static_cast<unsigned long long>(run.at),
                        hexOffset(run.at).c_str(), run.base < 0 ? "-" : "",
                        hexOffset(run.base < 0 ? 0 - static_cast<std::uint64_t>(run.base)
                                               : static_cast<std::uint64_t>(run.base))
                            .c_str(),
                        kind ? pointers::mapName(*kind) : "(no mapping)");
          }
          ++shown;
          return true;
        },
        [&](std::uint64_t at) { progress.update(at); }, stop);
    progress.clear();
    return result;
  });
  if (status != kOk) return status;
  std::fflush(stdout);
  printCount(shown, "run", "runs");
  return kOk;
}

// A split table: entry i's low byte at LOW + i, its high byte at HIGH + i
// (and its bank at BANK + i); as many entries as lie between LOW and HIGH
// unless --count says.
int runSplit(const PointerOptions& o) {
  const auto starts = parseOffsetList(o.split, "--split");
  if (!starts) return kBadUsage;
  // Two offsets are the low and high tables; a third is the bank table.
  if (starts->size() < 2 || starts->size() > 3) {
    complain("--split: give LOW,HIGH or LOW,HIGH,BANK");
    return kBadUsage;
  }
  Prepared p;
  if (const int status = prepare(o, p); status != kOk) return status;
  const std::uint64_t low = (*starts)[0], high = (*starts)[1];
  const bool bank = starts->size() == 3;
  // A bank byte makes each entry 24 bits wide; otherwise entries are 16 bits.
  const int width = bank ? 24 : 16;
  // By default the entry count is the distance between the two tables: LOW 0x1000 and HIGH 0x1040
  // give 64 entries.
  std::uint64_t count = low == high ? 0 : high > low ? high - low : low - high;
  if (!o.count.empty()) {
    const auto n = parseCount(o.count, "--count");
    if (!n) return kBadUsage;
    count = *n;
  }
  const std::uint64_t size = p.file->size();
  // The table that starts furthest into the file limits how many entries can be read.
  std::uint64_t furthest = std::max(low, high);
  if (bank) furthest = std::max(furthest, (*starts)[2]);
  // All starts must differ; equal LOW and HIGH would also make the default count 0.
  if (low == high || (bank && ((*starts)[2] == low || (*starts)[2] == high))) {
    complain("--split: the tables must start at different offsets");
    return kBadUsage;
  }
  // The furthest start must lie inside the file, which also keeps size - furthest below from
  // underflowing.
  if (furthest >= size) {
    complain("--split: %s lies past the end of %s", hexOffset(furthest).c_str(), o.file.c_str());
    return kBadUsage;
  }
  // The count, whether given or derived, is clipped so the furthest table stays inside the file.
  // With size 0x1050 and furthest 0x1040, at most 16 entries are read.
  count = std::min(count, size - furthest);
  // Reads one byte; anything other than exactly one byte read gives nothing.
  auto byteAt = [&](std::uint64_t at) {
    std::uint8_t b = 0;
    return p.file->readAt(at, &b, 1) == std::optional<std::size_t>(1) ? std::optional<std::uint8_t>(b) : std::nullopt;
  };
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto l = byteAt(low + i), h = byteAt(high + i);
    // Without a bank table the bank byte is 0, so bits 16 to 23 of the value stay clear.
    const auto b = bank ? byteAt((*starts)[2] + i) : std::optional<std::uint8_t>(0);
    if (!l || !h || !b) {
      complain("cannot read %s at %s", o.file.c_str(), hexOffset(low + i).c_str());
      return kFailed;
    }
    // Builds the value from its low, high and bank bytes: 0x00, 0x80 and 0x02 give 0x028000.
    const std::uint64_t value = std::uint64_t{*l} | std::uint64_t{*h} << 8 | std::uint64_t{*b} << 16;
    // The target is resolved by the mapping at the entry's own offset, LOW + i. It may resolve to
    // nothing, which prints as null or "(nothing)".
    const auto target = p.map->pointerTarget(value, width, low + i);
    if (o.json) {
      nlohmann::ordered_json line = {{"at", low + i}, {"value", value},        {"target", nullptr},
                                     {"width", width}, {"order", "split"}, {"map", p.map->name()}};
      if (target) line["target"] = *target;
      std::printf("%s\n", line.dump().c_str());
    } else {
      std::printf("%14llu  %-13s  %0*llX  -> %s\n", static_cast<unsigned long long>(low + i),
                  hexOffset(low + i).c_str(), width / 4, static_cast<unsigned long long>(value),
                  target ? hexOffset(*target).c_str() : "(nothing)");
    }
  }
  std::fflush(stdout);
  // Every entry is printed once the loop completes, so the count printed is the clipped count.
  printCount(count, "entry", "entries");
  return kOk;
}

// Hexadecimal bytes as typed for --end ("00", "FF00"); nothing for anything else.
std::optional<std::string> parseHexBytes(const std::string& text) {
  // Input must hold whole bytes, so an empty or odd-length string is rejected. "FF00" gives the
  // two bytes 0xFF and 0x00.
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    bool ok = false;
    const std::uint64_t b = machineUnsigned(text.substr(i, 2), ok);
    if (!ok) return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

int runTables(const PointerOptions& o) {
  Prepared p;
  if (const int status = prepare(o, p); status != kOk) return status;
  // --min-entries is checked after prepare, so file and mapping errors are reported first.
  if (o.minEntries < 2) {
    complain("--min-entries must be 2 or more");
    return kBadUsage;
  }
  pointers::TableQuery query;
  query.shape = p.shape;
  query.minEntries = static_cast<std::size_t>(o.minEntries);
  query.from = p.range.from;
  query.to = p.range.to;
  if (!o.stride.empty()) {
    const auto stride = parseStride(o.stride);
    if (!stride) return kBadUsage;
    query.stride = *stride;
  }
  // The string terminators are collected with the --end bytes first, then every end token from the
  // character table.
  std::vector<std::string> ends;
  if (!o.end.empty()) {
    const auto bytes = parseHexBytes(o.end);
    if (!bytes) {
      complain("--end: \"%s\" is not hexadecimal bytes (such as 00 or FF00)", o.end.c_str());
      return kBadUsage;
    }
    ends.push_back(*bytes);
  }
  std::optional<LoadedTable> table;
  if (!o.table.empty()) {
    table = loadTable(o.table);
    if (!table) return kFailed;
    for (std::string& end : pointers::endTokens(table->tables)) ends.push_back(std::move(end));
    // With --table, at least one terminator must come from either source.
    if (ends.empty()) {
      complain("the table %s has no end token (/XX=...): give the bytes that end a string with --end", o.table.c_str());
      return kBadUsage;
    }
  } else if (!ends.empty()) {
    complain("--end goes with --table");
    return kBadUsage;
  }
  // Whole ROMs fit in memory; a larger file is not a cartridge image.
  constexpr std::uint64_t kLargest = std::uint64_t{1} << 30;
  if (p.file->size() > kLargest) {
    complain("--tables reads the whole file, and %s is larger than 1 GiB", o.file.c_str());
    return kFailed;
  }
  // The whole file is read into memory for findTables; the 1 GiB limit above keeps this bounded.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(p.file->size()));
  int error = 0;
  // An empty file skips the read; a short read counts as a failure.
  if (!data.empty() && p.file->readAt(0, data.data(), data.size(), &error) != std::optional<std::size_t>(data.size())) {
    complain("cannot read %s: %s", o.file.c_str(), finder::systemErrorText(error).c_str());
    return kFailed;
  }
  // Without --table, starts is left default-constructed when passed to findTables.
  pointers::StringStart starts;
  std::optional<pointers::TableStarts> tableStarts;
  if (table) {
    // tableStarts is built in place and captured by reference, so it must live until findTables
    // returns; it does, because both share this scope.
    tableStarts.emplace(table->tables, ends, data);
    starts = [&](std::uint64_t t) { return (*tableStarts)(t); };
  }
  const auto found = pointers::findTables(data.data(), data.size(), *p.map, query, starts);
  const char* order = pointers::orderName(p.shape.order);
  std::uint64_t shown = 0;
  for (const pointers::PointerTable& t : found) {
    // --max 0 means no limit. Otherwise the tables are listed in the order findTables returns
    // them, until the limit is reached.
    if (o.max != 0 && shown >= static_cast<std::uint64_t>(o.max)) break;
    if (o.json) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const pointers::Pointer& ptr : t.pointers)
        list.push_back({{"at", ptr.at}, {"value", ptr.value}, {"target", ptr.target}});
      const nlohmann::ordered_json line = {{"at", t.at},         {"stride", t.stride},     {"entries", t.pointers.size()},
                                           {"width", p.shape.width}, {"order", order},     {"map", p.map->name()},
                                           {"explains", t.explains}, {"pointers", list}};
      std::printf("%s\n", line.dump().c_str());
    } else {
      std::printf("%14llu  %-13s  stride %llu  %zu entries  explains %zu  first -> %s\n",
                  static_cast<unsigned long long>(t.at), hexOffset(t.at).c_str(),
                  static_cast<unsigned long long>(t.stride), t.pointers.size(), t.explains,
                  hexOffset(t.pointers.front().target).c_str());
    }
    ++shown;
  }
  std::fflush(stdout);
  // The "limit" note appears only when some tables were left out; otherwise a plain count is
  // printed.
  if (o.max != 0 && found.size() > shown)
    std::fprintf(stderr, "%llu tables shown (the limit) of %zu; --max 0 lists every table\n",
                 static_cast<unsigned long long>(shown), found.size());
  else
    printCount(shown, "table", "tables");
  return kOk;
}

}  // namespace

// Every pointers mode's options live on the one "pointers" subcommand. Which mode runs is decided
// at run time by runPointerCommands, not by CLI11.
void addPointerCommands(CLI::App& app, AddressOptions& address, PointerOptions& pointers) {
  auto* a = app.add_subcommand("address", "The machine address(es) of a file offset under a mapping, or the offset of one");
  a->add_option("FILE", address.file, "ROM file")->required();
  // OFFSET is an optional positional, so "address FILE --machine ADDR" also parses.
  a->add_option("OFFSET", address.offset, "file offset");
  a->add_option("--machine", address.machine, "the machine address to turn into an offset (0x..., $..., BANK:ADDR)");
  addMapOptions(*a, address.map);
  a->add_flag("--json", address.json, "one JSON object per address and line");

  auto* p = app.add_subcommand("pointers", "Find pointers to given offsets, pointer tables, or tables by the offsets' differences");
  p->add_option("FILE", pointers.file, "ROM file")->required();
  p->add_option("--target", pointers.targets, "offsets pointed at, separated by commas");
  addMapOptions(*p, pointers.map);
  p->add_option("--width", pointers.width, "bits per pointer (16, 24, 32; default: the mapping's)")
      ->check(CLI::IsMember({16, 24, 32}));
  p->add_option("--order", pointers.order, "byte order (le, be; default: the mapping's)")
      ->check(CLI::IsMember({"le", "be"}));
  p->add_flag("--relative", pointers.relative, "values are the target minus the pointer's own offset");
  p->add_option("--align", pointers.align, "only pointers at offsets that are multiples of N");
  p->add_option("--from", pointers.from, "first offset of the range (default 0)");
  p->add_option("--to", pointers.to, "end of the range (default: the file's length)");
  p->add_option("--threads", pointers.threads, "threads to search with")->check(CLI::Range(1u, 64u));
  p->add_flag("--json", pointers.json, "one JSON object per line");
  p->add_option("--deltas", pointers.deltas,
                "base-free search: offsets of consecutive strings, separated by commas");
  p->add_option("--stride", pointers.stride, "bytes from one table entry to the next (default: the width's)");
  p->add_option("--split", pointers.split,
                "split table: offsets of its low-byte and high-byte tables (and bank-byte table)");
  p->add_flag("--tables", pointers.tables, "list pointer tables, the ones that explain most strings first");
  p->add_option("--table", pointers.table, "--tables: character table whose end tokens and text mark string starts");
  p->add_option("--end", pointers.end, "--tables: bytes that end a string, in hexadecimal (such as 00)");
  // Default values are 4 for --min-entries and 100 for --max.
  p->add_option("--min-entries", pointers.minEntries, "--tables: fewest pointers a table holds")->default_val(4);
  p->add_option("--max", pointers.max, "--tables: list at most N tables; 0 lists all")->default_val(100);
  p->add_option("--count", pointers.count, "--split: entries to read (default: up to the next table)");
}

// Returns nothing when neither subcommand was parsed, leaving the caller free to try other command
// groups.
std::optional<int> runPointerCommands(const CLI::App& app, const AddressOptions& address,
                                      const PointerOptions& pointers) {
  if (*app.get_subcommand("address")) return runAddress(address);
  if (!*app.get_subcommand("pointers")) return std::nullopt;
  // Each given mode adds 1 (the bool converts to 0 or 1), and exactly one mode must be given.
  const int modes = !pointers.targets.empty() + !pointers.deltas.empty() + !pointers.split.empty() + pointers.tables;
  if (modes != 1) {
    complain("pointers: give one of --target OFFSET[,...], --tables, --deltas OFFSET,OFFSET,... or --split LOW,HIGH");
    return kBadUsage;
  }
  // Once a single mode is known, the checks run in a fixed order, and --target is what remains at
  // the end.
  if (!pointers.deltas.empty()) return runDeltas(pointers);
  if (!pointers.split.empty()) return runSplit(pointers);
  if (pointers.tables) return runTables(pointers);
  return runTargets(pointers);
}

}  // namespace varezor::cli
