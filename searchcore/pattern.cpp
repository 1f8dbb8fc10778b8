#include "searchcore/kernels.h"

#include <cstdlib>
#include <utility>

namespace varezor::searchcore {

int characterClass(std::uint8_t c) {
  if (c >= 'A' && c <= 'Z') return 0;
  if (c >= 'a' && c <= 'z') return 1;
  if (c >= '0' && c <= '9') return 2;
  return -1;
}

void Pattern::compile(const std::uint8_t* word, std::size_t length, int width) {
  m_word.assign(word, word + length);
  m_width = width == 2 ? 2 : 1;
  m_constraints.clear();
  const auto w = static_cast<std::uint32_t>(m_width);

  // Pairs (first of its class, other) are enough: every other pair of the
  // class follows from two of them. Non-zero differences go first because a
  // difference also rules out the wrapped values; equalities come after.
  for (int pass = 0; pass < 2; ++pass) {
    const bool wantEqual = pass == 1;
    std::size_t first[3] = {length, length, length};
    for (std::size_t j = 0; j < length; ++j) {
      const int cls = characterClass(word[j]);
      if (cls < 0) continue;
      if (first[cls] == length) {
        first[cls] = j;
        continue;
      }
      const std::size_t i = first[cls];
      const int d = int(word[j]) - int(word[i]);
      if ((d == 0) != wantEqual) continue;
      const auto oi = static_cast<std::uint32_t>(i) * w;
      const auto oj = static_cast<std::uint32_t>(j) * w;
      if (d >= 0)
        m_constraints.push_back({oi, oj, static_cast<std::uint8_t>(d)});
      else
        m_constraints.push_back({oj, oi, static_cast<std::uint8_t>(-d)});
    }
    if (pass == 0 && m_constraints.size() > 1) {
      // The farthest pair first: on text, neighbouring bytes are correlated,
      // so distant ones filter better.
      std::size_t best = 0;
      for (std::size_t k = 1; k < m_constraints.size(); ++k) {
        const auto& c = m_constraints[k];
        const auto& b = m_constraints[best];
        if (std::abs(int(c.high) - int(c.low)) > std::abs(int(b.high) - int(b.low))) best = k;
      }
      std::swap(m_constraints[0], m_constraints[best]);
    }
  }

  // 16 bits: the second bytes of all class characters are equal (common in
  // real data, e.g. all 00, hence last).
  if (m_width == 2) {
    std::size_t firstAny = length;
    for (std::size_t j = 0; j < length; ++j) {
      if (characterClass(word[j]) < 0) continue;
      if (firstAny == length) {
        firstAny = j;
        continue;
      }
      m_constraints.push_back(
          {static_cast<std::uint32_t>(2 * firstAny + 1), static_cast<std::uint32_t>(2 * j + 1), 0});
    }
  }
}

}  // namespace varezor::searchcore
