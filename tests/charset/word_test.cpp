// Words as units of their classes under the three dakuten layouts.
#include <gtest/gtest.h>

#include "charset/word.h"

namespace varezor::charset {
namespace {

// The word as "character:class:position" per unit ("?" for no class), and
// its classes' first members.
std::string describe(const Word& w) {
  std::string s;
  for (const WordUnit& u : w.units) {
    if (!s.empty()) s += ' ';
    s += encodeUtf8(u.character) + ":" + (u.cls < 0 ? "?" : std::to_string(u.cls) + ":" + std::to_string(u.position));
  }
  s += " |";
  for (const WordClass& c : w.classes) s += " " + encodeUtf8(c.members.front());
  return s;
}

TEST(Words, LayoutsTurnVoicedKanaIntoUnits) {
  struct Case {
    const char* set;
    const char* word;
    Dakuten layout;
    const char* expected;
  } cases[] = {
      {"hiragana", "がっこう", Dakuten::Own, "が:1:0 っ:2:5 こ:0:9 う:0:2 | あ が ぁ"},
      {"hiragana", "がっこう", Dakuten::Mark, "か:0:5 ゛:2:0 っ:1:5 こ:0:9 う:0:2 | あ ぁ ゛"},
      {"hiragana", "がっこう", Dakuten::Ignore, "か:0:5 っ:1:5 こ:0:9 う:0:2 | あ ぁ"},
      {"hiragana", "ぱぴ", Dakuten::Mark, "は:0:25 ゜:1:0 ひ:0:26 ゜:1:0 | あ ゜"},
      {"hiragana", "ばぱ", Dakuten::Mark, "は:0:25 ゛:1:0 は:0:25 ゜:2:0 | あ ゛ ゜"},
      {"katakana", "ゲーム", Dakuten::Mark, "ケ:0:8 ゛:1:0 ー:? ム:0:32 | ア ゛"},
      {"katakana", "ヴ", Dakuten::Ignore, "ウ:0:2 | ア"},
      // Decomposed input: the combining mark joins its kana, becomes a unit, or goes.
      {"hiragana", "か\u3099き", Dakuten::Own, "が:1:0 き:0:6 | あ が"},
      {"hiragana", "か\u3099き", Dakuten::Mark, "か:0:5 ゛:1:0 き:0:6 | あ ゛"},
      {"hiragana", "か\u3099き", Dakuten::Ignore, "か:0:5 き:0:6 | あ"},
      // A spacing mark is a character of no class unless marks are units.
      {"hiragana", "か゛", Dakuten::Own, "か:0:5 ゛:? | あ"},
      {"hiragana", "か゛", Dakuten::Mark, "か:0:5 ゛:1:0 | あ ゛"},
      // The one-class sets keep voiced kana in code order.
      {"hiragana-unicode", "がか", Dakuten::Own, "が:0:11 か:0:10 | ぁ"},
      {"latin", "Hi 5!", Dakuten::Own, "H:0:7 i:1:8  :? 5:2:5 !:? | A a 0"},
  };
  for (const Case& c : cases) {
    const auto r = compileWord(c.word, *builtinSet(c.set), c.layout);
    ASSERT_TRUE(r.word) << c.word << " " << wordErrorText(r.error, c.set);
    EXPECT_EQ(describe(*r.word), c.expected) << c.set << " " << c.word << " " << dakutenName(c.layout);
  }
}

TEST(Words, UnusableWordsAreRefused) {
  const CharacterSet latin = *builtinSet("latin");
  EXPECT_EQ(compileWord("", latin, Dakuten::Own).error, WordError::Empty);
  EXPECT_EQ(compileWord("a\xFF", latin, Dakuten::Own).error, WordError::InvalidUtf8);
  EXPECT_EQ(compileWord("!? ", latin, Dakuten::Own).error, WordError::NoClassCharacter);
  EXPECT_EQ(compileWord("かな", latin, Dakuten::Own).error, WordError::NoClassCharacter);
}

TEST(Words, KanaComposeAndDecomposeBothWays) {
  for (char32_t c : std::u32string(U"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔガボパポヴヷヺ")) {
    const auto d = decomposeKana(c);
    ASSERT_TRUE(d) << encodeUtf8(c);
    EXPECT_EQ(composeKana(d->plain, d->mark), c) << encodeUtf8(c);
  }
  EXPECT_FALSE(decomposeKana(U'か'));
  EXPECT_FALSE(composeKana(U'あ', kVoicedMark));
  EXPECT_EQ(parseDakuten("mark"), Dakuten::Mark);
  EXPECT_FALSE(parseDakuten("Mark"));
}

TEST(WordList, LinesBecomeWordsWithTheirLinesAndBadTextNamesItsLine) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> words;
    std::vector<std::size_t> lines;
    std::size_t badLine;
  } cases[] = {
      {"plain", "HELLO\nworld\n", {"HELLO", "world"}, {1, 2}, 0},
      {"crlf, bom, blanks", "\xEF\xBB\xBFHELLO\r\n\r\n  \t\r\nworld", {"HELLO", "world"}, {1, 4}, 0},
      {"twice kept once", "a\nb\na\n", {"a", "b"}, {1, 2}, 0},
      {"utf-8 kept", "\xE3\x81\x8B\n", {"\xE3\x81\x8B"}, {1}, 0},
      {"latin-1 byte", "HELLO\n\nw\xF6rld\n", {"HELLO"}, {1}, 3},
      {"empty", "", {}, {}, 0},
  };
  for (const auto& c : cases) {
    const WordList list = readWordList(c.bytes);
    EXPECT_EQ(list.words, c.words) << c.name;
    EXPECT_EQ(list.lines, c.lines) << c.name;
    EXPECT_EQ(list.badLine, c.badLine) << c.name;
  }
}

}  // namespace
}  // namespace varezor::charset
