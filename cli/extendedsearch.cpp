#include "cli/extendedsearch.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "charset/charset.h"
#include "charset/word.h"
#include "finder/filesource.h"
#include "finder/hittext.h"
#include "finder/search.h"
#include "cli/tablecommands.h"
#include "cli/output.h"
#include "cli/progress.h"

namespace fs = std::filesystem;

namespace varezor::cli {
namespace {

const char* const kExtendedNames[] = {"--charset", "--dakuten", "--width", "--order", "--align", "--threads"};

// Bytes shown on each side of a hit by the ascii and hex views, as in the
// described search's views.
constexpr std::size_t kBefore = 16;
constexpr std::size_t kAfter = 15;

// Prints each hit, with the progress bar off the screen.
class Printer : public finder::HitSink {
public:
  Printer(const SearchOptions& options, const finder::WordPattern& pattern, const finder::FileSource& file,
          ProgressBar& progress)
      : m_options(options), m_pattern(pattern), m_file(file), m_progress(progress) {}

  bool take(const finder::Hit& hit) override {
    m_progress.clear();
    const charset::Word& word = m_pattern.word();
    const std::string preview = finder::previewText(word, hit, m_file, m_pattern.span());
    if (m_options.json) {
      nlohmann::ordered_json bases = nlohmann::ordered_json::object();
      for (const finder::Base& b : hit.bases) bases[charset::encodeUtf8(b.first)] = b.value;
      nlohmann::ordered_json line = {
          {"offset", hit.offset}, {"hex", hexOffset(hit.offset)}, {"width", hit.width},
          {"order", finder::byteOrderName(hit.order)}, {"bases", bases}, {"preview", preview},
      };
      const auto around = finder::readAround(m_file, hit.offset, m_pattern.span(), kBefore, kAfter);
      line["ascii"] = asciiView(around.bytes);
      line["hexview"] = hexView(around.bytes);
      std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    } else {
      std::string values;
      for (const finder::Base& b : hit.bases)
        values += (values.empty() ? "" : " ") + charset::encodeUtf8(b.first) + "=" + finder::baseText(b.value, hit.width);
      std::string view = preview;
      if (m_options.view != View::Preview) {
        const auto around = finder::readAround(m_file, hit.offset, m_pattern.span(), kBefore, kAfter);
        view = m_options.view == View::Ascii ? asciiView(around.bytes) : hexView(around.bytes);
      }
      std::printf("%14llu  %-13s  %s  %s\n", static_cast<unsigned long long>(hit.offset), hexOffset(hit.offset).c_str(),
                  values.c_str(), view.c_str());
    }
    std::fflush(stdout);
    ++m_shown;
    return m_options.max == 0 || m_shown < static_cast<std::uint64_t>(m_options.max);
  }

