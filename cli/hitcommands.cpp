#include "cli/hitcommands.h"
#include "cli/tablecommands.h"
#include "cli/output.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "charset/charset.h"
#include "charset/word.h"
#include "common/cp1252.h"
#include "common/textfile.h"
#include "finder/filesource.h"
#include "finder/hittext.h"
#include "finder/multisearch.h"
#include "hits/completion.h"
#include "hits/groups.h"
#include "hits/proposals.h"
#include "hits/score.h"
#include "tablefile/table.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace varezor::cli {
namespace {

std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The words of a list file (charset::readWordList), each with its line, for
// messages.
struct ListedWord {
  std::string text;
  std::size_t line;
};

std::optional<std::vector<ListedWord>> readWordList(const std::string& name) {
  std::string bytes;
  std::error_code ec;
  const fs::path path = utf8Path(name);
  if (!fs::is_regular_file(path, ec) || !readFileBytes(path, bytes)) {
    complain("--words: cannot read %s: no such file, or not a readable file", name.c_str());
    return std::nullopt;
  }
  const charset::WordList list = charset::readWordList(bytes);
  if (list.badLine != 0) {
    complain("--words: %s, line %zu: not valid UTF-8", name.c_str(), list.badLine);
    return std::nullopt;
  }
  std::vector<ListedWord> words;
  for (std::size_t k = 0; k < list.words.size(); ++k) words.push_back({list.words[k], list.lines[k]});
  if (words.empty()) {
    complain("--words: %s holds no word", name.c_str());
    return std::nullopt;
  }
  return words;
}

// The words, compiled, and the settings of one search over them.
struct Prepared {
  std::vector<std::string> texts;
  std::vector<charset::Word> words;
  std::vector<finder::WordPattern> patterns;
  finder::SearchSettings settings;
  bool describedSixteen = false;  // the described 16-bit rule on top of the patterns
  std::optional<finder::FileSource> file;
};

struct Request {
  std::string file;
  std::string word;  // may be empty when a list is given
  std::string list;
  bool sixteen = false;
  std::string from, to;
};

// A status other than kOk when the request cannot be searched (the message
// already given).
int prepare(const Request& request, const ExtendedOptions& options, bool extended, Prepared& out) {
  std::vector<ListedWord> listed;
  if (!request.word.empty()) listed.push_back({request.word, 0});
  if (!request.list.empty()) {
    auto fromList = readWordList(request.list);
    if (!fromList) return kBadUsage;
    for (ListedWord& w : *fromList)
      if (w.text != request.word) listed.push_back(std::move(w));
  }
  if (listed.empty()) {
    complain("give a WORD or --words LIST");
    return kBadUsage;
  }
  const auto shape = readValueShape(request.sixteen, options);
  if (!shape) return kBadUsage;
  const int width = shape->width;
  const auto layout = charset::parseDakuten(options.dakuten.empty() ? "own" : options.dakuten);
  const auto set = extended ? chooseSet(options.charset) : charset::builtinSet("latin");
  if (!set || !layout) return kBadUsage;
  for (const ListedWord& w : listed) {
    // The described search takes only what Windows-1252 can write.
    if (!extended && cp1252ToUtf8(utf8ToCp1252(w.text)) != w.text) {
      complain("\"%s\" holds characters that Windows-1252 cannot write", printableText(w.text).c_str());
      return kBadUsage;
    }
    auto compiled = charset::compileWord(w.text, *set, *layout);
    if (!compiled.word) {
      if (w.line != 0) complain("--words: line %zu: \"%s\": %s", w.line, printableText(w.text).c_str(),
                                charset::wordErrorText(compiled.error, set->name()).c_str());
      else complain("%s", charset::wordErrorText(compiled.error, set->name()).c_str());
      return kBadUsage;
    }
    warnIfEveryOffsetMatches(*compiled.word, w.text);
    out.texts.push_back(w.text);
    out.words.push_back(*compiled.word);
  }
  for (const charset::Word& w : out.words) out.patterns.emplace_back(w, width, shape->order);
  out.describedSixteen = !extended && width == 16;

  out.file = openForSearch(request.file);
  if (!out.file) return kFailed;
  // The described search reports signed 32-bit positions only.
  const std::uint64_t end = extended ? out.file->size()
                                     : std::min<std::uint64_t>(out.file->size(), std::numeric_limits<std::int32_t>::max());
  if (const int status = readSearchSettings(request.from, request.to, options, *shape, end, out.settings);
      status != kOk)
    return status;
  for (std::size_t k = 0; k < out.patterns.size(); ++k)
    if (!out.patterns[k].possible())
      std::fprintf(stderr, "varezor-cli: the letters of \"%s\" lie further apart than %d-bit values reach\n",
                   out.texts[k].c_str(), width);
  return kOk;
}

// Runs the one read over every word, handing each hit that holds to `take`
// (false stops). A status other than kOk on failure (the message given).
template <class Take>
int searchAll(const Request& request, Prepared& p, Take&& take) {
  class Sink : public finder::WordsHitSink {
  public:
    Sink(Prepared& p, Take& take) : m_p(p), m_take(take) {}
    bool take(std::size_t word, const finder::Hit& hit) override {
      if (m_p.describedSixteen && !finder::describedSixteenHolds(*m_p.file, m_p.words[word], hit)) return true;
      return m_take(word, hit);
    }

  private:
    Prepared& m_p;
    Take& m_take;
  } sink(p, take);
  std::vector<const finder::WordPattern*> patterns;
  for (const auto& pattern : p.patterns) patterns.push_back(&pattern);
  return runInterruptible(request.file, [&](const std::atomic<bool>* stop) {
    return finder::searchFileWords(utf8Path(request.file), patterns, p.settings, sink, stop);
  });
}

Json basesJson(const std::vector<finder::Base>& bases) {
  Json j = Json::object();
  for (const finder::Base& b : bases) j[charset::encodeUtf8(b.first)] = b.value;
  return j;
}

std::string basesText(const std::vector<finder::Base>& bases, int width) {
  std::string text;
  for (const finder::Base& b : bases)
    text += (text.empty() ? "" : " ") + charset::encodeUtf8(b.first) + "=" + finder::baseText(b.value, width);
  return text;
}

void groupSummary(const hits::Grouper& grouper, std::size_t groups, bool inconsistentShown) {
  std::fprintf(stderr, "%llu %s in %zu %s", static_cast<unsigned long long>(grouper.hits()),
               grouper.hits() == 1 ? "hit" : "hits", groups, groups == 1 ? "group" : "groups");
  if (grouper.inconsistentHits() > 0 && !inconsistentShown)
    std::fprintf(stderr, "; %llu inconsistent %s left out (--inconsistent keeps them)",
                 static_cast<unsigned long long>(grouper.inconsistentHits()),
                 grouper.inconsistentHits() == 1 ? "hit" : "hits");
  if (grouper.ungroupedHits() > 0)
    std::fprintf(stderr, "; %llu hits of encodings past the first %zu not grouped",
                 static_cast<unsigned long long>(grouper.ungroupedHits()), hits::kMaxGroups);
  std::fputc('\n', stderr);
}

std::string wordsText(const std::vector<std::size_t>& indexes, const std::vector<std::string>& texts) {
  std::string s;
  for (const std::size_t k : indexes) s += (s.empty() ? "" : ", ") + printableText(texts[k]);
  return s;
}

}  // namespace

