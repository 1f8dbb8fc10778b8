#include "common/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varezor {
namespace {

std::vector<std::string> allFields(const std::string& text) {
  FieldReader reader(text);
  std::vector<std::string> fields;
  std::string field;
  while (reader.readField(field)) fields.push_back(field);
  return fields;
}

struct FieldCase {
  const char* name;
  std::string text;
  std::vector<std::string> fields;
};

TEST(FieldReader, SplitsTextIntoFields) {
  const FieldCase cases[] = {
      {"empty text", "", {}},
      {"one value per line", "a\r\nb\r\n", {"a", "b"}},
      {"lone LF line ends", "a\nb\n", {"a", "b"}},
      {"commas separate", "a,b,c\r\n", {"a", "b", "c"}},
      {"empty line is one empty field", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"comma before line end gives an empty field", "a,\r\nb", {"a", "", "b"}},
      {"no line end after the last field", "a\r\nb", {"a", "b"}},
      {"quoted field keeps commas", "\"a,b\"\r\nc\r\n", {"a,b", "c"}},
      {"unquoted comma splits", "a,b\r\nc\r\n", {"a", "b", "c"}},
      {"quoted field keeps blanks", "\" a \"\r\n", {" a "}},
      {"quoted empty field", "\"\"\r\n\"\"\r\n", {"", ""}},
      {"quoted field may span lines", "\"a\r\nb\",c", {"a\r\nb", "c"}},
      {"text after closing quote dropped", "\"a\"xyz,b", {"a", "b"}},
      {"unclosed quote runs to the end", "\"a,b\r\nc", {"a,b\r\nc"}},
      {"blanks around unquoted fields dropped", "  a b  ,\tc\t\r\n", {"a b", "c"}},
      {"blanks before a quote dropped", "  \"x\"  ,y", {"x", "y"}},
      {"quote inside an unquoted field kept", "a\"b,c", {"a\"b", "c"}},
      {"lone CR is no line end", "a\rb\r\n", {"a\rb"}},
      {"header line", "\"[Variables]\"\r\n#FALSE#\r\n", {"[Variables]", "#FALSE#"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allFields(c.text), c.fields) << c.name;
  }
}

TEST(FieldReader, ReadLineAndReadFieldShareThePosition) {
  FieldReader reader("[English]\r\nStart,Stop\r\n\"a,b\"\r\nlast");
  std::string text;
  ASSERT_TRUE(reader.readLine(text));
  EXPECT_EQ(text, "[English]");
  ASSERT_TRUE(reader.readField(text));
  EXPECT_EQ(text, "Start");
  ASSERT_TRUE(reader.readLine(text));
  EXPECT_EQ(text, "Stop");
  ASSERT_TRUE(reader.readLine(text));
  EXPECT_EQ(text, "\"a,b\"");  // a line is taken whole, quotes and all
  EXPECT_FALSE(reader.atEnd());
  ASSERT_TRUE(reader.readLine(text));
  EXPECT_EQ(text, "last");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.readLine(text));
  EXPECT_FALSE(reader.readField(text));
  EXPECT_EQ(text, "");
}

TEST(FieldReader, EmptyLinesAreLines) {
  FieldReader reader("a\n\r\n\nb");
  std::vector<std::string> lines;
  std::string line;
  while (reader.readLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "", "b"}));
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string utf8;
  bool cp1252;
};

TEST(TextFileDecoding, TakesUtf8OrWindows1252) {
  const DecodeCase cases[] = {
      {"ASCII", "[English]\r\n", "[English]\r\n", true},
      {"Windows-1252 letter", "[Espa\xF1ol]", "[Espa\xC3\xB1ol]", true},
      {"Windows-1252 euro and dash", "\x80\x97", "\xE2\x82\xAC\xE2\x80\x94", true},
      {"UTF-8 without mark", "[Espa\xC3\xB1ol]", "[Espa\xC3\xB1ol]", false},
      {"UTF-8 with mark", "\xEF\xBB\xBF[\xE6\x97\xA5]", "[\xE6\x97\xA5]", false},
      {"mark on ASCII", "\xEF\xBB\xBFx", "x", false},
      {"overlong form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF", true},
      {"surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", true},
      {"cut sequence is not UTF-8", "ab\xC3", "ab\xC3\x83", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeTextFile(c.bytes), c.utf8) << c.name;
    EXPECT_EQ(readsAsCp1252(c.bytes), c.cp1252) << c.name;
  }
}

}  // namespace
}  // namespace varezor
