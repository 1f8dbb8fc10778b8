// A word's units as stored values of one width and byte order: what a match
// at a position means, the byte-pair prefilter the kernels run, and the
// whole-value check that completes it and yields the bases.
//
// Edge cases: a class whose used members lie further apart than the width can
// hold never matches (possible() is false); a word with one unit per class
// has no tests and matches at every aligned position.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "charset/word.h"
#include "finder/hit.h"
#include "searchcore/bytetests.h"

namespace varezor::finder {

class WordPattern {
public:
  // widthBits is 8, 16 or 32 (anything else is taken as 8).
  WordPattern(charset::Word word, int widthBits, ByteOrder order);

  const charset::Word& word() const { return m_word; }
  int width() const { return m_widthBits; }
  std::size_t unitBytes() const { return m_unitBytes; }
  ByteOrder order() const { return m_order; }
  // Bytes a match covers: units x unit bytes.
  std::size_t span() const { return m_span; }
  bool possible() const { return m_possible; }
  const searchcore::ByteTests& tests() const { return m_tests; }

  // The value stored at `at` in this width and order.
  std::uint64_t valueAt(const std::uint8_t* at) const;
  // The whole values of a candidate at `at` (span() bytes): true when the word
  // matches, with the bases of its classes put into `bases`.
  bool matchAt(const std::uint8_t* at, std::vector<Base>& bases) const;

private:
  struct Check {
    std::size_t unit;   // byte offset of the unit
    std::size_t first;  // byte offset of its class's first unit
    std::int64_t diff;  // position difference: value(unit) - value(first)
  };
  struct ClassFirst {
    std::size_t offset;     // byte offset of the class's first unit
    std::int64_t position;  // that unit's position in the class
    char32_t name;          // the class's first member
  };

  charset::Word m_word;
  int m_widthBits = 8;
  std::size_t m_unitBytes = 1;
  ByteOrder m_order = ByteOrder::Little;
  std::size_t m_span = 0;
  bool m_possible = true;
  std::vector<Check> m_checks;
  std::vector<ClassFirst> m_firsts;
  searchcore::ByteTests m_tests;
};

}  // namespace varezor::finder
