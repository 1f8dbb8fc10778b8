#include "hits/score.h"

#include <algorithm>
#include <cmath>
#include <map>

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

int scoreGroup(const Group& group, const ClassBook& book, const finder::FileSource& file, const KnownValues* known) {
  std::vector<UnitRun> runs;
  for (std::size_t k = 0; k < group.kept.size() && k < kScoreSample; ++k) {
    auto around = unitsAround(file, group.kept[k], group.width, group.order, kScoreReach);
    for (UnitRun& r : around) runs.push_back(std::move(r));
  }
  const Evidence space = likelySpace(runs, group.bases, book);
  std::uint64_t all = 0, text = 0;
  for (const UnitRun& run : runs)
    for (const std::uint64_t v : run.values) {
      ++all;
      if (decode(group.bases, book, static_cast<std::int64_t>(v)) || (space.count > 0 && v == space.value) ||
          (known && known->count(v)))
        ++text;
    }
  return static_cast<int>(std::lround(100.0 * static_cast<double>(text) / static_cast<double>(all + kScorePrior)));
}

void scoreGroups(std::vector<Group>& groups, const ClassBook& book, const finder::FileSource& file,
                 const KnownValues* known) {
  for (Group& g : groups) g.score = scoreGroup(g, book, file, known);
}

}  // namespace varezor::hits
