// The decoder's key look-up: its memory in proportion to the tables (long
// keys, many switched-to tables) and the longest key a table may hold.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tablefile/codec.h"
#include "tablefile/format.h"

namespace varezor::tablefile {
namespace {

constexpr std::size_t kFixedBytes = 600 * 1024;  // the first table's step tables

TEST(TableLookup, KeysPast32BytesAreRefusedNamingTheLine) {
  const std::string key32(64, 'A');
  ReadResult r = parseTableText("41=a\n" + key32 + "=b\n" + key32 + "42=c\n");
  ASSERT_EQ(r.diagnostics.size(), 1u);
  EXPECT_EQ(diagnosticText(r.diagnostics[0]),
            "line 3: the key \"AAAAAAAAAAAAAAAA...\" is 33 bytes long; a key may have at most 32");
  EXPECT_EQ(r.tables.main().size(), 2u);
  EXPECT_NE(r.tables.main().add(Entry{std::string(33, 'x'), EntryKind::Normal, "x", 0, 0}), AddResult::Added);
}

// 2,000 random keys of 32 bytes (64,000 key bytes): a table of 256 slots per
// key byte took 60 MB.
TEST(TableLookup, LongKeysTakeMemoryInProportion) {
  std::mt19937 rng(5);
  TableSet set;
  std::size_t keyBytes = 0;
  for (int k = 0; k < 2000; ++k) {
    std::string key(kMaxKeyBytes, '\0');
    for (char& c : key) c = static_cast<char>(rng());
    keyBytes += key.size();
    set.main().add(Entry{key, EntryKind::Normal, "w" + std::to_string(k), 0, 0});
  }
  const Entry* some = set.main().entries()[777];
  const Codec codec(set);
  EXPECT_LT(codec.memoryBytes(), kFixedBytes + 16 * keyBytes);
  EXPECT_EQ(decodeText(codec, some->key), some->text);
}

// 20,000 tables, each switching to the next: per-table step tables took
// 40 MB, and every switch searched the tables for its target.
TEST(TableLookup, ManySwitchedTablesTakeMemoryInProportion) {
  constexpr int kTables = 20000;
  std::string text;
  for (int t = 0; t < kTables; ++t) {
    if (t > 0) text += "@T" + std::to_string(t) + "\n";
    text += "41=" + std::to_string(t % 10) + "\n";
    if (t + 1 < kTables) text += "!F0=T" + std::to_string(t + 1) + ",0\n";
  }
  const ReadResult r = parseTableText(text);
  ASSERT_TRUE(r.ok());
  const Codec codec(r.tables);
  EXPECT_LT(codec.memoryBytes(), kFixedBytes + 10 * text.size());
  // Through the chain: each F0 goes one table further.
  std::string bytes = "\x41";
  for (int t = 1; t < 1234; ++t) bytes += "\xF0";
  bytes += "\x41";
  EXPECT_EQ(decodeText(codec, bytes), "03");
}

}  // namespace
}  // namespace varezor::tablefile
