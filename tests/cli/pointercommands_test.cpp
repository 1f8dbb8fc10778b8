// varezor-cli address and pointers, run as a process on files made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cliprocess.h"

namespace varezor {
namespace {

// PointerCli builds its test ROM through loromImage, which is static so that a test can start from
// a different fill byte and add its own bytes before writing the file.
class PointerCli : public test::CliTest {
protected:
  // 64 KiB of zeros with a LoROM internal header, and 16-bit pointers:
  // at $8010 to $9000 of bank 1 (offset $9000), at $8020 to $9000 of
  // bank 1 again, and at $20 one to offset $1000 in bank 0.
  std::string lorom() { return write("game.sfc", loromImage('\0')).string(); }

  // The fill byte sets every byte that no put overwrites. Only the internal header at 0x7FC0 and
  // the three pointers are placed on top of it.
  static std::string loromImage(char fill) {
    std::string d(0x10000, fill);
    // Replacing exactly bytes.size() bytes keeps the image at 64 KiB. Each put overwrites bytes
    // and never inserts them.
    auto put = [&](std::size_t at, std::string_view bytes) { d.replace(at, bytes.size(), bytes); };
    put(0x7FC0, "SAMPLE GAME          ");
    d[0x7FD5] = 0x20;
    put(0x7FDC, "\x34\x12\xCB\xED");
    d[0x7FFD] = '\x80';
    // Each pointer is the little-endian pair 00 90, so it reads as $9000. The string_view needs
    // its explicit length 2 because the literal starts with a NUL, which would otherwise give an
    // empty view. The pointer at 0x8021 sits at an odd offset, and the --align 2 case relies on
    // that.
    for (std::size_t at : {0x8010, 0x8021, 0x20}) put(at, std::string_view("\x00\x90", 2));
    return d;
  }
};

// Every case runs as "address <rom> args...". A LoROM offset splits into bank offset/0x8000 and
// address 0x8000 + (offset & 0x7FFF), so 0x9000 gives 01:9000 and its mirror 81:9000. With --base
// 0x100 the linear address is 0x9000 + 0x100 = 0x9100. Status 1 marks an address outside the file,
// and status 2 marks bad usage.
TEST_F(PointerCli, AddressBothWays) {
  const std::string rom = lorom();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"0x9000"}, 0, "0x9000  01:9000  snes-lorom\n0x9000  81:9000  snes-lorom\n"},
      {{"0x9000", "--map", "linear", "--base", "0x100"}, 0, "0x9000  00009100  linear\n"},
      {{"--machine", "81:9000", "--json"}, 0, "{\"offset\":36864,\"machine\":8491008,\"map\":\"snes-lorom\"}\n"},
      {{"--machine", "$019000"}, 0, "0x9000  01:9000  snes-lorom\n"},
      {{"--machine", "7E:0000"}, 1, ""},  // work RAM
      {{"0x10000"}, 1, ""},                // past the end
      {{"0x9000", "--map", "snes"}, 2, ""},
      {{"zz"}, 2, ""},
      {{}, 2, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"address", rom};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult r = run(args);
    // In the case with no extra arguments, args.back() is the ROM path itself.
    SCOPED_TRACE(args.back());
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    // A failed run must also say why on stderr, not only through its status.
    if (c.status != 0) {
      EXPECT_NE(r.err, "");
    }
  }
}

// Each case lists, in output order, the "at" offsets of the pointers the JSON output reports.
TEST_F(PointerCli, PointersToTargets) {
  const std::string rom = lorom();
  struct Case {
    std::vector<std::string> args;
    std::vector<std::uint64_t> at;
  } cases[] = {
      // A 16-bit pointer reaches its own bank: the one at $20 reaches $1000.
      {{"--target", "0x9000"}, {0x8010, 0x8021}},
      {{"--target", "0x9000,0x1000"}, {0x20, 0x8010, 0x8021}},
      {{"--target", "0x9000", "--align", "2"}, {0x8010}},
      {{"--target", "0x9000", "--from", "0x8018"}, {0x8021}},
      {{"--target", "0x9000", "--to", "0x8021"}, {0x8010}},
      {{"--target", "0x9000", "--width", "24"}, {}},
      {{"--target", "0x9000", "--order", "be"}, {0x8011, 0x8022}},
      // Value $9000 at $8010 is -$7000 as a signed 16-bit offset: $1010 (and
      // the zero at $1010 points at itself).
      {{"--target", "0x1010", "--relative"}, {0x1010, 0x8010}},
  };
  // Worked cases: --align 2 drops the odd offset 0x8021. --from 0x8018 skips 0x8010. Big-endian
  // reading starts one byte later, 90 00 at 0x8011 and at 0x8022, so it also yields $9000.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"pointers", rom, "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult r = run(args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    // ASSERT rather than EXPECT, because a failed run has no JSON for the next line to read.
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::uint64_t> at;
    for (const auto& j : r.json()) at.push_back(j["at"]);
    EXPECT_EQ(at, c.at);
  }
  // In the first record, 32784 is 0x8010 and 36864 is 0x9000, for both the raw value and its
  // mapped target.
  const auto first = run({"pointers", rom, "--target", "0x9000", "--json"}).json().at(0);
  EXPECT_EQ(first, nlohmann::json::parse(
                       R"({"at":32784,"value":36864,"target":36864,"width":16,"order":"le","map":"snes-lorom"})"));
  // A missing or unreadable --target is a usage error (2). A file that does not exist is a run
  // failure (1).
  EXPECT_EQ(run({"pointers", rom}).status, 2);
  EXPECT_EQ(run({"pointers", rom, "--target", "x"}).status, 2);
  EXPECT_EQ(run({"pointers", rom + ".missing", "--target", "1"}).status, 1);
}

