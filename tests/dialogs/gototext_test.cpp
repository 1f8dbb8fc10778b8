#include "dialogs/gototext.h"

#include <gtest/gtest.h>

namespace gt = varezor::gototext;

namespace {

TEST(GotoKeyFilter, DigitsColonAndControlsAlwaysHexLettersOnlyInHexMode) {
  struct Case {
    int code;
    bool decimalMode;
    bool hexMode;
  } cases[] = {
      {0, true, true},     {8, true, true},     {13, true, true},   {20, true, true},
      {21, false, false},  {22, false, false},  // Ctrl+V's code
      {'0', true, true},   {'9', true, true},   {':', true, true},  {';', false, false},
      {'/', false, false}, {'A', false, true},  {'F', false, true}, {'G', false, false},
      {'a', false, true},  {'f', false, true},  {'g', false, false}, {'&', false, false},
      {'h', false, false}, {'-', false, false}, {' ', false, false}, {233, false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(gt::acceptsKey(c.code, false), c.decimalMode) << c.code;
    EXPECT_EQ(gt::acceptsKey(c.code, true), c.hexMode) << c.code;
  }
}

TEST(GotoValidation, PrefixAddedInHexModeOnlyWhenMissing) {
  struct Case {
    const char* text;
    bool hexMode;
    const char* expected;
  } cases[] = {
      {"1A", true, "&h1A"},   {"&h1A", true, "&h1A"}, {"&H1A", true, "&h&H1A"},  // exact prefix only
      {"", true, "&h"},       {"1A", false, "1A"},    {"26", false, "26"},
  };
  for (auto& c : cases) EXPECT_EQ(gt::validated(c.text, c.hexMode), c.expected) << c.text;
}

TEST(GotoBaseSwitch, DecimalAndHexadecimalTextsOfTheValue) {
  struct Case {
    const char* text;
    const char* decimal;
    const char* hexadecimal;
  } cases[] = {
      {"26", "26", "&h1A"},
      {"&h1A", "26", "&h1A"},
      {"&hFFFFFFFF", "4294967295", "&hFFFFFFFF"},
      {"99999999999", "99999999999", "&h174876E7FF"},
      {"", "0", "&h0"},
      {"12:5", "12", "&hC"},
      {"&h", "0", "&h0"},
      {"-5", "0", "&h0"},  // pasted: no negative values
  };
  for (auto& c : cases) {
    EXPECT_EQ(gt::toDecimalText(c.text), c.decimal) << c.text;
    EXPECT_EQ(gt::toHexadecimalText(c.text), c.hexadecimal) << c.text;
  }
}

TEST(GotoStrictOffset, WholeNumbersThatAreOffsetsOnly) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"26", 26},
      {"&h1A", 26},
      {"&H1a", 26},
      {" 40 ", 40},
      {"0", 0},
      {"2147483647", 2147483647},
      {"&h7FFFFFFF", 2147483647},
      {"", std::nullopt},
      {"&h", std::nullopt},
      {"1:2", std::nullopt},
      {"12:", std::nullopt},
      {"1A", std::nullopt},          // hexadecimal digits without the prefix
      {"&hFFFFFFFF", std::nullopt},  // top bit set: would be negative
      {"&h80000000", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"-5", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(gt::strictOffset(c.text), c.expected) << c.text;
}

TEST(GotoStrictOffset, AWideViewTakesOffsetsPastTwoToTheThirtyFirst) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"4294968288", 4294968288},
      {"&h1000003E0", 4294968288},
      {" &h80000000 ", 2147483648},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"1:2", std::nullopt},
      {"1A", std::nullopt},
      {"-5", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(gt::strictWideOffset(c.text), c.expected) << c.text;
}

TEST(GotoClampToLength, ALargerValueBecomesTheLength) {
  struct Case {
    const char* text;
    std::int64_t length;
    const char* expected;
  } cases[] = {
      {"40", 40, "40"},  {"41", 40, "40"},         {"&h28", 40, "&h28"}, {"&h29", 40, "40"},
      {"1:", 40, "1:"},  {"&hFFFFFFFF", 40, "40"}, {"", 40, ""},         {"5", 0, "0"},
  };
  for (auto& c : cases) EXPECT_EQ(gt::clampedToLength(c.text, c.length), c.expected) << c.text;
}

}  // namespace
