// The list's hits grouped by encoding: the real encoding first with its
// exact count, look-alikes apart, inconsistent hits left out unless asked,
// words that agree joined, every row told its group; and described hits
// rebuilt from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "finder/search.h"
#include "hitsview/grouping.h"
#include "tests/hitsview/planted.h"
#include "tests/support/tempfolder.h"

namespace varezor::hitsview {
namespace {

using finder::ByteOrder;

// Compiles the text in the built-in latin set and shares the word, so each call makes a distinct
// word object; the compile is assumed to succeed.
std::shared_ptr<const charset::Word> latin(const char* text) {
  return std::make_shared<const charset::Word>(
      *charset::compileWord(text, *charset::builtinSet("latin"), charset::Dakuten::Own).word);
}

// Every hit of the word in the bytes, as rows of the file.
std::vector<RowHit> rowsOf(const std::string& file, const std::string& bytes,
                           const std::shared_ptr<const charset::Word>& word, int width = 8) {
  // Each row carries its file path and the shared word, so two runs of one text give rows with
  // different word objects.
  std::vector<RowHit> rows;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (const finder::Hit& h : finder::referenceSearch(*word, width, ByteOrder::Little, data, bytes.size(), 1))
    rows.push_back({file, word, h});
  return rows;
}

// Collects the offsets of the rows assigned to the group, in row order. Rows left ungrouped have a
// negative index and never match, and the comparison with the planted offsets relies on rows
// following file order.
std::vector<std::uint64_t> offsetsOfGroup(const Grouping& g, const std::vector<RowHit>& rows, int group) {
  std::vector<std::uint64_t> offsets;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (g.groupOfRow[r] == group) offsets.push_back(rows[r].hit.offset);
  return offsets;
}

// Members initialize in declaration order, so folder and rom exist before file uses both.
class Grouping_ : public ::testing::Test {
protected:
  test::TempFolder folder;
  test::PlantedRom rom = test::plantedRom();
  std::string file = folder.write("rom.bin", rom.bytes);
};

TEST_F(Grouping_, RealEncodingComesFirstWithItsExactRowsAndLookAlikesApart) {
  const auto rows = rowsOf(file, rom.bytes, latin("Hello1"));
  const Grouping g = groupRows(rows, false);
  ASSERT_GE(g.groups.size(), 2u);
  EXPECT_EQ(g.groups[0].encoding, "A=80 a=A0 0=10");
  EXPECT_EQ(g.groups[0].group.count, rom.real.size());
  EXPECT_EQ(offsetsOfGroup(g, rows, 0), rom.real);
  // The real group must score strictly above the runner-up, not only rank ahead of it.
  EXPECT_GT(g.groups[0].group.score, g.groups[1].group.score);
  // The example reads as the line around the first hit.
  EXPECT_NE(g.groups[0].example.find("man said Hello1 to the"), std::string::npos) << g.groups[0].example;

  const auto alike = std::find_if(g.groups.begin(), g.groups.end(),
                                  [](const EncodingGroup& e) { return e.encoding == "A=20 a=40 0=05"; });
  ASSERT_NE(alike, g.groups.end());
  EXPECT_EQ(offsetsOfGroup(g, rows, static_cast<int>(alike - g.groups.begin())), rom.alike);
  // Every row has its group but the inconsistent one.
  EXPECT_EQ(g.inconsistent, 1u);
  for (std::size_t r = 0; r < rows.size(); ++r)
    EXPECT_EQ(g.groupOfRow[r] < 0, rows[r].hit.offset == rom.inconsistent[0]) << rows[r].hit.offset;
}

// Passing true gives the inconsistent hit a group of its own, which makes exactly one group more
// than passing false.
TEST_F(Grouping_, InconsistentHitsHaveTheirGroupOnlyWhenAskedFor) {
  const auto rows = rowsOf(file, rom.bytes, latin("Hello1"));
  const Grouping shown = groupRows(rows, true);
  const auto odd = std::find_if(shown.groups.begin(), shown.groups.end(),
                                [](const EncodingGroup& e) { return !e.group.consistent; });
  ASSERT_NE(odd, shown.groups.end());
  // Its bases overlap: capitals run from 0x49 to 0x62 and small letters start at 0x4E, which is
  // why its hits disagree.
  EXPECT_EQ(odd->encoding, "A=49 a=4E 0=0F");
  EXPECT_EQ(offsetsOfGroup(shown, rows, static_cast<int>(odd - shown.groups.begin())), rom.inconsistent);
  EXPECT_EQ(groupRows(rows, false).groups.size() + 1, shown.groups.size());
}

TEST_F(Grouping_, WordsThatAgreeAreOneGroupAndTwoRunsOfOneWordAreOneWord) {
  auto rows = rowsOf(file, rom.bytes, latin("Hello1"));
  // "the" in the same lines, and a second run of "Hello1" (another word object).
  const auto more = rowsOf(file, rom.bytes, latin("the"));
  const auto again = rowsOf(file, rom.bytes, latin("Hello1"));
  rows.insert(rows.end(), more.begin(), more.end());
  rows.insert(rows.end(), again.begin(), again.end());
  const Grouping g = groupRows(rows, false);
  ASSERT_EQ(g.files.size(), 1u);
  // There are three runs but only two words, because the second "Hello1" run is taken as the same
  // word as the first.
  EXPECT_EQ(g.files[0].words.size(), 2u);
  ASSERT_FALSE(g.groups.empty());
  const EncodingGroup& best = g.groups[0];
  EXPECT_EQ(best.group.words.size(), 2u);
  EXPECT_EQ(best.encoding, "A=80 a=A0 0=10");
  // Each row of either word in the real lines belongs to it, the second run's too.
  std::set<std::uint64_t> inLines;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (g.groupOfRow[r] == 0) inLines.insert(rows[r].hit.offset);
  for (const std::uint64_t o : rom.real) EXPECT_TRUE(inLines.count(o)) << o;
  EXPECT_EQ(best.group.count, static_cast<std::uint64_t>(std::count(g.groupOfRow.begin(), g.groupOfRow.end(), 0)));
  // The expected count is both Hello1 runs' real hits plus those "the" rows whose small-letter
  // base is 0xA0. The "the" rows read in other encodings stay out of the group.
  EXPECT_EQ(best.group.count, 2 * rom.real.size() + more.size() - static_cast<std::size_t>(std::count_if(
      more.begin(), more.end(), [&](const RowHit& h) { return h.hit.bases[0].value != 0xA0; })));
}

TEST_F(Grouping_, GroupLinesAreEveryMemberOfTheGroupsClasses) {
  const auto rows = rowsOf(file, rom.bytes, latin("Hello1"));
  const Grouping g = groupRows(rows, false);
  const auto lines = groupLines(g, 0);
  // Holds one line per member of the three classes: 26 capitals, 26 small letters and 10 digits.
  ASSERT_EQ(lines.size(), 26u + 26u + 10u);
  std::set<std::pair<std::vector<std::uint8_t>, std::string>> got;
  for (const auto& l : lines) got.insert({l.key, l.text});
  for (const auto& [key, text] : std::vector<std::pair<std::uint8_t, std::string>>{
           {0x80, "A"}, {0x99, "Z"}, {0xA0, "a"}, {0xB9, "z"}, {0x10, "0"}, {0x19, "9"}})
    EXPECT_TRUE(got.count({{key}, text})) << text;
  // An index one past the last group yields no lines.
  EXPECT_TRUE(groupLines(g, g.groups.size()).empty());
}

TEST_F(Grouping_, RowsOfTwoFilesAreGroupedApart) {
  // Writes the same bytes under a second path, so only the file tells the two sets of rows apart.
  const std::string other = folder.write("other.bin", rom.bytes);
  auto rows = rowsOf(file, rom.bytes, latin("Hello1"));
  const auto second = rowsOf(other, rom.bytes, latin("Hello1"));
  rows.insert(rows.end(), second.begin(), second.end());
  const Grouping g = groupRows(rows, false);
  ASSERT_EQ(g.files.size(), 2u);
  ASSERT_GE(g.groups.size(), 2u);
  // The real encoding of each file, one after the other at the top.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(g.groups[static_cast<std::size_t>(k)].encoding, "A=80 a=A0 0=10");
    EXPECT_EQ(g.groups[static_cast<std::size_t>(k)].group.count, rom.real.size());
  }
  EXPECT_NE(g.groups[0].file, g.groups[1].file);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (g.groupOfRow[r] < 0) continue;
    // Every grouped row's group belongs to the file the row came from.
    EXPECT_EQ(g.files[g.groups[static_cast<std::size_t>(g.groupOfRow[r])].file].path, rows[r].file);
  }
}

