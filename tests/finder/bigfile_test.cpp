// A sparse file of 5 GiB (ftruncate and pwrite: no disk is used) with words
// planted past 4 GiB, across the 4 GiB boundary, across 2 GiB and at the very
// end. The tests run in a Debug build with sanitizers, so instead of the whole
// file they search windows of some MiB around the planted places, in blocks
// and on two threads; the offsets are what is checked. The whole-file scan is
// the benchmark's (bench/finder_bench.cpp).
#include <gtest/gtest.h>

#include "tests/finder/testutil.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

namespace varezor::finder {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(BigFile, WordsPastFourGiBAreFoundAtTheirOffsets) {
  test::TempDir dir;
  const auto path = dir.path() / "big.bin";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::uint64_t size = 5 * kGiB;
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    ::close(fd);
    GTEST_SKIP() << "this file system cannot hold a sparse file of 5 GiB";
  }
  struct Planted {
    const char* word;
    const char* set;
    int width;
    ByteOrder order;
    std::uint64_t at;
  } planted[] = {
      {"Varezor", "latin", 8, ByteOrder::Little, 4 * kGiB + 4097},
      {"Varezor", "latin", 8, ByteOrder::Little, 4 * kGiB - 3},    // across 4 GiB
      {"Varezor", "latin", 8, ByteOrder::Little, 2 * kGiB - 2},    // across 2 GiB
      {"ひらがな", "hiragana", 16, ByteOrder::Big, 4 * kGiB + kMiB - 5},  // across a block, odd offset
      {"ひらがな", "hiragana", 16, ByteOrder::Big, 4 * kGiB + 3 * kMiB + 1},
      {"ひらがな", "hiragana", 16, ByteOrder::Big, size - 8},      // the last bytes of the file
  };
  std::mt19937_64 rng(4);
  std::vector<std::vector<std::int64_t>> values;
  for (const Planted& p : planted) {
    const auto word = test::wordOf(p.word, p.set);
    values.push_back(test::randomBases(word, p.width, rng));
    const auto span = word.units.size() * static_cast<std::size_t>(p.width / 8);
    std::vector<std::uint8_t> bytes(span, 0);
    test::plant(bytes, 0, word, p.width, p.order, values.back());
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(p.at)), static_cast<ssize_t>(bytes.size()));
  }
  ::close(fd);

  struct Window {
    const char* word;
    const char* set;
    int width;
    ByteOrder order;
    std::uint64_t from, to;
    std::vector<std::size_t> expected;  // indexes into planted
  } windows[] = {
      {"Varezor", "latin", 8, ByteOrder::Little, 4 * kGiB - 6 * kMiB, 4 * kGiB + 6 * kMiB, {1, 0}},
      {"Varezor", "latin", 8, ByteOrder::Little, 2 * kGiB - 3 * kMiB, 2 * kGiB + kMiB, {2}},
      {"ひらがな", "hiragana", 16, ByteOrder::Big, 4 * kGiB - 5 * kMiB, 4 * kGiB + 5 * kMiB, {3, 4}},
      {"ひらがな", "hiragana", 16, ByteOrder::Big, size - 7 * kMiB, size, {5}},
  };
  for (const Window& w : windows) {
    const auto word = test::wordOf(w.word, w.set);
    SearchSettings s;
    s.from = w.from;
    s.to = w.to;
    s.threads = 2;
    test::KeepingSink sink;
    const auto r = searchFile(path, WordPattern(word, w.width, w.order), s, sink);
    EXPECT_EQ(r.status, SearchStatus::Finished);
    EXPECT_EQ(r.fileSize, size);
    ASSERT_EQ(sink.hits.size(), w.expected.size()) << w.word << " from " << w.from;
    for (std::size_t k = 0; k < w.expected.size(); ++k) {
      EXPECT_EQ(sink.hits[k].offset, planted[w.expected[k]].at) << w.word;
      EXPECT_EQ(sink.hits[k].bases, test::basesOf(word, values[w.expected[k]])) << w.word;
    }
  }
}

}  // namespace
}  // namespace varezor::finder
#endif
