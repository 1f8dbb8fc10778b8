// Every kernel this machine offers against the reference kernel: random data
// with planted words, dense low-entropy data, every alignment, the last bytes
// of the buffer and many windows, in 8 and 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "searchcore/kernels.h"
#include "tests/searchcore/testutil.h"

namespace varezor::searchcore {
namespace {

using test::bytesOf;

// Besides ordinary words, short ones that together (in 8 and 16 bits) give
// every shape of the SIMD kernels' two-constraint filter: shared byte or not,
// each test up, down or equal, with or without further constraints; and one
// of three independent pairs, so that a wrapped difference reaches the tests
// after the filter.
const char* const kWords[] = {
    "banana", "hahaha", "aaaa", "Mississippi", "R2-D2 ok", "the", "AB", "Zelda", "abcdefghij",
    "19", "x y!", "ZyX-9a0", "cBbA", "bac", "bbc", "bca", "BAA", "BBA", "1A", "cb1", "AA2", "acb",
    "ab-BA 21",
};

std::vector<Kernel> fastKernels() {
  std::vector<Kernel> out;
  for (Kernel k : {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2})
    if (kernelAvailable(k)) out.push_back(k);
  return out;
}

// Writes the word's bytes in a random encoding (a random base per class,
// random second bytes shared by the units of a class, the classes' own) at p.
void plant(std::vector<std::uint8_t>& data, std::size_t p, const std::string& word, int width,
           std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  const int base[3] = {byte(rng) % 230, byte(rng) % 230, byte(rng) % 246};
  const int origin[3] = {'A', 'a', '0'};
  const int high[3] = {byte(rng), byte(rng), byte(rng)};
  for (std::size_t k = 0; k < word.size(); ++k) {
    const auto c = static_cast<std::uint8_t>(word[k]);
    const int cls = characterClass(c);
    const std::size_t at = p + k * static_cast<std::size_t>(width);
    if (at + static_cast<std::size_t>(width) > data.size()) return;
    if (cls >= 0) {
      data[at] = static_cast<std::uint8_t>(base[cls] + (c - origin[cls]));
      if (width == 2) data[at + 1] = static_cast<std::uint8_t>(high[cls]);
    }
  }
}

std::vector<std::uint8_t> randomData(std::size_t size, int lo, int hi, std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(lo, hi);
  std::vector<std::uint8_t> data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(byte(rng));
  return data;
}

// Bytes at both ends of the range (00..03 and FC..FF), where a difference
// computed with wrap-around would match and an exact one must not.
std::vector<std::uint8_t> edgeData(std::size_t size, std::mt19937& rng) {
  auto data = randomData(size, 0, 7, rng);
  for (auto& b : data)
    if (b >= 4) b = static_cast<std::uint8_t>(0xF8 + b);
  return data;
}

// All hits in [from, to), resuming one byte behind each, as the engine does.
std::vector<std::int64_t> allHits(Kernel kernel, const Pattern& pattern, const std::uint8_t* data,
                                  std::size_t size, std::size_t from, std::size_t to) {
  std::vector<std::int64_t> hits;
  for (std::int64_t p = findFirst(kernel, pattern, data, size, from, to); p >= 0;
       p = findFirst(kernel, pattern, data, size, static_cast<std::size_t>(p) + 1, to))
    hits.push_back(p);
  return hits;
}

struct DataSet {
  const char* name;
  int lo;
  int hi;  // -1: edgeData
};
// Uniform bytes exercise the filter; a narrow range makes partial and whole
// matches frequent, so the refining and tail paths run often; the edges test
// that no difference wraps around.
const DataSet kDataSets[] = {
    {"uniform", 0, 255}, {"narrow", 0x40, 0x47}, {"two values", 0, 1}, {"edges", 0, -1}};

TEST(Differential, WholeBufferAgreesWithReference) {
  std::mt19937 rng(20240611);
  for (const DataSet& set : kDataSets) {
    auto data = set.hi < 0 ? edgeData(20000, rng) : randomData(20000, set.lo, set.hi, rng);
    for (const char* w : kWords) {
      const std::string word = w;
      for (int width : {1, 2}) {
        auto planted = data;
        for (int i = 0; i < 40; ++i) plant(planted, rng() % planted.size(), word, width, rng);
        // Overlapping copies and one at the very end.
        plant(planted, 1000, word, width, rng);
        plant(planted, 1000 + static_cast<std::size_t>(width), word, width, rng);
        plant(planted, planted.size() - word.size() * static_cast<std::size_t>(width), word, width,
              rng);
        const Pattern pattern(bytesOf(word), word.size(), width);
        const auto expected =
            allHits(Kernel::Reference, pattern, planted.data(), planted.size(), 0, planted.size());
        ASSERT_FALSE(expected.empty()) << word;
        for (Kernel kernel : fastKernels())
          EXPECT_EQ(allHits(kernel, pattern, planted.data(), planted.size(), 0, planted.size()),
                    expected)
              << kernelName(kernel) << " " << set.name << " '" << word << "' width " << width;
      }
    }
  }
}

TEST(Differential, EveryAlignmentAndEnd) {
  std::mt19937 rng(77);
  for (const char* w : {"Mississippi", "banana", "R2-D2 ok", "the"}) {
    const std::string word = w;
    for (int width : {1, 2}) {
      const std::size_t span = word.size() * static_cast<std::size_t>(width);
      auto base = randomData(700, 0x60, 0x63, rng);
      std::vector<std::uint8_t> store(base.size() + 64);
      const Pattern pattern(bytesOf(word), word.size(), width);
      for (std::size_t offset = 0; offset < 64; ++offset) {
        // The same content at every address alignment, with a match planted in
        // the last possible place and one near the start.
        std::copy(base.begin(), base.end(), store.begin() + static_cast<std::ptrdiff_t>(offset));
        std::vector<std::uint8_t> view(store.begin() + static_cast<std::ptrdiff_t>(offset),
                                       store.begin() + static_cast<std::ptrdiff_t>(offset + base.size()));
        plant(view, offset, word, width, rng);
        plant(view, view.size() - span, word, width, rng);
        std::copy(view.begin(), view.end(), store.begin() + static_cast<std::ptrdiff_t>(offset));
        const std::uint8_t* data = store.data() + offset;
        // Shorter sizes move the end of the buffer over every tail length.
        for (std::size_t cut = 0; cut < 70; cut += 3) {
          const std::size_t size = view.size() - cut;
          const auto expected = allHits(Kernel::Reference, pattern, data, size, 0, size);
          for (Kernel kernel : fastKernels())
            ASSERT_EQ(allHits(kernel, pattern, data, size, 0, size), expected)
                << kernelName(kernel) << " '" << word << "' width " << width << " offset "
                << offset << " cut " << cut;
        }
      }
    }
  }
}

TEST(Differential, ManyWindows) {
  std::mt19937 rng(4242);
  auto data = randomData(5000, 0x30, 0x37, rng);
  for (const char* w : {"aaaa", "hahaha", "ZyX-9a0", "19"}) {
    const std::string word = w;
    for (int width : {1, 2}) {
      for (int i = 0; i < 30; ++i) plant(data, rng() % data.size(), word, width, rng);
      const Pattern pattern(bytesOf(word), word.size(), width);
      for (int i = 0; i < 300; ++i) {
        const std::size_t from = rng() % (data.size() + 20);
        const std::size_t to = from + rng() % 300;
        const auto expected =
            findFirst(Kernel::Reference, pattern, data.data(), data.size(), from, to);
        for (Kernel kernel : fastKernels())
          ASSERT_EQ(findFirst(kernel, pattern, data.data(), data.size(), from, to), expected)
              << kernelName(kernel) << " '" << word << "' width " << width << " [" << from << ", "
              << to << ")";
      }
    }
  }
}

}  // namespace
}  // namespace varezor::searchcore
