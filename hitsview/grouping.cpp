/*
 * Turns the result list's rows into encoding groups. groupRows first gives each row a file index
 * and a distinct-word index, feeds each file's hits to its own hits::Grouper, and scores, joins
 * and ranks them through hits::rankedGroups. It then maps every row back to a group by a key of
 * word, width, byte order and class values ordered by the class book. Each group also gets its
 * Values text and an example decoded from the file around its first kept hit. With several files,
 * the groups are re-sorted across files and each row's group index is renumbered to match.
 */
#include "hitsview/grouping.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "finder/hittext.h"
#include "hits/score.h"

namespace varezor::hitsview {
namespace {

using finder::Base;
using Key = std::tuple<std::size_t, int, int, std::vector<std::int64_t>>;

// Two runs of one word give equal words, not one object: they are one word
// for the grouping (else the grouping would count them as two words agreeing).
std::u32string wordIdentity(const charset::Word& word) {
  // The identity is the layout, then each unit's class, position and character, then each class's
  // members behind a 0 separator. The separators keep class boundaries apart, so classes "ab","c"
  // and "a","bc" give different identities.
  std::u32string id;
  id += static_cast<char32_t>(word.layout);
  for (const charset::WordUnit& u : word.units) {
    id += static_cast<char32_t>(u.cls + 1);
    id += static_cast<char32_t>(u.position);
    id += u.character;
  }
  for (const charset::WordClass& c : word.classes) {
    id += U'\0';
    id += c.members;
  }
  return id;
}

// The values of the bases in the set's order, as the grouper keys them.
std::vector<std::int64_t> placedValues(std::vector<Base> bases, const hits::ClassBook& book) {
  // Sorting by the book's place makes the key independent of the order the bases come in: {a=61,
  // A=41} and {A=41, a=61} both give [41, 61] when A's class is placed first. Stable, so bases of
  // equal place keep their given order.
  std::stable_sort(bases.begin(), bases.end(),
                   [&](const Base& a, const Base& b) { return book.place(a.first) < book.place(b.first); });
  std::vector<std::int64_t> values;
  for (const Base& b : bases) values.push_back(b.value);
  return values;
}

// The example is up to kExampleReach units before the first kept hit, the hit, and up to
// kExampleReach units after it. It is empty when the group kept no hit or the read fails.
std::string exampleText(const finder::FileSource& file, const hits::Group& g, const hits::ClassBook& book) {
  if (g.kept.empty()) return {};
  const hits::Sample& first = g.kept.front();
  const std::uint64_t unit = static_cast<std::uint64_t>(g.width / 8);
  // Near the file's start fewer units fit: a 16-bit hit at offset 6 gives before = min(16, 6/2) =
  // 3, so the read starts at 0.
  const std::uint64_t before = std::min<std::uint64_t>(kExampleReach, first.offset / unit);
  const std::uint64_t start = first.offset - before * unit;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(before * unit + first.span + kExampleReach * unit));
  const auto got = file.readAt(start, bytes.data(), bytes.size());
  if (!got) return {};
  hits::UnitRun run;
  // The read may come back short at the file's end; only whole units of what was read are decoded.
  for (std::size_t at = 0; at + unit <= *got; at += unit)
    run.values.push_back(finder::storedValue(bytes.data() + at, g.width, g.order));
  // The likely space reads as one: the example reads as text then.
  const hits::Evidence space = hits::likelySpace({run}, g.bases, book);
  std::string text;
  for (const std::uint64_t v : run.values) {
    if (const auto c = hits::decode(g.bases, book, static_cast<std::int64_t>(v))) text += charset::encodeUtf8(*c);
    else text += space.count > 0 && v == space.value ? " " : "#";
  }
  return text;
}

}  // namespace

// Bases are joined by single spaces, each as its character, "=" and its value written by
// finder::baseText for the width.
std::string encodingText(const std::vector<Base>& bases, int widthBits) {
  std::string text;
  for (const Base& b : bases)
    text += (text.empty() ? "" : " ") + charset::encodeUtf8(b.first) + "=" + finder::baseText(b.value, widthBits);
  return text;
}

std::string wordText(const charset::Word& word) {
  std::u32string text;
  for (const charset::WordUnit& u : word.units) text += u.character;
  return charset::encodeUtf8(text);
}

// Needs every byte of the word's units; a short read gives nothing. The byte order is always
// little-endian, which changes nothing for 8-bit units.
std::optional<finder::Hit> describedHit(const finder::FileSource& file, const charset::Word& word,
                                        std::uint64_t offset, bool sixteen) {
  const int width = sixteen ? 16 : 8;
  const std::size_t unit = sixteen ? 2 : 1;
  std::vector<std::uint8_t> bytes(word.units.size() * unit);
  const auto got = file.readAt(offset, bytes.data(), bytes.size());
  if (!got || *got < bytes.size()) return std::nullopt;
  finder::Hit hit{offset, width, finder::ByteOrder::Little, {}};
  // Each class is valued from its first unit: the stored value less the unit's position in the
  // class. A unit 'c' at position 2 stored as 0x63 gives the class a base of 0x61. A class none of
  // the units uses gives nothing.
  for (std::size_t c = 0; c < word.classes.size(); ++c) {
    const auto it = std::find_if(word.units.begin(), word.units.end(),
                                 [&](const charset::WordUnit& u) { return u.cls == static_cast<int>(c); });
    if (it == word.units.end()) return std::nullopt;
    const auto k = static_cast<std::size_t>(it - word.units.begin());
    const auto value = static_cast<std::int64_t>(finder::storedValue(bytes.data() + k * unit, width, hit.order));
    hit.bases.push_back({word.classes[c].members.front(), value - static_cast<std::int64_t>(it->position)});
  }
  return hit;
}