void addHitSearchOptions(CLI::App& search, HitOptions& options) {
  search.add_option("--words", options.words, "search every word of this UTF-8 file (one a line) in one read");
  search.add_flag("--group", options.group,
                  "one line per encoding the hits imply (width, order, class values), best first");
  search.add_flag("--inconsistent", options.inconsistent,
                  "with --group: keep hits whose classes would share values");
}

void addHitTableOptions(CLI::App& table, HitOptions& options) {
  table.add_option("--words", options.words, "complete the table from every word of this UTF-8 file (one a line)");
  table.add_flag("--accept-proposals", options.accept, "write the proposed space, end and line break too");
  table.add_flag("--json", options.json, "the proposals as one JSON object on standard output");
}

bool hitSearchRequested(const CLI::App& search) { return search.count("--words") > 0 || search.count("--group") > 0; }

bool tableCompletionRequested(const CLI::App& table) {
  return table.count("--words") > 0 || table.count("--accept-proposals") > 0 || table.count("--json") > 0;
}

int runHitSearch(const SearchOptions& search, const ExtendedOptions& options, bool extended, const HitOptions& hits) {
  if (search.max < 0) {
    complain("--max must be 0 or more");
    return kBadUsage;
  }
  if (hits.inconsistent && !hits.group)
    complain("warning: --inconsistent changes nothing without --group (every hit is listed)");
  const Request request{search.file, search.word, hits.words, search.sixteen, search.from, search.to};
  Prepared p;
  if (const int status = prepare(request, options, extended, p); status != kOk) return status;
  const bool named = p.words.size() > 1 || !hits.words.empty();

  if (hits.group) {
    hits::Grouper grouper(p.words);
    const int status = searchAll(request, p, [&](std::size_t word, const finder::Hit& hit) {
      grouper.add(word, hit);
      return true;
    });
    if (status != kOk) return status;
    const auto groups = hits::rankedGroups(grouper, &*p.file, hits.inconsistent);
    // --max counts the groups listed, best first (0: every group).
    const std::size_t listed =
        search.max == 0 ? groups.size() : std::min(groups.size(), static_cast<std::size_t>(search.max));
    for (std::size_t n = 0; n < listed; ++n) {
      const hits::Group& g = groups[n];
      std::vector<std::string> words;
      for (const std::size_t k : g.words) words.push_back(p.texts[k]);
      const auto offsets = g.firstOffsets();
      if (search.json) {
        Json line = {{"count", g.count}, {"score", g.score}, {"width", g.width},
                     {"order", finder::byteOrderName(g.order)}, {"bases", basesJson(g.bases)}, {"offsets", offsets}};
        if (named) {
          line["word"] = words.front();
          line["words"] = words;
        }
        if (!g.consistent) line["consistent"] = false;
        std::printf("%s\n", dumpJson(line).c_str());
      } else {
        std::string first;
        for (const std::uint64_t o : offsets) first += (first.empty() ? "" : " ") + hexOffset(o);
        std::printf("%3d  %8llu  %2d %s  %s%s  [%s]  %s\n", g.score, static_cast<unsigned long long>(g.count), g.width,
                    finder::byteOrderName(g.order), basesText(g.bases, g.width).c_str(),
                    g.consistent ? "" : " (inconsistent)", wordsText(g.words, p.texts).c_str(), first.c_str());
      }
    }
    std::fflush(stdout);
    groupSummary(grouper, groups.size(), hits.inconsistent);
    if (listed < groups.size())
      std::fprintf(stderr, "the best %zu shown (the limit); --max 0 lists every group\n", listed);
    return kOk;
  }

  // Every hit of every word, in file order.
  std::uint64_t shown = 0;
  const int status = searchAll(request, p, [&](std::size_t word, const finder::Hit& hit) {
    const charset::Word& w = p.words[word];
    const std::string preview = finder::previewText(w, hit, *p.file, p.patterns[word].span());
    const auto around = finder::readAround(*p.file, hit.offset, p.patterns[word].span(), 16, 15);
    if (search.json) {
      Json line = {{"word", p.texts[word]}, {"offset", hit.offset}, {"hex", hexOffset(hit.offset)},
                   {"width", hit.width}, {"order", finder::byteOrderName(hit.order)}, {"bases", basesJson(hit.bases)},
                   {"preview", preview}, {"ascii", asciiView(around.bytes)}, {"hexview", hexView(around.bytes)}};
      std::printf("%s\n", dumpJson(line).c_str());
    } else {
      const std::string view = search.view == View::Ascii ? asciiView(around.bytes)
                               : search.view == View::Hex ? hexView(around.bytes)
                                                          : preview;
      std::printf("%14llu  %-13s  %-12s  %s  %s\n", static_cast<unsigned long long>(hit.offset),
                  hexOffset(hit.offset).c_str(), printableText(p.texts[word]).c_str(), basesText(hit.bases, hit.width).c_str(),
                  view.c_str());
    }
    ++shown;
    return search.max == 0 || shown < static_cast<std::uint64_t>(search.max);
  });
  std::fflush(stdout);
  if (status != kOk) return status;
  printHitCount(shown, search.max != 0 && shown == static_cast<std::uint64_t>(search.max));
  return kOk;
}

