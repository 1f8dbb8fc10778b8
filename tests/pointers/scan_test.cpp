// The pointer scan against the definition, position by position: random
// images with planted pointers for every mapping, width and byte order, in
// memory and through the file in small blocks on several threads.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "finder/filesource.h"
#include "pointers/scan.h"
#include "pointers/tables.h"
#include "tests/pointers/planted.h"
#include "tests/support/tempfolder.h"

namespace varezor {
namespace {

using pointers::ByteOrder;
using pointers::MapKind;
using pointers::Pointer;
using pointers::PointerMatcher;
using pointers::Shape;

// The end argument counts the start positions whose whole value fits in the buffer, size - reach +
// 1. With reach 4 and 0x8000 bytes, that is 0x7FFD.
std::vector<Pointer> scanAll(const PointerMatcher& m, const std::vector<std::uint8_t>& d) {
  std::vector<Pointer> out;
  m.scan(d.data(), d.size(), 0, 0, d.size() - m.reach() + 1, out);
  return out;
}

std::vector<Pointer> scanFile(const PointerMatcher& m, const std::string& path) {
  auto file = finder::FileSource::open(path);
  std::vector<Pointer> out;
  pointers::ScanRange range;
  // The blocks are 4093 bytes, which no 2-, 3- or 4-byte width divides, so values straddle block
  // edges. The three threads must still give the same list in the same order as the in-memory
  // scan.
  range.threads = 3;
  range.blockSize = 4093;  // blocks that cut values
  // The callback collects every pointer and returns true each time. The search must then report
  // Finished.
  const auto r = pointers::findPointers(*file, m, range, [&](const Pointer& p) {
    out.push_back(p);
    return true;
  });
  EXPECT_EQ(r.status, finder::SearchStatus::Finished);
  return out;
}

TEST(PointerScan, AgreesWithTheDefinitionForEveryMappingWidthAndOrder) {
  test::TempFolder folder;
  std::mt19937_64 rng(21);
  int tablesPlanted = 0;
  for (MapKind kind : pointers::allMapKinds())
    for (int width : {16, 24, 32})
      for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
        SCOPED_TRACE(std::string(pointers::mapName(kind)) + " " + std::to_string(width) + " " +
                     pointers::orderName(order));
        // 0x8000 random bytes, plus 16 for the iNES header, with the header written over the
        // start.
        auto d = test::randomImage(kind, test::imageSize(kind, 0x8000), rng);
        const auto map = test::mappingOf(kind, d);
        const Shape shape{width, order, 1};
        std::vector<std::uint64_t> targets;
        // Only offsets with a machine address count as targets. Otherwise pointerValues would give
        // nothing to plant.
        while (targets.size() < 3) {
          const std::uint64_t t = rng() % d.size();
          if (!map.toMachine(t).empty()) targets.push_back(t);
        }
        // Pointers planted at multiples of 8 (so none overwrites another)
        // wherever the value reaches its target from there.
        std::vector<Pointer> planted;
        for (std::uint64_t t : targets)
          for (std::uint64_t v : map.pointerValues(t, width))
            for (int tries = 0, n = 0; tries < 400 && n < 3; ++tries) {
              // Slots are multiples of 8 from 8 to d.size() - 8. The first eight bytes, where the
              // magic lies, are left alone, and a value of at most 4 bytes never reaches the next
              // slot.
              const std::uint64_t at = (rng() % (d.size() / 8 - 1)) * 8 + 8;
              // A bank-relative value reaches its target only from some positions, so the slot is
              // checked from where it lies.
              if (map.pointerTarget(v, width, at) != t) continue;
              bool taken = false;
              for (const Pointer& p : planted) taken = taken || p.at == at;
              if (taken) continue;
              pointers::writeValue(d.data() + at, v, width, order);
              planted.push_back({at, v, t});
              ++n;
            }
        const PointerMatcher matcher(map, targets, shape);
        const auto expected = pointers::referencePointers(d.data(), d.size(), &map, targets, shape);
        const auto found = scanAll(matcher, d);
        // The matcher must give exactly what referencePointers gives, including pointers the
        // random bytes form by chance.
        EXPECT_EQ(found, expected);
        for (const Pointer& p : planted) EXPECT_NE(std::find(found.begin(), found.end(), p), found.end());
        // The file scan and the 4-byte alignment are run only at each mapping's default width.
        if (width == map.defaultWidth()) {
          EXPECT_FALSE(planted.empty());
          const std::string path = folder.write("image.bin", std::string(d.begin(), d.end()));
          EXPECT_EQ(scanFile(matcher, path), expected);
          const Shape aligned{width, order, 4};
          EXPECT_EQ(scanAll(PointerMatcher(map, targets, aligned), d),
                    pointers::referencePointers(d.data(), d.size(), &map, targets, aligned));
        }
        // A table of five pointers to increasing strings, wherever all five
        // reach theirs from: the table finder reports a table holding them.
        if (!planted.empty()) {
          const std::size_t step = static_cast<std::size_t>(width / 8);
          std::vector<Pointer> table;
          for (int tries = 0; tries < 400 && table.size() < 5; ++tries) {
            table.clear();
            // The start leaves room for five entries of width / 8 bytes each. The targets first,
            // first + 3, first + 6 … increase.
            const std::uint64_t at = (rng() % (d.size() / 8 - 8)) * 8 + 8;
            const std::uint64_t first = planted.front().target;
            for (std::uint64_t k = 0; k < 5; ++k) {
              const auto values = map.pointerValues(first + k * 3, width);
              if (values.empty() || map.pointerTarget(values.front(), width, at + k * step) != first + k * 3) break;
              table.push_back({at + k * step, values.front(), first + k * 3});
            }
          }
          if (table.size() == 5) {
            ++tablesPlanted;
            auto image = d;
            for (const Pointer& p : table) pointers::writeValue(image.data() + p.at, p.value, width, order);
            pointers::TableQuery q;
            q.shape = shape;
            const auto tables = pointers::findTables(image.data(), image.size(), map, q);
            bool reported = false;
            for (const auto& t : tables) {
              std::size_t held = 0;
              // A reported table counts only if it holds all five planted entries.
              for (const Pointer& p : table) held += std::count(t.pointers.begin(), t.pointers.end(), p);
              reported = reported || held == table.size();
            }
            EXPECT_TRUE(reported);
          }
        }
        if (kind == MapKind::Linear) {
          // With a null mapping, referencePointers serves as the definition for the relative
          // matcher.
          const auto relative = PointerMatcher::relative(targets, shape);
          EXPECT_EQ(scanAll(relative, d), pointers::referencePointers(d.data(), d.size(), nullptr, targets, shape));
        }
      }
  // Every mapping at its own width at least (narrower flat pointers reach nothing).
  EXPECT_GE(tablesPlanted, 11) << tablesPlanted;
}

}  // namespace
}  // namespace varezor
