#include "hits/proposals.h"

#include <algorithm>
#include <map>
#include <set>

#include "finder/hittext.h"

namespace varezor::hits {

namespace {

std::optional<Evidence> most(const std::map<std::uint64_t, std::uint64_t>& counts, std::uint64_t atLeast,
                             std::optional<std::uint64_t> except = std::nullopt) {
  std::optional<Evidence> best;
  for (const auto& [value, count] : counts)
    if (count >= atLeast && (!except || value != *except) && (!best || count > best->count)) best = Evidence{value, count};
  return best;
}

}  // namespace

Proposals propose(const std::vector<UnitRun>& runs, const std::vector<finder::Base>& bases, const ClassBook& book) {
  Proposals p;
  auto member = [&](std::uint64_t v) { return decode(bases, book, static_cast<std::int64_t>(v)).has_value(); };
  const Evidence space = likelySpace(runs, bases, book);
  if (space.count > 0) p.space = space;

  std::map<std::uint64_t, std::uint64_t> punctuation;
  if (p.space)
    for (const UnitRun& run : runs)
      for (std::size_t k = 1; k + 1 < run.values.size(); ++k) {
        const std::uint64_t v = run.values[k];
        if (v != space.value && !member(v) && member(run.values[k - 1]) && run.values[k + 1] == space.value)
          ++punctuation[v];
      }
  auto text = [&](std::uint64_t v) {
    if (member(v) || (p.space && v == space.value)) return true;
    const auto it = punctuation.find(v);
    return it != punctuation.end() && it->second >= 2;
  };

  std::map<std::uint64_t, std::uint64_t> beforeNonText, beforeText;
  for (const UnitRun& run : runs)
    for (std::size_t k = 1; k + 1 < run.values.size(); ++k) {
      const std::uint64_t v = run.values[k];
      if (text(v) || !text(run.values[k - 1])) continue;
      ++(text(run.values[k + 1]) ? beforeText : beforeNonText)[v];
    }
  if (!beforeNonText.empty()) {
    p.end = most(beforeNonText, 1);
  } else {
    // Strings back to back: every end is followed by the next string's text.
    p.end = most(beforeText, 1);
  }
  // A stray value between words is noise; a line break shows often.
  const std::uint64_t breaks = std::max<std::uint64_t>(2, space.count / kLineBreakShare);
  p.lineBreak = most(beforeText, breaks, p.end ? std::optional<std::uint64_t>(p.end->value) : std::nullopt);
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
