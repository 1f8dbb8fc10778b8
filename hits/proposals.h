// The bytes a search of words cannot give, proposed from the text around a
// group's hits decoded under its encoding, each from evidence a translator
// would accept:
//   end        - the value that closes strings: it follows the last letter
//                or punctuation of a string and precedes non-text or the
//                next string, nearly every time it follows text; when
//                nothing closes strings (back to back, no punctuation), the
//                most frequent value between words after the space;
//   space      - the value outside the classes that most often stands
//                between two members (the end aside);
//   line break - another value between members, never beside the space or
//                the end nor near other such values (letters of a class no
//                word fixed), seen at least twice and at least once for
//                every kLineBreakShare spaces.
// Each comes with its evidence: how often it was seen so. A proposal seen
// kLittleEvidence times or fewer is offered, not taken.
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
inline constexpr std::uint64_t kLittleEvidence = 3;

// Enough sightings to take the proposal without the user's say.
inline bool wellFounded(const std::optional<Evidence>& e) { return e && e->count > kLittleEvidence; }

struct Proposals {
  std::optional<Evidence> space, end, lineBreak;
};

Proposals propose(const std::vector<UnitRun>& runs, const std::vector<finder::Base>& bases, const ClassBook& book);

// The units around the group's kept hits, windows that overlap read as one
// run (so nothing is counted twice).
std::vector<UnitRun> unitsOfGroup(const finder::FileSource& file, const Group& group,
                                  std::size_t reachUnits = kProposalReach);

}  // namespace varezor::hits
