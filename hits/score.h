// How much the bytes around a group's hits read as text under its encoding,
// and how many of its hits stand in text at all.
//
// The score is the share, in percent, of the values within kScoreReach units
// on each side of the group's sampled hits (Group::spread: hits spread over
// the whole file; the hits' own units left out) that are a member of one of
// the group's classes, the group's likely space (the value outside the
// classes that most often stands between two members) or a key of the loaded
// table. kScorePrior values that are not text are added to those read, so a
// group with few hits, which has little text to judge by, scores lower than
// one whose many hits all sit in text (one hit can at most reach 50).
//
// The groups rank by their weight, the hits estimated to stand in text read
// well by the encoding: count x share in text x fit^2 x (span x likeness)^4.
// A hit stands in text when the encoding reads the kReadReach units next to
// it on one side, or when the kTextReach units on each side take few
// distinct values whatever the encoding (a word of a class the text rarely
// holds, such as capitals). Over the kTextReach units around the hits in
// text: the fit is the share the encoding reads (with kFitFloor under it);
// the span is 1 less the longest stretch of a class's members never read
// there, per member (a class laid over a smaller block of text or over
// another script leaves a long stretch); the likeness is how alike the
// counts of a built-in alphabet's letters read there are to the language's
// (an encoding one value off reads the same text as letters one off). So
// count matters, look-alikes in random bytes weigh little, and a look-alike
// inside the real text weighs by how often it occurs and how well it reads.
//
// Edge cases: a group without hits, or whose hits have no units around them
// (a file holding only the word), scores 0; a run of one or two values (a
// fill) is not text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "finder/filesource.h"
#include "hits/groups.h"

namespace varezor::hits {

inline constexpr std::size_t kScoreReach = 32;
inline constexpr std::size_t kScorePrior = 2 * kScoreReach;
inline constexpr std::size_t kTextReach = 8;        // units on each side judged for text of any encoding
inline constexpr std::size_t kTextMinDistinct = 4;
inline constexpr std::size_t kReadReach = 4;        // units next to a hit its encoding must read
inline constexpr std::size_t kJudgedReads = 2;      // reads per member of a class before its span is judged
inline constexpr std::size_t kJudgedLetters = 24;   // letters of a class read before their counts are judged
inline constexpr double kFitFloor = 0.2;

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

// What the units around a group's sampled hits (Group::spread) say of it:
// the score, and the share of those hits that stand in text of any encoding.
struct Reading {
  int score = 0;
  double inText = 0;
  double nearFit = 0;   // share of the units next to hits in text the encoding reads
  double span = 1;      // 1 - the longest stretch of a class never read there, per member
  double likeness = 1;  // of the letters read there to the language's letters (cosine), the least
};
Reading readGroup(const Group& group, const ClassBook& book, const finder::FileSource& file,
                  const KnownValues* known = nullptr);

int scoreGroup(const Group& group, const ClassBook& book, const finder::FileSource& file,
               const KnownValues* known = nullptr);
void scoreGroups(std::vector<Group>& groups, const ClassBook& book, const finder::FileSource& file,
                 const KnownValues* known = nullptr);

// The groups of a search as every listing shows them: scored (when the file
// can be read), joined across words and ranked.
std::vector<Group> rankedGroups(const Grouper& grouper, const finder::FileSource* file, bool withInconsistent,
                                const KnownValues* known = nullptr);

}  // namespace varezor::hits
