// patch create|apply|info run as a process: the format from the extension,
// the report, the JSON keys, and refusals that write nothing.
#include <gtest/gtest.h>

#include "tests/support/cliprocess.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/textfile.h"

namespace varezor {
namespace {

// The fixture adds a whole-file byte reader so that the tests below can compare exact output
// bytes.
class PatchCli : public test::CliTest {
protected:
  // contents returns whatever bytes readFileBytes left; a failed read is a nonfatal failure, so
  // the test goes on and the comparison that uses the result fails as well.
  std::string contents(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_TRUE(readFileBytes(path, bytes));
    return bytes;
  }
};

TEST_F(PatchCli, CreateApplyAndInfoInEachFormat) {
  // b changes five bytes at offset 100 and grows by four, so every format must encode both a
  // change and a longer target.
  const std::string a(5000, 'a');
  std::string b = a;
  b.replace(100, 5, "HELLO");
  b += "tail";
  const auto original = write("a.rom", a).string(), modified = write("b.rom", b).string();
  const auto metadata = write("m.xml", "<patch/>").string();
  // The format follows the extension, also in capitals as in p.UPS, while --format decides for an
  // extension such as .dat; only the BPS case gets --metadata.
  const struct {
    const char* name;
    std::vector<std::string> extra;
    const char* format;
  } cases[] = {{"p.bps", {"--metadata", metadata}, "bps"}, {"p.ips", {}, "ips"}, {"p.UPS", {}, "ups"},
               {"p.dat", {"--format", "ips"}, "ips"}};
  for (const auto& c : cases) {
    // out.rom is reused by every case, so each apply overwrites it and the check after it sees
    // only this format's result.
    const auto patch = (dir / c.name).string(), out = (dir / "out.rom").string();
    std::vector<std::string> args = {"patch", "create", original, modified, "-o", patch};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"patch", "apply", original, patch, "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string(c.format) + " patch applied"), std::string::npos) << r.out;
    EXPECT_EQ(contents(out), b) << c.name;
    r = run({"patch", "info", patch, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["format"], c.format);
    EXPECT_GE(j["records"].get<int>(), 1);
    // Metadata, target size and patch CRC are checked only for BPS, the one case created with
    // metadata.
    if (j["format"] == "bps") {
      EXPECT_EQ(j["metadata"], "<patch/>");
      EXPECT_EQ(j["target_size"], b.size());
      EXPECT_EQ(j["patch_crc32_valid"], true);
    }
  }
}

TEST_F(PatchCli, RefusalsSayWhyAndWriteNothing) {
  const auto original = write("a.rom", std::string(300, 'a')).string();
  const auto modified = write("b.rom", std::string(300, 'b')).string();
  const auto other = write("c.rom", std::string(300, 'c')).string();
  const auto patch = (dir / "p.bps").string(), out = (dir / "out.rom").string();
  // The patch is made from the a and b files, so applying it to the c file must fail the source
  // check; status 1 marks failed input, status 2 refuses to write over any input.
  ASSERT_EQ(run({"patch", "create", original, modified, "-o", patch}).status, 0);
  const auto junk = write("junk.bps", "not a patch").string();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"patch", "apply", other, patch, "-o", out}, 1, "the patch expects"},
      {{"patch", "apply", original, junk, "-o", out}, 1, "not a BPS, IPS or UPS patch"},
      {{"patch", "apply", original, patch, "-o", original}, 2, "over the original"},
      {{"patch", "apply", original, patch, "-o", patch}, 2, "over the patch"},
      {{"patch", "create", original, modified, "-o", modified}, 2, "over the modified file"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // After all refusals nothing was written and both inputs still hold their bytes.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(contents(original), std::string(300, 'a'));
  EXPECT_EQ(contents(modified), std::string(300, 'b'));
  // --ignore-checksums lets the mismatched source through with status 0, but a warning still goes
  // to stderr.
  const auto r = run({"patch", "apply", other, patch, "-o", out, "--ignore-checksums"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("warning"), std::string::npos);
}

TEST_F(PatchCli, ChecksumFixThenInfoSaysValid) {
  // The title field at 0xA0 is space padded and comes back trimmed from info; the complement byte
  // is left 00, so checksum reports WRONG with status 1.
  std::string rom(0x400, '\0');  // a GBA header whose complement is wrong
  rom.replace(0x04, 4, "\x24\xFF\xAE\x51");
  rom.replace(0xA0, 12, "TRANSLATED  ");
  rom[0xB2] = '\x96';
  const auto bad = write("bad.gba", rom).string(), fixed = (dir / "fixed.gba").string();
  auto r = run({"checksum", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("WRONG"), std::string::npos) << r.out;
  // --fix without -o, or with -o naming the input, is a usage error with status 2, so the bad file
  // is never overwritten.
  EXPECT_EQ(run({"checksum", bad, "--fix"}).status, 2);
  EXPECT_EQ(run({"checksum", bad, "--fix", "-o", bad}).status, 2);
  r = run({"checksum", bad, "--fix", "-o", fixed});
  ASSERT_EQ(r.status, 0) << r.err;
  // The report names the old complement 00 and then the computed one.
  EXPECT_NE(r.out.find("complement: 00 -> "), std::string::npos) << r.out;
  r = run({"info", fixed, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["platform"], "gba");
  EXPECT_EQ(j["map"], "gba");
  EXPECT_EQ(j["copier_header"], 0);
  EXPECT_EQ(j["title"], "TRANSLATED");
  ASSERT_EQ(j["checksums"].size(), 1u);
  EXPECT_EQ(j["checksums"][0]["name"], "complement");
  EXPECT_EQ(j["checksums"][0]["valid"], true);
  EXPECT_EQ(j["checksums"][0]["stored"], j["checksums"][0]["computed"]);
  EXPECT_EQ(run({"checksum", fixed}).status, 0);
}

}  // namespace
}  // namespace varezor
