// The shortest encoder: the fewest bytes that decode back to the text,
// checked on chosen cases and against every byte string of small random tables.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "tablefile/codec.h"
#include "tablefile/format.h"
#include "tablefile/shortest.h"

namespace varezor::tablefile {
namespace {

TableSet readTables(std::string_view text) {
  ReadResult r = parseTableText(text);
  EXPECT_TRUE(r.ok()) << (r.diagnostics.empty() ? "" : diagnosticText(r.diagnostics.front()));
  return std::move(r.tables);
}

TEST(ShortestEncoding, FewestBytesThatDecodeBack) {
  struct Case {
    const char* table;
    const char* text;
    const char* hex;  // the bytes, or "!" and the error's text
  };
  const Case cases[] = {
      {"01=ab\n02=a\n03=bc\n", "abc", "0203"},
      {"10=a\n11=b\n12=c\n13=d\n20=ab\n21=bcd\n", "abcd", "1021"},
      // 10 11 would read as the longer key 1011.
      {"10=a\n11=b\n1011=X\n", "ab", "!the character \"b\" (U+0062) at position 1 has no entry in the table"},
      {"10=a\n11=b\n12=c\n1011=X\n", "acb", "101211"},
      // Text of another table through a switch; a counted switch ends by itself.
      {"41=a\n!F0=kana,0\n@kana\n42=\xE3\x81\x82\n", "a\xE3\x81\x82", "41F042"},
      {"41=a\n!F0=kana,1\n@kana\n41=\xE3\x81\x82\n", "\xE3\x81\x82" "a", "F04141"},
      // Falling back from a table that does not know the next bytes.
      {"41=a\n!F0=kana,0\n@kana\n42=\xE3\x81\x82\n", "\xE3\x81\x82" "a", "F04241"},
      // What decoding writes for unknown bytes and linked entries.
      {"41=a\n", "a[42]", "4142"},
      {"$F1=Wait,1\n41=a\n", "[Wait $05]a", "F10541"},
      {"41=a\n/00=<end>\\n\n", "a<end>\n", "4100"},
      {"41=a\n", "", ""},
      {"41=a\n", "a\xC3\xBC", "!the character \"\xC3\xBC\" (U+00FC) at position 1 has no entry in the table"},
  };
  for (const Case& c : cases) {
    const ShortestEncoder encoder(readTables(c.table));
    const ShortestEncoding got = encoder.encode(c.text);
    if (c.hex[0] == '!') {
      EXPECT_FALSE(got.ok()) << c.text;
      EXPECT_EQ(shortestErrorText(got), c.hex + 1) << c.text;
    } else {
      EXPECT_TRUE(got.ok()) << c.text << ": " << shortestErrorText(got);
      EXPECT_EQ(keyHex(got.bytes), c.hex) << c.text;
    }
  }
}

// Small random tables (keys of one or two of three byte values, texts of one
// or two of three letters, sometimes a switch to a second table): every byte
// string up to four bytes is decoded (unknown bytes too), and for each text so reached the
// encoder must give one of the fewest bytes, decoding back.
TEST(ShortestEncoding, NeverLongerThanEveryByteStringTried) {
  std::mt19937 rng(20261208);
  const std::string letters = "abc";
  const char values[] = {0x10, 0x11, 0x12};
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  for (int round = 0; round < 50; ++round) {
    TableSet set;
    for (int t = 0; t < 2; ++t) {
      Table& table = t == 0 ? set.main() : set.append("second");
      const std::size_t entries = 2 + pick(5);
      for (std::size_t e = 0; e < entries; ++e) {
        Entry entry;
        for (std::size_t k = 0, n = 1 + pick(2); k < n; ++k) entry.key += values[pick(3)];
        for (std::size_t k = 0, n = 1 + pick(2); k < n; ++k) entry.text += letters[pick(3)];
        if (t == 0 && pick(6) == 0) {
          entry.kind = EntryKind::Switch;
          entry.text = "second";
          entry.count = static_cast<int>(pick(3));
        }
        table.add(entry);
      }
    }
    const Codec codec(set);
    std::map<std::string, std::size_t> fewest;  // text -> bytes
    std::string bytes;
    for (std::size_t length = 1, total = 3; length <= 4; ++length, total *= 3) {
      for (std::size_t n = 0; n < total; ++n) {
        bytes.clear();
        for (std::size_t k = 0, v = n; k < length; ++k, v /= 3) bytes += values[v % 3];
        fewest.emplace(decodeText(codec, bytes), length);
      }
    }
    const ShortestEncoder encoder(set);
    for (const auto& [text, length] : fewest) {
      if (text.empty()) continue;  // a switch alone
      const ShortestEncoding got = encoder.encode(text);
      ASSERT_TRUE(got.ok()) << tableFileText(set) << text << ": " << shortestErrorText(got) << keyHex(got.bytes) << " -> " << decodeText(codec, got.bytes);
      EXPECT_EQ(got.bytes.size(), length) << "round " << round << " " << text << " as " << keyHex(got.bytes);
      EXPECT_EQ(decodeText(codec, got.bytes), text) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace varezor::tablefile
