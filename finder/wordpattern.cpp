#include "finder/wordpattern.h"

#include <algorithm>
#include <utility>

namespace varezor::finder {

using searchcore::ByteArithmetic;
using searchcore::ByteTests;
using searchcore::Constraint;

namespace {

// Differences first (they also rule out equal bytes), the farthest pair
// leading: neighbouring bytes of real data are alike, distant ones filter
// better. Then a test sharing a byte with it, then the equalities.
std::vector<Constraint> ordered(std::vector<Constraint> tests) {
  auto distance = [](const Constraint& c) { return c.high > c.low ? c.high - c.low : c.low - c.high; };
  std::stable_partition(tests.begin(), tests.end(), [](const Constraint& c) { return c.diff != 0; });
  const auto differences = static_cast<std::size_t>(
      std::count_if(tests.begin(), tests.end(), [](const Constraint& c) { return c.diff != 0; }));
  if (differences > 1) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < differences; ++k)
      if (distance(tests[k]) > distance(tests[best])) best = k;
    std::swap(tests[0], tests[best]);
    const Constraint c0 = tests[0];
    for (std::size_t k = 1; k < differences; ++k) {
      const Constraint& c = tests[k];
      if (c.low == c0.low || c.low == c0.high || c.high == c0.low || c.high == c0.high) {
        std::swap(tests[1], tests[k]);
        break;
      }
    }
  }
  return tests;
}

}  // namespace

WordPattern::WordPattern(charset::Word word, int widthBits, ByteOrder order)
    : m_word(std::move(word)), m_order(order) {
  m_widthBits = widthBits == 16 || widthBits == 32 ? widthBits : 8;
  m_unitBytes = static_cast<std::size_t>(m_widthBits / 8);
  m_span = m_word.units.size() * m_unitBytes;
  const std::int64_t largest = m_widthBits == 32 ? std::int64_t{0xFFFFFFFF} : (std::int64_t{1} << m_widthBits) - 1;
  // The low byte of a value: the first byte stored, or the last.
  const std::size_t low = order == ByteOrder::Little ? 0 : m_unitBytes - 1;

  std::vector<int> firstUnit(m_word.classes.size(), -1);
  std::vector<Constraint> tests;
  for (std::size_t k = 0; k < m_word.units.size(); ++k) {
    const charset::WordUnit& unit = m_word.units[k];
    if (unit.cls < 0) continue;
    const auto cls = static_cast<std::size_t>(unit.cls);
    const std::size_t offset = k * m_unitBytes;
    if (firstUnit[cls] < 0) {
      firstUnit[cls] = static_cast<int>(k);
      continue;
    }
    const std::size_t firstOffset = static_cast<std::size_t>(firstUnit[cls]) * m_unitBytes;
    const auto diff = static_cast<std::int64_t>(unit.position) -
                      static_cast<std::int64_t>(m_word.units[static_cast<std::size_t>(firstUnit[cls])].position);
    m_checks.push_back({offset, firstOffset, diff});
    if (diff > largest || -diff > largest) m_possible = false;
    const auto a = static_cast<std::uint32_t>(firstOffset + low);
    const auto b = static_cast<std::uint32_t>(offset + low);
    if (m_widthBits == 8) {
      if (diff >= 0) tests.push_back({a, b, static_cast<std::uint8_t>(diff & 0xFF)});
      else tests.push_back({b, a, static_cast<std::uint8_t>(-diff & 0xFF)});
    } else {
      tests.push_back({a, b, static_cast<std::uint8_t>(diff & 0xFF)});
    }
  }
  for (std::size_t c = 0; c < m_word.classes.size(); ++c) {
    const auto k = static_cast<std::size_t>(firstUnit[c]);
    m_firsts.push_back({k * m_unitBytes, static_cast<std::int64_t>(m_word.units[k].position),
                        m_word.classes[c].members.front()});
  }
  m_tests = ByteTests(ordered(std::move(tests)),
                      m_widthBits == 8 ? ByteArithmetic::Exact : ByteArithmetic::Modular);
}

std::uint64_t WordPattern::valueAt(const std::uint8_t* at) const {
  switch (m_unitBytes) {
    case 1: return at[0];
    case 2:
      return m_order == ByteOrder::Little ? std::uint64_t{at[0]} | std::uint64_t{at[1]} << 8
                                          : std::uint64_t{at[1]} | std::uint64_t{at[0]} << 8;
    default:
      return m_order == ByteOrder::Little
                 ? std::uint64_t{at[0]} | std::uint64_t{at[1]} << 8 | std::uint64_t{at[2]} << 16 |
                       std::uint64_t{at[3]} << 24
                 : std::uint64_t{at[3]} | std::uint64_t{at[2]} << 8 | std::uint64_t{at[1]} << 16 |
                       std::uint64_t{at[0]} << 24;
  }
}

bool WordPattern::matchAt(const std::uint8_t* at, std::vector<Base>& bases) const {
  if (!m_possible) return false;
  for (const Check& c : m_checks)
    if (static_cast<std::int64_t>(valueAt(at + c.unit)) - static_cast<std::int64_t>(valueAt(at + c.first)) != c.diff)
      return false;
  bases.clear();
  for (const ClassFirst& f : m_firsts)
    bases.push_back({f.name, static_cast<std::int64_t>(valueAt(at + f.offset)) - f.position});
  return true;
}

}  // namespace varezor::finder
