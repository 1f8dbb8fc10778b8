// Files to search: words planted in filler bytes, in the encoding these
// tests use, one byte per character or in 16-bit units.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varezor::test {

// The game's encoding of these tests: capitals from 0x80, small letters from
// 0xA0, digits from 0x10.
inline unsigned char encode(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(0x80 + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(0xA0 + (c - 'a'));
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(0x10 + (c - '0'));
  return 0x55;
}

// A file of `size` bytes of 0x55 with the word planted at each offset, one
// byte per character, or in 16 bits one unit per character (second byte 0).
inline std::string romWith(const std::string& word, const std::vector<std::int32_t>& offsets,
                    bool sixteen, std::size_t size) {
  std::string bytes(size, '\x55');
  for (std::int32_t at : offsets) {
    for (std::size_t k = 0; k < word.size(); ++k) {
      const auto pos = static_cast<std::size_t>(at) + (sixteen ? 2 * k : k);
      bytes[pos] = static_cast<char>(encode(word[k]));
      if (sixteen) bytes[pos + 1] = '\0';
    }
  }
  return bytes;
}

}  // namespace varezor::test
