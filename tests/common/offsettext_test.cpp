#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/offsettext.h"

namespace varezor {
namespace {

constexpr auto Dec = OffsetBase::Decimal;
constexpr auto Hex = OffsetBase::Hexadecimal;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(OffsetText, FilterOffsetKey) {
  struct Case {
    int code;
    bool decimal;
    bool hexadecimal;
  } cases[] = {
      {8, true, true},     {13, true, true},    {0, true, true},     {20, true, true},
      {21, false, false},  {22, false, false},  {'0', true, true},   {'9', true, true},
      {':', true, true},   {';', false, false}, {'/', false, false}, {'A', false, true},
      {'F', false, true},  {'G', false, false}, {'a', false, true},  {'f', false, true},
      {'g', false, false}, {'&', false, false}, {'h', false, false}, {'x', false, false},
      {'-', false, false}, {'.', false, false}, {' ', false, false}, {-1, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterOffsetKey(c.code, Dec), c.decimal) << c.code;
    EXPECT_EQ(FilterOffsetKey(c.code, Hex), c.hexadecimal) << c.code;
  }
}

TEST(OffsetText, ReadOffsetText) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"12:5", 12},       {"", 0},          {"abc", 0},        {"500", 500},
      {"&h1F4", 500},     {"&H1f4", 500},   {"&h", 0},         {"&h8000", 32768},
      {"&hFFFFFFFF", 4294967295.0},         {"-5", -5},        {"1e3", 1000},
      {"2.5", 2.5},       {"&h1G", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadOffsetText(c.text), c.expected) << c.text;
}

TEST(OffsetText, WriteOffsetText) {
  struct Case {
    std::int32_t value;
    OffsetBase base;
    const char* expected;
  } cases[] = {
      {500, Dec, "500"},      {500, Hex, "&h1F4"},         {0, Hex, "&h0"},
      {-1, Dec, "-1"},        {-1, Hex, "&hFFFFFFFF"},     {kMax, Hex, "&h7FFFFFFF"},
      {4096, Hex, "&h1000"},  {kMax, Dec, "2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteOffsetText(c.value, c.base), c.expected) << c.value;
}

struct SettleCase {
  const char* start;
  const char* end;
  OffsetBase base;
  std::int64_t fileLength;  // ignored when leaving the start field
  std::int32_t expectedStart;
  std::int32_t expectedEnd;
  const char* expectedStartText;
  const char* expectedEndText;
};

void expectSettled(const SettledRange& r, const SettleCase& c) {
  EXPECT_EQ(r.start, c.expectedStart) << c.start << " / " << c.end;
  EXPECT_EQ(r.end, c.expectedEnd) << c.start << " / " << c.end;
  EXPECT_EQ(r.startText, c.expectedStartText) << c.start << " / " << c.end;
  EXPECT_EQ(r.endText, c.expectedEndText) << c.start << " / " << c.end;
}

TEST(OffsetText, SettleRangeFromStart) {
  const SettleCase cases[] = {
      {"12:5", "100", Dec, 0, 12, 100, "12", "100"},
      {"1F4", "&h1000", Hex, 0, 500, 4096, "&h1F4", "&h1000"},
      {"&H1F4", "&h1000", Hex, 0, 500, 4096, "&h1F4", "&h1000"},  // pasted upper-case prefix
      {"1000", "500", Dec, 0, 500, 500, "500", "500"},
      {"", "4096", Dec, 0, 0, 4096, "0", "4096"},
      {"", "&h1000", Hex, 0, 0, 4096, "&h0", "&h1000"},
      {"100", "", Dec, 0, 0, 0, "0", "0"},
      {"-5", "100", Dec, 0, 0, 100, "0", "100"},
      {"5", "-10", Dec, 0, 0, 0, "0", "0"},
      {"&h8000", "&hFFFFFFFF", Hex, 0, 32768, kMax, "&h8000", "&h7FFFFFFF"},
      {"99999999999", "&hFFFFFFFF", Dec, 0, kMax, kMax, "2147483647", "2147483647"},
      {"2.5", "10", Dec, 0, 2, 10, "2", "10"},  // ties go to the even number
  };
  for (const auto& c : cases) expectSettled(SettleRangeFromStart(c.start, c.end, c.base), c);
}

TEST(OffsetText, SettleRangeFromEnd) {
  const SettleCase cases[] = {
      {"100", "", Dec, 4096, 100, 4096, "100", "4096"},
      {"0", "10000", Dec, 4096, 0, 4096, "0", "4096"},
      {"0", "4096", Dec, 4096, 0, 4096, "0", "4096"},
      // The start is not compared with the file: the range stays reversed.
      {"5000", "10000", Dec, 4096, 5000, 4096, "5000", "4096"},
      {"100", "50", Dec, 4096, 50, 50, "50", "50"},
      {"200", "", Dec, 100, 100, 100, "100", "100"},
      {"&h10", "1000", Hex, 65536, 16, 4096, "&h10", "&h1000"},
      {"&h10", "", Hex, 4096, 16, 4096, "&h10", "&h1000"},
      {"&h10", "&h", Hex, 4096, 16, 4096, "&h10", "&h1000"},
      {"0", "-7", Dec, 4096, 0, 0, "0", "0"},
      {"-5", "100", Dec, 4096, 0, 100, "0", "100"},
      {"0", "&hFFFFFFFF", Hex, 8000000000, 0, kMax, "&h0", "&h7FFFFFFF"},
      {"0", "", Dec, 3000000000, 0, kMax, "0", "2147483647"},
      // The file cannot be measured: the end stays as typed.
      {"100", "999999", Dec, -1, 100, 999999, "100", "999999"},
      {"0", "&hFFFFFFFF", Hex, -1, 0, kMax, "&h0", "&h7FFFFFFF"},
      {"100", "", Dec, -1, 0, 0, "0", "0"},
  };
  for (const auto& c : cases) expectSettled(SettleRangeFromEnd(c.start, c.end, c.base, c.fileLength), c);
}

TEST(OffsetText, BaseSwitch) {
  struct Case {
    const char* text;
    const char* decimal;
    const char* hexadecimal;
  } cases[] = {
      {"&h1A", "26", "&h1A"},  {"26", "26", "&h1A"},     {"", "0", "&h0"},
      {"4096", "4096", "&h1000"}, {"&h1000", "4096", "&h1000"},
      {"12.5", "12.5", "&hC"},  {"&hFFFFFFFF", "4294967295", "&h7FFFFFFF"},
      {"-0", "0", "&h0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalBaseText(c.text), c.decimal) << c.text;
    EXPECT_EQ(HexBaseText(c.text), c.hexadecimal) << c.text;
  }
  EXPECT_EQ(DecimalBaseText(HexBaseText("4096")), "4096");
}

}  // namespace
}  // namespace varezor
