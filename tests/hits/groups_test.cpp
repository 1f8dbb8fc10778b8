// Grouping by encoding: consistency of class ranges, counts and first
// offsets, joining words that agree, ranking; and the score's reading of the
// bytes around the hits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hits/groups.h"
#include "hits/score.h"

namespace varezor::hits {
namespace {

using finder::Base;
using finder::ByteOrder;
using finder::Hit;

charset::Word latin(const char* text) {
  return *charset::compileWord(text, *charset::builtinSet("latin"), charset::Dakuten::Own).word;
}

ClassBook latinBook() {
  ClassBook book;
  book.add(latin("Aa0"));
  return book;
}

TEST(Consistency, ClassesWhoseValueRangesOverlapAreInconsistent) {
  const ClassBook book = latinBook();
  struct Case {
    std::vector<Base> bases;
    bool consistent;
  } cases[] = {
      {{{U'A', 0x41}, {U'a', 0x61}}, true},
      {{{U'A', 0x41}, {U'a', 0x5B}}, true},                   // a right after Z
      {{{U'A', 0x41}, {U'a', 0x5A}}, false},                  // a and Z one value
      {{{U'A', 0x58}, {U'a', 0x61}}, false},                  // "Zhocobo": Z would be 0x71, inside a..z
      {{{U'A', 0x50}, {U'a', 0x41}}, false},                  // the other way round
      {{{U'A', 0x61}, {U'a', 0x41}}, true},                   // swapped, apart
      {{{U'A', 0x00}, {U'a', 0x24}, {U'0', 0x1A}}, true},     // digits between the letters
      {{{U'A', 0x00}, {U'a', 0x24}, {U'0', 0x19}}, false},
      {{{U'A', 0x00}, {U'a', 0x23}, {U'0', 0x1A}}, false},
      {{{U'a', -3}}, true},                                    // one class cannot clash
  };
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(consistent(cases[k].bases, book), cases[k].consistent) << "case " << k;
}

TEST(Grouper, CountsHitsPerEncodingAndLeavesInconsistentOnesOut) {
  Grouper grouper({latin("Chocobo")});
  auto hit = [](std::uint64_t at, std::int64_t capital, std::int64_t small, int width = 8) {
    return Hit{at, width, ByteOrder::Little, {{U'A', capital}, {U'a', small}}};
  };
  for (std::uint64_t k = 0; k < 12; ++k) grouper.add(0, hit(100 * k, 0x20, 0x40));
  grouper.add(0, hit(50, 0x20, 0x40, 16));    // another width: another group
  grouper.add(0, hit(60, 0x58, 0x61));        // overlapping: inconsistent
  grouper.add(0, hit(70, 0x00, 0x40));
  EXPECT_EQ(grouper.hits(), 15u);
  EXPECT_EQ(grouper.inconsistentHits(), 1u);
  auto groups = grouper.wordGroups(false);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].count, 12u);
  EXPECT_EQ(groups[0].firstOffsets(), (std::vector<std::uint64_t>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
  EXPECT_EQ(groups[0].kept[0].span, 7u);
  EXPECT_EQ(groups[1].width, 16);
  EXPECT_EQ(groups[1].kept[0].span, 14u);
  EXPECT_EQ(grouper.wordGroups(true).size(), 4u);
}

TEST(Grouper, ScoresASampleSpreadOverAllTheHits) {
  // 1000 hits: the first 256 kept for their offsets; every 16th of all of
  // them sampled, from the first to near the last.
  Grouper grouper({latin("of")});
  for (std::uint64_t k = 0; k < 1000; ++k) grouper.add(0, Hit{10 * k, 8, ByteOrder::Little, {{U'a', 0x40}}});
  const Group g = grouper.wordGroups(false).front();
  EXPECT_EQ(g.kept.size(), kKeptOffsets);
  ASSERT_EQ(g.spread.size(), 63u);
  for (std::size_t k = 0; k < g.spread.size(); ++k) EXPECT_EQ(g.spread[k].offset, 160 * k);
}

TEST(Grouper, WordsThatAgreeOnAClassAreJoinedAndRankFirst) {
  Grouper grouper({latin("King"), latin("sword"), latin("CASTLE")});
  auto add = [&](std::size_t word, std::uint64_t at, std::vector<Base> bases) {
    grouper.add(word, Hit{at, 8, ByteOrder::Little, std::move(bases)});
  };
  // The real encoding A=20 a=40: King and sword agree on a.
  add(0, 10, {{U'A', 0x20}, {U'a', 0x40}});
  add(1, 30, {{U'a', 0x40}});
  add(1, 50, {{U'a', 0x40}});
  // Look-alikes: King with another a, many sword hits of their own; and
  // CASTLE, which agrees with King on A.
  add(0, 70, {{U'A', 0x20}, {U'a', 0x44}});
  for (std::uint64_t k = 0; k < 5; ++k) add(1, 200 + k, {{U'a', 0x90}});
  add(2, 90, {{U'A', 0x20}});
  auto groups = joinWords(grouper.wordGroups(false), grouper.book());
  rank(groups);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].words, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(groups[0].count, 4u);
  EXPECT_EQ(groups[0].bases, (std::vector<Base>{{U'A', 0x20}, {U'a', 0x40}}));
  EXPECT_EQ(groups[0].firstOffsets(), (std::vector<std::uint64_t>{10, 30, 50, 90}));
  // The single words after it, by score (all 0 here), then count.
  EXPECT_EQ(groups[1].count, 5u);
  for (std::size_t k = 1; k < groups.size(); ++k) EXPECT_EQ(groups[k].words.size(), 1u);
}

TEST(Score, ReadsTheUnitsAroundTheHitsAsText) {
  // Text with a = 0x40, the space 0x5F and the full stop F0, among F0 bytes.
  auto text = [](const std::string& s) {
    std::string out;
    for (char c : s) out += c == ' ' ? '\x5F' : c == '.' ? '\xF0' : static_cast<char>(0x40 + (c - 'a'));
    return out;
  };
  const std::string page =
      text("and the hero will go north to the tower where the king must find the sword in the cave. the hero will go north to the tower");
  const auto dir = std::filesystem::temp_directory_path();
  const auto path = dir / "varezor_score_test.bin";
  const std::string noise(200, '\xF0');
  std::ofstream(path, std::ios::binary) << noise << page << noise;
  const auto file = finder::FileSource::open(path);
  ASSERT_TRUE(file);
  const ClassBook book = latinBook();
  const std::uint64_t sword = noise.size() + page.find(text("sword"));
  Group real;
  real.bases = {{U'a', 0x40}};
  real.count = 1;
  real.kept = {{sword, 5}};
  Group shifted = real;
  shifted.bases = {{U'a', 0x50}};  // half the letters fall outside a..z
  Group noiseOnly = real;
  noiseOnly.kept = {{100, 5}};
  const Sample inText{sword, 5};
  const auto runs = unitsAround(*file, inText, 8, ByteOrder::Little, kScoreReach);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].values.size(), kScoreReach);
  EXPECT_EQ(runs[1].values.size(), kScoreReach);
  const Evidence space = likelySpace(runs, real.bases, book);
  EXPECT_EQ(space.value, 0x5Fu);
  // 64 units read: every one text but the full stop, against 64 more of the prior.
  EXPECT_EQ(scoreGroup(real, book, *file), 49);
  EXPECT_LT(scoreGroup(shifted, book, *file), scoreGroup(real, book, *file));
  EXPECT_EQ(scoreGroup(noiseOnly, book, *file), 0);
  // A table's keys count as text too.
  const KnownValues known{0xF0};
  EXPECT_EQ(scoreGroup(noiseOnly, book, *file, &known), 50);
  // The same text around 16 hits weighs more than around one.
  Group many = real;
  many.kept.assign(16, inText);
  EXPECT_GT(scoreGroup(many, book, *file), 90);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace varezor::hits