int runTableCompletion(const TableOptions& table, const ExtendedOptions& options, bool extended,
                       const HitOptions& hits) {
  const Request request{table.file, table.word, hits.words, table.sixteen, "", ""};
  if (std::error_code ec; !hits.merge.empty() && !fs::exists(utf8Path(hits.merge), ec)) {
    complain("cannot read the table file %s: no such file", hits.merge.c_str());
    return kFailed;
  }
  Prepared p;
  if (const int status = prepare(request, options, extended, p); status != kOk) return status;
  hits::Grouper grouper(p.words);
  const int status = searchAll(request, p, [&](std::size_t word, const finder::Hit& hit) {
    grouper.add(word, hit);
    return true;
  });
  if (status != kOk) return status;
  const auto groups = hits::rankedGroups(grouper, &*p.file, false);
  if (groups.empty()) {
    complain("no word has a consistent hit in %s; nothing written", table.file.c_str());
    return kFailed;
  }
  const hits::Group best = hits::widenEncoding(groups, grouper.book());
  const hits::Proposals proposals = hits::propose(hits::unitsOfGroup(*p.file, best), best.bases, grouper.book());
  std::vector<hits::TableLine> lines = hits::classLines(best, p.words);
  std::set<std::vector<std::uint8_t>> classKeys;
  for (const hits::TableLine& l : lines) classKeys.insert(l.key);
  // Only proposals with enough evidence are taken unasked, as in the window.
  hits::Proposals taken;
  for (auto [from, to] : {std::pair{&proposals.space, &taken.space}, std::pair{&proposals.end, &taken.end},
                          std::pair{&proposals.lineBreak, &taken.lineBreak}})
    if (hits::wellFounded(*from)) *to = *from;
  if (hits.accept) {
    const auto more = hits::proposalLines(taken, best);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  int written = kOk;
  if (!hits.merge.empty()) {
    // Added to IN's entries, none of them overwritten (conflicts: status 3).
    tablefile::Table incoming;
    for (const hits::TableLine& l : lines)
      incoming.add({std::string(l.key.begin(), l.key.end()),
                    l.end ? tablefile::EntryKind::End : tablefile::EntryKind::Normal, l.text});
    written = writeHitEntries(incoming, hits.merge, table.out, "the words " + wordsText(best.words, p.texts));
    if (written == kFailed) return kFailed;
  } else if (const FileError error = hits::writeTable(utf8Path(table.out), lines); error != FileError::None) {
    complain("cannot write the table file %s: %s", table.out.c_str(), fileErrorReason(error).c_str());
    return kFailed;
  }

  auto key = [&](std::uint64_t v) { return hits::hexKey(finder::storedBytes(v, best.width, best.order)); };
  struct Named {
    const char* name;
    const char* json;
    const char* evidence;
    const std::optional<hits::Evidence>* found;
  };
  const Named named[] = {
      {"space", "space", "times between decoded words", &proposals.space},
      {"end", "end", "times after text", &proposals.end},
      {"line break", "linebreak", "times between text", &proposals.lineBreak},
  };
  std::fprintf(stderr, "Encoding: %d-bit %s, %s, from %s (%llu hits)\n", best.width, finder::byteOrderName(best.order),
               basesText(best.bases, best.width).c_str(), wordsText(best.words, p.texts).c_str(),
               static_cast<unsigned long long>(best.count));
  for (const Named& n : named) {
    if (*n.found)
      std::fprintf(stderr, "Proposed %s: %s (%llu %s)%s\n", n.name, key((*n.found)->value).c_str(),
                   static_cast<unsigned long long>((*n.found)->count), n.evidence,
                   !hits::wellFounded(*n.found) ? ", too little evidence: not written"
                   : hits.accept                ? ", written"
                                                : "");
    else
      std::fprintf(stderr, "Proposed %s: none shows\n", n.name);
  }
  if (!hits.accept && (proposals.space || proposals.end || proposals.lineBreak))
    std::fprintf(stderr, "The proposals are not in the table; --accept-proposals writes them.\n");
  std::set<std::vector<std::uint8_t>> keys;
  for (const hits::TableLine& l : lines) keys.insert(l.key);
  if (hits.json) {
    Json j = {{"table", table.out},
              {"width", best.width},
              {"order", finder::byteOrderName(best.order)},
              {"bases", basesJson(best.bases)},
              {"count", best.count}};
    std::vector<std::string> words;
    for (const std::size_t k : best.words) words.push_back(p.texts[k]);
    j["words"] = words;
    j["entries"] = classKeys.size();
    j["lines"] = keys.size();
    Json proposed = Json::object();
    for (const Named& n : named)
      proposed[n.json] = *n.found ? Json{{"key", key((*n.found)->value)}, {"count", (*n.found)->count}} : Json(nullptr);
    j["proposals"] = proposed;
    j["accepted"] = hits.accept;
    std::printf("%s\n", dumpJson(j).c_str());
  } else if (hits.merge.empty()) {
    std::printf("Wrote %zu lines to %s from %s\n", keys.size(), table.out.c_str(),
                wordsText(best.words, p.texts).c_str());
  }
  return written;
}

}  // namespace varezor::cli
