// The one hit of the extended search, as the command line, the list, the
// grouping and the table writer take it: where the word lies, how the values
// are stored, and the value of the first member of every class the word uses.
#pragma once
#include <cstdint>
#include <vector>

namespace varezor::finder {

enum class ByteOrder : std::uint8_t { Little, Big };

inline const char* byteOrderName(ByteOrder order) { return order == ByteOrder::Little ? "le" : "be"; }

// The value the game gives to the first member of a class (`first`); signed,
// as a class may start below 0 when its first members are not used.
struct Base {
  char32_t first = 0;
  std::int64_t value = 0;
  bool operator==(const Base&) const = default;
};

struct Hit {
  std::uint64_t offset = 0;
  int width = 8;  // bits per value: 8, 16 or 32
  ByteOrder order = ByteOrder::Little;
  // One per class of the word, in the word's class order (the set's order,
  // then ゛ and ゜ under the mark layout).
  std::vector<Base> bases;
  bool operator==(const Hit&) const = default;
};

}  // namespace varezor::finder
