// The string starts a character table sees, for the pointer table finder:
// after one of the table's end tokens (or given end bytes), or at the start
// of the file, and the first bytes read as text (no byte the table does not
// know before the string ends).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tablefile/codec.h"

namespace varezor::pointers {

class TableStarts {
public:
  TableStarts(const tablefile::TableSet& tables, std::vector<std::string> ends, const std::vector<std::uint8_t>& data)
      : m_codec(tables), m_ends(std::move(ends)), m_data(data) {
    m_options.placeholder = "\x01";
    for (const tablefile::Entry* e : tables.main().entries()) {
      const auto first = static_cast<std::uint8_t>(e->key[0]);
      m_begins[first] = true;
      if (e->key.size() == 1 && e->kind != tablefile::EntryKind::Switch) m_single[first] = true;
    }
  }
  bool operator()(std::uint64_t t) const {
    if (t >= m_data.size()) return false;
    // The first string of a block follows bytes that are no text.
    bool after = t == 0 || !m_single[m_data[t - 1]];
    for (const std::string& end : m_ends)
      after = after || (t >= end.size() && std::equal(end.begin(), end.end(), m_data.begin() + static_cast<std::ptrdiff_t>(t - end.size()),
                                                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    return after && m_begins[m_data[t]] && readsAsText(t, kLook);
  }

private:
  // The string at t (up to `look` bytes of it) holds no byte the table does not know.
  bool readsAsText(std::uint64_t t, std::uint64_t look) const {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(look, m_data.size() - t));
    const auto strings = tablefile::decodeStrings(m_codec, std::span(m_data.data() + t, n), t, m_options);
    return !strings.empty() && !strings.front().text.empty() && strings.front().text.find('\x01') == std::string::npos;
  }

  static constexpr std::uint64_t kLook = 32;  // bytes read as text from a start
  tablefile::Codec m_codec;
  // Quick tests before a decoding: bytes that begin a key, and bytes that
  // are a key of their own.
  std::array<bool, 256> m_begins{};
  std::array<bool, 256> m_single{};
  std::vector<std::string> m_ends;
  const std::vector<std::uint8_t>& m_data;
  tablefile::DecodeOptions m_options;
};

// The end tokens of a table's main table (/XX=... lines).
inline std::vector<std::string> endTokens(const tablefile::TableSet& tables) {
  std::vector<std::string> ends;
  for (const tablefile::Entry* e : tables.main().entries())
    if (e->kind == tablefile::EntryKind::End) ends.push_back(e->key);
  return ends;
}

}  // namespace varezor::pointers
