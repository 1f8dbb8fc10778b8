// The extended search's behaviour: planted words found at their offsets with
// their bases in every dakuten layout, values that cross xxFF, no
// wrap-around, ranges, alignment, order across threads and stopping.
#include <gtest/gtest.h>

#include <thread>

#include "tests/finder/testutil.h"

namespace varezor::finder {
namespace {

using charset::Dakuten;
using test::KeepingSink;
using test::TempDir;

std::vector<Hit> searchAll(const std::filesystem::path& file, const WordPattern& pattern, SearchSettings s = {}) {
  KeepingSink sink;
  const auto r = searchFile(file, pattern, s, sink);
  EXPECT_EQ(r.status, SearchStatus::Finished);
  return sink.hits;
}

TEST(Search, PlantedWordsAreFoundWithTheirBasesInEveryLayout) {
  struct Case {
    const char* set;
    const char* word;
    Dakuten layout;
    std::vector<char32_t> classes;  // the bases' first members, in order
  } cases[] = {
      {"hiragana", "がっこうへいく", Dakuten::Own, {U'あ', U'が', U'ぁ'}},
      {"hiragana", "がっこうへいく", Dakuten::Mark, {U'あ', U'ぁ', U'゛'}},
      {"hiragana", "がっこうへいく", Dakuten::Ignore, {U'あ', U'ぁ'}},
      {"katakana", "ポケットモンスター", Dakuten::Mark, {U'ア', U'ァ', U'゜'}},
      {"katakana", "バズーカとパン", Dakuten::Mark, {U'ア', U'゛', U'゜'}},
      {"cyrillic", "Москва 2026", Dakuten::Own, {U'А', U'а', U'0'}},
  };
  std::mt19937_64 rng(99);
  TempDir dir;
  for (const Case& c : cases) {
    for (int width : {8, 16, 32}) {
      for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
        const charset::Word word = test::wordOf(c.word, c.set, c.layout);
        const auto values = test::randomBases(word, width, rng);
        std::vector<std::uint8_t> data(4096, 0xEE);
        const std::size_t at = 1001;
        test::plant(data, at, word, width, order, values);
        const auto hits = searchAll(dir.write("f.bin", data), WordPattern(word, width, order));
        ASSERT_EQ(hits.size(), 1u) << c.word << " " << width;
        EXPECT_EQ(hits[0].offset, at);
        EXPECT_EQ(hits[0].width, width);
        EXPECT_EQ(hits[0].order, order);
        EXPECT_EQ(hits[0].bases, test::basesOf(word, values)) << c.word << " " << width;
        std::vector<char32_t> names;
        for (const Base& b : hits[0].bases) names.push_back(b.first);
        EXPECT_EQ(names, c.classes) << c.word;
      }
    }
  }
}

TEST(Search, SixteenBitValuesCrossIntoTheNextHundred) {
  // "Zelda": Z = A + 25, e..l..d..a small letters. A at 0x12F0 (Z = 0x1309),
  // a at 0x20FE: e = 0x2102, l = 0x2109, d = 0x2101, a = 0x20FE.
  const charset::Word word = test::wordOf("Zelda", "latin");
  struct Case {
    ByteOrder order;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {ByteOrder::Big, {0x13, 0x09, 0x21, 0x02, 0x21, 0x09, 0x21, 0x01, 0x20, 0xFE}},
      {ByteOrder::Little, {0x09, 0x13, 0x02, 0x21, 0x09, 0x21, 0x01, 0x21, 0xFE, 0x20}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::vector<std::uint8_t> data(100, 0);
    std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + 40);
    const auto hits = searchAll(dir.write("z.bin", data), WordPattern(word, 16, c.order));
    ASSERT_EQ(hits.size(), 1u) << byteOrderName(c.order);
    EXPECT_EQ(hits[0].offset, 40u);
    EXPECT_EQ(hits[0].bases, (std::vector<Base>{{U'A', 0x12F0}, {U'a', 0x20FE}}));
    // Read in the other order the same bytes are no match.
    EXPECT_TRUE(searchAll(dir.path() / "z.bin",
                          WordPattern(word, 16, c.order == ByteOrder::Big ? ByteOrder::Little : ByteOrder::Big))
                    .empty());
  }
}

TEST(Search, TheDescribedSixteenBitRuleWantsEqualSecondBytesWithinAClass) {
  // The little-endian "Zelda" above: its small letters' values cross from
  // 20FE to 2102, so their second bytes differ and the described 16-bit
  // search would not take it; the same word within one hundred would.
  const charset::Word word = test::wordOf("Zelda", "latin");
  TempDir dir;
  const std::vector<std::uint8_t> crossing = {0x09, 0x13, 0x02, 0x21, 0x09, 0x21, 0x01, 0x21, 0xFE, 0x20};
  const std::vector<std::uint8_t> within = {0x19, 0x13, 0x04, 0x21, 0x0B, 0x21, 0x03, 0x21, 0x00, 0x21};
  for (const auto& [bytes, holds] : {std::pair{crossing, false}, std::pair{within, true}}) {
    const auto path = dir.write("z16.bin", bytes);
    const auto hits = searchAll(path, WordPattern(word, 16, ByteOrder::Little));
    ASSERT_EQ(hits.size(), 1u);
    const auto file = FileSource::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(describedSixteenHolds(*file, word, hits[0]), holds);
    // Bytes past the end cannot hold.
    Hit late = hits[0];
    late.offset = 2;
    EXPECT_FALSE(describedSixteenHolds(*file, word, late));
  }
}

TEST(Search, ValuesDoNotWrapAroundTheWidth) {
  // "ab" needs b = a + 1: FF 00 is no match in 8 bits, FFFF 0000 none in 16,
  // while FE FF and FFFE FFFF are.
  const charset::Word word = test::wordOf("ab", "latin");
  struct Case {
    int width;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> offsets;
  } cases[] = {
      {8, {0x11, 0xFF, 0x00, 0x11, 0xFE, 0xFF}, {4}},
      {16, {0xFF, 0xFF, 0x00, 0x00, 0x11, 0x11, 0xFE, 0xFF, 0xFF, 0xFF}, {6}},
      {32, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x11, 0x11, 0x11, 0x11}, {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SearchSettings s;
    s.alignment = static_cast<std::uint64_t>(c.width / 8);
    std::vector<std::uint64_t> offsets;
    for (const Hit& h : searchAll(dir.write("w.bin", c.bytes), WordPattern(word, c.width, ByteOrder::Little), s))
      offsets.push_back(h.offset);
    EXPECT_EQ(offsets, c.offsets) << c.width;
  }
}

TEST(Search, ClassesMayStartBelowZero) {
  // "xyz" stored as 00 01 02: a = -23.
  TempDir dir;
  const auto hits = searchAll(dir.write("n.bin", {0x00, 0x01, 0x02}), WordPattern(test::wordOf("xyz", "latin"), 8,
                                                                                   ByteOrder::Little));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].bases, (std::vector<Base>{{U'a', -23}}));
}

