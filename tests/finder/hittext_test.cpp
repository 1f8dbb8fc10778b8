// What a hit says as text: decoded bytes, the table entries it fixes, bases.
#include <gtest/gtest.h>

#include "finder/filesource.h"
#include "tests/finder/testutil.h"

namespace varezor::finder {
namespace {

using charset::Dakuten;

std::string keyText(const std::vector<std::uint8_t>& key) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : key) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

// The entries as "KEY=text" lines, only those whose text is in `only` (all when empty).
std::vector<std::string> entryLines(const std::vector<TableEntry>& entries, const std::u32string& only = {}) {
  std::vector<std::string> lines;
  for (const TableEntry& e : entries) {
    const auto text = charset::decodeUtf8(e.text);
    if (!only.empty() && (text->size() != 1 || only.find((*text)[0]) == std::u32string::npos)) continue;
    lines.push_back(keyText(e.key) + "=" + e.text);
  }
  return lines;
}

TEST(TableEntries, EveryMemberTheHitFixesInStoredOrder) {
  struct Case {
    const char* set;
    const char* word;
    Dakuten layout;
    Hit hit;
    std::u32string only;
    std::vector<std::string> expected;
  } cases[] = {
      // 8 bits: a = -2 cuts a and b off; 0 unused.
      {"latin", "cab", Dakuten::Own, {0, 8, ByteOrder::Little, {{U'a', -2}}}, U"abcz", {"00=c", "17=z"}},
      {"latin", "Az", Dakuten::Own, {0, 16, ByteOrder::Big, {{U'A', 0x12FF}, {U'a', 0x20}}}, U"ABa",
       {"12FF=A", "1300=B", "0020=a"}},
      {"latin", "Az", Dakuten::Own, {0, 16, ByteOrder::Little, {{U'A', 0x12FF}, {U'a', 0x20}}}, U"AB",
       {"FF12=A", "0013=B"}},
      {"latin", "A", Dakuten::Own, {0, 32, ByteOrder::Big, {{U'A', 0x41}}}, U"A", {"00000041=A"}},
      // Past the width's top: 8 bits end at FF.
      {"latin", "A", Dakuten::Own, {0, 8, ByteOrder::Little, {{U'A', 0xF0}}}, U"APQZ", {"F0=A", "FF=P"}},
  };
  for (const Case& c : cases) {
    const auto word = test::wordOf(c.word, c.set, c.layout);
    EXPECT_EQ(entryLines(tableEntries(word, c.hit), c.only), c.expected) << c.word;
  }
}

TEST(TableEntries, MarkLayoutAddsTheMarksAndTheVoicedKana) {
  // か = 0x10 + 5, ゛ = 0xDE, ゜ = 0xDF.
  const auto word = test::wordOf("がぱ", "hiragana", Dakuten::Mark);
  const Hit hit{0, 8, ByteOrder::Little, {{U'あ', 0x10}, {U'゛', 0xDE}, {U'゜', 0xDF}}};
  const auto entries = tableEntries(word, hit);
  EXPECT_EQ(entryLines(entries, U"かは゛゜"),
            (std::vector<std::string>{"15=か", "29=は", "DE=゛", "DF=゜"}));
  std::vector<std::string> composed;
  for (const auto& line : entryLines(entries))
    if (line.size() > 5 && line[4] == '=') composed.push_back(line);
  // Every voiced kana of the class: 20 with ゛ (and ゔ), 5 with ゜.
  EXPECT_EQ(composed.size(), 26u);
  EXPECT_NE(std::find(composed.begin(), composed.end(), "15DE=が"), composed.end());
  EXPECT_NE(std::find(composed.begin(), composed.end(), "29DF=ぱ"), composed.end());
  EXPECT_NE(std::find(composed.begin(), composed.end(), "12DE=ゔ"), composed.end());
}

TEST(HitText, PreviewDecodesTheUnitsAroundTheHit) {
  // 16-bit big-endian hiragana, あ = 0x8200: "#あいう#" around the hit "いう".
  test::TempDir dir;
  const auto file = dir.write("p.bin", {0xFF, 0xFF, 0x82, 0x00, 0x82, 0x01, 0x82, 0x02, 0x00, 0x00, 0x82});
  const auto source = FileSource::open(file);
  ASSERT_TRUE(source);
  const auto word = test::wordOf("いう", "hiragana");
  const Hit hit{4, 16, ByteOrder::Big, {{U'あ', 0x8200}}};
  EXPECT_EQ(previewText(word, hit, *source, 4), "#あいう#");
  // Odd offsets keep their grid: the units start at byte 1 (FF82 0082 0182 0200 0082).
  const Hit odd{5, 16, ByteOrder::Big, {{U'あ', 0x0082}}};
  EXPECT_EQ(previewText(word, odd, *source, 4), "#あ##あ");
}

TEST(HitText, MarksJoinTheKanaBeforeThemOnlyUnderTheMarkLayout) {
  // か = 0x15, は = 0x29, ゛ = 0xDE, ゜ = 0xDF; a mark after a mark, or
  // after a kana it cannot join (あ), stays a mark.
  const std::vector<std::uint8_t> bytes = {0x15, 0xDE, 0x29, 0xDF, 0xDE, 0x10, 0xDE, 0x00};
  const Hit hit{0, 8, ByteOrder::Little, {{U'あ', 0x10}, {U'゛', 0xDE}, {U'゜', 0xDF}}};
  EXPECT_EQ(decodeUnits(test::wordOf("がぱ", "hiragana", Dakuten::Mark), hit, bytes.data(), bytes.size()),
            "がぱ゛あ゛#");
  // The same values under another layout's word: no joining.
  charset::Word own = test::wordOf("がぱ", "hiragana", Dakuten::Mark);
  own.layout = Dakuten::Own;
  EXPECT_EQ(decodeUnits(own, hit, bytes.data(), bytes.size()), "か゛は゜゛あ゛#");
}

TEST(HitText, BasesAsText) {
  struct Case {
    std::int64_t value;
    int width;
    const char* text;
  } cases[] = {{0x41, 8, "41"}, {5, 8, "05"}, {-3, 8, "-03"}, {0x8200, 16, "8200"}, {0x20, 16, "0020"},
               {0x12345678, 32, "12345678"}, {-25, 32, "-00000019"}};
  for (const Case& c : cases) EXPECT_EQ(baseText(c.value, c.width), c.text);
}

}  // namespace
}  // namespace varezor::finder
