/*
 * Collects search hits into encoding groups, then merges and ranks them. Grouper fills a ClassBook
 * from its words, mapping each class's first member to its members and set place; consistent and
 * decode read value ranges from it. Grouper::add keys each hit by word, width, order and base
 * values, keeping a count, the first samples and a thinned sample of all hits. joinWords then
 * merges agreeing groups of different words, best first.
 */
#include "hits/groups.h"

#include <algorithm>

namespace varezor::hits {

using finder::Base;

void ClassBook::add(const charset::Word& word) {
  for (const charset::WordClass& c : word.classes) {
    // A later word with the same first member overwrites members and place, so the last word added
    // decides a shared class.
    Entry& e = m_classes[c.members.front()];
    e.members = c.members;
    e.place = c.setClass;
  }
}

const std::u32string& ClassBook::members(char32_t first) const {
  static const std::u32string kNone;
  const auto it = m_classes.find(first);
  return it == m_classes.end() ? kNone : it->second.members;
}

std::size_t ClassBook::place(char32_t first) const {
  const auto it = m_classes.find(first);
  return it == m_classes.end() ? charset::kMarkClass : it->second.place;
}

bool consistent(const std::vector<Base>& bases, const ClassBook& book) {
  for (std::size_t i = 0; i < bases.size(); ++i)
    for (std::size_t j = i + 1; j < bases.size(); ++j) {
      const auto si = static_cast<std::int64_t>(book.members(bases[i].first).size());
      const auto sj = static_cast<std::int64_t>(book.members(bases[j].first).size());
      // Half-open ranges [value, value + members) are compared: 26 members at 10 and 10 members at
      // 30 clash (10 < 40 and 30 < 36); at 36 the second would fit.
      if (bases[i].value < bases[j].value + sj && bases[j].value < bases[i].value + si) return false;
    }
  return true;
}

std::optional<char32_t> decode(const std::vector<Base>& bases, const ClassBook& book, std::int64_t value) {
  for (const Base& b : bases) {
    const std::u32string& members = book.members(b.first);
    const std::int64_t k = value - b.value;
    // The first base whose range holds the value wins; with a base at 10, value 12 gives the third
    // member.
    if (k >= 0 && k < static_cast<std::int64_t>(members.size())) return members[static_cast<std::size_t>(k)];
  }
  return std::nullopt;
}

std::vector<std::uint64_t> Group::firstOffsets(std::size_t n) const {
  std::vector<std::uint64_t> offsets;
  for (const Sample& s : kept) {
    if (offsets.size() == n) break;
    offsets.push_back(s.offset);
  }
  return offsets;
}

Grouper::Grouper(std::vector<charset::Word> words) : m_words(std::move(words)) {
  for (const charset::Word& w : m_words) {
    m_book.add(w);
    // m_spans follows m_words index for index, holding each word's unit count.
    m_spans.push_back(w.units.size());
  }
}

void Grouper::add(std::size_t word, const finder::Hit& hit) {
  ++m_hits;
  std::vector<Base> bases = hit.bases;
  // Sorting by set place keeps a key's values in one order, whatever order the hit lists its bases
  // in.
  std::stable_sort(bases.begin(), bases.end(),
                   [&](const Base& a, const Base& b) { return m_book.place(a.first) < m_book.place(b.first); });
  const bool ok = consistent(bases, m_book);
  // Inconsistent hits still form groups, only flagged; wordGroups decides whether to drop them.
  if (!ok) ++m_inconsistent;
  std::vector<std::int64_t> values;
  for (const Base& b : bases) values.push_back(b.value);
  Key key{word, hit.width, static_cast<int>(hit.order), std::move(values)};
  auto it = m_index.find(key);
  if (it == m_index.end()) {
    // At kMaxGroups a hit of a new encoding is only counted as ungrouped; hits of known encodings
    // still count.
    if (m_groups.size() >= kMaxGroups) {
      ++m_ungrouped;
      return;
    }
    it = m_index.emplace(std::move(key), m_groups.size()).first;
    Group g;
    g.width = hit.width;
    g.order = hit.order;
    g.bases = std::move(bases);
    g.words = {word};
    g.consistent = ok;
    m_groups.push_back(std::move(g));
  }
  Group& g = m_groups[it->second];
  // Bytes spanned: 5 units at width 16 give 10; an unknown word index gives 0.
  const Sample sample{hit.offset, word < m_spans.size() ? m_spans[word] * static_cast<std::size_t>(hit.width / 8) : 0};
  if (g.kept.size() < kKeptOffsets) g.kept.push_back(sample);
  // count is still the hit's 0-based index here. With stride 1 hits 0..63 fill spread; at hit 64
  // hits 0, 2, .., 62 stay, stride becomes 2 and hit 64 joins; at hit 128 it thins to 0, 4, ..,
  // 124 with stride 4.
  if (g.count % g.spreadStride == 0) {
    if (g.spread.size() == kSpreadHits) {
      // Full: every other one goes, and the stride doubles.
      std::size_t k = 0;
      for (std::size_t i = 0; i < g.spread.size(); i += 2) g.spread[k++] = g.spread[i];
      g.spread.resize(k);
      g.spreadStride *= 2;
    }
    if (g.count % g.spreadStride == 0) g.spread.push_back(sample);
  }
  ++g.count;
}

std::vector<Group> Grouper::wordGroups(bool withInconsistent) const {
  std::vector<Group> groups;
  for (const Group& g : m_groups)
    if (withInconsistent || g.consistent) groups.push_back(g);
  return groups;
}

namespace {

// The union of two encodings' bases when they agree, else nothing.
std::optional<std::vector<Base>> agreeing(const Group& a, const Group& b, const ClassBook& book) {
  if (a.width != b.width || a.order != b.order) return std::nullopt;
  bool shared = false;
  std::vector<Base> joined = a.bases;
  for (const Base& x : b.bases) {
    // A class in both groups must have one base; a class only in b is appended.
    const auto same = std::find_if(joined.begin(), joined.end(), [&](const Base& y) { return y.first == x.first; });
    if (same == joined.end()) {
      joined.push_back(x);
    } else if (same->value != x.value) {
      return std::nullopt;
    } else {
      shared = true;
    }
  }
  // Without a shared class the groups cannot be said to agree, so disjoint encodings stay apart.
  if (!shared || !consistent(joined, book)) return std::nullopt;
  std::stable_sort(joined.begin(), joined.end(),
                   [&](const Base& p, const Base& q) { return book.place(p.first) < book.place(q.first); });
  return joined;
}

// Two spread samples as one, still at most kSpreadHits, evenly thinned.
std::vector<Sample> joinedSpread(const std::vector<Sample>& a, const std::vector<Sample>& b) {
  std::vector<Sample> all;
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all),
             [](const Sample& x, const Sample& y) { return x.offset < y.offset; });
  if (all.size() <= kSpreadHits) return all;
  std::vector<Sample> thin;
  // Thinning by index: 100 samples keep indexes 0, 1, 3, 4, .., 98 (k * 100 / 64 rounded down).
  for (std::size_t k = 0; k < kSpreadHits; ++k) thin.push_back(all[k * all.size() / kSpreadHits]);
  return thin;
}

