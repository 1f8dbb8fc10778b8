// Every kernel through the extended search against the plain definition
// (referenceSearch): random low-entropy data with words planted in every set,
// layout, width, byte order and alignment, searched in memory, and from a file
// in small blocks over several threads (and one reading ahead), so that words straddle blocks and jobs.
#include <gtest/gtest.h>

#include <random>

#include "tests/finder/testutil.h"

namespace varezor::finder {
namespace {

using charset::Dakuten;

// A random word of the set: mostly class members, now and then a character of
// no class; under the kana sets also voiced kana, so the layouts matter.
std::string randomWord(const charset::CharacterSet& set, std::mt19937_64& rng) {
  const auto length = std::uniform_int_distribution<int>(2, 6)(rng);
  std::string word;
  const auto& classes = set.classes();
  for (int k = 0; k < length; ++k) {
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
      word += "-";
      continue;
    }
    // Two classes at most, so that words repeat a class and carry tests.
    const std::size_t cls = std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(classes.size(), 2) - 1)(rng);
    const std::u32string& members = classes[cls];
    word += charset::encodeUtf8(members[std::uniform_int_distribution<std::size_t>(0, members.size() - 1)(rng)]);
  }
  return word;
}

std::vector<std::uint8_t> lowEntropyData(std::size_t size, std::mt19937_64& rng) {
  // Values near 00 and FF in every byte, so low bytes often pass the tests
  // while the whole values differ, and differences wrap around.
  const std::uint8_t alphabet[] = {0x00, 0x01, 0x02, 0x03, 0xFE, 0xFF, 0x7F, 0x80};
  std::vector<std::uint8_t> data(size);
  for (auto& b : data)
    b = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? static_cast<std::uint8_t>(rng())
                                                             : alphabet[rng() % sizeof alphabet];
  return data;
}

TEST(Differential, EveryKernelAgreesWithTheDefinition) {
  std::mt19937_64 rng(20261208);
  test::TempDir dir;
  std::vector<searchcore::Kernel> kernels = {searchcore::Kernel::Reference, searchcore::Kernel::Scalar};
  for (auto k : {searchcore::Kernel::Sse2, searchcore::Kernel::Avx2})
    if (searchcore::kernelAvailable(k)) kernels.push_back(k);
  int combination = 0;
  for (const std::string& setName : charset::builtinSetNames()) {
    const auto set = *charset::builtinSet(setName);
    const bool kana = setName == "hiragana" || setName == "katakana";
    for (Dakuten layout : {Dakuten::Own, Dakuten::Mark, Dakuten::Ignore}) {
      if (!kana && layout != Dakuten::Own) continue;
      for (int width : {8, 16, 32}) {
        for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
          if (width == 8 && order == ByteOrder::Big) continue;
          for (std::uint64_t alignment : {std::uint64_t{1}, std::uint64_t(width / 8), std::uint64_t{3}}) {
            ++combination;
            auto compiled = charset::compileWord(randomWord(set, rng), set, layout);
            while (!compiled.word) compiled = charset::compileWord(randomWord(set, rng), set, layout);
            const charset::Word word = *compiled.word;
            const WordPattern pattern(word, width, order);
            std::vector<std::uint8_t> data = lowEntropyData(6000, rng);
            const std::size_t span = pattern.span();
            // Planted words, some on the alignment, some not, some at the
            // very end, several across the 512-byte blocks used below.
            std::vector<std::size_t> places = {data.size() - span, 512 - span / 2, 1024 - 1, 2048 - span + 1};
            for (int k = 0; k < 12; ++k)
              places.push_back(std::uniform_int_distribution<std::size_t>(0, data.size() - span)(rng));
            for (std::size_t at : places) {
              if (at + span > data.size()) continue;
              if (std::uniform_int_distribution<int>(0, 2)(rng) != 0) at -= at % alignment;
              test::plant(data, at, word, width, order, test::randomBases(word, width, rng));
            }
            const auto expected = referenceSearch(word, width, order, data.data(), data.size(), alignment);
            const std::string what = setName + " " + charset::dakutenName(layout) + " " + std::to_string(width) +
                                     byteOrderName(order) + " align " + std::to_string(alignment);
            ASSERT_GE(expected.size(), 1u) << what;
            if (!pattern.possible()) continue;
            for (auto kernel : kernels) {
              std::vector<Hit> hits;
              searchBuffer(pattern, data.data(), data.size(), 0, 0, data.size(), alignment, kernel, hits);
              ASSERT_EQ(hits, expected) << what << " " << searchcore::kernelName(kernel);
            }
            // From a file: blocks of 512, jobs of 1024 positions over 1 to 3
            // threads (one of them reading ahead), and a window that cuts
            // the file at both ends.
            const auto file = dir.write("data.bin", data);
            struct Run {
              unsigned threads;
              bool readAhead;
            };
            for (const Run run : {Run{1, false}, Run{1, true}, Run{2, false}, Run{3, false}}) {
              const std::string how = std::to_string(run.threads) + (run.readAhead ? " read ahead" : "");
              SearchSettings s;
              s.alignment = alignment;
              s.threads = run.threads;
              s.readAhead = run.readAhead;
              s.blockSize = 512;
              s.jobSize = 1024;
              s.kernel = kernels[static_cast<std::size_t>(combination) % kernels.size()];
              test::KeepingSink sink;
              const auto r = searchFile(file, pattern, s, sink);
              EXPECT_EQ(r.status, SearchStatus::Finished);
              ASSERT_EQ(sink.hits, expected) << what << " threads " << how;
              s.from = 700;
              s.to = 5000;
              test::KeepingSink window;
              searchFile(file, pattern, s, window);
              std::vector<Hit> inside;
              for (const Hit& h : expected)
                if (h.offset >= 700 && h.offset < 5000) inside.push_back(h);
              ASSERT_EQ(window.hits, inside) << what << " window, threads " << how;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(combination, 60);
}

}  // namespace
}  // namespace varezor::finder
