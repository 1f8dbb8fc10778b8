// The several-words run without a window: the words refused
// before a run, and what one run over planted text finds.
#include <gtest/gtest.h>

#include "completionwindow/wordsjob.h"
#include "finder/hittext.h"
#include "hits/completion.h"
#include "tests/support/plantedtext.h"
#include "tests/support/tempfolder.h"

using namespace varezor;
using namespace varezor::completionwindow;

namespace {

WordsChoice latin(bool described = true, int width = 8) {
  WordsChoice c;
  c.set = *charset::builtinSet("latin");
  c.width = width;
  c.described = described;
  return c;
}

}  // namespace

TEST(PrepareWords, RefusesTheFirstWordThatCannotBeSearched) {
  const struct {
    const char* name;
    std::vector<std::string> words;
    bool described;
    std::string bad;
    bool notWindows1252;
  } cases[] = {
      {"fine", {"HELLO", "world"}, true, "", false},
      {"kana in the described search", {"HELLO", "\xE3\x81\x8B"}, true, "\xE3\x81\x8B", true},
      {"kana outside latin", {"\xE3\x81\x8B"}, false, "\xE3\x81\x8B", false},
  };
  for (const auto& c : cases) {
    const PreparedWords p = prepareWords(c.words, latin(c.described));
    EXPECT_EQ(p.badWord, c.bad) << c.name;
    EXPECT_EQ(p.notWindows1252, c.notWindows1252) << c.name;
    if (p.ok()) {
      EXPECT_EQ(p.patterns.size(), c.words.size()) << c.name;
    } else {
      EXPECT_TRUE(c.notWindows1252 || !p.error.empty()) << c.name;
    }
  }
}

TEST(RunWords, ThreeWordsGiveTheirClassesTheSpaceAndTheEnd) {
  test::TempFolder dir;
  const std::string rom = dir.write("rom.bin", test::encodePlanted(test::plantedStrings()));
  const PreparedWords p = prepareWords({"HELLO", "world", "1998"}, latin());
  ASSERT_TRUE(p.ok());
  WordsProgress progress;
  const WordsOutcome o = runWords(rom, p, progress);
  ASSERT_EQ(o.status, WordsStatus::Done);
  EXPECT_EQ(o.wordHits, (std::vector<std::uint64_t>{4, 5, 3}));
  EXPECT_EQ(o.best.words, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(valuesText(o.best), "A=80 a=A0 0=10");
  EXPECT_EQ(o.classes.size(), 62u);  // A-Z, a-z, 0-9
  ASSERT_TRUE(o.proposals.space);
  EXPECT_EQ(o.proposals.space->value, test::kSpace);
  EXPECT_EQ(o.proposals.space->count, test::plantedSpaces());
  ASSERT_TRUE(o.proposals.end);
  EXPECT_EQ(o.proposals.end->value, test::kEnd);
  EXPECT_EQ(o.proposals.end->count, test::plantedStrings().size());
  EXPECT_FALSE(o.proposals.lineBreak);

  const std::string all = hits::tableText(acceptedLines(o, true, true, true));
  EXPECT_NE(all.find("40= \n"), std::string::npos);
  EXPECT_NE(all.find("/FF=<end>\\n\\n\n"), std::string::npos);
  EXPECT_NE(all.find("87=H\n"), std::string::npos);
  EXPECT_NE(all.find("19=9\n"), std::string::npos);
  const std::string noEnd = hits::tableText(acceptedLines(o, true, false, true));
  EXPECT_EQ(noEnd.find("FF="), std::string::npos);
  EXPECT_NE(noEnd.find("40= "), std::string::npos);
  EXPECT_EQ(tableOf(acceptedLines(o, true, true, false)).size(), 64u);
}

TEST(RunWords, NoHitAMissingFileAndAStopAreReported) {
  test::TempFolder dir;
  const std::string rom = dir.write("rom.bin", test::encodePlanted(test::plantedStrings()));
  WordsProgress progress;
  EXPECT_EQ(runWords(rom, prepareWords({"Zebra"}, latin()), progress).status, WordsStatus::NoHit);
  const WordsOutcome missing = runWords(dir.path() / "gone.bin", prepareWords({"HELLO"}, latin()), progress);
  EXPECT_EQ(missing.status, WordsStatus::FileError);
  EXPECT_NE(missing.error.find("gone.bin"), std::string::npos) << missing.error;
  progress.stop.store(true);
  EXPECT_EQ(runWords(rom, prepareWords({"HELLO"}, latin()), progress).status, WordsStatus::Cancelled);
}

TEST(RunWords, TheDescribedSixteenBitSearchWantsSecondBytesThatAgree) {
  // "HELLO" in 16-bit little-endian units; the second copy's values run
  // past FF, so its L and O carry into their second bytes.
  std::string bytes(16, '\0');
  for (const int h : {0x87, 0xFA}) {
    for (const char c : std::string("HELLO")) {
      const int value = h + (c - 'H');
      bytes += static_cast<char>(value & 0xFF);
      bytes += static_cast<char>(value >> 8);
    }
    bytes += std::string(16, '\0');
  }
  test::TempFolder dir;
  const std::string rom = dir.write("rom.bin", bytes);
  WordsProgress progress;
  EXPECT_EQ(runWords(rom, prepareWords({"HELLO"}, latin(true, 16)), progress).wordHits[0], 1u);
  EXPECT_EQ(runWords(rom, prepareWords({"HELLO"}, latin(false, 16)), progress).wordHits[0], 2u);
}
