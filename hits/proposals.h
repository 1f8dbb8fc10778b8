// The bytes a search of words cannot give, proposed from the text around a
// group's hits decoded under its encoding:
//   space      - the value outside the classes that most often stands
//                between two members;
//   end        - the value that most often follows text (members, the space
//                and punctuation: values seen between a member and the space
//                at least twice) where a run of non-text begins; when no text
//                is ever followed by non-text (strings back to back), the
//                value that most often follows text at all;
//   line break - another value that stands between text on both sides at
//                least twice and at least once for every kLineBreakShare
//                spaces, when one does.
// Each comes with its evidence: how often it was seen so.
//
// Edge cases: no member in the runs proposes nothing; a value at the edge of a
// run (whose neighbour was not read) counts for nothing.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "finder/filesource.h"
#include "hits/groups.h"
#include "hits/score.h"

namespace varezor::hits {

inline constexpr std::size_t kProposalReach = 256;  // units read on each side of a hit
inline constexpr std::uint64_t kLineBreakShare = 20;

struct Proposals {
  std::optional<Evidence> space, end, lineBreak;
};

Proposals propose(const std::vector<UnitRun>& runs, const std::vector<finder::Base>& bases, const ClassBook& book);

// The units around the group's kept hits, windows that overlap read as one
// run (so nothing is counted twice).
std::vector<UnitRun> unitsOfGroup(const finder::FileSource& file, const Group& group,
                                  std::size_t reachUnits = kProposalReach);

}  // namespace varezor::hits