Grouping groupRows(const std::vector<RowHit>& rows, bool withInconsistent) {
  Grouping out;
  out.groupOfRow.assign(rows.size(), -1);
  // Each row's file and word.
  std::map<std::string, std::size_t> fileIndex;
  std::vector<std::map<std::u32string, std::size_t>> wordIndex;
  std::vector<std::pair<std::size_t, std::size_t>> placeOf(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // emplace returns the existing entry for a path already seen, so rows of one file share one
    // index and one GroupedFile.
    const auto [f, freshFile] = fileIndex.emplace(rows[r].file, out.files.size());
    if (freshFile) {
      out.files.push_back({rows[r].file, {}, {}});
      wordIndex.emplace_back();
    }
    // Words compare by wordIdentity, not by pointer, so two rows holding equal words land on one
    // word index.
    const auto [w, freshWord] = wordIndex[f->second].emplace(wordIdentity(*rows[r].word), out.files[f->second].words.size());
    if (freshWord) out.files[f->second].words.push_back(*rows[r].word);
    placeOf[r] = {f->second, w->second};
  }

  for (std::size_t f = 0; f < out.files.size(); ++f) {
    GroupedFile& gf = out.files[f];
    hits::Grouper grouper(gf.words);
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (placeOf[r].first == f) grouper.add(placeOf[r].second, rows[r].hit);
    gf.book = grouper.book();
    out.inconsistent += grouper.inconsistentHits();
    out.ungrouped += grouper.ungroupedHits();

    // As the command line ranks them: scored, joined across words, ranked.
    const auto source = finder::FileSource::open(std::filesystem::path(std::u8string(gf.path.begin(), gf.path.end())));
    std::vector<hits::Group> groups = hits::rankedGroups(grouper, source ? &*source : nullptr, withInconsistent);

    // Each group under the keys its words' rows have.
    std::map<Key, std::size_t> owner;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      for (const std::size_t w : groups[g].words) {
        std::vector<Base> bases;
        for (const charset::WordClass& c : gf.words[w].classes) {
          const auto it = std::find_if(groups[g].bases.begin(), groups[g].bases.end(),
                                       [&](const Base& b) { return b.first == c.members.front(); });
          if (it != groups[g].bases.end()) bases.push_back(*it);
        }
        owner.emplace(Key{w, groups[g].width, static_cast<int>(groups[g].order), placedValues(bases, gf.book)},
                      out.groups.size() + g);
      }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (placeOf[r].first != f) continue;
      const finder::Hit& h = rows[r].hit;
      // A row's key is built the same way from its own hit. Rows whose key no group has keep -1.
      const auto it = owner.find(Key{placeOf[r].second, h.width, static_cast<int>(h.order), placedValues(h.bases, gf.book)});
      if (it != owner.end()) out.groupOfRow[r] = static_cast<int>(it->second);
    }
    // Groups are moved out only after the keys are built, so the indices stored in owner match
    // their places in out.groups.
    for (hits::Group& g : groups) {
      EncodingGroup shown{std::move(g), f, {}, {}};
      shown.encoding = encodingText(shown.group.bases, shown.group.width);
      if (source) shown.example = exampleText(*source, shown.group, gf.book);
      out.groups.push_back(std::move(shown));
    }
  }

  // Files one after the other would put a poor group of the first file above
  // the best of the next: best first over all of them.
  if (out.files.size() > 1) {
    std::vector<std::size_t> order(out.groups.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // The order is most words first, then higher score, then more hits. The sort is stable, so
    // ties keep their file-by-file order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const hits::Group& x = out.groups[a].group;
      const hits::Group& y = out.groups[b].group;
      return std::tuple(x.words.size(), x.score, x.count) > std::tuple(y.words.size(), y.score, y.count);
    });
    std::vector<int> newIndex(order.size());
    std::vector<EncodingGroup> sorted;
    for (std::size_t k = 0; k < order.size(); ++k) {
      // newIndex maps each old group index to its new place, so groupOfRow can follow the move.
      newIndex[order[k]] = static_cast<int>(k);
      sorted.push_back(std::move(out.groups[order[k]]));
    }
    out.groups = std::move(sorted);
    for (int& g : out.groupOfRow)
      if (g >= 0) g = newIndex[static_cast<std::size_t>(g)];
  }
  return out;
}

std::vector<hits::TableLine> groupLines(const Grouping& grouping, std::size_t group) {
  // An index past the groups gives no lines.
  if (group >= grouping.groups.size()) return {};
  const EncodingGroup& g = grouping.groups[group];
  return hits::classLines(g.group, grouping.files[g.file].words);
}

}  // namespace varezor::hitsview
