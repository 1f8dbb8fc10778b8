// The rows of the result list grouped by the encoding their hits imply, for
// the "Hits by encoding" view: one group per width, byte order and class
// values (joined across words that agree), best first as the command line
// ranks them, each with its encoding as a Values text and a few units around
// its first hit decoded with it. Every row learns its group, so the list can
// be narrowed to one group's rows.
//
// Edge cases: rows of several files are grouped file by file; a row whose
// encoding is inconsistent belongs to no group unless asked for; rows of
// encodings past hits::kMaxGroups belong to none; a file that cannot be read
// any more leaves its groups with score 0 and no example.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charset/word.h"
#include "finder/filesource.h"
#include "finder/hit.h"
#include "hits/completion.h"
#include "hits/groups.h"

namespace varezor::hitsview {

// One row of the list as a hit: the file it was found in (UTF-8), its word
// and the hit.
struct RowHit {
  std::string file;
  std::shared_ptr<const charset::Word> word;
  finder::Hit hit;
};

struct GroupedFile {
  std::string path;
  std::vector<charset::Word> words;  // distinct words, as Group::words counts them
  hits::ClassBook book;
};

struct EncodingGroup {
  hits::Group group;
  std::size_t file = 0;   // into Grouping::files
  std::string encoding;   // "A=41 a=61 0=30" (the width's digits)
  std::string example;    // UTF-8; "#" for a value no class claims, " " for the likely space
};

struct Grouping {
  std::vector<GroupedFile> files;
  std::vector<EncodingGroup> groups;  // best first
  std::vector<int> groupOfRow;        // per row given: its group, -1 when left out
  std::uint64_t inconsistent = 0;     // rows of inconsistent encodings
  std::uint64_t ungrouped = 0;        // rows past the encodings followed
};

inline constexpr std::size_t kExampleReach = 16;  // units decoded on each side of the first hit

Grouping groupRows(const std::vector<RowHit>& rows, bool withInconsistent);

// Every member of every class the group fixes, as table lines.
std::vector<hits::TableLine> groupLines(const Grouping& grouping, std::size_t group);

// The bases as the Values column writes them: "A=41 a=61 0=30".
std::string encodingText(const std::vector<finder::Base>& bases, int widthBits);

// The word as its units store it (a voiced kana under the mark layout reads
// as the kana and its mark).
std::string wordText(const charset::Word& word);

// A hit of the described search rebuilt from the file: the values of the
// word's units read at `offset` (8 bits, or 16 bits little-endian), each
// class valued from its first unit. Nothing when the bytes cannot be read.
std::optional<finder::Hit> describedHit(const finder::FileSource& file, const charset::Word& word,
                                        std::uint64_t offset, bool sixteen);

}  // namespace varezor::hitsview
