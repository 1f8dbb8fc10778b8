// Benchmarks of scripts, section "9 script": extracting 20,000 strings
// through a pointer table and inserting them back, every text edited and a
// fifth of them longer than their room (target: 20,000 strings in well under
// a second each way, 40,000 strings/s).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/benchtable.h"
#include "script/extract.h"
#include "script/insert.h"
#include "script/pointervalue.h"
#include "tablefile/format.h"

namespace varezor::bench {
namespace {

constexpr std::size_t kStrings = 20000;

struct Game {
  std::string rom;
  script::ExtractRequest request;
  std::unique_ptr<tablefile::Codec> codec;
  std::unique_ptr<tablefile::ShortestEncoder> encoder;
};

// Letters a..z at 0x41.., FF ends a string; pointers of 32 bits at 0, the
// strings after them, 1 MiB of free space at the end.
const Game& game() {
  static const Game g = [] {
    Game out;
    std::string table = "/FF=<end>\n";
    for (int i = 0; i < 26; ++i) {
      char line[8];
      std::snprintf(line, sizeof line, "%02X=%c\n", 0x41 + i, 'a' + i);
      table += line;
    }
    out.codec = std::make_unique<tablefile::Codec>(tablefile::parseTableText(table).tables);
    out.encoder = std::make_unique<tablefile::ShortestEncoder>(tablefile::parseTableText(table).tables);
    std::mt19937 random(1);
    out.rom.assign(kStrings * 4, '\0');
    for (std::size_t i = 0; i < kStrings; ++i) {
      const std::uint64_t at = out.rom.size();
      script::writeValue({reinterpret_cast<std::uint8_t*>(out.rom.data() + i * 4), 4}, 32, script::ByteOrder::Little,
                         at);
      for (std::size_t n = 8 + random() % 24; n > 0; --n) out.rom += static_cast<char>(0x42 + random() % 14);
      out.rom += '\xFF';
    }
    out.rom.append(std::size_t{1} << 20, '\0');
    out.request.format = {"linear", 32, script::ByteOrder::Little, false, 0};
    out.request.pointerTable = script::PointerTable{0, kStrings, 4};
    return out;
  }();
  return g;
}

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

script::Script extracted(const Game& g) {
  std::string error;
  script::Script s{"rom", g.rom.size(), script::crc32Of(bytesOf(g.rom)), "t.tbl", {}, {}};
  if (auto block = script::extractBlock(*g.codec, bytesOf(g.rom), g.request, error)) s.blocks.push_back(*block);
  return s;
}

void extractRow(benchmark::State& state) {
  const Game& g = game();
  for (auto _ : state) benchmark::DoNotOptimize(extracted(g));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kStrings));
}

void insertRow(benchmark::State& state) {
  const Game& g = game();
  script::Script s = extracted(g);
  if (s.blocks.empty()) {
    state.SkipWithError("the benchmark's script does not extract");
    return;
  }
  for (std::size_t i = 0; i < s.blocks[0].strings.size(); ++i) {
    auto& str = s.blocks[0].strings[i];
    std::reverse(str.text.begin(), str.text.end());
    if (i % 5 == 0) str.text += "abc";
  }
  const std::vector<script::Space> space = {{g.rom.size() - (std::size_t{1} << 20), g.rom.size()}};
  for (auto _ : state) {
    const auto plan = script::planInsert(*g.codec, *g.encoder, bytesOf(g.rom), s, space);
    if (!plan.ok()) state.SkipWithError("the benchmark's script does not insert");
    std::string copy = g.rom;
    script::applyWrites(copy, plan.writes);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kStrings));
}

[[maybe_unused]] const bool registered = [] {
  addRow("9 script", "script/extract/20000", "", 40000.0, extractRow);
  addRow("9 script", "script/insert/20000", "", 40000.0, insertRow);
  return true;
}();

}  // namespace
}  // namespace varezor::bench
