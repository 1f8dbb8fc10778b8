// Runs the built varezor-cli as a process on files made here, and checks what
// it prints, writes and returns.
#include <gtest/gtest.h>

#include "tests/support/cliprocess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/textfile.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace varezor {
namespace {

// The test encoding: A = 20, a = 50, 0 = 10.
char enc(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(0x20 + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<char>(0x50 + (c - 'a'));
  if (c >= '0' && c <= '9') return static_cast<char>(0x10 + (c - '0'));
  return static_cast<char>(0xFF);
}

class Cli : public test::CliTest {
protected:
  // A file of `size` zero bytes with texts placed at offsets, one byte per
  // character, or two (the code, then 80) when sixteen.
  fs::path rom(const std::string& name, std::size_t size,
               const std::vector<std::tuple<std::size_t, std::string, bool>>& texts) {
    std::string bytes(size, '\0');
    for (const auto& [at, text, sixteen] : texts) {
      std::size_t p = at;
      for (char c : text) {
        bytes[p++] = enc(c);
        if (sixteen) bytes[p++] = static_cast<char>(0x80);
      }
    }
    return write(name, bytes);
  }
};

TEST_F(Cli, SearchListsHitsWithValuesIn8And16Bits) {
  const auto file = rom("a.rom", 4096,
                        {{100, "Hello", false}, {300, "Hello", false}, {1000, "World", true}, {2000, "Room 42", false}});
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> expectedStarts;  // each output line starts with this
  } cases[] = {
      {{"Hello"}, {"       100  0x64        A=20 a=50 1=??  ", "       300  0x12C       A=20 a=50 1=??  "}},
      {{"World", "--16"}, {"      1000  0x3E8       A=20 a=50 1=??  "}},
      // The digit 1 is shown (0 is at 10).
      {{"Room 42"}, {"      2000  0x7D0       A=20 a=50 1=11  "}},
      {{"Hello", "--max", "1"}, {"       100  0x64  "}},
      {{"Hello", "--from", "0x65"}, {"       300  0x12C "}},
      {{"Hello", "--to", "&h12C"}, {"       100  0x64  "}},  // a hit must start before the end
      {{"Hello", "--from", "&H64", "--to", "301"}, {"       100  ", "       300  "}},
      {{"Nothing"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"search", file.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult r = run(args);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), c.expectedStarts.size()) << c.args[0] << "\n" << r.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].substr(0, c.expectedStarts[i].size()), c.expectedStarts[i]) << r.out;
  }
}

TEST_F(Cli, SearchShowsTheChosenView) {
  const auto file = rom("a.rom", 4096, {{100, "Hello", false}});
  const std::string head = "       100  0x64        A=20 a=50 1=??  ";
  // 16 bytes before the hit, the word, then the rest of 31 (Preview) or 36 bytes.
  struct Case {
    const char* view;
    std::string expected;
  } cases[] = {
      {"preview", std::string(16, '#') + "Hello" + std::string(10, '#')},
      {"hex", [] {
         std::string s;
         for (int i = 0; i < 16; ++i) s += "00 ";
         s += "27 54 5B 5B 5E ";
         for (int i = 0; i < 15; ++i) s += "00 ";
         return s;
       }()},
      // Bytes below 32 show as "."; 27 is "'", 54 "T", 5B "[", 5E "^".
      {"ascii", std::string(16, '.') + "'T[[^" + std::string(15, '.')},
  };
  for (const auto& c : cases) {
    const test::CliResult r = run({"search", file.string(), "Hello", "--view", c.view});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, head + c.expected + "\n") << c.view;
  }
}

TEST_F(Cli, MaxDefaultsTo100AndZeroListsEveryHit) {
  std::vector<std::tuple<std::size_t, std::string, bool>> texts;
  for (std::size_t i = 0; i < 150; ++i) texts.emplace_back(i * 16, "Hello", false);
  const auto file = rom("many.rom", 150 * 16, texts);
  EXPECT_EQ(run({"search", file.string(), "Hello"}).lines().size(), 100u);
  EXPECT_EQ(run({"search", file.string(), "Hello", "--max", "0"}).lines().size(), 150u);
  EXPECT_EQ(run({"search", file.string(), "Hello", "--max", "7"}).lines().size(), 7u);
}

