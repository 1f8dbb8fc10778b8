#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "common/lettervalues.h"
#include "common/offsettext.h"
#include "mainwindow/logic/resultlogic.h"

namespace varezor {
namespace {

TEST(ResultLogic, OffsetBaseSwitch) {
  struct Case {
    const char* decimal;
    const char* hexadecimal;
  } cases[] = {
      {"40000", "9C40"}, {"0", "0"},         {"32767", "7FFF"}, {"32768", "8000"},
      {"1000", "3E8"},   {"2147483647", "7FFFFFFF"}, {"4294967295", "FFFFFFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHexOffsetText(c.decimal), c.hexadecimal) << c.decimal;
    EXPECT_EQ(ToDecOffsetText(c.hexadecimal), c.decimal) << c.hexadecimal;
    EXPECT_EQ(ToDecOffsetText(ToHexOffsetText(c.decimal)), c.decimal) << c.decimal;
  }
  EXPECT_EQ(ToDecOffsetText("9c40"), "40000");
}

TEST(ResultLogic, TextsNotInTheSourceBaseStayAsTheyAre) {
  for (const char* text : {"", "9C40", "-5", "12 ", "99999999999999999999999"})
    EXPECT_EQ(ToHexOffsetText(text), text);
  for (const char* text : {"", "G1", "&h10", "-5", "FFFFFFFFFFFFFFFFF"}) EXPECT_EQ(ToDecOffsetText(text), text);
}

TEST(ResultLogic, DetailStartOffset) {
  struct Case {
    const char* text;
    bool hexadecimal;
    std::int32_t expected;
  } cases[] = {
      {"1000", false, 992},   {"3E8", true, 992},           {"992", false, 992},
      {"15", false, 0},       {"16", false, 16},            {"0", false, 0},
      {"", false, 0},         {"-5", false, 0},             {"2147483647", false, 2147483632},
      {"FFFFFFFF", true, 2147483632}, {"7FFFFFFF", true, 2147483632}, {"9C40", true, 40000},
  };
  for (const auto& c : cases) EXPECT_EQ(DetailStartOffset(c.text, c.hexadecimal ? OffsetBase::Hexadecimal : OffsetBase::Decimal), c.expected) << c.text;
}

// The row's Values text read back into numbers (the reader lives with the
// values' type; the rows are what this unit writes and reads).
TEST(ResultLogic, ParseValuesText) {
  using V = LetterValues;
  const std::optional<std::int32_t> none;
  struct Case {
    const char* text;
    V expected;
  } cases[] = {
      {"A=41 a=61 1=31", V{0x41, 0x61, 0x30}},
      {"A=00 a=1A 1=A", V{0x00, 0x1A, 0x09}},
      {"A=?? a=?? 1=??", V{none, none, none}},
      {"A=FFFD a=61 1=100", V{-3, 0x61, 0xFF}},
      {"A=41 a=FFF9 1=FFFFFFF8", V{0x41, -7, -9}},
      {"A=41", V{0x41, none, none}},
      {"A=41 a=61", V{0x41, 0x61, none}},
      {"", V{none, none, none}},
  };
  for (const auto& c : cases) EXPECT_EQ(readValuesText(c.text), c.expected) << c.text;
}

TEST(ResultLogic, DigitZeroValue) {
  struct Case {
    const char* one;
    const char* zero;
  } cases[] = {
      {"31", "30"}, {"A", "09"},   {"1", "00"},     {"??", "??"}, {"100", "FF"},
      {"B", "0A"},  {"0", "FFFF"}, {"FFFFFFF8", "FFF7"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DigitZeroValue(c.one), c.zero) << c.one;
}

const std::string kHeader =
    "|     Offset     |             Values                 |                        Anteprima        \r\n";
const std::string kClosing = std::string(36, '\x97') + "\r\n";

TEST(ResultLogic, ReportLayout) {
  ASSERT_EQ(kHeader.size(), 96u + 2);
  EXPECT_EQ(kHeader[17], '|');
  EXPECT_EQ(kHeader[54], '|');
  struct Case {
    const char* name;
    std::vector<ReportRow> rows;
    std::string expected;
  } cases[] = {
      {"Empty", {}, kHeader + kClosing},
      {"WorkedRow",
       {{"12345", "A=41 a=61 1=31", "HELLO"}},
       kHeader + "|12345" + std::string(8, ' ') + "|A=41 a=61 1=31" + std::string(13, ' ') + "|HELLO\r\n" +
           kClosing},
      {"TwoRows",
       {{"9C40", "A=41 a=61 1=31", "48 45 4C "}, {"0", "A=?? a=1A 1=??", "##a#"}},
       kHeader + "|9C40" + std::string(9, ' ') + "|A=41 a=61 1=31" + std::string(13, ' ') + "|48 45 4C \r\n" +
           "|0" + std::string(12, ' ') + "|A=?? a=1A 1=??" + std::string(13, ' ') + "|##a#\r\n" + kClosing},
      // A 13-character Values text still gets a whole zone: third bar at column 43.
      {"ShortValues",
       {{"2147483647", "A=00 a=1A 1=A", "x"}},
       kHeader + "|2147483647" + std::string(3, ' ') + "|A=00 a=1A 1=A" + std::string(14, ' ') + "|x\r\n" +
           kClosing},
      {"WideValues",
       {{"7", "A=FFFD a=FFF9 1=FFFFFFF8", ""}},
       kHeader + "|7" + std::string(12, ' ') + "|A=FFFD a=FFF9 1=FFFFFFF8" + std::string(3, ' ') + "|\r\n" +
           kClosing},
      // UTF-8 in, Windows-1252 out; one column per character.
      {"Cp1252", {{"1", "A=41 a=61 1=31", "\xC3\xA9\xE2\x82\xAC"}},
       kHeader + "|1" + std::string(12, ' ') + "|A=41 a=61 1=31" + std::string(13, ' ') + "|\xE9\x80\r\n" + kClosing},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultsReportText(c.rows), c.expected) << c.name;
}

TEST(ResultLogic, WriteResultsReportReplacesTheWholeFile) {
  const auto dir = std::filesystem::temp_directory_path() / "varezor_report_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "results.txt";
  ASSERT_EQ(replaceFileContents(path, std::string(500, 'x')), FileError::None);
  ASSERT_EQ(WriteResultsReport(path, {{"12345", "A=41 a=61 1=31", "HELLO"}}), FileError::None);
  std::string bytes;
  ASSERT_TRUE(readFileBytes(path, bytes));
  EXPECT_EQ(bytes, ResultsReportText({{"12345", "A=41 a=61 1=31", "HELLO"}}));
  EXPECT_EQ(bytes.find('x'), std::string::npos);
  EXPECT_NE(WriteResultsReport(dir / "no-such-folder" / "r.txt", {}), FileError::None);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace varezor
