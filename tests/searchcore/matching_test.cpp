// The matching rules, case by case, for every kernel this machine runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "searchcore/kernels.h"
#include "tests/searchcore/testutil.h"

namespace varezor::searchcore {
namespace {

using test::bytesOf;
using test::hexBytes;

std::vector<Kernel> availableKernels() {
  std::vector<Kernel> out;
  for (Kernel k : {Kernel::Reference, Kernel::Scalar, Kernel::Sse2, Kernel::Avx2})
    if (kernelAvailable(k)) out.push_back(k);
  return out;
}

struct RuleCase {
  const char* what;
  std::string word;
  int width;
  std::string data;  // hex bytes
  std::int64_t expected;
};

const RuleCase kRules[] = {
    {"capitals, same codes", "AB", 1, "41 42", 0},
    {"capitals, shifted", "AB", 1, "10 11", 0},
    {"capitals, wrong difference", "AB", 1, "10 12 30 30", -1},
    {"no wrap-around upwards", "AB", 1, "FF 00", -1},
    {"no wrap-around downwards", "BA", 1, "00 FF", -1},
    {"descending pair", "BA", 1, "01 00", 0},
    {"top of the byte range", "AZ", 1, "E6 FF", 0},
    {"difference past FF", "AZ", 1, "E7 00", -1},
    {"first match wins", "AC", 1, "10 11 13 20 22", 1},
    {"small letters", "ace", 1, "00 50 52 54", 1},
    {"digits", "19", 1, "30 38", 0},
    {"digits, wrong difference", "19", 1, "30 39", -1},
    {"classes are independent", "abAB", 1, "10 11 70 71", 0},
    {"each class checked", "abAB", 1, "10 11 70 72", -1},
    {"capital and small of one letter are unrelated", "Aa", 1, "33", -1},
    {"one capital and one small constrain nothing", "Aa", 1, "33 99", 0},
    {"single letter fits anywhere", "A", 1, "00", 0},
    {"single character per class", "A1a", 1, "FF 00 80", 0},
    {"punctuation matches any byte", "a-b", 1, "05 FF 06", 0},
    {"space matches any byte", "a b", 1, "05 06 06", 0},
    {"accented letter matches any byte", "a\xE9" "b", 1, "05 00 06", 0},
    {"only punctuation fits anywhere", "?!", 1, "01 02", 0},
    {"repeated letter means equal bytes", "aa", 1, "01 02 03 03", 2},
    {"mixed classes with punctuation", "R2-D2", 1, "50 10 00 42 10", 0},
    {"mixed, digits differ", "R2-D2", 1, "50 10 00 42 11", -1},
    {"word longer than the data", "ABC", 1, "41 42", -1},
    {"empty data", "A", 1, "", -1},
    {"16 bits", "AB", 2, "10 00 11 00", 0},
    {"16 bits, second bytes differ", "AB", 2, "10 00 11 01", -1},
    {"16 bits, second bytes equal but not zero", "AB", 2, "10 7E 11 7E", 0},
    {"16 bits, first bytes only", "AB", 2, "10 11", -1},
    {"16 bits, odd start", "AB", 2, "99 10 00 11 00", 1},
    {"16 bits, punctuation unit is free", "A-B", 2, "10 00 77 55 11 00", 0},
    {"16 bits, classes keep second bytes of their own", "Aa", 2, "10 05 40 06", 0},
    {"16 bits, capitals xx 01 and small letters xx 02", "Hello", 2,
     "48 01 65 02 6C 02 6C 02 6F 02", 0},
    {"16 bits, second bytes differ within a class", "Hello", 2,
     "48 01 65 02 6C 02 6C 03 6F 02", -1},
    {"16 bits, second bytes of two classes equal", "Aa", 2, "10 05 40 05", 0},
    {"16 bits, one class character", "A!", 2, "01 02 03 04", 0},
    {"16 bits, word of one unit needs two bytes", "A", 2, "01", -1},
    {"16 bits, no wrap", "AB", 2, "FF 00 00 00", -1},
};

TEST(MatchingRules, EveryKernelFollowsTheRules) {
  for (Kernel kernel : availableKernels()) {
    for (const RuleCase& c : kRules) {
      const Pattern pattern(bytesOf(c.word), c.word.size(), c.width);
      const auto data = hexBytes(c.data);
      EXPECT_EQ(findFirst(kernel, pattern, data.data(), data.size(), 0, data.size()), c.expected)
          << kernelName(kernel) << ": " << c.what;
    }
  }
}

struct WindowCase {
  const char* what;
  std::size_t from;
  std::size_t to;
  std::int64_t expected;
};

// "ABC" planted at 3 and 9 in 12 bytes; every other byte is 00.
const WindowCase kWindows[] = {
    {"whole buffer", 0, 12, 3},
    {"match at to - 1 is found", 0, 4, 3},
    {"match at to is not", 0, 3, -1},
    {"from on the match", 3, 4, 3},
    {"from just behind the first match", 4, 12, 9},
    {"match reaching past to is found", 9, 10, 9},
    {"to beyond the data", 4, 1000, 9},
    {"from equal to to", 5, 5, -1},
    {"from beyond to", 7, 5, -1},
    {"from beyond the last fitting start", 10, 12, -1},
};

TEST(MatchingRules, WindowBounds) {
  const auto data = hexBytes("00 00 00 41 42 43 00 00 00 41 42 43");
  const std::string word = "ABC";
  const Pattern pattern(bytesOf(word), word.size(), 1);
  for (Kernel kernel : availableKernels())
    for (const WindowCase& c : kWindows)
      EXPECT_EQ(findFirst(kernel, pattern, data.data(), data.size(), c.from, c.to), c.expected)
          << kernelName(kernel) << ": " << c.what;
}

TEST(MatchingRules, EmptyWordNeverMatches) {
  const auto data = hexBytes("41 42 43");
  for (int width : {1, 2}) {
    const Pattern pattern(nullptr, 0, width);
    for (Kernel kernel : availableKernels())
      EXPECT_EQ(findFirst(kernel, pattern, data.data(), data.size(), 0, 3), -1) << kernelName(kernel);
  }
}

TEST(MatchingRules, UnavailableKernelStillAnswers) {
  // On machines without AVX2 the request runs as scalar; here it must agree anyway.
  const auto data = hexBytes("00 11 12 13 14 15 00");
  const std::string word = "abcde";
  const Pattern pattern(bytesOf(word), word.size(), 1);
  EXPECT_EQ(findFirst(Kernel::Avx2, pattern, data.data(), data.size(), 0, data.size()), 1);
  EXPECT_TRUE(kernelAvailable(bestKernel()));
}

}  // namespace
}  // namespace varezor::searchcore
