// extract, insert and verify run as a process: the whole path from a ROM to a
// translated copy, and the refusals that keep the user's files.
#include <gtest/gtest.h>

#include "tests/support/cliprocess.h"

#include <string>

namespace varezor {
namespace {

class ScriptCli : public test::CliTest {};

// Two strings reached by a little-endian pointer table at 0x10; FF ends them.
const char* const kTable = "10=a\n11=b\n12=c\n13=d\n14=e\n0F= \n/FF=<end>\n";
const std::string kRom = std::string(16, '\x55') + std::string("\x20\x00\x24\x00", 4) + std::string(12, '\x55') +
                         std::string("\x10\x11\x12\xFF\x13\x14\xFF", 7) + std::string(57, '\0');

TEST_F(ScriptCli, ExtractTranslateInsertAndVerify) {
  const auto rom = write("game.rom", kRom).string();
  const auto tbl = write("game.tbl", kTable).string();
  const auto json = (dir / "script.json").string();
  auto r = run({"extract", rom, "--table", tbl, "--pointer-table", "0x10", "--count", "2", "--width", "16", "-o", json});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(run({"verify", rom, json}).status, 0);

  const auto po = (dir / "fr.po").string();
  ASSERT_EQ(run({"extract", rom, "--table", tbl, "--pointer-table", "0x10", "--count", "2", "--width", "16", "-o", po}).status, 0);
  std::string text = test::slurp(po);
  const std::size_t at = text.find("msgid \"de\"\nmsgstr \"\"");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, std::string("msgid \"de\"\nmsgstr \"\"").size(), "msgid \"de\"\nmsgstr \"dead bead\"");
  write("fr.po", text);

  // Writing over the original is refused; with no room the run fails and writes nothing.
  const auto out = (dir / "new.rom").string();
  EXPECT_EQ(run({"insert", rom, json, po, "-o", rom}).status, 2);
  EXPECT_EQ(test::slurp(rom), kRom);
  r = run({"insert", rom, json, po, "-o", out});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("string 1"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(out));

  const auto report = (dir / "report.json").string();
  r = run({"insert", rom, json, po, "-o", out, "--space", "0x40-0x60", "--report", report});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto moved = nlohmann::json::parse(test::slurp(report))["blocks"][0]["moved"];
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0]["to"], 0x40);
  r = run({"extract", out, "--table", tbl, "--pointer-table", "0x10", "--count", "2", "--width", "16", "--format", "csv", "-o",
           (dir / "new.csv").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(test::slurp(dir / "new.csv").find(",dead bead,"), std::string::npos);
  EXPECT_EQ(test::slurp(rom), kRom);
}

// The patch written in the insert step gives, applied to the original, the
// inserted file; a patch that names an input or the new file is refused.
TEST_F(ScriptCli, InsertWritesItsPatchAndMendsChecksums) {
  std::string gba = kRom + std::string(0x400 - kRom.size(), '\0');  // a GBA header, its complement wrong
  gba.replace(0x04, 4, "\x24\xFF\xAE\x51");
  gba.replace(0xA0, 12, "TRANSLATED  ");
  gba[0xB2] = '\x96';
  const auto rom = write("game.gba", gba).string();
  const auto tbl = write("game.tbl", kTable).string();
  const auto json = (dir / "script.json").string();
  auto r = run({"extract", rom, "--table", tbl, "--pointer-table", "0x10", "--count", "2", "--width", "16", "--map",
                "linear", "-o", json});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = test::slurp(json);
  const std::size_t at = text.rfind("\"text\": \"de\"");
  ASSERT_NE(at, std::string::npos) << text;
  write("script.json", text.replace(at, 12, "\"text\": \"dead bead\""));

  const auto out = (dir / "new.gba").string(), bps = (dir / "new.bps").string();
  for (const auto& bad : {rom, json, tbl, out}) {
    EXPECT_EQ(run({"insert", rom, json, "-o", out, "--space", "0x200-0x300", "--patch", bad}).status, 2) << bad;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  r = run({"insert", rom, json, "-o", out, "--space", "0x200-0x300", "--patch", bps, "--fix-checksums"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("complement"), std::string::npos) << r.err;
  EXPECT_EQ(run({"checksum", out}).status, 0);
  const auto applied = (dir / "applied.gba").string();
  r = run({"patch", "apply", rom, bps, "-o", applied});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::slurp(applied), test::slurp(out));
  EXPECT_EQ(test::slurp(rom), gba);

  // A file with no known checksums cannot be mended: exit 1, nothing written.
  const auto plain = write("plain.rom", kRom).string(), plainJson = (dir / "plain.json").string();
  ASSERT_EQ(run({"extract", plain, "--table", tbl, "--range", "0x20-0x27", "-o", plainJson}).status, 0);
  std::filesystem::remove(out);
  std::filesystem::remove(bps);
  r = run({"insert", plain, plainJson, "-o", out, "--patch", bps, "--fix-checksums"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("no checksums known"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(bps));
}

}  // namespace
}  // namespace varezor