TEST_F(Cli, SearchFindsAWordAcrossThePieceBoundary) {
  const auto file = rom("big.rom", 250000, {{99998, "Hello", false}, {199995, "World", true}});
  auto r = run({"search", file.string(), "Hello"});
  EXPECT_EQ(r.out.substr(0, 21), "     99998  0x1869E  ");
  EXPECT_EQ(r.lines().size(), 1u);
  r = run({"search", file.string(), "World", "--16"});
  EXPECT_EQ(r.out.substr(0, 21), "    199995  0x30D3B  ");
  EXPECT_EQ(r.lines().size(), 1u);
}

TEST_F(Cli, FileNamesOutsideAsciiWork) {
  const auto file = rom("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 \xC3\xA9.rom", 4096, {{100, "Hello", false}});
  const test::CliResult r = run({"search", file.string(), "Hello"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines().size(), 1u) << r.out << r.err;
  EXPECT_EQ(run({"dump", file.string(), "96", "--rows", "1"}).out.substr(0, 20), "0000000060  00 00 00");
}

TEST_F(Cli, JsonGivesOneObjectPerHit) {
  const auto file = rom("a.rom", 4096, {{100, "Hello", false}, {1000, "World", true}});
  test::CliResult r = run({"search", file.string(), "Hello", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = r.lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto hit = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(hit["offset"], 100);
  EXPECT_EQ(hit["hex"], "0x64");
  EXPECT_EQ(hit["bits"], 8);
  EXPECT_EQ(hit["values"]["A"], "20");
  EXPECT_EQ(hit["values"]["a"], "50");
  EXPECT_EQ(hit["values"]["1"], "??");
  EXPECT_EQ(hit["preview"], std::string(16, '#') + "Hello" + std::string(10, '#'));
  EXPECT_EQ(hit["ascii"].get<std::string>().size(), 36u);
  EXPECT_EQ(hit["hexview"].get<std::string>().size(), 108u);

  r = run({"search", file.string(), "World", "--16", "--json"});
  lines = r.lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto hit16 = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(hit16["offset"], 1000);
  EXPECT_EQ(hit16["bits"], 16);
  EXPECT_EQ(hit16["values"]["a"], "50");
}

TEST_F(Cli, TableWritesTheFileOfTheChosenHit) {
  const auto file = rom("a.rom", 4096, {{100, "Room 42", false}, {700, "Hello", false}});
  const auto out = dir / "game.tbl";
  test::CliResult r = run({"table", file.string(), "Room 42", "-o", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Wrote 62 lines to " + out.string()), std::string::npos) << r.out;
  std::string expected;
  auto runOf = [&](int first, char c, int count) {
    for (int i = 0; i < count; ++i) {
      char line[16];
      std::snprintf(line, sizeof line, "%02X=%c\r\n", first + i, c + i);
      expected += line;
    }
  };
  runOf(0x20, 'A', 26);
  runOf(0x50, 'a', 26);
  runOf(0x10, '0', 10);
  std::string bytes;
  ASSERT_TRUE(readFileBytes(out, bytes));
  EXPECT_EQ(bytes, expected);

  // A word without digits: no digit lines. The second hit of "Hello" does not exist.
  r = run({"table", file.string(), "Hello", "--output", out.string(), "--hit", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(readFileBytes(out, bytes));
  EXPECT_EQ(bytes.size(), 52u * 6);
  r = run({"table", file.string(), "Hello", "-o", (dir / "none.tbl").string(), "--hit", "2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("there is no hit 2"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "none.tbl"));
}

TEST_F(Cli, DumpShowsRowsInHexAndAsTextOrDecoded) {
  const auto file = rom("a.rom", 200, {{100, "Hello", false}});
  test::CliResult r = run({"dump", file.string(), "0x66", "--rows", "2"});  // rounded down to 0x60
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string row1Hex = "00 00 00 00 27 54 5B 5B 5E 00 00 00 00 00 00 00";
  const std::string zeros = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
  EXPECT_EQ(r.out, "0000000060  " + row1Hex + "  ....'T[[^.......\n" +
                       "0000000070  " + zeros + "  ................\n");
  r = run({"dump", file.string(), "96", "--rows", "1", "--values", "A=20,a=50"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0000000060  " + row1Hex + "  ####Hello#######\n");
  // The digit 0 at 00, given as the digit 1 the way a search shows it.
  r = run({"dump", file.string(), "96", "--rows", "1", "--values", "A=20,a=50,1=1"});
  EXPECT_EQ(r.out, "0000000060  " + row1Hex + "  0000Hello0000000\n");
  // A value below zero, as a search shows it: byte 00 is the capital U.
  r = run({"dump", file.string(), "0", "--rows", "1", "--values", "A=FFEC,a=40"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0000000000  " + zeros + "  UUUUUUUUUUUUUUUU\n");
  // The last row is short; --rows 0 goes to the end of the file.
  r = run({"dump", file.string(), "192", "--rows", "0"});
  EXPECT_EQ(r.out, "00000000C0  00 00 00 00 00 00 00 00" + std::string(47 - 23, ' ') + "  ........\n");
}

TEST_F(Cli, BadUsageGivesStatus2AndTheUsage) {
  const auto file = rom("a.rom", 64, {});
  const std::vector<std::string> cases[] = {
      {},
      {"find", file.string(), "x"},
      {"search", file.string()},
      {"search", file.string(), "x", "--view", "pretty"},
      {"search", file.string(), "x", "--max", "-1"},
      {"search", file.string(), "x", "--bogus"},
      {"search", file.string(), "x", "--from", "12x"},
      {"search", file.string(), "x", "--from", "-5"},
      {"search", file.string(), "x", "--from", "40", "--to", "30"},
      {"search", file.string(), ""},
      {"search", file.string(), "\xE6\x97\xA5"},  // not in Windows-1252
      {"table", file.string(), "x"},              // no output file
      {"table", file.string(), "x", "-o", "t.tbl", "--hit", "0"},
      {"dump", file.string(), "0", "--values", "B=20"},
      {"dump", file.string(), "zz"},
  };
  for (const auto& args : cases) {
    const test::CliResult r = run(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown << r.err;
    EXPECT_NE(r.err.find("varezor-cli: "), std::string::npos) << shown;
    EXPECT_TRUE(r.out.empty()) << shown;
  }
  EXPECT_NE(run({}).err.find("Usage:"), std::string::npos);
  EXPECT_EQ(run({"--help"}).status, 0);
}

TEST_F(Cli, FileAndLibraryFailuresGiveStatus1) {
  const auto file = rom("a.rom", 64, {});
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"search", (dir / "missing.rom").string(), "Hello"}, "no such file"},
      {{"search", dir.string(), "Hello"}, "not a regular file"},
      {{"table", (dir / "missing.rom").string(), "Hello", "-o", "x.tbl"}, "no such file"},
      {{"dump", (dir / "missing.rom").string(), "0"}, "no such file"},
      {{"dump", file.string(), "64"}, "past the end"},
      {{"search", file.string(), "Hello", "--json"}, nullptr},  // no hit is no failure
  };
  for (const auto& c : cases) {
    const test::CliResult r = run(c.args);
    if (!c.message) {
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.args[0] << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The table file cannot be written.
  const test::CliResult r = run({"table", file.string(), "A", "-o", (dir / "no" / "x.tbl").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write the table file"), std::string::npos) << r.err;
}

TEST_F(Cli, RangeOptionsGivePlainMessages) {
  const auto file = rom("a.rom", 64, {});
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"search", file.string(), "x", "--max", "-1"}, "--max must be 0 or more"},
      {{"table", file.string(), "x", "-o", (dir / "t.tbl").string(), "--hit", "0"}, "--hit must be 1 or more"},
      {{"dump", file.string(), "0", "--rows", "-3"}, "--rows must be 0 or more"},
      // A start past 2^31 is named as typed, not as the limit it was held to.
      {{"search", file.string(), "x", "--from", "99999999999"}, "--from 99999999999 lies after"},
  };
  for (const auto& c : cases) {
    const test::CliResult r = run(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
}

TEST_F(Cli, DumpOfAFileOver2GiBStatesItsRealSize) {
  const fs::path big = dir / "big.iso";
  std::ofstream(big).put('\0');
  std::error_code ec;
  fs::resize_file(big, std::uintmax_t{3} << 30, ec);  // sparse: no disk space taken
  if (ec) GTEST_SKIP() << "no sparse file: " << ec.message();
  test::CliResult r = run({"dump", big.string(), "0x90000000"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("3221225472 bytes"), std::string::npos) << r.err;
  r = run({"dump", big.string(), "0x100000000"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("past the end"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("3221225472 bytes"), std::string::npos) << r.err;
  EXPECT_EQ(run({"dump", big.string(), "0", "--rows", "1"}).status, 0);
}

TEST_F(Cli, TableNeverReplacesTheRomOrWhatIsNoFile) {
  const auto file = rom("self.rom", 4096, {{100, "Continue", false}});
  std::string before;
  ASSERT_TRUE(readFileBytes(file, before));
  fs::create_hard_link(file, dir / "hard.rom");
  fs::create_symlink("self.rom", dir / "soft.rom");
  const fs::path words = write("words.txt", "Continue\n");
  // Every form and option of the command, every name of each input.
  const std::vector<std::vector<std::string>> forms = {
      {}, {"--charset", "latin"}, {"--width", "8"}, {"--threads", "1"}, {"--align", "1"}, {"--16"},
      {"--words", words.string()}, {"--merge", (dir / "none.tbl").string()}};
  std::vector<std::pair<std::vector<std::string>, fs::path>> cases;
  for (const auto& form : forms) cases.emplace_back(form, dir / "soft.rom");
  for (const fs::path& out : {file, dir / "hard.rom", dir / "." / "self.rom"}) cases.emplace_back(forms[1], out);
  for (const auto& [form, out] : cases) {
      std::vector<std::string> args = {"table", file.string(), "Continue", "-o", out.string()};
      args.insert(args.end(), form.begin(), form.end());
      const test::CliResult r = run(args);
      EXPECT_EQ(r.status, 2) << out << " " << (form.empty() ? "" : form[0]);
      EXPECT_NE(r.err.find("over the ROM file"), std::string::npos) << r.err;
      std::string after;
      ASSERT_TRUE(readFileBytes(file, after));
      EXPECT_EQ(after, before) << out;
    }
  // The word list and a character-set file are inputs too.
  const fs::path set = write("set.txt", "abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
  for (const auto& [option, input, what] : {std::tuple{"--words", words, "the word list"},
                                           std::tuple{"--charset", set, "the character-set file"}}) {
    std::string kept;
    ASSERT_TRUE(readFileBytes(input, kept));
    const test::CliResult r = run({"table", file.string(), "Continue", option, input.string(), "-o", input.string()});
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
    std::string after;
    ASSERT_TRUE(readFileBytes(input, after));
    EXPECT_EQ(after, kept) << option;
  }
  // A loop of symbolic links is refused, not replaced.
  fs::create_symlink("loop2.tbl", dir / "loop1.tbl");
  fs::create_symlink("loop1.tbl", dir / "loop2.tbl");
  const test::CliResult loop = run({"table", file.string(), "Continue", "-o", (dir / "loop1.tbl").string()});
  EXPECT_EQ(loop.status, 2);
  EXPECT_NE(loop.err.find("loop of symbolic links"), std::string::npos) << loop.err;
  EXPECT_TRUE(fs::is_symlink(dir / "loop1.tbl"));

  // A read-only table file and a pipe are refused with the reason, unchanged.
  const fs::path readOnly = dir / "old.tbl";
  std::ofstream(readOnly) << "41=A\r\n";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  test::CliResult r = run({"table", file.string(), "Continue", "-o", readOnly.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
  std::string kept;
  ASSERT_TRUE(readFileBytes(readOnly, kept));
  EXPECT_EQ(kept, "41=A\r\n");
  const fs::path pipe = dir / "pipe.tbl";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  r = run({"table", file.string(), "Continue", "-o", pipe.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(Cli, MissingOrWrongLibraryGivesStatus1) {
  const auto file = rom("a.rom", 4096, {{100, "Hello", false}});
  const fs::path folder = dir / "program";
  fs::create_directories(folder);
  const fs::path program = folder / "varezor-cli";
  fs::copy_file(fs::path(VAREZOR_TEST_BIN_DIR) / "varezor-cli", program);

  test::CliResult r = run({"search", file.string(), "Hello"}, program);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot find file sirvane4.dll"), std::string::npos) << r.err;
  r = run({"dump", file.string(), "0"}, program);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot find file sirvane4.dll"), std::string::npos) << r.err;

  ASSERT_EQ(replaceFileContents(folder / "sirvane4.dll", "not the library"), FileError::None);
  r = run({"table", file.string(), "Hello", "-o", (dir / "t.tbl").string()}, program);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Invalid version of sirvane4.dll"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "t.tbl"));
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace varezor
