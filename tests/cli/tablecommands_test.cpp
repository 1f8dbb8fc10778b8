// The table-file commands of varezor-cli (decode, find, table --merge,
// dump --table), run as a process on files made here.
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
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace varezor {
namespace {

class TableCli : public test::CliTest {
protected:
  std::string file(const std::string& name, const std::string& bytes) { return write(name, bytes).string(); }
};

// Game text: letters as in ASCII, 00 ends a string, F0 xx is a pause.
const char* const kTable =
    "# test table\n"
    "20= \n48=H\n65=e\n6C=l\n6F=o\n57=W\n72=r\n64=d\n21=!\n"
    "6C6C=ll\n"
    "/00=<end>\\n\n"
    "$F0=Pause,1\n";

const std::string kRom = std::string("Hello\0World!\0\xF0\x07He\x99", 18);

TEST_F(TableCli, DecodePrintsOneStringPerLine) {
  const auto rom = file("a.rom", kRom);
  const auto table = file("t.tbl", kTable);
  struct Case {
    std::vector<std::string> extra;
    std::string expected;
  } cases[] = {
      {{}, "00000000\tHello<end>\n00000006\tWorld!<end>\n0000000D\t[Pause $07]He[99]\n"},
      {{"--from", "6", "--to", "0x0D"}, "00000006\tWorld!<end>\n"},
      {{"--from", "&h8", "--to", "10"}, "00000008\trl\n"},  // a string cut by the range
      {{"--from", "13", "--placeholder", "?"}, "0000000D\t[Pause $07]He?\n"},
      {{"--from", "18"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"decode", rom, "--table", table};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::CliResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.expected);
  }
  const test::CliResult r = run({"decode", rom, "--table", table, "--json"});
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 3u) << r.out;
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["offset"], 6);
  EXPECT_EQ(second["text"], "World!<end>\n");
}

TEST_F(TableCli, FindListsEveryOffsetOfTheEncodedText) {
  // The program reads blocks of 128 KiB, each starting 4 bytes (the text's
  // length - 1) before the end of the one before: hits across the ends of
  // the first two blocks, beside them, and at the end of the file.
  constexpr std::size_t kBlock = 128 * 1024;
  std::string bytes(3u << 20, '\x11');
  const std::string needle = "World";
  const std::size_t places[] = {5, kBlock - 3, kBlock + 4, 2 * kBlock - 6, (3u << 20) - 5};
  for (const std::size_t at : places) bytes.replace(at, needle.size(), needle);
  const auto rom = file("big.rom", bytes);
  const auto table = file("t.tbl", kTable);

  test::CliResult r = run({"find", rom, "World", "--table", table});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (const std::size_t at : places) {
    char line[64];
    std::snprintf(line, sizeof line, "%10zu  0x%zX\n", at, at);
    expected += line;
  }
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "5 hits\n");

  r = run({"find", rom, "World", "--table", table, "--from", "6", "--to", std::to_string(2 * kBlock - 2)});
  EXPECT_EQ(r.lines().size(), 2u) << r.out;  // the hit at 2 * kBlock - 6 ends past --to
  r = run({"find", rom, "World", "--table", table, "--max", "2", "--json"});
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["offset"], kBlock - 3);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["hex"], "0x1FFFD");
  EXPECT_NE(r.err.find("2 hits shown (the limit)"), std::string::npos) << r.err;
  // A pause with its parameter is searched as its bytes.
  r = run({"find", file("p.rom", kRom), "[Pause $07]He", "--table", table});
  EXPECT_EQ(r.out, "        13  0xD\n");
}