TEST(Search, RangeAndAlignmentCountInFileOffsets) {
  // "ab" in 8 bits at every even offset of 0 1 0 1 ...: hits at 0, 2, 4, ...
  std::vector<std::uint8_t> data(64);
  for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<std::uint8_t>(k % 2);
  TempDir dir;
  const auto file = dir.write("r.bin", data);
  const WordPattern pattern(test::wordOf("ab", "latin"), 8, ByteOrder::Little);
  struct Case {
    std::uint64_t from, to, alignment;
    std::vector<std::uint64_t> offsets;
  } cases[] = {
      {0, 7, 1, {0, 2, 4, 6}},
      {3, 9, 1, {4, 6, 8}},
      {1, 20, 4, {4, 8, 12, 16}},
      {58, 1000, 1, {58, 60, 62}},  // the last start that fits is 62
      {60, 60, 1, {}},
      {5000, 6000, 1, {}},
      {0, 30, 3, {0, 6, 12, 18, 24}},
  };
  for (const Case& c : cases) {
    SearchSettings s;
    s.from = c.from;
    s.to = c.to;
    s.alignment = c.alignment;
    std::vector<std::uint64_t> offsets;
    for (const Hit& h : searchAll(file, pattern, s)) offsets.push_back(h.offset);
    EXPECT_EQ(offsets, c.offsets) << c.from << ".." << c.to << " align " << c.alignment;
  }
}

