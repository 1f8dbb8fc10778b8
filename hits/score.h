// How much the bytes around a group's hits read as text under its encoding.
//
// The score is the share, in percent, of the values within kScoreReach units
// on each side of the group's first kScoreSample hits (the hits' own units
// left out) that are a member of one of the group's classes, the group's
// likely space (the value outside the classes that most often stands between
// two members) or a key of the loaded table. kScorePrior values that are not
// text are added to those read, so a group with few hits, which has little
// text to judge by, scores lower than one whose many hits all sit in text
// (one hit can at most reach 50).
//
// Edge cases: a group without hits, or whose hits have no units around them
// (a file holding only the word), scores 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "finder/filesource.h"
#include "hits/groups.h"

namespace varezor::hits {

inline constexpr std::size_t kScoreSample = 16;
inline constexpr std::size_t kScoreReach = 32;
inline constexpr std::size_t kScorePrior = 2 * kScoreReach;

// The values of a loaded table's one-unit keys, in the group's width and order.
using KnownValues = std::set<std::uint64_t>;

// Units around a stored hit, split at the hit: each run as read, on the
// hit's unit grid.
struct UnitRun {
  std::vector<std::uint64_t> values;
};
std::vector<UnitRun> unitsAround(const finder::FileSource& file, const Sample& hit, int widthBits,
                                 finder::ByteOrder order, std::size_t reachUnits);

// The value outside the classes that most often has a member on both sides
// in the runs, and how often; count 0 when none does.
struct Evidence {
  std::uint64_t value = 0;
  std::uint64_t count = 0;
};
Evidence likelySpace(const std::vector<UnitRun>& runs, const std::vector<finder::Base>& bases,
                     const ClassBook& book);

int scoreGroup(const Group& group, const ClassBook& book, const finder::FileSource& file,
               const KnownValues* known = nullptr);
void scoreGroups(std::vector<Group>& groups, const ClassBook& book, const finder::FileSource& file,
                 const KnownValues* known = nullptr);

}  // namespace varezor::hits