TEST_F(TableCli, OffsetsPast4GiBWork) {
  const fs::path path = dir / "huge.rom";
  const std::uint64_t at = (std::uint64_t{1} << 32) + 100;
  {
    std::ofstream out(path, std::ios::binary);
    out.close();
    fs::resize_file(path, at + 4096);  // sparse: zeros cost no disk
    std::fstream patch(path, std::ios::binary | std::ios::in | std::ios::out);
    patch.seekp(static_cast<std::streamoff>(at));
    patch.write("Hello\0", 6);
  }
  const auto table = file("t.tbl", kTable);
  test::CliResult r = run({"find", path.string(), "Hello", "--table", table, "--from", "0xFFFFFF00"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "4294967396  0x100000064\n");
  r = run({"decode", path.string(), "--table", table, "--from", "0x100000064", "--to", "0x10000006A"});
  EXPECT_EQ(r.out, "100000064\tHello<end>\n");
  r = run({"dump", path.string(), "0x100000064", "--table", table, "--rows", "1"});
  EXPECT_EQ(r.out.substr(0, 12), "0100000060  ");
  EXPECT_NE(r.out.find("  <end><end><end><end>Hello<end>"), std::string::npos) << r.out;
}

TEST_F(TableCli, DumpShowsTheRowsDecodedThroughTheTable) {
  const auto rom = file("a.rom", kRom + std::string(12, 'l'));
  const auto table = file("t.tbl", kTable);
  const test::CliResult r = run({"dump", rom, "3", "--table", table, "--rows", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A key or linked entry that runs into the next row is shown where it starts.
  EXPECT_EQ(r.out,
            "0000000000  48 65 6C 6C 6F 00 57 6F 72 6C 64 21 00 F0 07 48  Hello<end>World!<end>[Pause $07]H\n"
            "0000000010  65 99 6C 6C 6C 6C 6C 6C 6C 6C 6C 6C 6C 6C        e[99]llllllllllll\n");
}

TEST_F(TableCli, MergeAddsTheHitsEntriesAndReportsConflicts) {
  // The relative search's test encoding: A = 20, a = 50, 0 = 10.
  std::string bytes(4096, '\0');
  const std::string word = "\x31\x5E\x5E\x5C\xFF\x14\x12";  // "Room 42" (the blank is no letter)
  bytes.replace(100, word.size(), word);
  const auto rom = file("a.rom", bytes);
  const auto out = (dir / "out.tbl").string();

  // No conflict: every line of IN stays as it was, the hit's entries follow
  // its last entry in its line ends; its own duplicate is a warning counted once.
  const std::string mine = "\xEF\xBB\xBF# mine\r\n/00=<end>\r\nE000=\xE3\x82\xA2\r\nE001=\xE3\x82\xA2\r\n# end\r\n";
  const auto in = file("in.tbl", mine);
  test::CliResult r = run({"table", rom, "Room 42", "-o", out, "--merge", in});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Wrote 65 entries to " + out), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; 0 conflicts"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(in + ": 1 warning about the table's own lines"), std::string::npos) << r.err;
  std::string written;
  ASSERT_TRUE(readFileBytes(out, written));
  const std::size_t kept = mine.size() - 7;  // before "# end"
  EXPECT_EQ(written.substr(0, kept) + written.substr(written.size() - 7), mine);
  EXPECT_EQ(written.substr(kept, 12), "10=0\r\n11=1\r\n") << written;
  EXPECT_NE(written.find("\r\n69=z\r\n# end\r\n"), std::string::npos) << written;
  r = run({"table", rom, "Room 42", "-o", out, "--merge", in, "--verbose"});
  EXPECT_NE(r.err.find("line 4: conflict: the text"), std::string::npos) << r.err;

  // Conflicts: the key 20 holds X, the text a stands under 60.
  const auto conflicting = file("c.tbl", "20=X\n60=a\n");
  r = run({"table", rom, "Room 42", "-o", out, "--merge", conflicting});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("conflict at 20: " + conflicting + " has \"X\", the hit gives \"A\""), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("conflict at 50: " + conflicting + " has no entry there but holds \"a\" under 60"),
            std::string::npos)
      << r.err;
  ASSERT_TRUE(readFileBytes(out, written));
  EXPECT_TRUE(written.starts_with("20=X\n60=a\n")) << written;  // never overwritten
  EXPECT_EQ(written.find("\n50=a\n"), std::string::npos);
  EXPECT_NE(written.find("\n51=b\n"), std::string::npos);

  // A bad IN stops before anything is written.
  fs::remove(out);
  const auto bad = file("bad.tbl", "41=A\n4=B\n");
  r = run({"table", rom, "Room 42", "-o", out, "--merge", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(bad + ": line 2: the key \"4\" has an odd number of hex digits"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(TableCli, ShiftJisTablesEndKeysAndLineBreaks) {
  // Shaped like the fan tables of Japanese games: Shift-JIS, CR LF, "00=[END]"
  // ending each string as an ordinary entry, "FD=\n" and "*FE" line breaks.
  const auto table = file("kana.tbl", "# \x82\xA9\x82\xC8\r\n00=[END]\r\n10=\x82\xA0\r\n11=\x82\xA2\r\nFD=\\n\r\n*FE\r\n");
  const auto rom = file("k.rom", std::string("\x10\xFD\x11\x00\x11\xFE\x10\x00", 8));
  struct Case {
    std::vector<std::string> extra;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{}, 0, "00000000\t\xE3\x81\x82\\n\xE3\x81\x84[END]\xE3\x81\x84\\n\xE3\x81\x82[END]\n", "read as Shift-JIS"},
      {{"--end", "00"}, 0, "00000000\t\xE3\x81\x82\\n\xE3\x81\x84[END]\n00000004\t\xE3\x81\x84\\n\xE3\x81\x82[END]\n", ""},
      {{"--end", "00,FE", "--json"}, 0,
       "{\"offset\":0,\"text\":\"\xE3\x81\x82\\n\xE3\x81\x84[END]\"}\n{\"offset\":4,\"text\":\"\xE3\x81\x84\\n\"}\n"
       "{\"offset\":6,\"text\":\"\xE3\x81\x82[END]\"}\n",
       ""},
      {{"--table-encoding", "windows-1252", "--to", "1"}, 0, "00000000\t\xE2\x80\x9A\xC2\xA0\n",
       "read as Windows-1252"},
      {{"--end", "0G"}, 2, "", "--end: \"0G\" is not a key"},
      {{"--table-encoding", "latin1"}, 2, "", "--table-encoding"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"decode", rom, "--table", table};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::CliResult r = run(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

TEST_F(TableCli, FailuresAndBadUsage) {
  const auto rom = file("a.rom", kRom);
  const auto table = file("t.tbl", kTable);
  const auto bad = file("bad.tbl", "41=A\n\nnonsense\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"decode", rom}, 2, "--table"},
      {{"decode", rom, "--table", table, "--from", "x"}, 2, "--from: \"x\" is not an offset"},
      {{"decode", rom, "--table", table, "--from", "10", "--to", "5"}, 2, "lies after the end of the range"},
      {{"find", rom, "", "--table", table}, 2, "the text must not be empty"},
      {{"find", rom, "Hz", "--table", table}, 2, "the character \"z\" (U+007A) at position 1 has no entry"},
      {{"find", rom, "He", "--table", table, "--max", "-1"}, 2, "--max"},
      {{"dump", rom, "0", "--table", table, "--values", "A=41"}, 2, "excludes"},
      {{"decode", (dir / "none.rom").string(), "--table", table}, 1, "none.rom: no such file"},
      {{"decode", rom, "--table", (dir / "none.tbl").string()}, 1, "cannot read the table"},
      {{"decode", rom, "--table", bad}, 1, "bad.tbl: line 3: no \"=\" after the key in \"nonsense\""},
      {{"find", rom, "He", "--table", bad}, 1, "line 3"},
      {{"dump", rom, "0", "--table", bad}, 1, "line 3"},
      {{"dump", rom, "18", "--table", table}, 1, "past the end"},
  };
  for (const auto& c : cases) {
    const test::CliResult r = run(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.status, c.status) << shown << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << r.err;
    EXPECT_TRUE(r.out.empty()) << shown;
  }
}

}  // namespace
}  // namespace varezor
