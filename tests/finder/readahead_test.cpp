// The blocks read ahead of a one-thread search: each piece holds the file's
// bytes of its block, whatever the ring's depth and the block's size, and
// starts on a page; a file that shrinks during the search ends it with the
// message it always gave; and a stop, or a reader dropped with its ring
// full, ends the reading thread (a fault here hangs the test rather than
// timing it). The search-level cases run with and without read-ahead and on
// two threads alike.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <thread>

#include "finder/readahead.h"
#include "tests/finder/testutil.h"

namespace varezor::finder {
namespace {

using test::KeepingSink;
using test::TempDir;

std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> data(size);
  std::mt19937 rng(seed);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  return data;
}

TEST(ReadAhead, PiecesHoldTheBytesOfTheirBlocksInOrder) {
  TempDir dir;
  const auto data = randomBytes(10000, 7);
  const auto path = dir.write("r.bin", data);
  const auto file = FileSource::open(path);
  ASSERT_TRUE(file);
  struct Case {
    std::uint64_t from, to;
    std::size_t blockSize, reach, depth;
  } cases[] = {
      {0, 10000, 1000, 1, 3},    // whole blocks, no overlap
      {0, 9996, 1000, 5, 3},     // the last block shorter, its reach up to the end of the file
      {13, 9000, 512, 5, 1},     // one buffer: read, scan, read...
      {13, 9000, 512, 5, 2},
      {0, 9990, 7, 11, 8},       // many small blocks through a deep ring
      {100, 600, 4096, 3, 3},    // fewer blocks than buffers
  };
  for (const Case& c : cases) {
    ReadAhead reader(*file, c.from, c.to, c.blockSize, c.reach, c.depth);
    const std::uint64_t range = c.to - c.from;
    ASSERT_EQ(reader.blocks(), (range + c.blockSize - 1) / c.blockSize);
    std::uint64_t next = c.from;
    for (std::uint64_t k = 0; k < reader.blocks(); ++k) {
      const ReadAhead::Piece& p = reader.next();
      const std::size_t positions = static_cast<std::size_t>(std::min<std::uint64_t>(c.blockSize, c.to - next));
      ASSERT_TRUE(p.ok) << "block " << k;
      ASSERT_EQ(p.offset, next);
      ASSERT_EQ(p.positions, positions);
      ASSERT_EQ(p.size, positions + c.reach - 1);
      // The kernel copies into a buffer that starts on a page fastest.
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p.data) % kPageBytes, 0u) << "block " << k;
      // Looked at twice, a yield apart: a reader refilling a buffer still
      // held would show here.
      for (int look = 0; look < 2; ++look) {
        ASSERT_EQ(std::memcmp(p.data, data.data() + next, p.size), 0) << "block " << k << " from " << c.from;
        std::this_thread::yield();
      }
      reader.release();
      next += positions;
    }
    EXPECT_EQ(next, c.to);
  }
}

TEST(ReadAhead, DroppedWithItsBuffersFullItStops) {
  // 4 MiB in blocks of 4 KiB through a ring of 2: the reader soon waits for
  // a buffer; dropping the reader must end it wherever it is.
  TempDir dir;
  const auto path = dir.write("z.bin", std::vector<std::uint8_t>(std::size_t{4} << 20, 0x5A));
  const auto file = FileSource::open(path);
  ASSERT_TRUE(file);
  for (int taken : {0, 1, 5}) {
    ReadAhead reader(*file, 0, file->size(), 4096, 1, 2);
    for (int k = 0; k < taken; ++k) {
      ASSERT_TRUE(reader.next().ok);
      reader.release();
    }
  }
  // Past the end of the file: the first piece reads short and is the last.
  ReadAhead past(*file, file->size() - 100, file->size() + 8192, 4096, 1, 3);
  const ReadAhead::Piece& p = past.next();
  EXPECT_FALSE(p.ok);
  EXPECT_EQ(p.error, 0);
  EXPECT_EQ(p.offset, file->size() - 100);
}

// A file of 64 blocks of 4 KiB, "sword" (A = 20) planted near the start of
// each; the searches below read it in blocks of 4 KiB.
struct Planted {
  std::filesystem::path file;
  std::vector<std::uint64_t> offsets;
};

constexpr std::size_t kBlock = 4096;

