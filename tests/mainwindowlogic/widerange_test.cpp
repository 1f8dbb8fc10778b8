#include "mainwindow/logic/widerange.h"

#include <gtest/gtest.h>

namespace varezor {
namespace {

constexpr OffsetBase kDec = OffsetBase::Decimal;
constexpr OffsetBase kHex = OffsetBase::Hexadecimal;

TEST(WideRange, FieldsReadAndWriteOffsetsPast4GiBExactly) {
  struct Case {
    const char* text;
    OffsetBase base;
    std::int64_t value;
  };
  const Case cases[] = {
      {"4294967296", kDec, 4294967296},
      {"5000000123", kDec, 5000000123},
      {"&h100000000", kDec, 4294967296},
      {"&h12A05F27B", kHex, 5000000123},
      {"12A05F27B", kHex, 5000000123},      // digits without the prefix in the hex base
      {"&h1FFFFFFFFFFFFF1", kHex, 0x1FFFFFFFFFFFFF1},  // past 2^53: still exact
      {"&hFFFFFFFFFFFFFFFFF", kHex, INT64_MAX},
      {"99999999999999999999999", kDec, INT64_MAX},
      {"-12", kDec, 0},
      {"", kDec, 0},
      {"12:5", kDec, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadWideOffsetText(c.text, c.base), c.value) << c.text;
  EXPECT_EQ(WriteWideOffsetText(5000000123, kDec), "5000000123");
  EXPECT_EQ(WriteWideOffsetText(5000000123, kHex), "&h12A05F27B");
  EXPECT_EQ(WideBaseText("&h12A05F27B", kDec), "5000000123");
  EXPECT_EQ(WideBaseText("5000000123", kHex), "&h12A05F27B");
  EXPECT_EQ(WideBaseText("", kHex), "&h0");
}

TEST(WideRange, SettlesLikeTheDescribedFieldsWithoutThe2GiBLimit) {
  const std::int64_t big = 5368709120;  // 5 GiB
  struct Case {
    const char* start;
    const char* end;
    bool fromEnd;
    std::int64_t length;
    std::int64_t wantStart, wantEnd;
  };
  const Case cases[] = {
      {"4294967000", "", true, big, 4294967000, big},             // empty end: the file's length
      {"4294967000", "9999999999", true, big, 4294967000, big},   // cut to the file
      {"4294967000", "4294968000", true, -1, 4294967000, 4294968000},  // unmeasured: as typed
      {"4294969000", "4294968000", false, big, 4294968000, 4294968000},  // start after end
      {"-5", "3000000000", false, big, 0, 3000000000},
      {"100", "", false, big, 0, 0},                                // empty end leaving start
  };
  for (const Case& c : cases) {
    const WideRange r = c.fromEnd ? SettleWideRangeFromEnd(c.start, c.end, kDec, c.length)
                                  : SettleWideRangeFromStart(c.start, c.end, kDec);
    EXPECT_EQ(r.start, c.wantStart) << c.start << ".." << c.end;
    EXPECT_EQ(r.end, c.wantEnd) << c.start << ".." << c.end;
    EXPECT_EQ(r.startText, std::to_string(c.wantStart));
    EXPECT_EQ(r.endText, std::to_string(c.wantEnd));
  }
  const WideRange hex = SettleWideRangeFromEnd("&h100000000", "", kHex, big);
  EXPECT_EQ(hex.startText, "&h100000000");
  EXPECT_EQ(hex.endText, "&h140000000");
}

}  // namespace
}  // namespace varezor