bool better(const Group& a, const Group& b) {
  if (a.weight != b.weight) return a.weight > b.weight;
  if (a.score != b.score) return a.score > b.score;
  if (a.count != b.count) return a.count > b.count;
  // An empty kept list counts as the highest offset, so that group loses a full tie.
  const std::uint64_t fa = a.kept.empty() ? ~std::uint64_t{0} : a.kept.front().offset;
  const std::uint64_t fb = b.kept.empty() ? ~std::uint64_t{0} : b.kept.front().offset;
  return fa < fb;
}

}  // namespace

std::vector<Group> joinWords(std::vector<Group> groups, const ClassBook& book) {
  // Best first, so each joined group starts from its best member and keeps that member's weight
  // and score.
  std::stable_sort(groups.begin(), groups.end(), better);
  std::vector<Group> joined;
  for (Group& g : groups) {
    bool placed = false;
    for (Group& j : joined) {
      // One encoding per word in a joined group: a word's other groups differ from it.
      if (std::any_of(g.words.begin(), g.words.end(),
                      [&](std::size_t w) { return std::binary_search(j.words.begin(), j.words.end(), w); }))
        continue;
      auto bases = agreeing(j, g, book);
      if (!bases) continue;
      j.bases = std::move(*bases);
      j.count += g.count;
      j.consistent = j.consistent && g.consistent;
      std::vector<std::size_t> words;
      std::set_union(j.words.begin(), j.words.end(), g.words.begin(), g.words.end(), std::back_inserter(words));
      j.words = std::move(words);
      std::vector<Sample> kept;
      std::merge(j.kept.begin(), j.kept.end(), g.kept.begin(), g.kept.end(), std::back_inserter(kept),
                 [](const Sample& x, const Sample& y) { return x.offset < y.offset; });
      j.kept = std::move(kept);
      j.spread = joinedSpread(j.spread, g.spread);
      placed = true;
      break;
    }
    if (!placed) joined.push_back(std::move(g));
  }
  return joined;
}

void rank(std::vector<Group>& groups) {
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
    return better(a, b);
  });
}

}  // namespace varezor::hits