Planted plantedFile(const TempDir& dir) {
  std::vector<std::uint8_t> data(64 * kBlock, 0);
  const std::uint8_t sword[] = {0x32, 0x36, 0x2E, 0x31, 0x23};
  Planted p;
  for (std::size_t b = 0; b < 64; ++b) {
    const std::size_t at = b * kBlock + 100 + b;
    std::memcpy(data.data() + at, sword, sizeof sword);
    p.offsets.push_back(at);
  }
  p.file = dir.write("planted.bin", data);
  return p;
}

// One thread reading and scanning in turn, one thread with its blocks read
// ahead, two threads.
struct Mode {
  unsigned threads;
  bool readAhead;
  friend std::ostream& operator<<(std::ostream& out, const Mode& m) {
    return out << m.threads << (m.readAhead ? " thread(s), read ahead" : " thread(s)");
  }
};
constexpr Mode kModes[] = {{1, false}, {1, true}, {2, false}};

SearchSettings blocksOf4KiB(const Mode& mode) {
  SearchSettings s;
  s.threads = mode.threads;
  s.readAhead = mode.readAhead;
  s.blockSize = kBlock;
  s.jobSize = kBlock;
  return s;
}

class ActingSink : public KeepingSink {
public:
  explicit ActingSink(std::function<bool()> onFirst) : m_onFirst(std::move(onFirst)) {}
  bool take(const Hit& hit) override {
    KeepingSink::take(hit);
    return hits.size() == 1 ? m_onFirst() : true;
  }

private:
  std::function<bool()> m_onFirst;
};

std::vector<std::uint64_t> offsetsOf(const std::vector<Hit>& hits) {
  std::vector<std::uint64_t> offsets;
  for (const Hit& h : hits) offsets.push_back(h.offset);
  return offsets;
}

TEST(ReadAhead, AFileThatShrinksEndsTheSearchWithTheSameMessage) {
  // Cut inside block 40 while the first hit is taken: the blocks read by
  // then lie well before the cut, so every search sees blocks 0-39 whole and
  // block 40 short, whoever reads the blocks.
  const WordPattern pattern(test::wordOf("sword", "latin"), 8, ByteOrder::Little);
  for (const Mode& mode : kModes) {
    TempDir dir;
    const Planted planted = plantedFile(dir);
    ActingSink sink([&] {
      std::filesystem::resize_file(planted.file, 40 * kBlock + 200);
      return true;
    });
    const SearchResult r = searchFile(planted.file, pattern, blocksOf4KiB(mode), sink);
    EXPECT_EQ(r.status, SearchStatus::ReadFailed) << mode;
    EXPECT_EQ(r.failedAt, 40 * kBlock) << mode;
    EXPECT_EQ(searchErrorText(r, "game.bin"), "reading game.bin failed at offset 163840: the file shrank") << mode;
    const std::vector<std::uint64_t> expected(planted.offsets.begin(), planted.offsets.begin() + 40);
    EXPECT_EQ(offsetsOf(sink.hits), expected) << mode;
  }
}

TEST(ReadAhead, AStopWhileBlocksAreReadAheadEndsTheSearchAfterItsBlock) {
  // The stop comes with the first hit, in block 0, either as the flag or as
  // the sink's refusal: nothing past block 0 is handed on, progress stays
  // within it, and the search returns (its reader ended) as Stopped.
  const WordPattern pattern(test::wordOf("sword", "latin"), 8, ByteOrder::Little);
  TempDir dir;
  const Planted planted = plantedFile(dir);
  for (const Mode& mode : kModes) {
    for (bool byFlag : {true, false}) {
      std::atomic<bool> stop{false};
      ActingSink sink([&] {
        if (!byFlag) return false;
        stop = true;
        return true;
      });
      const SearchResult r = searchFile(planted.file, pattern, blocksOf4KiB(mode), sink, &stop);
      EXPECT_EQ(r.status, SearchStatus::Stopped) << mode << " by flag " << byFlag;
      EXPECT_EQ(offsetsOf(sink.hits), std::vector<std::uint64_t>{planted.offsets.front()}) << mode << byFlag;
      for (std::uint64_t position : sink.positions) EXPECT_LE(position, kBlock) << mode << byFlag;
    }
  }
}

}  // namespace
}  // namespace varezor::finder
