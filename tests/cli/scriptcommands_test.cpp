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

}  // namespace
}  // namespace varezor
