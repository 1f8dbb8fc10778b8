#include "mainwindow/logic/hittable.h"

#include <gtest/gtest.h>

namespace varezor {
namespace {

TEST(HitTable, KeysAreTheStoredBytesInHexadecimalAndTextsUtf8) {
  struct Case {
    std::vector<finder::TableEntry> entries;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ""},
      {{{{0x80}, "\xE3\x81\x82"}, {{0x8A}, "\xE3\x81\x95"}}, "80=\xE3\x81\x82\r\n8A=\xE3\x81\x95\r\n"},
      // Stored byte order kept: a big-endian 16-bit value, then a voiced kana as two keys.
      {{{{0x01, 0x41}, "A"}, {{0x85, 0xDE}, "\xE3\x81\x8C"}}, "0141=A\r\n85DE=\xE3\x81\x8C\r\n"},
      // "=" as a text is an entry; a text with a line end cannot be one line.
      {{{{0x3D}, "="}, {{0x0A}, "\n"}, {{0x0B}, ""}}, "3D==\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(hitTableText(c.entries), c.expected);
}

}  // namespace
}  // namespace varezor
