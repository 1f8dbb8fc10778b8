/*
 * Turns ranked encoding groups into a table file. widenEncoding folds later groups of the best
 * group's width and order into it. classLines and proposalLines turn the group's classes and the
 * proposed space, end and line break into key/text lines, with keys as each value's stored bytes
 * in that width and order. tableText drops repeated keys, sorts the rest and prints them for
 * writeTable.
 */
#include "hits/completion.h"

#include <algorithm>
#include <set>

namespace varezor::hits {

using finder::Base;

Group widenEncoding(const std::vector<Group>& ranked, const ClassBook& book) {
  if (ranked.empty()) return {};
  Group best = ranked.front();
  for (std::size_t k = 1; k < ranked.size(); ++k) {
    const Group& g = ranked[k];
    // Only consistent groups of the best group's width and order are candidates; the best group
    // itself is taken as ranked, whatever its own flag.
    if (g.width != best.width || g.order != best.order || !g.consistent) continue;
    const bool fresh = std::none_of(g.bases.begin(), g.bases.end(), [&](const Base& b) {
      return std::any_of(best.bases.begin(), best.bases.end(), [&](const Base& c) { return c.first == b.first; });
    });
    // A group sharing any class with the result is skipped even when it gives that class the same
    // value, so no class gets two bases.
    if (!fresh) continue;
    std::vector<Base> bases = best.bases;
    bases.insert(bases.end(), g.bases.begin(), g.bases.end());
    // Classes accumulate over the loop, so each candidate is checked against every class folded in
    // so far; a clash skips it and leaves best as it was.
    if (!consistent(bases, book)) continue;
    std::stable_sort(bases.begin(), bases.end(),
                     [&](const Base& p, const Base& q) { return book.place(p.first) < book.place(q.first); });
    best.bases = std::move(bases);
    std::vector<std::size_t> words;
    // set_union relies on both word lists being ascending and keeps the result ascending.
    std::set_union(best.words.begin(), best.words.end(), g.words.begin(), g.words.end(), std::back_inserter(words));
    best.words = std::move(words);
    best.count += g.count;
    std::vector<Sample> kept;
    std::merge(best.kept.begin(), best.kept.end(), g.kept.begin(), g.kept.end(), std::back_inserter(kept),
               [](const Sample& x, const Sample& y) { return x.offset < y.offset; });
    best.kept = std::move(kept);
  }
  return best;
}

std::vector<TableLine> classLines(const Group& group, const std::vector<charset::Word>& words) {
  std::vector<TableLine> lines;
  for (const std::size_t w : group.words) {
    if (w >= words.size()) continue;
    const charset::Word& word = words[w];
    // The word's classes in its own order, valued as the group says.
    finder::Hit hit{0, group.width, group.order, {}};
    bool complete = true;
    for (const charset::WordClass& c : word.classes) {
      const auto it = std::find_if(group.bases.begin(), group.bases.end(),
                                   [&](const Base& b) { return b.first == c.members.front(); });
      // A word is written only when the group values every one of its classes; one missing class
      // drops the whole word.
      if (it == group.bases.end()) {
        complete = false;
        break;
      }
      hit.bases.push_back(*it);
    }
    if (!complete) continue;
    for (finder::TableEntry& e : finder::tableEntries(word, hit)) lines.push_back({std::move(e.key), std::move(e.text)});
  }
  return lines;
}

std::vector<TableLine> proposalLines(const Proposals& proposals, const Group& group) {
  std::vector<TableLine> lines;
  auto key = [&](std::uint64_t v) { return finder::storedBytes(v, group.width, group.order); };
  if (proposals.space) lines.push_back({key(proposals.space->value), " "});
  // These texts are the table format's escapes: the doubled backslash puts a backslash and n in
  // the file, not a newline byte, and end lines get a slash before the key.
  if (proposals.end) lines.push_back({key(proposals.end->value), "<end>\\n\\n", true});
  if (proposals.lineBreak) lines.push_back({key(proposals.lineBreak->value), "\\n"});
  return lines;
}

std::string hexKey(const std::vector<std::uint8_t>& key) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  for (const std::uint8_t b : key) {
    // Example: key {0x1F, 0xA0} gives "1FA0"; an empty key gives an empty string.
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

std::string tableText(const std::vector<TableLine>& lines) {
  std::vector<TableLine> sorted;
  std::set<std::vector<std::uint8_t>> seen;
  // The first line for a key wins, so class lines given before the proposals keep their text when
  // a proposal has the same key.
  for (const TableLine& l : lines)
    if (seen.insert(l.key).second) sorted.push_back(l);
  // Keys are unique by now, so this is plain byte-wise order: {01} before {01 00} before {02}.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TableLine& a, const TableLine& b) { return a.key < b.key; });
  // LF, as every new table file the program writes.
  std::string text;
  for (const TableLine& l : sorted) text += (l.end ? "/" : "") + hexKey(l.key) + "=" + l.text + "\n";
  return text;
}

FileError writeTable(const std::filesystem::path& path, const std::vector<TableLine>& lines) {
  return replaceFileContents(path, tableText(lines));
}

}  // namespace varezor::hits
