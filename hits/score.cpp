#include "hits/score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>

#include "charset/charset.h"

#include "finder/hittext.h"

namespace varezor::hits {

std::vector<UnitRun> unitsAround(const finder::FileSource& file, const Sample& hit, int widthBits,
                                 finder::ByteOrder order, std::size_t reachUnits) {
  const auto w = static_cast<std::size_t>(widthBits / 8);
  // Whole units before the hit, so the runs stay on its grid.
  const std::size_t before = static_cast<std::size_t>(std::min<std::uint64_t>(hit.offset / w, reachUnits)) * w;
  const finder::Around around = finder::readAround(file, hit.offset, hit.span, before, reachUnits * w);
  std::vector<UnitRun> runs(2);
  const std::size_t got = around.bytes.size();
  for (std::size_t at = 0; at + w <= std::min(before, got); at += w)
    runs[0].values.push_back(finder::storedValue(around.bytes.data() + at, widthBits, order));
  for (std::size_t at = before + hit.span; at + w <= got; at += w)
    runs[1].values.push_back(finder::storedValue(around.bytes.data() + at, widthBits, order));
  return runs;
}

Evidence likelySpace(const std::vector<UnitRun>& runs, const std::vector<finder::Base>& bases,
                     const ClassBook& book) {
  std::map<std::uint64_t, std::uint64_t> between;
  for (const UnitRun& run : runs) {
    const auto& v = run.values;
    for (std::size_t k = 1; k + 1 < v.size(); ++k) {
      const auto value = static_cast<std::int64_t>(v[k]);
      if (decode(bases, book, value)) continue;
      if (decode(bases, book, static_cast<std::int64_t>(v[k - 1])) &&
          decode(bases, book, static_cast<std::int64_t>(v[k + 1])))
        ++between[v[k]];
    }
  }
  Evidence best;
  for (const auto& [value, count] : between)
    if (count > best.count) best = {value, count};
  return best;
}

namespace {

// How often each letter stands in text, per hundred letters: the latin
// alphabet as English and most languages written with it use it (the same
// for capitals), and the kana of the gojuon in Japanese.
constexpr double kLatinShare[] = {8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0, 0.15, 0.77, 4.0, 2.4,
                                  6.7, 7.5, 1.9, 0.1, 6.0,  6.3, 9.1, 2.8, 1.0, 2.4,  0.15, 2.0, 0.07};
constexpr double kGojuonShare[] = {1.8, 4.5, 3.5, 0.8, 1.5, 2.5, 1.5, 1.7, 0.9, 1.6, 1.0, 3.0, 1.7, 0.7, 0.8, 2.8,
                                   0.8, 1.3, 2.7, 2.4, 2.4, 2.6, 0.1, 0.4, 3.5, 2.0, 0.5, 0.4, 0.3, 0.4, 1.6, 0.6,
                                   0.3, 0.5, 1.3, 0.6, 0.2, 0.8, 1.1, 1.2, 2.0, 1.1, 0.4, 0.4, 0.8, 3.2};

// The shares of a class of a built-in set, when known.
std::optional<std::span<const double>> lettersShare(const std::u32string& members) {
  static const std::vector<std::pair<std::u32string, std::span<const double>>> known = [] {
    std::vector<std::pair<std::u32string, std::span<const double>>> k;
    for (const char* set : {"latin", "hiragana", "katakana"}) {
      const auto classes = charset::builtinSet(set)->classes();
      for (const std::u32string& c : classes)
        if (c.size() == std::size(kLatinShare)) k.emplace_back(c, kLatinShare);
        else if (c.size() == std::size(kGojuonShare)) k.emplace_back(c, kGojuonShare);
    }
    return k;
  }();
  for (const auto& [m, share] : known)
    if (m == members) return share;
  return std::nullopt;
}

// Units nearest a hit on one side, nearest first.
std::vector<std::uint64_t> nearest(const UnitRun& run, bool before, std::size_t n) {
  const auto& v = run.values;
  n = std::min(n, v.size());
  return before ? std::vector<std::uint64_t>(v.rbegin(), v.rbegin() + static_cast<std::ptrdiff_t>(n))
                : std::vector<std::uint64_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
}

// The units nearest a hit take few distinct values, as a script's do, yet
// more than a fill of one or two bytes does; random bytes rarely repeat
// within so few units.
bool fewDistinct(std::vector<std::uint64_t> near) {
  if (near.size() < kTextReach) return false;
  std::sort(near.begin(), near.end());
  const auto distinct = static_cast<std::size_t>(std::unique(near.begin(), near.end()) - near.begin());
  return distinct >= kTextMinDistinct && distinct * 16 <= near.size() * 13;
}

}  // namespace

Reading readGroup(const Group& group, const ClassBook& book, const finder::FileSource& file, const KnownValues* known) {
  std::vector<UnitRun> runs;  // before and after each sampled hit
  const std::vector<Sample>& sample = group.spread.empty() ? group.kept : group.spread;
  for (std::size_t k = 0; k < sample.size() && k < kSpreadHits; ++k)
    for (UnitRun& r : unitsAround(file, sample[k], group.width, group.order, kScoreReach)) runs.push_back(std::move(r));
  Reading reading;
  if (runs.empty()) return reading;
  const Evidence space = likelySpace(runs, group.bases, book);
  auto reads = [&](std::uint64_t v) {
    return decode(group.bases, book, static_cast<std::int64_t>(v)) || (space.count > 0 && v == space.value) ||
           (known && known->count(v));
  };
  std::uint64_t all = 0, text = 0, nearAll = 0, nearText = 0;
  std::size_t inText = 0;
  // Per class: how often each member was read next to a hit in text.
  std::vector<std::vector<std::uint64_t>> seen;
  for (const finder::Base& b : group.bases) seen.emplace_back(book.members(b.first).size(), 0);
  for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
    const auto before = nearest(runs[k], true, kTextReach);
    const auto after = nearest(runs[k + 1], false, kTextReach);
    // In text: the encoding reads the units next to the hit on one side (a
    // string may end right after the word), or the units around look like
    // text of any encoding (a word of a class the text rarely holds).
    auto sideReads = [&](const std::vector<std::uint64_t>& side) {
      return side.size() >= kReadReach && std::all_of(side.begin(), side.begin() + kReadReach, reads);
    };
    std::vector<std::uint64_t> near = before;
    near.insert(near.end(), after.begin(), after.end());
    if (sideReads(before) || sideReads(after) || fewDistinct(near)) {
      ++inText;
      for (const std::uint64_t v : near) {
        ++nearAll;
        nearText += reads(v) ? 1 : 0;
        for (std::size_t c = 0; c < group.bases.size(); ++c) {
          const auto at = static_cast<std::int64_t>(v) - group.bases[c].value;
          if (at >= 0 && at < static_cast<std::int64_t>(seen[c].size())) ++seen[c][static_cast<std::size_t>(at)];
        }
      }
    }
    for (std::size_t r = k; r < k + 2; ++r)
      for (const std::uint64_t v : runs[r].values) {
        ++all;
        text += reads(v) ? 1 : 0;
      }
  }
  // A class read often enough to judge: the longest stretch of its members
  // never read. An encoding whose class sits over text of a smaller block
  // (or of another script) leaves a long stretch unread; the real one only
  // the rare members here and there.
  reading.span = 1.0;
  for (const auto& counts : seen) {
    std::uint64_t read = 0;
    std::size_t gap = 0, longest = 0;
    for (const std::uint64_t n : counts) {
      read += n;
      gap = n == 0 ? gap + 1 : 0;
      longest = std::max(longest, gap);
    }
    if (read >= kJudgedReads * counts.size())
      reading.span = std::min(reading.span, 1.0 - static_cast<double>(longest) / static_cast<double>(counts.size()));
  }
  // Letters read often enough: how alike their counts are to the language's
  // (cosine). An encoding one value off reads the same text as letters one
  // off, whose counts are far less alike.
  reading.likeness = 1.0;
  for (std::size_t c = 0; c < seen.size(); ++c) {
    const auto share = lettersShare(book.members(group.bases[c].first));
    std::uint64_t read = 0;
    for (const std::uint64_t n : seen[c]) read += n;
    if (!share || read < kJudgedLetters) continue;
    double dot = 0, a = 0, b = 0;
    for (std::size_t m = 0; m < seen[c].size(); ++m) {
      const auto n = static_cast<double>(seen[c][m]);
      dot += n * (*share)[m];
      a += n * n;
      b += (*share)[m] * (*share)[m];
    }
    reading.likeness = std::min(reading.likeness, dot / std::sqrt(a * b));
  }
  reading.nearFit = nearAll == 0 ? 0 : static_cast<double>(nearText) / static_cast<double>(nearAll);
  reading.inText = static_cast<double>(inText) / static_cast<double>(runs.size() / 2);
  reading.score =
      static_cast<int>(std::lround(100.0 * static_cast<double>(text) / static_cast<double>(all + kScorePrior)));
  return reading;
}

int scoreGroup(const Group& group, const ClassBook& book, const finder::FileSource& file, const KnownValues* known) {
  return readGroup(group, book, file, known).score;
}

void scoreGroups(std::vector<Group>& groups, const ClassBook& book, const finder::FileSource& file,
                 const KnownValues* known) {
  for (Group& g : groups) {
    const Reading r = readGroup(g, book, file, known);
    g.score = r.score;
    // A floor under the fit: a word of a rare class (capitals) has few
    // members of its classes around it, yet stands in text.
    const double fit = (kFitFloor + r.nearFit) / (1 + kFitFloor);
    g.weight = static_cast<double>(g.count) * r.inText * fit * fit * std::pow(r.span * r.likeness, 4);
  }
}

std::vector<Group> rankedGroups(const Grouper& grouper, const finder::FileSource* file, bool withInconsistent,
                                const KnownValues* known) {
  std::vector<Group> groups = grouper.wordGroups(withInconsistent);
  if (file) scoreGroups(groups, grouper.book(), *file, known);
  if (grouper.words().size() > 1) {
    groups = joinWords(std::move(groups), grouper.book());
    if (file) scoreGroups(groups, grouper.book(), *file, known);
  }
  rank(groups);
  return groups;
}

}  // namespace varezor::hits
