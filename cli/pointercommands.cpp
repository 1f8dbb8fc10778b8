#include "cli/pointercommands.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/extendedsearch.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "pointers/mapping.h"
#include "pointers/scan.h"

namespace varezor::cli {
namespace {

using pointers::ByteOrder;
using pointers::Mapping;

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

std::uint64_t machineUnsigned(const std::string& hexDigits, bool& ok) {
  std::uint64_t v = 0;
  ok = !hexDigits.empty() && hexDigits.size() <= 16;
  for (char c : hexDigits) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) ok = false;
    v = v << 4 | static_cast<std::uint64_t>(d < 0 ? 0 : d);
  }
  return v;
}

// A machine address as typed: an offset's forms, "$" and hexadecimal
// digits, or "BB:AAAA" (bank and address, hexadecimal).
std::optional<std::uint64_t> parseMachine(const std::string& text) {
  bool ok = false;
  if (const auto colon = text.find(':'); colon != std::string::npos) {
    const std::uint64_t bank = machineUnsigned(text.substr(0, colon), ok);
    if (!ok || colon > 6) return std::nullopt;
    const std::uint64_t addr = machineUnsigned(text.substr(colon + 1), ok);
    if (!ok || addr > 0xFFFF) return std::nullopt;
    return bank << 16 | addr;
  }
  if (!text.empty() && text[0] == '$') {
    const std::uint64_t v = machineUnsigned(text.substr(1), ok);
    return ok ? std::optional<std::uint64_t>(v) : std::nullopt;
  }
  if (const auto v = parseOffset(text)) return static_cast<std::uint64_t>(*v);
  return std::nullopt;
}

// The mapping the options name for an open file; a message and nothing for
// bad options.
std::optional<Mapping> chooseMapping(const MapChoice& choice, const finder::FileSource& file,
                                     const std::string& typed) {
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), pointers::kDetectBytes)));
  int error = 0;
  if (!head.empty()) {
    const auto got = file.readAt(0, head.data(), head.size(), &error);
    if (!got) {
      complain("cannot read %s: %s", typed.c_str(), finder::systemErrorText(error).c_str());
      return std::nullopt;
    }
    head.resize(*got);
  }
  pointers::MapKind kind = pointers::MapKind::Linear;
  if (choice.map == "auto") {
    kind = pointers::detectMapping(head.data(), head.size(), file.size());
  } else if (const auto named = pointers::parseMapName(choice.map)) {
    kind = *named;
  } else {
    std::string names = "auto";
    for (auto k : pointers::allMapKinds()) names += std::string(", ") + pointers::mapName(k);
    complain("--map: \"%s\" is not a mapping (%s)", choice.map.c_str(), names.c_str());
    return std::nullopt;
  }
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
    options.nesWindow = static_cast<std::uint32_t>(machineUnsigned(choice.window, ok));
  }
  options.nesBankKiB = static_cast<std::uint32_t>(choice.bankSize);
  return Mapping::make(kind, head.data(), head.size(), file.size(), options);
}

int runAddress(const AddressOptions& o) {
  const bool byOffset = !o.offset.empty(), byMachine = !o.machine.empty();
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
  const auto file = openForSearch(o.file);
  if (!file) return kFailed;
  const auto map = chooseMapping(o.map, *file, o.file);
  if (!map) return kBadUsage;

  auto print = [&](std::uint64_t off, std::uint64_t m) {
    if (o.json) {
      const nlohmann::ordered_json line = {{"offset", off}, {"machine", m}, {"map", map->name()}};
      std::printf("%s\n", line.dump().c_str());
    } else {
      std::printf("%s  %s  %s\n", hexOffset(off).c_str(), map->formatMachine(m).c_str(), map->name());
    }
  };
  if (offset) {
    const auto machines = map->toMachine(*offset);
    if (machines.empty()) {
      complain("no address of %s reaches offset %s of %s", map->name(), hexOffset(*offset).c_str(), o.file.c_str());
      return kFailed;
    }
    for (std::uint64_t m : machines) print(*offset, m);
    return kOk;
  }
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
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

// What every pointers mode reads first: the file, its mapping, the width,
// order and alignment, the range. Messages are printed here.
struct Prepared {
  std::optional<finder::FileSource> file;
  std::optional<Mapping> map;
  pointers::Shape shape;
  pointers::ScanRange range;
};

int prepare(const PointerOptions& o, Prepared& out) {
  out.file = openForSearch(o.file);
  if (!out.file) return kFailed;
  out.map = chooseMapping(o.map, *out.file, o.file);
  if (!out.map) return kBadUsage;
  out.shape.width = o.width != 0 ? o.width : out.map->defaultWidth();
  out.shape.order = o.order.empty() ? out.map->defaultOrder() : o.order == "be" ? ByteOrder::Big : ByteOrder::Little;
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
  out.range.from = settings.from;
  out.range.to = settings.to;
  out.range.threads = settings.threads;
  return kOk;
}

void printCount(std::uint64_t n, const char* one, const char* many) {
  std::fprintf(stderr, "%llu %s\n", static_cast<unsigned long long>(n), n == 1 ? one : many);
}

int runTargets(const PointerOptions& o) {
  const auto targets = parseOffsetList(o.targets, "--target");
  if (!targets) return kBadUsage;
  Prepared p;
  if (const int status = prepare(o, p); status != kOk) return status;
  const pointers::PointerMatcher matcher = o.relative ? pointers::PointerMatcher::relative(*targets, p.shape)
                                                      : pointers::PointerMatcher(*p.map, *targets, p.shape);
  const Mapping& map = *p.map;
  const char* order = pointers::orderName(p.shape.order);
  ProgressBar progress(p.range.from, p.range.to);
  std::uint64_t shown = 0;
  const int status = runInterruptible(o.file, [&](const std::atomic<bool>* stop) {
    const auto result = pointers::findPointers(
        *p.file, matcher, p.range,
        [&](const pointers::Pointer& ptr) {
          progress.clear();
          if (o.json) {
            nlohmann::ordered_json line = {{"at", ptr.at},         {"value", ptr.value}, {"target", ptr.target},
                                           {"width", p.shape.width}, {"order", order},   {"map", nullptr}};
            if (!o.relative) line["map"] = map.name();
            std::printf("%s\n", line.dump().c_str());
          } else {
            char value[24];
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
  std::fflush(stdout);
  printCount(shown, "pointer", "pointers");
  return kOk;
}

}  // namespace

void addPointerCommands(CLI::App& app, AddressOptions& address, PointerOptions& pointers) {
  auto* a = app.add_subcommand("address", "The machine address(es) of a file offset under a mapping, or the offset of one");
  a->add_option("FILE", address.file, "ROM file")->required();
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
}

std::optional<int> runPointerCommands(const CLI::App& app, const AddressOptions& address,
                                      const PointerOptions& pointers) {
  if (*app.get_subcommand("address")) return runAddress(address);
  if (!*app.get_subcommand("pointers")) return std::nullopt;
  if (pointers.targets.empty()) {
    complain("pointers: give --target OFFSET[,OFFSET...]");
    return kBadUsage;
  }
  return runTargets(pointers);
}

}  // namespace varezor::cli