TEST(DescribedHit, ValuesAreReadAtTheOffsetInTheWidth) {
  test::TempFolder folder;
  // "Ab1" at 0 in 8 bits; at 8 in 16 bits little-endian with high bytes.
  const std::string bytes = std::string("\x80\xA1\x11\x00\x00\x00\x00\x00", 8) + std::string("\x80\x01\xA1\x02\x11\x00", 6);
  const auto source = finder::FileSource::open(folder.write("f.bin", bytes));
  ASSERT_TRUE(source);
  const auto word = latin("Ab1");
  struct Case {
    std::uint64_t offset;
    bool sixteen;
    std::optional<std::vector<finder::Base>> bases;
  } cases[] = {
      {0, false, std::vector<finder::Base>{{U'A', 0x80}, {U'a', 0xA0}, {U'0', 0x10}}},
      {8, true, std::vector<finder::Base>{{U'A', 0x0180}, {U'a', 0x02A0}, {U'0', 0x0010}}},
      {12, false, std::nullopt},  // the word runs past the end
      {10, true, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto hit = describedHit(*source, *word, c.offset, c.sixteen);
    ASSERT_EQ(hit.has_value(), c.bases.has_value()) << c.offset;
    if (!hit) continue;
    EXPECT_EQ(hit->bases, *c.bases) << c.offset;
    EXPECT_EQ(hit->width, c.sixteen ? 16 : 8);
    EXPECT_EQ(hit->offset, c.offset);
  }
}

// Each value gets width/4 uppercase hex digits, two for 8 bits and four for 16, and a negative
// value keeps its sign before the digits.
TEST(EncodingText, BasesInTheWidthsDigits) {
  struct Case {
    std::vector<finder::Base> bases;
    int width;
    const char* text;
  } cases[] = {
      {{{U'A', 0x41}, {U'a', 0x61}, {U'0', 0x30}}, 8, "A=41 a=61 0=30"},
      {{{U'\u3042', 0x80}, {U'\u304C', 0xB0}}, 8, "\u3042=80 \u304C=B0"},
      {{{U'A', 0x8260}}, 16, "A=8260"},
      {{{U'a', -3}}, 8, "a=-03"},
  };
  for (const Case& c : cases) EXPECT_EQ(encodingText(c.bases, c.width), c.text);
}

}  // namespace
}  // namespace varezor::hitsview
