#include "searchcore/kernels.h"

#include <utility>

namespace varezor::searchcore {

int characterClass(std::uint8_t c) {
  if (c >= 'A' && c <= 'Z') return 0;
  if (c >= 'a' && c <= 'z') return 1;
  if (c >= '0' && c <= '9') return 2;
  return -1;
}

namespace {

// Calls pair(i, j) for each letter j of the word after the first letter i of
// its class, in the word's order.
template <class Pair>
void forEachClassPair(const std::uint8_t* word, std::size_t length, Pair&& pair) {
  std::size_t first[3] = {length, length, length};
  for (std::size_t j = 0; j < length; ++j) {
    const int cls = characterClass(word[j]);
    if (cls < 0) continue;
    if (first[cls] == length)
      first[cls] = j;
    else
      pair(first[cls], j);
  }
}

}  // namespace

void Pattern::compile(const std::uint8_t* word, std::size_t length, int width) {
  m_word.assign(word, word + length);
  m_width = width == 2 ? 2 : 1;
  m_span = length * static_cast<std::size_t>(m_width);
  m_constraints.clear();
  const auto w = static_cast<std::uint32_t>(m_width);

  // Pairs (first of its class, other) are enough: every other pair of the
  // class follows from two of them. Non-zero differences go first because a
  // difference also rules out the wrapped values; equalities come after.
  for (int pass = 0; pass < 2; ++pass) {
    const bool wantEqual = pass == 1;
    forEachClassPair(word, length, [&](std::size_t i, std::size_t j) {
      const int d = int(word[j]) - int(word[i]);
      if ((d == 0) != wantEqual) return;
      const auto oi = static_cast<std::uint32_t>(i) * w;
      const auto oj = static_cast<std::uint32_t>(j) * w;
      if (d >= 0)
        m_constraints.push_back({oi, oj, static_cast<std::uint8_t>(d)});
      else
        m_constraints.push_back({oj, oi, static_cast<std::uint8_t>(-d)});
    });
    if (pass == 0 && m_constraints.size() > 1) {
      // The farthest pair first: on text, neighbouring bytes are correlated,
      // so distant ones filter better. Then one that shares a byte with it
      // (same class), so the SIMD filter loads three vectors instead of four.
      auto distance = [](const Constraint& c) { return c.high > c.low ? c.high - c.low : c.low - c.high; };
      std::size_t best = 0;
      for (std::size_t k = 1; k < m_constraints.size(); ++k)
        if (distance(m_constraints[k]) > distance(m_constraints[best])) best = k;
      std::swap(m_constraints[0], m_constraints[best]);
      const Constraint& c0 = m_constraints[0];
      for (std::size_t k = 1; k < m_constraints.size(); ++k) {
        const Constraint& c = m_constraints[k];
        if (c.low == c0.low || c.low == c0.high || c.high == c0.low || c.high == c0.high) {
          std::swap(m_constraints[1], m_constraints[k]);
          break;
        }
      }
    }
  }

  // 16 bits: within each class the second bytes are equal (common in real
  // data, e.g. all 00, hence last). Classes may differ from each other: a
  // game can keep capitals and small letters in different pages.
  if (m_width == 2) {
    forEachClassPair(word, length, [&](std::size_t i, std::size_t j) {
      m_constraints.push_back({static_cast<std::uint32_t>(2 * i + 1), static_cast<std::uint32_t>(2 * j + 1), 0});
    });
  }
  makeFilter();
}

void Pattern::makeFilter() {
  m_filter = {};
  m_shape = 0;
  if (m_constraints.empty()) return;
  const Constraint c0 = m_constraints[0];
  const Constraint c1 = m_constraints.size() > 1 ? m_constraints[1] : c0;
  // Orient a constraint around the offset s it shares.
  auto orient = [](const Constraint& c, std::uint32_t s, std::uint32_t& o, TestKind& kind) {
    o = c.low == s ? c.high : c.low;
    kind = c.diff == 0 ? TestKind::Equal : (c.low == s ? TestKind::Up : TestKind::Down);
  };
  Filter f{};
  f.d0 = c0.diff;
  f.d1 = c1.diff;
  for (std::uint32_t s : {c0.low, c0.high}) {
    if (c1.low == s || c1.high == s) {
      f.shared = true;
      f.s0 = f.s1 = s;
      orient(c0, s, f.o0, f.k0);
      orient(c1, s, f.o1, f.k1);
      break;
    }
  }
  if (!f.shared) {
    f.s0 = c0.low;
    f.s1 = c1.low;
    orient(c0, c0.low, f.o0, f.k0);
    orient(c1, c1.low, f.o1, f.k1);
  }
  m_filter = f;
  m_shape = (f.shared ? 9 : 0) + 3 * static_cast<int>(f.k0) + static_cast<int>(f.k1);
}

}  // namespace varezor::searchcore
