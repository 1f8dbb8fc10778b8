// The built-in sets, set files and UTF-8 decoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "charset/charset.h"

namespace varezor::charset {
namespace {

TEST(BuiltinSets, ClassesHaveTheirMembersInOrder) {
  struct Case {
    const char* name;
    std::vector<std::size_t> sizes;
    std::vector<std::u32string> firstAndLast;  // per class: first member, last member
  } cases[] = {
      {"latin", {26, 26, 10}, {U"AZ", U"az", U"09"}},
      {"hiragana", {46, 20, 5, 9}, {U"あん", U"がぼ", U"ぱぽ", U"ぁょ"}},
      {"katakana", {46, 20, 5, 9}, {U"アン", U"ガボ", U"パポ", U"ァョ"}},
      {"hiragana-unicode", {83}, {U"ぁん"}},
      {"katakana-unicode", {83}, {U"ァン"}},
      {"cyrillic", {32, 32, 10}, {U"АЯ", U"ая", U"09"}},
  };
  for (const Case& c : cases) {
    const auto set = builtinSet(c.name);
    ASSERT_TRUE(set) << c.name;
    ASSERT_EQ(set->classes().size(), c.sizes.size()) << c.name;
    for (std::size_t k = 0; k < c.sizes.size(); ++k) {
      const std::u32string& members = set->classes()[k];
      EXPECT_EQ(members.size(), c.sizes[k]) << c.name << " class " << k;
      EXPECT_EQ(members.front(), c.firstAndLast[k][0]) << c.name << " class " << k;
      EXPECT_EQ(members.back(), c.firstAndLast[k][1]) << c.name << " class " << k;
    }
  }
  EXPECT_FALSE(builtinSet("greek"));
  for (const std::string& name : builtinSetNames()) EXPECT_TRUE(builtinSet(name)) << name;
}

TEST(BuiltinSets, MembersAreFoundAtTheirPositions) {
  struct Case {
    const char* set;
    char32_t c;
    std::optional<Member> expected;
  } cases[] = {
      {"latin", U'A', Member{0, 0}},   {"latin", U'z', Member{1, 25}},  {"latin", U'5', Member{2, 5}},
      {"latin", U' ', std::nullopt},   {"hiragana", U'か', Member{0, 5}}, {"hiragana", U'を', Member{0, 44}},
      {"hiragana", U'ど', Member{1, 14}}, {"hiragana", U'ぷ', Member{2, 2}}, {"hiragana", U'っ', Member{3, 5}},
      {"hiragana", U'ゐ', std::nullopt}, {"katakana", U'ヲ', Member{0, 44}}, {"katakana", U'ッ', Member{3, 5}},
      {"hiragana-unicode", U'が', Member{0, 11}}, {"katakana-unicode", U'ン', Member{0, 82}},
      {"cyrillic", U'Ж', Member{0, 6}}, {"cyrillic", U'ё', std::nullopt},
  };
  for (const Case& c : cases) {
    const auto found = builtinSet(c.set)->find(c.c);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.set << " " << encodeUtf8(c.c);
    if (found) {
      EXPECT_EQ(found->cls, c.expected->cls) << c.set << " " << encodeUtf8(c.c);
      EXPECT_EQ(found->position, c.expected->position) << c.set << " " << encodeUtf8(c.c);
    }
  }
}

TEST(SetFiles, LinesBecomeClassesSkippingBlanksAndComments) {
  const auto r = parseSetText("\xEF\xBB\xBF# my game\r\nABC\r\n\r\n   \n#xyz\nxyz\n123 ", "game.txt");
  ASSERT_TRUE(r.set) << setFileErrorText(r, "game.txt");
  ASSERT_EQ(r.set->classes().size(), 3u);
  EXPECT_EQ(r.set->classes()[0], U"ABC");
  EXPECT_EQ(r.set->classes()[1], U"xyz");
  EXPECT_EQ(r.set->classes()[2], U"123 ");  // every character is a member, a space too
  EXPECT_EQ(r.set->name(), "game.txt");
}

TEST(SetFiles, FaultsAreNamedWithTheirLines) {
  struct Case {
    std::string text;
    SetFileError error;
    std::size_t line, otherLine;
    std::string message;  // part of the text
  } cases[] = {
      {"abc\n#\ndef\nxay\n", SetFileError::TwoClasses, 4, 1, "\"a\" stands in two classes, on lines 1 and 4"},
      {"abca\n", SetFileError::TwoClasses, 1, 1, "line 1: \"a\" stands twice"},
      {"あい\nかあ", SetFileError::TwoClasses, 2, 1, "\"あ\" stands in two classes, on lines 1 and 2"},
      {"abc\nd\xFF" "e\n", SetFileError::InvalidUtf8, 2, 0, "line 2: not UTF-8"},
      {"", SetFileError::NoClasses, 0, 0, "no classes"},
      {"# only\n\n  \n", SetFileError::NoClasses, 0, 0, "no classes"},
  };
  for (const Case& c : cases) {
    const auto r = parseSetText(c.text, "f");
    EXPECT_FALSE(r.set) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text;
    EXPECT_EQ(r.otherLine, c.otherLine) << c.text;
    EXPECT_NE(setFileErrorText(r, "f").find(c.message), std::string::npos) << setFileErrorText(r, "f");
  }
}

TEST(SetFiles, ReadFromDiskOrRefused) {
  const auto dir = std::filesystem::temp_directory_path() / "varezor_charset_test";
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "kana.txt", std::ios::binary) << "あいう\nアイウ\n";
  }
  const auto r = readSetFile(dir / "kana.txt");
  ASSERT_TRUE(r.set);
  EXPECT_EQ(r.set->find(U'イ')->cls, 1u);
  EXPECT_EQ(readSetFile(dir / "missing.txt").error, SetFileError::CannotOpen);
  EXPECT_EQ(readSetFile(dir).error, SetFileError::CannotOpen);
  std::filesystem::remove_all(dir);
}

TEST(Utf8, StrictDecoding) {
  struct Case {
    std::string text;
    std::optional<std::u32string> expected;
  } cases[] = {
      {"Aé", U"Aé"},
      {"\xE3\x81\x82", U"あ"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", std::nullopt},              // cut short
      {"\xE3\x81", std::nullopt},          // cut short
      {"\xC0\xAF", std::nullopt},          // overlong
      {"\xED\xA0\x80", std::nullopt},      // surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
      {"\x80", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
    if (c.expected) {
      EXPECT_EQ(encodeUtf8(*c.expected), c.text);
    }
  }
}

}  // namespace
}  // namespace varezor::charset
