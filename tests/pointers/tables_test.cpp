// Pointer tables and the base-free search: planted tables in random images
// are found, and the base-free scan agrees with its definition.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "pointers/deltas.h"
#include "pointers/tables.h"
#include "tests/pointers/planted.h"

namespace varezor {
namespace {

using pointers::ByteOrder;
using pointers::DeltaQuery;
using pointers::DeltaRun;
using pointers::MapKind;

TEST(Deltas, AgreesWithTheDefinitionAndFindsPlantedRuns) {
  std::mt19937_64 rng(22);
  for (int width : {16, 24, 32})
    for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big})
      for (std::uint64_t stride : {0u, 6u}) {
        SCOPED_TRACE(std::to_string(width) + pointers::orderName(order) + " stride " + std::to_string(stride));
        auto d = test::randomImage(MapKind::Linear, 0x6000, rng);
        DeltaQuery q;
        q.offsets = {0x1000, 0x1013, 0x1040, 0x1041};
        q.shape = {width, order, 1};
        q.stride = stride;
        const std::uint64_t step = q.strideOrWidth();
        const std::uint64_t at = 0x3001, base = 0x7F00;
        for (std::size_t i = 0; i < q.offsets.size(); ++i)
          pointers::writeValue(d.data() + at + i * step, q.offsets[i] + base, width, order);
        // A run whose values wrap around the width's top.
        const std::uint64_t top = (std::uint64_t{1} << width) - 0x20;
        for (std::size_t i = 0; i < q.offsets.size(); ++i)
          pointers::writeValue(d.data() + 0x5000 + i * step, (top + q.offsets[i] - q.offsets[0]) & ((std::uint64_t{1} << width) - 1),
                               width, order);
        std::vector<DeltaRun> found;
        pointers::scanDeltas(q, d.data(), d.size(), 0, 0, d.size() - q.reach() + 1, found);
        EXPECT_EQ(found, pointers::referenceDeltas(q, d.data(), d.size()));
        ASSERT_GE(found.size(), 2u);
        EXPECT_EQ(found.front().at, at);
        EXPECT_EQ(found.front().base, static_cast<std::int64_t>(base));
        EXPECT_EQ(found[1].at, 0x5000u);
      }
}

TEST(Deltas, ImpliedMapping) {
  std::vector<std::uint8_t> head(0x200, 0);
  const std::uint64_t size = 0x100000;
  std::vector<pointers::Mapping> maps;
  for (MapKind k : pointers::allMapKinds()) maps.push_back(pointers::Mapping::make(k, head.data(), head.size(), size));
  DeltaQuery q;
  q.offsets = {0x50000, 0x50017, 0x50035};
  q.shape = {16, ByteOrder::Little, 1};
  // LoROM bank $0A: 0x50000 is $8000; the table lies in the same bank.
  const DeltaRun lorom{0x50400, 0x8000 - 0x50000, {0x8000, 0x8017, 0x8035}};
  EXPECT_EQ(pointers::impliedMapping(maps, q, lorom), MapKind::SnesLoRom);
  q.offsets = {0x100, 0x117, 0x135};
  const DeltaRun linear{0x2000, 0x300, {0x400, 0x417, 0x435}};
  EXPECT_EQ(pointers::impliedMapping({maps.front()}, q, linear), MapKind::Linear);
  const DeltaRun below{0x2000, -0x100, {0x0, 0x17, 0x35}};
  EXPECT_EQ(pointers::impliedMapping({maps.front()}, q, below), std::nullopt);
}

TEST(Tables, PlantedTableRanksFirst) {
  std::mt19937_64 rng(23);
  auto d = test::randomImage(MapKind::Gba, 0x8000, rng);
  const auto map = test::mappingOf(MapKind::Gba, d);
  // Eight strings and a 32-bit table of their addresses, stride 8 (a
  // pointer and four other bytes per entry).
  std::vector<std::uint64_t> strings;
  for (std::uint64_t i = 0; i < 8; ++i) strings.push_back(0x6000 + i * 0x31);
  for (std::size_t i = 0; i < strings.size(); ++i)
    pointers::writeValue(d.data() + 0x4000 + 8 * i, 0x08000000 + strings[i], 32, ByteOrder::Little);
  pointers::TableQuery q;
  q.shape = {32, ByteOrder::Little, 1};
  q.stride = 8;
  const auto tables = pointers::findTables(d.data(), d.size(), map, q);
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables.front().at, 0x4000u);
  EXPECT_EQ(tables.front().explains, 8u);
  EXPECT_EQ(tables.front().pointers.back().target, strings.back());

  // A string test that refuses the fifth string cuts the table in two,
  // the part of four entries kept, the one of three left out.
  const std::set<std::uint64_t> starts(strings.begin(), strings.end());
  auto isStart = [&](std::uint64_t t) { return starts.count(t) && t != strings[4]; };
  const auto cut = pointers::findTables(d.data(), d.size(), map, q, isStart);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut.front().at, 0x4000u);
  EXPECT_EQ(cut.front().pointers.size(), 4u);
  q.minEntries = 5;
  EXPECT_TRUE(pointers::findTables(d.data(), d.size(), map, q, isStart).empty());
}

}  // namespace
}  // namespace varezor