TEST(Search, ManyHitsComeInFileOrderWhateverTheThreads) {
  // Every position is a hit of "Ab1" (no two letters of a class); the sink
  // stops at 10,000, and progress only moves forward.
  std::vector<std::uint8_t> data(40000);
  std::mt19937 rng(1);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  TempDir dir;
  const auto file = dir.write("m.bin", data);
  const WordPattern everywhere(test::wordOf("Ab1", "latin"), 8, ByteOrder::Little);
  for (unsigned threads : {1u, 2u, 4u}) {
    SearchSettings s;
    s.threads = threads;
    s.blockSize = 1024;
    s.jobSize = 2048;
    KeepingSink sink(10000);
    const auto r = searchFile(file, everywhere, s, sink);
    EXPECT_EQ(r.status, SearchStatus::Stopped);
    ASSERT_EQ(sink.hits.size(), 10000u);
    for (std::size_t k = 0; k < sink.hits.size(); ++k) ASSERT_EQ(sink.hits[k].offset, k) << threads;
    EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
    KeepingSink all;
    searchFile(file, everywhere, s, all);
    EXPECT_EQ(all.hits.size(), data.size() - 2) << threads;
    ASSERT_FALSE(all.positions.empty());
    EXPECT_EQ(all.positions.back(), data.size() - 2);
  }
}

TEST(Search, AStopFromAnotherThreadEndsTheSearch) {
  // 64 MiB of zeros and a word that never matches them: stopped at once it
  // finds nothing and says it was stopped, whatever the threads.
  TempDir dir;
  const auto file = dir.path() / "zeros.bin";
  std::filesystem::resize_file(dir.write("zeros.bin", {}), std::uint64_t{64} << 20);
  const WordPattern pattern(test::wordOf("abc", "latin"), 8, ByteOrder::Little);
  for (unsigned threads : {1u, 2u}) {
    std::atomic<bool> stop{true};
    SearchSettings s;
    s.threads = threads;
    KeepingSink sink;
    EXPECT_EQ(searchFile(file, pattern, s, sink, &stop).status, SearchStatus::Stopped);
    stop = false;
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      stop = true;
    });
    const auto r = searchFile(file, pattern, s, sink, &stop);
    stopper.join();
    // A fast machine may finish first; either way nothing was found.
    EXPECT_TRUE(r.status == SearchStatus::Stopped || r.status == SearchStatus::Finished);
    EXPECT_TRUE(sink.hits.empty());
  }
}

TEST(Search, FilesThatCannotBeSearchedSaySo) {
  TempDir dir;
  const WordPattern pattern(test::wordOf("abc", "latin"), 8, ByteOrder::Little);
  KeepingSink sink;
  EXPECT_EQ(searchFile(dir.path() / "none", pattern, {}, sink).status, SearchStatus::Missing);
  EXPECT_EQ(searchFile(dir.path(), pattern, {}, sink).status, SearchStatus::NotRegular);
  // Shorter than the word: nothing, and done.
  EXPECT_EQ(searchFile(dir.write("short", {1, 2}), pattern, {}, sink).status, SearchStatus::Finished);
  SearchResult r;
  r.status = SearchStatus::Missing;
  EXPECT_EQ(searchErrorText(r, "x.rom"), "cannot read x.rom: no such file");
}

TEST(Search, ClassesTooWideForTheWidthNeverMatch) {
  // A set file whose one class holds 300 members: the first and the last
  // lie 299 apart, more than 8 bits hold, fine in 16 bits.
  std::u32string members;
  for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) members.push_back(c);
  const charset::CharacterSet set("kanji", {members});
  const auto word = *charset::compileWord(charset::encodeUtf8(std::u32string{members.front(), members.back()}), set,
                                          Dakuten::Own)
                         .word;
  EXPECT_FALSE(WordPattern(word, 8, ByteOrder::Little).possible());
  EXPECT_TRUE(WordPattern(word, 16, ByteOrder::Little).possible());
  TempDir dir;
  const auto hits = searchAll(dir.write("k.bin", {0, 0, 0x2B, 0x01}), WordPattern(word, 16, ByteOrder::Little));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].bases[0].value, 0);
}

}  // namespace
}  // namespace varezor::finder
