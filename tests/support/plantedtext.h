// A file of strings in a made-up game encoding: capitals from 0x80, small
// letters from 0xA0, digits from 0x10, a space of 0x40 and an end byte of
// 0xFF after each string, with runs of zeros between the strings.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace varezor::test {

inline constexpr unsigned char kSpace = 0x40;
inline constexpr unsigned char kEnd = 0xFF;

inline const std::vector<std::string>& plantedStrings() {
  static const std::vector<std::string> strings = {
      "HELLO world",        "the world says HELLO", "in 1998 the world", "HELLO 1998",
      "a world of words",   "HELLO again",          "since 1998",        "the world"};
  return strings;
}

inline std::string encodePlanted(const std::vector<std::string>& strings) {
  std::string bytes(24, '\0');
  for (const std::string& s : strings) {
    for (const char c : s) {
      unsigned char b = kSpace;
      if (c >= 'A' && c <= 'Z') b = static_cast<unsigned char>(0x80 + (c - 'A'));
      if (c >= 'a' && c <= 'z') b = static_cast<unsigned char>(0xA0 + (c - 'a'));
      if (c >= '0' && c <= '9') b = static_cast<unsigned char>(0x10 + (c - '0'));
      bytes += static_cast<char>(b);
    }
    bytes += static_cast<char>(kEnd);
    bytes += std::string(24, '\0');
  }
  return bytes;
}

// Spaces standing between two letters or digits: the space's evidence.
inline std::size_t plantedSpaces() {
  std::size_t n = 0;
  for (const std::string& s : plantedStrings())
    for (const char c : s) n += c == ' ';
  return n;
}

}  // namespace varezor::test
