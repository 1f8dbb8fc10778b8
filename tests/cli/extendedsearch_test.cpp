// varezor-cli's extended search, run as a process: the new options, their
// JSON, character-set files, 64-bit offsets and bad usage.
#include <gtest/gtest.h>

#include "tests/support/cliprocess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace varezor {
namespace {

using test::slurp;

class ExtendedCli : public test::CliTest {
protected:
};

// テスト in 16-bit big-endian katakana with ア = 0x8340 (テ 18, ス 12, ト 19),
// at 50 and at 120, in a file of EE bytes.
std::string katakanaFile() {
  std::string bytes(200, '\xEE');
  for (std::size_t at : {50u, 120u})
    for (std::size_t i = 0; i < 3; ++i) {
      const int value = 0x8340 + (i == 0 ? 18 : i == 1 ? 12 : 19);
      bytes[at + 2 * i] = static_cast<char>(value >> 8);
      bytes[at + 2 * i + 1] = static_cast<char>(value & 0xFF);
    }
  return bytes;
}

TEST_F(ExtendedCli, JsonGivesOffsetWidthOrderBasesAndPreview) {
  const auto file = write("k.bin", katakanaFile());
  const test::CliResult r = run({"search", file.string(), "テスト", "--charset", "katakana", "--width", "16", "--order", "be",
                        "--json", "--threads", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u) << r.out;
  const auto hit = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(hit["offset"], 50);
  EXPECT_EQ(hit["width"], 16);
  EXPECT_EQ(hit["order"], "be");
  EXPECT_EQ(hit["bases"], nlohmann::json::parse(R"({"ア": 33600})"));
  EXPECT_EQ(hit["preview"], std::string(16, '#') + "テスト" + std::string(16, '#'));
  EXPECT_EQ(nlohmann::json::parse(lines[1])["offset"], 120);
  // Little-endian finds nothing in the same bytes; --max 1 stops after the first.
  EXPECT_TRUE(run({"search", file.string(), "テスト", "--charset", "katakana", "--width", "16"}).out.empty());
  EXPECT_EQ(run({"search", file.string(), "テスト", "--charset", "katakana", "--width", "16", "--order", "be",
                 "--max", "1"})
                .lines()
                .size(),
            1u);
}

TEST_F(ExtendedCli, TableWritesEveryMemberTheHitFixesAndMergesWithoutOverwriting) {
  const auto file = write("k.bin", katakanaFile());
  const auto out = dir / "k.tbl";
  test::CliResult r = run({"table", file.string(), "テスト", "-o", out.string(), "--charset", "katakana", "--width", "16",
                  "--order", "be", "--hit", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("from hit 2 at 120 (0x78), ア=8340"), std::string::npos) << r.out;
  const std::string table = slurp(out);
  // Keys are the values in stored (big-endian) order: ア is the class's first
  // member, ン its last (45 members on), the voiced class is not fixed.
  EXPECT_EQ(table.rfind("8340=ア\n", 0), 0u) << table;
  EXPECT_NE(table.find("8352=テ\n"), std::string::npos);
  EXPECT_NE(table.find("836D=ン\n"), std::string::npos);
  EXPECT_EQ(table.find("ガ"), std::string::npos);
  EXPECT_EQ(table.find('\r'), std::string::npos);

  // Merged into a table that already has its own text at 8340: that entry
  // stays, the conflict is named, the status is 3, the rest is added.
  const auto in = write("in.tbl", "8340=X\n0A=[line]\n");
  const auto merged = dir / "merged.tbl";
  r = run({"table", file.string(), "テスト", "-o", merged.string(), "--merge", in.string(), "--charset", "katakana",
           "--width", "16", "--order", "be"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("conflict at 8340"), std::string::npos) << r.err;
  const std::string both = slurp(merged);
  EXPECT_NE(both.find("8340=X\n"), std::string::npos) << both;
  EXPECT_NE(both.find("0A=[line]\n"), std::string::npos);
  EXPECT_NE(both.find("8341=イ\n"), std::string::npos);

  // No such hit: nothing is written.
  r = run({"table", file.string(), "テスト", "-o", (dir / "none.tbl").string(), "--charset", "katakana", "--width",
           "16", "--order", "be", "--hit", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("there is no hit 3"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "none.tbl"));
}

TEST_F(ExtendedCli, TextLinesAndTheMarkLayout) {
  // がっこう with marks, 8 bits: あ = 0x20 (か 5, こ 9, う 2), ゛ = 0xDE, ぁ = 0x60 (っ 5).
  const std::string bytes = std::string(20, '\x01') + "\x25\xDE\x65\x29\x22" + std::string(20, '\x01');
  const auto file = write("m.bin", bytes);
  test::CliResult r = run({"search", file.string(), "がっこう", "--charset", "hiragana", "--dakuten", "mark", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines().size(), 1u) << r.out;
  const auto hit = nlohmann::json::parse(r.lines()[0]);
  EXPECT_EQ(hit["offset"], 20);
  EXPECT_EQ(hit["bases"], nlohmann::json::parse(R"({"あ": 32, "ぁ": 96, "゛": 222})"));
  // "#" x 16, then the word with its mark joined again.
  EXPECT_EQ(hit["preview"].get<std::string>().substr(16, 12), "がっこう");
  r = run({"search", file.string(), "がっこう", "--charset", "hiragana", "--dakuten", "mark"});
  EXPECT_EQ(r.out.substr(0, r.out.find("  ", 32)), "            20  0x14           あ=20 ぁ=60 ゛=DE");
  // Under the own layout the word is four units, and only こう tie two of
  // them: 29 22 at 23 make a hit at 21.
  r = run({"search", file.string(), "がっこう", "--charset", "hiragana", "--json"});
  ASSERT_EQ(r.lines().size(), 1u) << r.out;
  EXPECT_EQ(nlohmann::json::parse(r.lines()[0])["offset"], 21);
}

TEST_F(ExtendedCli, CharacterSetFiles) {
  const auto file = write("g.bin", std::string("\x00\x10\x11\x12\x00", 5));
  const auto set = write("set.txt", "# three letters\nxyz\n\nABC\n");
  test::CliResult r = run({"search", file.string(), "xyz", "--charset", set.string(), "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(r.lines()[0])["bases"], nlohmann::json::parse(R"({"x": 16})"));
  const auto twice = write("twice.txt", "xyz\nAyB\n");
  r = run({"search", file.string(), "xyz", "--charset", twice.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("\"y\" stands in two classes, on lines 1 and 2"), std::string::npos) << r.err;
}

TEST_F(ExtendedCli, OffsetsPastFourGiB) {
  // A sparse file of 4 GiB + 64 KiB with "Hello" at 4 GiB + 100 (A = 0x20, a = 0x50).
  const auto path = dir / "big.bin";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::uint64_t fourGiB = std::uint64_t{1} << 32;
  if (::ftruncate(fd, static_cast<off_t>(fourGiB + 65536)) != 0) {
    ::close(fd);
    GTEST_SKIP() << "no sparse files here";
  }
  const char hello[] = {0x27, 0x54, 0x5B, 0x5B, 0x5E};
  ASSERT_EQ(::pwrite(fd, hello, 5, static_cast<off_t>(fourGiB + 100)), 5);
  ::close(fd);
  const test::CliResult r = run({"search", path.string(), "Hello", "--charset", "latin", "--from", "0x100000000", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines().size(), 1u) << r.out;
  const auto hit = nlohmann::json::parse(r.lines()[0]);
  EXPECT_EQ(hit["offset"].get<std::uint64_t>(), fourGiB + 100);
  EXPECT_EQ(hit["hex"], "0x100000064");
  EXPECT_TRUE(run({"search", path.string(), "Hello", "--charset", "latin", "--from", "0x100000000", "--to",
                   "4294967396"})
                  .out.empty());
}

TEST_F(ExtendedCli, CtrlCEndsALongSearchWithStatus1AndAMessage) {
  // A sparse file far larger than can be searched before the signal comes.
  const auto path = dir / "huge.bin";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const bool sparse = ::ftruncate(fd, static_cast<off_t>(std::uint64_t{256} << 30)) == 0;
  ::close(fd);
  if (!sparse) GTEST_SKIP() << "no sparse files here";
  const auto words = write("words.txt", "Hello\nWorld\n");
  const std::vector<std::vector<std::string>> commands = {
      {"search", path.string(), "Hello", "--charset", "latin", "--threads", "1"},
      {"search", path.string(), "--words", words.string(), "--charset", "latin", "--threads", "1"},
      {"table", path.string(), "Hello", "--charset", "latin", "-o", (dir / "out.tbl").string()},
  };
  for (const auto& args : commands) {
    const test::CliResult r = runInterrupted(args);
    EXPECT_EQ(r.status, 1) << args[2] << ": " << r.err;
    EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "out.tbl"));
}

TEST_F(ExtendedCli, BadUsageGivesStatus2) {
  const auto file = write("a.bin", std::string(64, '\0'));
  const std::vector<std::string> cases[] = {
      {"--width", "12"},
      {"--order", "middle"},
      {"--align", "0"},
      {"--align", "x"},
      {"--dakuten", "both"},
      {"--threads", "0"},
      {"--width", "8", "--16"},
      {"--charset", "klingon"},
      {"--charset", "latin", "--from", "9", "--to", "3"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"search", file.string(), "abc"};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::CliResult r = run(args);
    EXPECT_EQ(r.status, 2) << extra[0] << " " << r.err;
    EXPECT_NE(r.err.find("varezor-cli: "), std::string::npos) << extra[0];
    EXPECT_TRUE(r.out.empty()) << extra[0];
  }
  // A missing file is a failure, not bad usage.
  EXPECT_EQ(run({"search", (dir / "none.bin").string(), "abc", "--width", "8"}).status, 1);
}

}  // namespace
}  // namespace varezor
