#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "table/tablefromvalues.h"

namespace varezor {
namespace {

struct Span {
  int first;
  char firstChar;
  int count;
};

std::string expectedFile(const std::vector<Span>& runs) {
  std::string out;
  for (const auto& r : runs) {
    for (int i = 0; i < r.count; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02X=%c\r\n", r.first + i, r.firstChar + i);
      out += buf;
    }
  }
  return out;
}

TEST(TableFromValues, BuildsTheRunsOfAHit) {
  struct Case {
    const char* values;
    std::vector<Span> runs;
  } cases[] = {
      {"A=41 a=61 1=31", {{0x41, 'A', 26}, {0x61, 'a', 26}, {0x30, '0', 10}}},
      {"A=80 a=A0 1=??", {{0x80, 'A', 26}, {0xA0, 'a', 26}}},
      {"A=?? a=?? 1=??", {}},
      // Capitals take 10..29; the small letters keep only 2A..39; no digit is free.
      {"A=10 a=20 1=11", {{0x10, 'A', 26}, {0x2A, 'k', 16}}},
      // A single-digit value of the digit 1.
      {"A=41 a=61 1=A", {{0x41, 'A', 26}, {0x61, 'a', 26}, {0x09, '0', 10}}},
      {"A=0A a=24 1=1", {{0x0A, 'A', 26}, {0x24, 'a', 26}, {0x00, '0', 10}}},
      // Four-digit negative values are outside 0..255 and skip their run.
      {"A=FFFD a=61 1=31", {{0x61, 'a', 26}, {0x30, '0', 10}}},
      {"A=41 a=FFF9 1=FFFFFFF8", {{0x41, 'A', 26}}},
      // The digit 1 at 100 puts the digit 0 at FF.
      {"A=41 a=61 1=100", {{0x41, 'A', 26}, {0x61, 'a', 26}, {0xFF, '0', 1}, {0x100, '1', 9}}},
      {"A=41 a=61 1=101", {{0x41, 'A', 26}, {0x61, 'a', 26}}},
      {"A=41 a=61 1=0", {{0x41, 'A', 26}, {0x61, 'a', 26}}},
      {"A=F0 a=?? 1=??", {{0xF0, 'A', 16}, {0x100, 'Q', 10}}},
  };
  for (const auto& c : cases) EXPECT_EQ(TableFromValues(c.values).fileText(), expectedFile(c.runs)) << c.values;
}

}  // namespace
}  // namespace varezor