  void progress(std::uint64_t position) override { m_progress.update(position); }
  std::uint64_t shown() const { return m_shown; }

private:
  const SearchOptions& m_options;
  const finder::WordPattern& m_pattern;
  const finder::FileSource& m_file;
  ProgressBar& m_progress;
  std::uint64_t m_shown = 0;
};

}  // namespace

std::optional<charset::CharacterSet> chooseSet(const std::string& name) {
  if (name.empty()) return charset::builtinSet("latin");
  if (auto set = charset::builtinSet(name)) return set;
  std::error_code ec;
  const fs::path path = utf8Path(name);
  if (!fs::exists(path, ec)) {
    std::string names;
    for (const auto& n : charset::builtinSetNames()) names += (names.empty() ? "" : ", ") + n;
    complain("--charset: \"%s\" is neither a built-in set (%s) nor a character-set file", name.c_str(),
             names.c_str());
    return std::nullopt;
  }
  auto result = charset::readSetFile(path);
  if (!result.set) {
    complain("--charset: %s", charset::setFileErrorText(result, name).c_str());
    return std::nullopt;
  }
  return std::move(result.set);
}

void addExtendedOptions(CLI::App& search, ExtendedOptions& options) {
  search.add_option("--charset", options.charset,
                    "extended search: character set, built in (latin, hiragana, katakana, hiragana-unicode, "
                    "katakana-unicode, cyrillic) or a file of one class per line");
  search.add_option("--dakuten", options.dakuten, "extended search: how voiced kana are stored (own, mark, ignore)")
      ->check(CLI::IsMember({"own", "mark", "ignore"}));
  search.add_option("--width", options.width, "extended search: bits per value (8, 16, 32)")
      ->check(CLI::IsMember({8, 16, 32}));
  search.add_option("--order", options.order, "extended search: byte order of the values (le, be)")
      ->check(CLI::IsMember({"le", "be"}));
  search.add_option("--align", options.align, "extended search: only offsets that are multiples of N");
  search.add_option("--threads", options.threads, "extended search: threads to search with")
      ->check(CLI::Range(1u, 64u));
}

bool extendedRequested(const CLI::App& search) {
  return std::any_of(std::begin(kExtendedNames), std::end(kExtendedNames),
                     [&](const char* name) { return search.count(name) > 0; });
}

namespace {

std::atomic<bool> g_stop{false};
extern "C" void onExtendedInterrupt(int) { g_stop.store(true); }

}  // namespace

int runInterruptible(const std::string& file,
                     const std::function<finder::SearchResult(const std::atomic<bool>* stop)>& search) {
  g_stop = false;
  auto previous = std::signal(SIGINT, onExtendedInterrupt);
  const finder::SearchResult result = search(&g_stop);
  std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
  if (g_stop) {
    complain("interrupted");
    return kFailed;
  }
  if (result.status != finder::SearchStatus::Finished && result.status != finder::SearchStatus::Stopped) {
    complain("%s", finder::searchErrorText(result, file).c_str());
    return kFailed;
  }
  return kOk;
}

std::optional<ValueShape> readValueShape(bool sixteen, const ExtendedOptions& options) {
  if (sixteen && options.width != 0 && options.width != 16) {
    complain("--16 and --width %d ask for different widths", options.width);
    return std::nullopt;
  }
  ValueShape shape;
  shape.width = options.width != 0 ? options.width : sixteen ? 16 : 8;
  shape.order = options.order == "be" ? finder::ByteOrder::Big : finder::ByteOrder::Little;
  if (!options.align.empty()) {
    const auto value = parseOffset(options.align);
    if (!value || *value < 1) {
      complain("--align: \"%s\" is not a number of 1 or more", options.align.c_str());
      return std::nullopt;
    }
    shape.alignment = static_cast<std::uint64_t>(*value);
  }
  return shape;
}

std::optional<finder::FileSource> openForSearch(const std::string& file) {
  finder::SearchResult failed;
  auto source = finder::openSearchedFile(utf8Path(file), failed);
  if (!source) complain("%s", finder::searchErrorText(failed, file).c_str());
  return source;
}

int readSearchSettings(const std::string& from, const std::string& to, const ExtendedOptions& options,
                       const ValueShape& shape, std::uint64_t end, finder::SearchSettings& out) {
  out.alignment = shape.alignment;
  out.threads = options.threads != 0 ? options.threads : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  out.to = end;
  if (!from.empty()) {
    const auto value = parseOffset(from);
    if (!value) {
      complain("--from: \"%s\" is not an offset (decimal, 0x... or &h...)", from.c_str());
      return kBadUsage;
    }
    out.from = static_cast<std::uint64_t>(*value);
  }
  if (!to.empty()) {
    const auto value = parseOffset(to);
    if (!value) {
      complain("--to: \"%s\" is not an offset (decimal, 0x... or &h...)", to.c_str());
      return kBadUsage;
    }
    // Past the end there is nothing to find.
    out.to = std::min(static_cast<std::uint64_t>(*value), end);
  }
  if (out.from > out.to) {
    complain("--from (%llu) lies after the end of the range (%llu)", static_cast<unsigned long long>(out.from),
             static_cast<unsigned long long>(out.to));
    return kBadUsage;
  }
  return kOk;
}

namespace {

// What a search needs once the options are read: the word compiled for the
// width and order, the open file and the range. Messages are printed here.
struct Prepared {
  std::optional<finder::WordPattern> pattern;
  std::optional<finder::FileSource> file;
  finder::SearchSettings settings;
};

}  // namespace

void warnIfEveryOffsetMatches(const charset::Word& word, const std::string& text) {
  std::vector<int> perClass(word.classes.size(), 0);
  for (const charset::WordUnit& u : word.units)
    if (u.cls >= 0 && ++perClass[static_cast<std::size_t>(u.cls)] > 1) return;
  complain("warning: \"%s\" has no two letters of one class, so it matches at every offset; a longer word narrows "
           "the search",
           printableText(text).c_str());
}

namespace {

int prepare(const SearchOptions& search, const ExtendedOptions& options, Prepared& out) {
  const auto shape = readValueShape(search.sixteen, options);
  if (!shape) return kBadUsage;
  const int width = shape->width;
  const auto layout = charset::parseDakuten(options.dakuten.empty() ? "own" : options.dakuten);
  const auto set = chooseSet(options.charset);
  if (!set) return kBadUsage;
  auto compiled = charset::compileWord(search.word, *set, *layout);
  if (!compiled.word) {
    complain("%s", charset::wordErrorText(compiled.error, set->name()).c_str());
    return kBadUsage;
  }
  warnIfEveryOffsetMatches(*compiled.word, search.word);
  out.pattern.emplace(std::move(*compiled.word), width, shape->order);
  const finder::WordPattern& pattern = *out.pattern;

  out.file = openForSearch(search.file);
  if (!out.file) return kFailed;
  if (const int status = readSearchSettings(search.from, search.to, options, *shape, out.file->size(), out.settings);
      status != kOk)
    return status;
  if (!pattern.possible())
    std::fprintf(stderr, "varezor-cli: the word's letters lie further apart than %d-bit values reach\n", width);

  return kOk;
}

// The hit the table is made from: the n-th, counted from 1.
class NthHit : public finder::HitSink {
public:
  explicit NthHit(int n) : m_n(n) {}
  bool take(const finder::Hit& hit) override {
    if (++m_seen < m_n) return true;
    m_hit = hit;
    return false;
  }
  const std::optional<finder::Hit>& hit() const { return m_hit; }
  int seen() const { return m_seen; }

private:
  int m_n;
  int m_seen = 0;
  std::optional<finder::Hit> m_hit;
};

}  // namespace

int runExtendedSearch(const SearchOptions& search, const ExtendedOptions& options) {
  Prepared prepared;
  if (const int status = prepare(search, options, prepared); status != kOk) return status;
  const finder::WordPattern& pattern = *prepared.pattern;
  const finder::FileSource* file = &*prepared.file;
  const finder::SearchSettings& settings = prepared.settings;
  ProgressBar progress(settings.from, settings.to);
  Printer printer(search, pattern, *file, progress);
  const int status = runInterruptible(search.file, [&](const std::atomic<bool>* stop) {
    const auto result = finder::searchFile(utf8Path(search.file), pattern, settings, printer, stop);
    progress.clear();
    return result;
  });
  if (status != kOk) return status;
  const std::uint64_t hits = printer.shown();
  printHitCount(hits, search.max != 0 && hits == static_cast<std::uint64_t>(search.max));
  return kOk;
}

int runExtendedTable(const TableOptions& table, const std::string& merge, const ExtendedOptions& options) {
  if (table.hit < 1) {
    complain("--hit must be 1 or more");
    return kBadUsage;
  }
  SearchOptions search;
  search.file = table.file;
  search.word = table.word;
  search.sixteen = table.sixteen;
  Prepared prepared;
  if (const int status = prepare(search, options, prepared); status != kOk) return status;
  const finder::WordPattern& pattern = *prepared.pattern;
  NthHit sink(table.hit);
  if (const int status = runInterruptible(table.file,
                                          [&](const std::atomic<bool>* stop) {
                                            return finder::searchFile(utf8Path(table.file), pattern,
                                                                      prepared.settings, sink, stop);
                                          });
      status != kOk)
    return status;
  if (!sink.hit()) {
    complain("there is no hit %d: \"%s\" has %d %s in %s", table.hit, table.word.c_str(), sink.seen(),
             sink.seen() == 1 ? "hit" : "hits", table.file.c_str());
    return kFailed;
  }
  const finder::Hit& hit = *sink.hit();
  tablefile::Table incoming;
  for (const finder::TableEntry& e : finder::tableEntries(pattern.word(), hit))
    incoming.add(tablefile::Entry{std::string(e.key.begin(), e.key.end()), tablefile::EntryKind::Normal, e.text, 0, 0});
  std::string values;
  for (const finder::Base& b : hit.bases)
    values += (values.empty() ? "" : " ") + charset::encodeUtf8(b.first) + "=" + finder::baseText(b.value, hit.width);
  const std::string what = "hit " + std::to_string(table.hit) + " at " + std::to_string(hit.offset) + " (" +
                           hexOffset(hit.offset) + "), " + values;
  return writeHitEntries(incoming, merge, table.out, what);
}

}  // namespace varezor::cli