// Strings "AB", "ABC", "B", "CA", "BBB" (A=41, B=42, C=43, end 00) at
// $9000 of a LoROM image, a 16-bit table of them at $8100 and a split
// table (low bytes at $8200, high bytes at $8210).
TEST_F(PointerCli, TablesDeltasAndSplit) {
  // The fill 0x99 replaces the zeros, so the only 00 bytes near the strings are their terminators
  // and the high bytes of the loromImage pointers.
  std::string d = loromImage('\x99');
  auto put = [&](std::size_t at, std::string_view bytes) { d.replace(at, bytes.size(), bytes); };
  const std::vector<std::string> strings = {"AB", "ABC", "B", "CA", "BBB"};
  std::size_t at = 0x9000;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    // The strings start at 0x9000, 0x9003, 0x9007, 0x9009 and 0x900C. Each lies inside bank 1, so
    // its address equals its offset, for example 0x8000 + (0x9003 & 0x7FFF) = 0x9003.
    const std::size_t addr = 0x8000 + (at & 0x7FFF);  // bank 1 from $8000
    // The entries of the plain table are little-endian, 2 bytes apart. Entry 1 sits at 0x8102 =
    // 33026 and holds 0x9003 = 36867.
    put(0x8100 + 2 * i, std::string{static_cast<char>(addr & 0xFF), static_cast<char>(addr >> 8)});
    // The split table holds the same addresses, with low bytes from 0x8200 and high bytes from
    // 0x8210, one byte per string.
    put(0x8200 + i, std::string(1, static_cast<char>(addr & 0xFF)));
    put(0x8210 + i, std::string(1, static_cast<char>(addr >> 8)));
    put(at, strings[i] + std::string(1, '\0'));
    // Each step advances past the string and its NUL: 2+1, then 3+1, and so on.
    at += strings[i].size() + 1;
  }
  const std::string rom = write("tables.sfc", d).string();
  // The table decodes only 41, 42, 43 and the end byte 00. With it, all five entries are
  // "explained" as strings.
  const std::string tbl = write("t.tbl", "41=A\n42=B\n43=C\n/00=<end>\n").string();

  const auto withTable = run({"pointers", rom, "--tables", "--table", tbl, "--json"});
  ASSERT_EQ(withTable.status, 0) << withTable.err;
  const auto tables = withTable.json();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]["at"], 0x8100);
  EXPECT_EQ(tables[0]["entries"], 5);
  EXPECT_EQ(tables[0]["explains"], 5);
  EXPECT_EQ(tables[0]["stride"], 2);
  EXPECT_EQ(tables[0]["map"], "snes-lorom");
  EXPECT_EQ(tables[0]["pointers"][1], nlohmann::json::parse(R"({"at":33026,"value":36867,"target":36867})"));
  // Without a table the same table is still found first; --max 1 keeps the output to that one.
  const auto plain = run({"pointers", rom, "--tables", "--json", "--max", "1"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.json().at(0)["at"], 0x8100);
  EXPECT_EQ(run({"pointers", rom, "--tables", "--end", "00"}).status, 2);  // --end needs --table

  // From the string offsets alone the search must find the table at 33024 = 0x8100, with stride 2
  // and base 0. The offsets differ by 3 and 4, the lengths of "AB" and "ABC" with their ends.
  const auto deltas = run({"pointers", rom, "--deltas", "0x9000,0x9003,0x9007", "--json"});
  ASSERT_EQ(deltas.status, 0) << deltas.err;
  EXPECT_EQ(deltas.json(), std::vector<nlohmann::json>{nlohmann::json::parse(
                               R"({"at":33024,"stride":2,"width":16,"order":"le","base":0,"map":"snes-lorom"})")});
  // Two identical offsets give no deltas, which is refused as usage.
  EXPECT_EQ(run({"pointers", rom, "--deltas", "0x9000,0x9000"}).status, 2);

  // The second target combines the low byte 0x03 at 0x8201 with the high byte 0x90 at 0x8211,
  // which gives 0x9003.
  const auto split = run({"pointers", rom, "--split", "0x8200,0x8210", "--count", "2", "--json"});
  ASSERT_EQ(split.status, 0) << split.err;
  ASSERT_EQ(split.json().size(), 2u);
  EXPECT_EQ(split.json()[1]["target"], 0x9003);
  // The high-byte table at 0x20000 lies past the 64 KiB file. Combining --split with --target is
  // also a usage error.
  EXPECT_EQ(run({"pointers", rom, "--split", "0x8200,0x20000"}).status, 2);
  EXPECT_EQ(run({"pointers", rom, "--split", "0x8200,0x8210", "--target", "1"}).status, 2);
}

}  // namespace
}  // namespace varezor
