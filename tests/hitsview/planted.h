// A ROM for the hits view's tests: lines of text in the game's encoding of
// tests/support/romfile.h (0x55 between words) among noise, each holding
// "Hello1" once; the word twice more in noise in a look-alike encoding; and
// once with classes whose values overlap (inconsistent).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/romfile.h"

namespace varezor::test {

struct PlantedRom {
  std::string bytes;
  std::vector<std::uint64_t> real, alike, inconsistent;
};

// The look-alike encoding: capitals from 0x20, small letters from 0x40,
// digits from 0x05.
inline unsigned char encodeAlike(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(0x20 + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(0x40 + (c - 'a'));
  return static_cast<unsigned char>(0x05 + (c - '0'));
}

inline PlantedRom plantedRom() {
  PlantedRom rom;
  rom.bytes.resize(8192);
  std::uint32_t state = 12345;
  for (char& b : rom.bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 24);
  }
  const std::string lines[] = {
      "Long ago the old man said Hello1 to the boy at the gate of the town",
      "Then the girl came in and said Hello1 again to all of them there",
      "When the king rode out he said Hello1 to the crowd that waited",
      "At night the cat said Hello1 to the moon above the quiet hills",
  };
  std::uint64_t at = 600;
  for (const std::string& line : lines) {
    for (std::size_t k = 0; k < line.size(); ++k) rom.bytes[at + k] = static_cast<char>(encode(line[k]));
    rom.real.push_back(at + line.find("Hello1"));
    at += 1800;
  }
  for (const std::uint64_t where : {1500u, 4400u}) {
    for (std::size_t k = 0; k < 6; ++k) rom.bytes[where + k] = static_cast<char>(encodeAlike("Hello1"[k]));
    rom.alike.push_back(where);
  }
  // H at 0x50 puts A at 0x49, inside a..z from 0x4E.
  const unsigned char odd[] = {0x50, 0x52, 0x59, 0x59, 0x5C, 0x10};
  for (std::size_t k = 0; k < 6; ++k) rom.bytes[7000 + k] = static_cast<char>(odd[k]);
  rom.inconsistent.push_back(7000);
  return rom;
}

}  // namespace varezor::test
