#include "hits/proposals.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "finder/hittext.h"

namespace varezor::hits {

namespace {

using Counts = std::map<std::uint64_t, std::uint64_t>;

// How far apart two values of one class of letters may lie.
constexpr std::uint64_t kLetterReach = 16;

std::optional<Evidence> most(const Counts& counts, std::uint64_t atLeast, const std::set<std::uint64_t>& except = {}) {
  std::optional<Evidence> best;
  for (const auto& [value, count] : counts)
    if (count >= atLeast && !except.count(value) && (!best || count > best->count)) best = Evidence{value, count};
  return best;
}

// What the units around each value outside the classes say of it.
struct Sightings {
  Counts between;     // a member on both sides
  Counts afterText;   // right after a member, or after a member and one more value
  Counts closing;     // after text, and where a string ends: after punctuation, or before non-text
  std::map<std::uint64_t, std::set<std::uint64_t>> beside;  // its neighbours
};

Sightings sightings(const std::vector<UnitRun>& runs, const std::function<bool(std::uint64_t)>& member) {
  Sightings s;
  for (const UnitRun& run : runs) {
    const auto& v = run.values;
    for (std::size_t k = 1; k + 1 < v.size(); ++k) {
      const std::uint64_t x = v[k];
      if (member(x)) continue;
      s.beside[x].insert({v[k - 1], v[k + 1]});
      if (member(v[k - 1]) && member(v[k + 1])) ++s.between[x];
      // A value between the last letter and this one: punctuation.
      const bool punctuated = k >= 2 && !member(v[k - 1]) && v[k - 1] != x && member(v[k - 2]);
      if (!member(v[k - 1]) && !punctuated) continue;
      ++s.afterText[x];
      // Non-text after it: two values outside the classes (padding, pointers, code).
      const bool nonTextFollows = k + 2 < v.size() && !member(v[k + 1]) && v[k + 1] != x && !member(v[k + 2]);
      // Padding repeats itself; an end does not.
      if ((punctuated && v[k + 1] != x) || nonTextFollows) ++s.closing[x];
    }
  }
  return s;
}

}  // namespace

Proposals propose(const std::vector<UnitRun>& runs, const std::vector<finder::Base>& bases, const ClassBook& book) {
  Proposals p;
  const auto member = [&](std::uint64_t v) { return decode(bases, book, static_cast<std::int64_t>(v)).has_value(); };
  const Sightings s = sightings(runs, member);

  // The end: the value that most often closes strings, among those that do
  // so at least every other time they follow text (a space follows
  // punctuation now and then, an end nearly always). Weighed by that share,
  // so ". " in running text does not make the space an end.
  double bestWeight = 0;
  for (const auto& [value, closing] : s.closing) {
    const std::uint64_t after = s.afterText.at(value);
    if (2 * closing < after) continue;
    const double weight = static_cast<double>(closing) * static_cast<double>(closing) / static_cast<double>(after);
    if (weight > bestWeight) {
      bestWeight = weight;
      p.end = Evidence{value, closing};
    }
  }
  std::set<std::uint64_t> taken;
  if (p.end) taken.insert(p.end->value);
  p.space = most(s.between, 1, taken);
  if (p.space) taken.insert(p.space->value);
  // Strings back to back without punctuation: nothing closes them but the
  // end, the most frequent value between words after the space.
  if (!p.end) {
    p.end = most(s.between, 1, taken);
    if (p.end) taken.insert(p.end->value);
  }
  // A line break stands between letters, never beside the space or the end;
  // a stray value between words is noise, a line break shows often.
  const std::uint64_t breaks = std::max<std::uint64_t>(2, p.space ? p.space->count / kLineBreakShare : 0);
  // Letters of a class no word fixed (voiced kana, accented letters) stand
  // between letters too, but come with neighbouring values that do the same.
  Counts lineBreaks;
  for (const auto& [value, count] : s.between) {
    const std::set<std::uint64_t>& next = s.beside.at(value);
    const bool besideTaken = std::any_of(taken.begin(), taken.end(), [&](std::uint64_t t) { return next.count(t) > 0; });
    bool letterLike = false;
    const std::uint64_t low = value >= kLetterReach ? value - kLetterReach + 1 : 0;
    for (auto it = s.between.lower_bound(low); it != s.between.end() && it->first < value + kLetterReach; ++it)
      letterLike = letterLike || (it->first != value && !taken.count(it->first));
    if (!besideTaken && !letterLike) lineBreaks[value] = count;
  }
  p.lineBreak = most(lineBreaks, breaks, taken);
  return p;
}

std::vector<UnitRun> unitsOfGroup(const finder::FileSource& file, const Group& group, std::size_t reachUnits) {
  const auto w = static_cast<std::uint64_t>(group.width / 8);
  struct Window {
    std::uint64_t from, to;
  };
  std::vector<Window> windows;
  for (const Sample& s : group.kept) {
    const std::uint64_t before = std::min<std::uint64_t>(s.offset / w, reachUnits) * w;
    const std::uint64_t to = std::min<std::uint64_t>(file.size(), s.offset + s.span + reachUnits * w);
    windows.push_back({s.offset - before, to});
  }
  std::sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.from < b.from; });
  std::vector<Window> merged;
  for (const Window& x : windows) {
    // Windows on one unit grid that touch are one run.
    if (!merged.empty() && x.from <= merged.back().to && (x.from - merged.back().from) % w == 0)
      merged.back().to = std::max(merged.back().to, x.to);
    else
      merged.push_back(x);
  }
  std::vector<UnitRun> runs;
  std::vector<std::uint8_t> bytes;
  for (const Window& x : merged) {
    bytes.resize(static_cast<std::size_t>(x.to - x.from));
    const auto got = file.readAt(x.from, bytes.data(), bytes.size());
    if (!got) continue;
    UnitRun run;
    for (std::size_t at = 0; at + w <= *got; at += w)
      run.values.push_back(finder::storedValue(bytes.data() + at, group.width, group.order));
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace varezor::hits
