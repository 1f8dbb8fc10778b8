// Several words in one read: the same hits, in file order, as one search per
// word, whatever the threads and block size; shorter words reach the file's
// end; a stop stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "finder/multisearch.h"

namespace varezor::finder {
namespace {

struct Tagged {
  std::size_t word;
  Hit hit;
  bool operator==(const Tagged&) const = default;
};

class Keep : public WordsHitSink {
public:
  bool take(std::size_t word, const Hit& hit) override {
    hits.push_back({word, hit});
    return limit == 0 || hits.size() < limit;
  }
  std::vector<Tagged> hits;
  std::size_t limit = 0;
};

class KeepOne : public HitSink {
public:
  bool take(const Hit& hit) override {
    hits.push_back(hit);
    return true;
  }
  std::vector<Hit> hits;
};

WordPattern pattern(const char* word, int width, ByteOrder order) {
  return WordPattern(*charset::compileWord(word, *charset::builtinSet("latin"), charset::Dakuten::Own).word, width,
                     order);
}

std::filesystem::path writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / (name + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(SearchWords, MatchesOneSearchPerWordAcrossBlocksThreadsAndTheFileEnd) {
  // Text-like bytes over a small alphabet, so every word has many hits, and
  // the short word planted in the last bytes, where the long one cannot reach.
  std::mt19937 rng(5);
  std::vector<std::uint8_t> data(20000);
  for (auto& b : data) b = static_cast<std::uint8_t>(0x40 + rng() % 6);
  const std::uint8_t ab[] = {0x51, 0x52};  // "ab" with a = 0x51
  std::copy(std::begin(ab), std::end(ab), data.end() - 2);
  const auto file = writeFile("varezor_words_", data);
  for (const int width : {8, 16}) {
    for (const ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
      // Words with three letters of a class in a row share the filter (at
      // different offsets: "Abba" from its second letter); "ab" runs alone.
      const WordPattern words[] = {pattern("abba", width, order), pattern("ab", width, order),
                                   pattern("cabbage", width, order), pattern("ab", width, order),
                                   pattern("Abba", width, order)};
      std::vector<const WordPattern*> patterns;
      for (const auto& w : words) patterns.push_back(&w);
      struct Case {
        unsigned threads;
        std::size_t block;
        std::uint64_t from, to;
        searchcore::Kernel kernel = searchcore::bestKernel();
        std::uint64_t alignment = 1;
      } cases[] = {{1, 1 << 20, 0, ~0ull},
                   {1, 97, 0, ~0ull},
                   {3, 64, 0, ~0ull},
                   {2, 128, 333, 15000},
                   {1, 1 << 20, 0, ~0ull, searchcore::Kernel::Scalar},
                   {2, 1000, 7, ~0ull, searchcore::bestKernel(), 3}};
      for (const Case& c : cases) {
        SearchSettings s;
        s.threads = c.threads;
        s.blockSize = c.block;
        s.jobSize = c.block * 2;
        s.from = c.from;
        s.to = c.to;
        s.kernel = c.kernel;
        s.alignment = c.alignment;
        std::vector<Tagged> expected;
        for (std::size_t k = 0; k < std::size(words); ++k) {
          KeepOne one;
          ASSERT_EQ(searchFile(file, words[k], s, one).status, SearchStatus::Finished);
          for (const Hit& h : one.hits) expected.push_back({k, h});
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Tagged& a, const Tagged& b) { return a.hit.offset < b.hit.offset; });
        Keep all;
        const auto r = searchFileWords(file, patterns, s, all);
        ASSERT_EQ(r.status, SearchStatus::Finished);
        EXPECT_EQ(r.hits, expected.size());
        EXPECT_EQ(all.hits, expected) << width << " " << c.threads << " " << c.block;
        if (width == 8 && c.to == ~0ull && c.alignment == 1) {
          // The planted "ab" in the last two bytes, found by both of its patterns.
          ASSERT_GE(all.hits.size(), 2u);
          EXPECT_EQ(all.hits[all.hits.size() - 2].hit.offset, data.size() - 2);
          EXPECT_EQ(all.hits.back().word, 3u);
          EXPECT_EQ(all.hits[all.hits.size() - 2].word, 1u);
        }
      }
    }
  }
  std::filesystem::remove(file);
}

TEST(SearchWords, ALongWordIsNeverFoundWhereItCannotFit) {
  // 14,000 "a" fit at 101 starts, "aaa" at 14,098: the tail the long word
  // cannot reach is searched for the short one alone.
  const auto file = writeFile("varezor_words_fit_", std::vector<std::uint8_t>(14100, 0));
  const WordPattern longWord = pattern(std::string(14000, 'a').c_str(), 8, ByteOrder::Little);
  const WordPattern shortWord = pattern("aaa", 8, ByteOrder::Little);
  Keep all;
  ASSERT_EQ(searchFileWords(file, {&longWord, &shortWord}, {}, all).status, SearchStatus::Finished);
  EXPECT_EQ(all.hits.size(), 14199u);
  for (const Tagged& t : all.hits) {
    if (t.word == 0) {
      EXPECT_LE(t.hit.offset, 100u);
    }
  }
  std::filesystem::remove(file);
}

TEST(SearchWords, StopsWhenTheSinkSaysSoAndReportsMissingFiles) {
  std::vector<std::uint8_t> data(5000, 0x41);
  const auto file = writeFile("varezor_words_stop_", data);
  const WordPattern aa = pattern("aa", 8, ByteOrder::Little);
  for (unsigned threads : {1u, 2u}) {
    SearchSettings s;
    s.threads = threads;
    s.blockSize = 100;
    Keep sink;
    sink.limit = 7;
    EXPECT_EQ(searchFileWords(file, {&aa}, s, sink).status, SearchStatus::Stopped);
    EXPECT_EQ(sink.hits.size(), 7u);
  }
  Keep none;
  EXPECT_EQ(searchFileWords(file.string() + ".missing", {&aa}, {}, none).status, SearchStatus::Missing);
  EXPECT_EQ(searchFileWords(file, {}, {}, none).status, SearchStatus::Finished);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace varezor::finder
