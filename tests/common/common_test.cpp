#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/cp1252.h"
#include "common/numeric.h"
#include "common/showtime.h"
#include "common/textfile.h"

namespace fs = std::filesystem;
using namespace varezor;

TEST(Showtime, FormatsMinutesAndRoundedSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0.0f, "0 min. 0 sec."},          {0.8f, "0 min. 0.8 sec."},
      {59.7f, "0 min. 59.7 sec."},      {75.25f, "1 min. 15.25 sec."},
      {3600.0625f, "60 min. 0.062 sec."},  // a tie goes to the even digit
      {120.0f, "2 min. 0 sec."},        {-1.0f, "0 min. 0 sec."},
      {std::numeric_limits<float>::quiet_NaN(), "0 min. 0 sec."},
  };
  for (const auto& c : cases) EXPECT_EQ(showtime(c.seconds), c.text) << c.seconds;
}

TEST(NumericValue, ReadsLeadingNumberInEitherBase) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},         {"12:5", 12},       {"  42", 42},
      {"-7", -7},     {"1.5e3x", 1500},   {"3e", 3},          {"&h1F4", 500},
      {"&HfF", 255},  {"&h", 0},          {"&hG1", 0},        {"&hFFFFFFFF", 4294967295.0},
      {".5", 0.5},    {"+", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << c.text;
}

TEST(NumericValue, RoundsTiesToEvenAndHoldsTheInt32Range) {
  struct Case {
    double value;
    std::int32_t rounded;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {1e12, std::numeric_limits<std::int32_t>::max()},
      {-1e12, std::numeric_limits<std::int32_t>::min()}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInt32(c.value), c.rounded) << c.value;
}

TEST(NumericValue, HexTextsAndStrictWholeNumbers) {
  EXPECT_EQ(hexUpper(0), "0");
  EXPECT_EQ(hexUpper(0x9C40), "9C40");
  EXPECT_EQ(hexUpper2(10), "0A");
  EXPECT_EQ(hexUpper2(256), "100");
  EXPECT_EQ(parseHexPrefix("1aZ"), 0x1Au);

  EXPECT_EQ(parseWholeNumber("1000", 10), 1000);
  EXPECT_EQ(parseWholeNumber("3e8", 16), 1000);
  EXPECT_EQ(parseWholeNumber("3e8", 10), std::nullopt);
  EXPECT_EQ(parseWholeNumber("", 10), std::nullopt);
  EXPECT_EQ(parseWholeNumber("12 ", 10), std::nullopt);
  EXPECT_EQ(parseWholeNumber("9223372036854775807", 10), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parseWholeNumber("9223372036854775808", 10), std::nullopt);
}

TEST(Cp1252, ConvertsBothWaysAndMarksWhatItCannotHold) {
  const std::string bytes = "A\x80\x97\xE9\xFF";
  const std::string utf8 = cp1252ToUtf8(bytes);
  EXPECT_EQ(utf8, "A\u20AC\u2014\u00E9\u00FF");
  EXPECT_EQ(utf8ToCp1252(utf8), bytes);
  // Undefined bytes round-trip through their control characters.
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8("\x81\x9D")), "\x81\x9D");
  EXPECT_TRUE(cp1252Undefined(0x8D));
  EXPECT_FALSE(cp1252Undefined(0x8E));
  // A Japanese character and a broken sequence each become one '?'.
  EXPECT_EQ(utf8ToCp1252("a\u3042b"), "a?b");
  EXPECT_EQ(utf8ToCp1252("x\xC3"), "x?");
  EXPECT_EQ(utf8ToCp1252("\xE3\x81z"), "??z");
}

class TextFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("varezor-common-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(TextFileTest, ReplacesContentWithCrLfLinesAndLeavesNoTemporaryFile) {
  const fs::path file = m_dir / "out.txt";
  ASSERT_EQ(replaceFileContents(file, "old content that is longer"), FileError::None);
  ASSERT_EQ(replaceFileContents(file, joinCrlfLines({"41=A", "42=B"})), FileError::None);
  std::string read;
  ASSERT_TRUE(readFileBytes(file, read));
  EXPECT_EQ(read, "41=A\r\n42=B\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
  EXPECT_EQ(joinCrlfLines({}), "");
}

TEST_F(TextFileTest, FailureKeepsTheOldFile) {
  // A folder standing where the file should go cannot be replaced by a file.
  const fs::path target = m_dir / "taken";
  fs::create_directories(target / "inside");
  EXPECT_NE(replaceFileContents(target, "data"), FileError::None);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  // A missing folder cannot take the temporary file at all.
  EXPECT_EQ(replaceFileContents(m_dir / "missing" / "f.txt", "x"), FileError::CannotCreate);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
  std::string read;
  EXPECT_FALSE(readFileBytes(m_dir, read));
  EXPECT_FALSE(readFileBytes(m_dir / "nothing", read));
}
