// Hits grouped by the encoding they imply: width, byte order and the values
// of the word's classes. A group keeps its count, its first offsets and a
// sample for scoring; groups of several words that agree on a class's value
// are joined, and an encoding more words agree on ranks first.
//
// Edge cases: a hit whose classes' value ranges overlap (two characters one
// value) is inconsistent and kept out of the groups unless asked for; a search
// with more encodings than kMaxGroups counts the rest as ungrouped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "charset/word.h"
#include "finder/hit.h"

namespace varezor::hits {

inline constexpr std::size_t kShownOffsets = 10;   // offsets a group reports
inline constexpr std::size_t kKeptOffsets = 256;   // per word of a group, for scores and proposals
inline constexpr std::size_t kMaxGroups = 1 << 18; // distinct encodings followed at most
inline constexpr std::size_t kSpreadHits = 64;     // hits of a group sampled over the whole file, for its score

// The classes known to a search, by their first member: their members and
// their place in the set (bases list in the set's order, marks last).
class ClassBook {
public:
  void add(const charset::Word& word);
  // Members of the class named by `first`; empty when unknown.
  const std::u32string& members(char32_t first) const;
  std::size_t place(char32_t first) const;

private:
  struct Entry {
    std::u32string members;
    std::size_t place = 0;
  };
  std::map<char32_t, Entry> m_classes;
};

// True when no two classes of the encoding claim one value: each class
// covers [base, base + members - 1] and those ranges must not overlap.
bool consistent(const std::vector<finder::Base>& bases, const ClassBook& book);

// The character a value decodes to under the bases, or nothing.
std::optional<char32_t> decode(const std::vector<finder::Base>& bases, const ClassBook& book, std::int64_t value);

struct Sample {
  std::uint64_t offset = 0;
  std::size_t span = 0;  // bytes of the hit
};

struct Group {
  int width = 8;
  finder::ByteOrder order = finder::ByteOrder::Little;
  std::vector<finder::Base> bases;  // the set's order
  std::vector<std::size_t> words;   // indexes of the words that found it, ascending
  std::uint64_t count = 0;
  std::vector<Sample> kept;         // the first hits, ascending by offset
  // Every spreadStride-th hit from the first, at most kSpreadHits, ascending:
  // a sample of the whole file, not only of its start.
  std::vector<Sample> spread;
  std::uint64_t spreadStride = 1;
  bool consistent = true;
  int score = 0;                    // 0..100, see scoreGroup
  double weight = 0;                // see scoreGroup; ranks the groups
  std::vector<std::uint64_t> firstOffsets(std::size_t n = kShownOffsets) const;
};

// Takes the hits of a search of one or several words and forms the groups.
class Grouper {
public:
  explicit Grouper(std::vector<charset::Word> words);

  void add(std::size_t word, const finder::Hit& hit);

  const std::vector<charset::Word>& words() const { return m_words; }
  const ClassBook& book() const { return m_book; }
  std::uint64_t hits() const { return m_hits; }
  std::uint64_t inconsistentHits() const { return m_inconsistent; }
  std::uint64_t ungroupedHits() const { return m_ungrouped; }

  // One group per word and encoding, in the order first seen.
  std::vector<Group> wordGroups(bool withInconsistent) const;

private:
  using Key = std::tuple<std::size_t, int, int, std::vector<std::int64_t>>;
  std::vector<charset::Word> m_words;
  std::vector<std::size_t> m_spans;
  ClassBook m_book;
  std::map<Key, std::size_t> m_index;
  std::vector<Group> m_groups;
  std::uint64_t m_hits = 0, m_inconsistent = 0, m_ungrouped = 0;
};

// Joins groups of different words whose encodings agree: same width and
// order, at least one class of the same value, no class of two values, and
// the union still consistent. Groups are taken best first (see rank), each
// joining the first joined group it fits.
std::vector<Group> joinWords(std::vector<Group> groups, const ClassBook& book);

// Best first: more words agreeing, then the more hits that stand in text
// read well by the encoding (Group::weight), then the higher score, then more
// hits, then the earlier first hit.
void rank(std::vector<Group>& groups);

}  // namespace varezor::hits
