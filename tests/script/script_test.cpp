// Extracting and inserting scripts: the round trip of unedited scripts over
// every pointer format, relocation of translations that do not fit, and the
// formats a script is kept in.
#include <gtest/gtest.h>

#include <random>

#include "script/extract.h"
#include "script/formats.h"
#include "script/insert.h"
#include "script/pointervalue.h"
#include "tablefile/format.h"

namespace varezor::script {
namespace {

// Letters at 0x10.., a space at 0x0F, "th" as one key of two bytes, a colour
// code with a parameter, FF ends a string, F1 switches to a second table for
// one match.
const char* const kTable =
    "0F= \n10=a\n11=b\n12=c\n13=d\n14=e\n15=h\n16=l\n17=o\n18=r\n19=t\n1A=w\n"
    "8081=th\n$E0=col,1\n/FF=<end>\n!F1=kana,1\n"
    "@kana\n20=あ\n21=い\n";

tablefile::TableSet table() {
  auto read = tablefile::parseTableText(kTable);
  EXPECT_TRUE(read.ok());
  return read.tables;
}

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A ROM of random bytes with a pointer table at 0x100 and strings from
// 0x1000: pointer 3 reaches the same string as pointer 0, pointer 4 the tail
// of string 1.
struct Planted {
  std::string rom;
  PointerTable pointers;
  std::vector<std::uint64_t> starts;
};

Planted plant(const PointerFormat& format, std::uint64_t stride, unsigned seed) {
  std::mt19937 random(seed);
  Planted p;
  p.rom.resize(0x2000);
  for (auto& c : p.rom) c = static_cast<char>(random() & 0xFF);
  const std::vector<std::string> strings = {
      std::string("\x80\x81\x14\x0F\x12\x10\x19\xFF", 8),            // "the cat"
      std::string("\x15\x14\x16\x16\x17\x0F\x1A\x17\x18\x16\x13\xFF", 12),  // "hello world"
      std::string("\xE0\x05\x10\xF1\x20\x11\xFF", 7),                // colour, "a", kana, "b"
  };
  std::uint64_t at = 0x1000;
  for (const auto& s : strings) {
    p.rom.replace(at, s.size(), s);
    p.starts.push_back(at);
    at += s.size();
  }
  p.starts.push_back(p.starts[0]);
  p.starts.push_back(p.starts[1] + 6);  // "world"
  p.pointers = {0x100, p.starts.size(), stride};
  std::string error;
  const auto pointers = PointerCodec::make(format, bytesOf(p.rom), error);
  for (std::size_t i = 0; i < p.starts.size(); ++i) {
    const std::uint64_t where = 0x100 + i * stride;
    const auto value = pointers->value(p.starts[i], where);
    EXPECT_TRUE(value.has_value());
    p.rom.replace(where, pointers->bytes(), pointers->encoded(value.value_or(0)));
  }
  return p;
}

Script extracted(const tablefile::Codec& codec, const Planted& p, const PointerFormat& format) {
  ExtractRequest request{format, p.pointers, 0, 0};
  std::string error;
  auto block = extractBlock(codec, bytesOf(p.rom), request, error);
  EXPECT_TRUE(block.has_value()) << error;
  Script s{"rom", p.rom.size(), crc32Of(bytesOf(p.rom)), "t.tbl", {}, {}};
  if (block) s.blocks.push_back(*block);
  return s;
}

struct FormatCase {
  const char* name;
  PointerFormat format;
  std::uint64_t stride;
};

class RoundTrip : public testing::TestWithParam<FormatCase> {};

TEST_P(RoundTrip, UneditedScriptGivesTheFileBackAndTranslationsAreRelocated) {
  const auto& c = GetParam();
  const tablefile::Codec codec(table());
  const tablefile::ShortestEncoder encoder(table());
  const Planted p = plant(c.format, c.stride, 7);
  Script script = extracted(codec, p, c.format);
  ASSERT_EQ(script.blocks.size(), 1u);
  const Block& block = script.blocks[0];
  // Shared pointers give one string with both; the tail is a string of its own.
  ASSERT_EQ(block.strings.size(), 4u);
  EXPECT_EQ(block.strings[0].original, "the cat");
  EXPECT_EQ(block.strings[0].pointers, (std::vector<std::uint64_t>{0x100, 0x100 + 3 * c.stride}));
  EXPECT_EQ(block.strings[2].original, "[col $05]aあb");
  EXPECT_EQ(block.strings[3].original, "world");
  EXPECT_EQ(block.strings[3].end, "\xFF");

  std::vector<std::string> errors;
  EXPECT_EQ(verifyScript(codec, encoder, bytesOf(p.rom), script, errors), -1);
  EXPECT_TRUE(errors.empty());

  // A longer first string: the block is packed; the rest goes to free space.
  script.blocks[0].strings[0].text = "the cat ate the other cat ate the rat";
  script.blocks[0].strings[1].text = "hello world";
  const Space space{0x1800, 0x1900};
  const InsertPlan plan = planInsert(codec, encoder, bytesOf(p.rom), script, {space});
  ASSERT_TRUE(plan.ok()) << (plan.errors.empty() ? "unplaced" : plan.errors.front());
  std::string out = p.rom;
  applyWrites(out, plan.writes);
  const Script again = extracted(codec, Planted{out, p.pointers, {}}, c.format);
  ASSERT_EQ(again.blocks.size(), 1u);
  std::vector<std::string> texts;
  for (const auto& s : again.blocks[0].strings) texts.push_back(s.original);
  EXPECT_EQ(texts, (std::vector<std::string>{"the cat ate the other cat ate the rat", "hello world", "[col $05]aあb", "world"}));
  // Nothing outside the strings' range, the pointers and the space used changed.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const bool strings = i >= block.from && i < block.to;
    const bool pointers = i >= 0x100 && i < 0x100 + 5 * c.stride;
    const bool used = i >= space.from && i < plan.freeLeft.at(0).from;
    if (!strings && !pointers && !used) {
      ASSERT_EQ(out[i], p.rom[i]) << "at " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTrip,
    testing::Values(FormatCase{"le16", {"linear", 16, ByteOrder::Little, false, 0}, 2},
                    FormatCase{"be16_padded", {"linear", 16, ByteOrder::Big, false, 0}, 4},
                    FormatCase{"le24_based", {"linear", 24, ByteOrder::Little, false, 0x8000}, 3},
                    FormatCase{"be32", {"linear", 32, ByteOrder::Big, false, 0x08000000}, 4},
                    FormatCase{"relative16", {"linear", 16, ByteOrder::Little, true, 0}, 2},
                    FormatCase{"lorom16", {"snes-lorom", 16, ByteOrder::Little, false, 0}, 2},
                    FormatCase{"gb16", {"gb", 16, ByteOrder::Little, false, 0}, 2},
                    FormatCase{"gba32", {"gba", 32, ByteOrder::Little, false, 0}, 4},
                    FormatCase{"genesis32", {"genesis", 32, ByteOrder::Big, false, 0}, 4}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Insert, WhatFitsNowhereIsNamedAndNothingIsWritten) {
  const tablefile::Codec codec(table());
  const tablefile::ShortestEncoder encoder(table());
  const PointerFormat format;
  const Planted p = plant(format, 2, 3);
  Script script = extracted(codec, p, format);
  script.blocks[0].strings[1].text = std::string(200, 'a');
  const InsertPlan plan = planInsert(codec, encoder, bytesOf(p.rom), script, {{0x1800, 0x1810}});
  ASSERT_EQ(plan.unplaced.size(), 1u);
  EXPECT_EQ(plan.unplaced[0].id, "1");
  EXPECT_EQ(plan.unplaced[0].needed, 201u);
}

TEST(Insert, RefusesAScriptThatNoLongerMatchesAndATextWithoutSpelling) {
  const tablefile::Codec codec(table());
  const tablefile::ShortestEncoder encoder(table());
  const PointerFormat format;
  const Planted p = plant(format, 2, 5);
  Script script = extracted(codec, p, format);
  script.blocks[0].strings[1].text = "hello zebra";
  InsertPlan plan = planInsert(codec, encoder, bytesOf(p.rom), script, {});
  ASSERT_EQ(plan.errors.size(), 1u);
  EXPECT_NE(plan.errors[0].find("string 1"), std::string::npos);
  EXPECT_NE(plan.errors[0].find("\"z\""), std::string::npos);

  std::string changed = p.rom;
  changed[0x1001] = 0x10;
  plan = planInsert(codec, encoder, bytesOf(changed), script, {});
  ASSERT_FALSE(plan.errors.empty());
  EXPECT_NE(plan.errors[0].find("CRC32"), std::string::npos);
}

TEST(Extract, ARangeGivesItsStringsInOrderAndPacksThemBack) {
  const tablefile::Codec codec(table());
  const tablefile::ShortestEncoder encoder(table());
  const Planted p = plant({}, 2, 9);
  std::string error;
  auto block = extractBlock(codec, bytesOf(p.rom), ExtractRequest{{}, std::nullopt, 0x1000, 0x1000 + 27}, error);
  ASSERT_TRUE(block.has_value()) << error;
  ASSERT_EQ(block->strings.size(), 3u);
  EXPECT_EQ(block->strings[1].offset, 0x1008u);
  Script script{"rom", p.rom.size(), crc32Of(bytesOf(p.rom)), "t.tbl", {}, {*block}};
  // The first string shorter, the second longer: the second moves up.
  script.blocks[0].strings[0].text = "cat";
  script.blocks[0].strings[1].text = "hello world!";
  EXPECT_FALSE(planInsert(codec, encoder, bytesOf(p.rom), script, {}).ok());
  script.blocks[0].strings[1].text = "hello worldd";
  const InsertPlan plan = planInsert(codec, encoder, bytesOf(p.rom), script, {});
  ASSERT_TRUE(plan.ok());
  EXPECT_TRUE(plan.blocks[0].packed);
}

TEST(Formats, JsonPoAndCsvCarryEveryText) {
  const tablefile::Codec codec(table());
  const tablefile::ShortestEncoder encoder(table());
  const Planted p = plant({}, 2, 11);
  Script script = extracted(codec, p, {});
  script.blocks[0].strings[0].text = "line one\nsaid \"two\", three";
  std::string error;
  const auto back = readJson(writeJson(script), error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, script);

  for (const Format f : {Format::Po, Format::Csv}) {
    Script target = extracted(codec, p, {});
    ASSERT_TRUE(applyTranslations(target, writeScript(script, f), f, error)) << error;
    EXPECT_EQ(target, script);
    Script other = target;
    other.blocks[0].strings[1].original = "changed";
    EXPECT_FALSE(applyTranslations(other, writeScript(script, f), f, error));
    EXPECT_NE(error.find("string 1"), std::string::npos);
  }
}

}  // namespace
}  // namespace varezor::script
