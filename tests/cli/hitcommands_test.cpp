// varezor-cli's hits that mean something, run as a process: --group ranks the
// real encoding above look-alikes, --words searches many words and names
// them, `table --words` completes a table and proposes the space and the end,
// and bad lists or options are refused.
#include <gtest/gtest.h>

#include "tests/support/cliprocess.h"
#include "tests/support/plantedtext.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace varezor {
namespace {

using test::slurp;

// The game's encoding of the generated text: A = 20, a = 40, 0 = 10, the
// space 5F, the end of a string FE, then two 00 bytes of padding.
constexpr unsigned char kCapital = 0x20, kSmall = 0x40, kDigit = 0x10, kSpace = 0x5F, kEnd = 0xFE;

std::string encode(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') out += static_cast<char>(kSmall + (c - 'a'));
    else if (c >= 'A' && c <= 'Z') out += static_cast<char>(kCapital + (c - 'A'));
    else if (c >= '0' && c <= '9') out += static_cast<char>(kDigit + (c - '0'));
    else out += static_cast<char>(kSpace);
  }
  return out;
}

const char* const kVocabulary[] = {"the", "king", "must", "find", "castle", "where", "dragon", "sleeps", "and",
                                   "hero", "will", "go", "north", "to", "cave", "gold", "is", "here", "magic"};

// Strings of English-like words; every `every`th string gets one of `planted`
// (in turn). Counts what was written.
struct Script {
  std::string bytes;
  std::size_t strings = 0, spaces = 0;
  std::vector<std::size_t> planted;  // per planted word
};

Script script(std::size_t strings, std::size_t every, const std::vector<std::string>& planted, std::mt19937& rng) {
  Script s;
  s.planted.assign(planted.size(), 0);
  std::size_t turn = 0;
  for (std::size_t k = 0; k < strings; ++k) {
    std::vector<std::string> words;
    for (std::size_t n = 3 + rng() % 5; n > 0; --n) words.push_back(kVocabulary[rng() % std::size(kVocabulary)]);
    if (!planted.empty() && k % every == 0) {
      const std::size_t w = turn++ % planted.size();
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(rng() % (words.size() + 1)), planted[w]);
      ++s.planted[w];
    }
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
    for (char c : text) s.spaces += c == ' ';
    s.bytes += encode(text) + static_cast<char>(kEnd) + std::string(2, '\0');
    ++s.strings;
  }
  return s;
}

class HitsCli : public test::CliTest {
protected:
  std::string put(const std::string& name, const std::string& bytes) { return write(name, bytes).string(); }
};

TEST_F(HitsCli, TheRealEncodingLeadsTheGroupsWithItsExactCount) {
  std::mt19937 rng(2026);
  Script s = script(200, 3, {"Chocobo"}, rng);
  // 40 look-alikes: "Chocobo" under random other encodings, between strings.
  std::string file;
  std::size_t at = 0;
  for (int k = 0; k < 40; ++k) {
    const std::size_t next = s.bytes.find(std::string(1, static_cast<char>(kEnd)) + std::string(2, '\0'),
                                          at + 40 + rng() % 40);
    ASSERT_NE(next, std::string::npos);
    file += s.bytes.substr(at, next + 3 - at);
    at = next + 3;
    unsigned capital = 0, small = 0;
    do {
      capital = static_cast<unsigned>(rng() % 230);
      small = static_cast<unsigned>(rng() % 230);
    } while (capital == kCapital && small == kSmall);
    file += static_cast<char>(capital + 2);
    for (char c : std::string("hocobo")) file += static_cast<char>(small + (c - 'a'));
  }
  file += s.bytes.substr(at);
  const std::string rom = put("lookalikes.bin", file);

  test::CliResult r = run({"search", rom, "Chocobo", "--group", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto groups = r.json();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0]["count"], s.planted[0]);
  EXPECT_EQ(groups[0]["bases"], (Json{{"A", kCapital}, {"a", kSmall}}));
  EXPECT_EQ(groups[0]["width"], 8);
  EXPECT_EQ(groups[0]["order"], "le");
  EXPECT_EQ(groups[0]["offsets"].size(), 10u);
  for (std::size_t k = 1; k < groups.size(); ++k) {
    EXPECT_LT(groups[k]["score"], groups[0]["score"]);
    EXPECT_EQ(groups[k]["count"], 1);
  }
  // With the inconsistent ones, every look-alike is a group of its own (two
  // may share an encoding by chance, so count hits).
  r = run({"search", rom, "Chocobo", "--group", "--json", "--inconsistent"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::size_t others = 0;
  groups = r.json();
  for (std::size_t k = 1; k < groups.size(); ++k) others += groups[k]["count"].get<std::size_t>();
  EXPECT_EQ(others, 40u);
  // --max lists the best groups only, and says so.
  const std::size_t all = groups.size();
  ASSERT_GT(all, 3u);
  r = run({"search", rom, "Chocobo", "--group", "--json", "--inconsistent", "--max", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.json().size(), 3u);
  EXPECT_EQ(r.json()[0], groups[0]);
  EXPECT_NE(r.err.find("the best 3 shown (the limit)"), std::string::npos) << r.err;
  r = run({"search", rom, "Chocobo", "--group", "--json", "--inconsistent", "--max", "0"});
  EXPECT_EQ(r.json().size(), all);
  // The text listing: one line per group, the best first.
  r = run({"search", rom, "Chocobo", "--group"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.substr(0, r.out.find('\n')).find("A=20 a=40  [Chocobo]  0x"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(" hits in "), std::string::npos) << r.err;
}

TEST_F(HitsCli, SeveralWordsInOneReadNameTheirWordsAndAgree) {
  std::mt19937 rng(7);
  const Script s = script(60, 2, {"King", "sword", "42 gold"}, rng);
  const std::string rom = put("script.bin", s.bytes);
  const std::string list = put("words.txt", "\xEF\xBB\xBFKing\r\nsword\n\n42 gold\nsword\n");

  test::CliResult r = run({"search", rom, "--words", list, "--json", "--max", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::size_t> found;
  std::uint64_t last = 0;
  for (const Json& hit : r.json()) {
    // Under the real encoding only ("king" in the text is a King whose A is off).
    bool real = true;
    for (const auto& [name, value] : hit["bases"].items())
      real = real && value == (name == "A" ? kCapital : name == "a" ? kSmall : kDigit);
    if (real) ++found[hit["word"].get<std::string>()];
    EXPECT_GE(hit["offset"].get<std::uint64_t>(), last);
    last = hit["offset"];
  }
  EXPECT_EQ(found["King"], s.planted[0]);
  EXPECT_EQ(found["sword"], s.planted[1]);
  EXPECT_EQ(found["42 gold"], s.planted[2]);
  // The views of the listing: the raw bytes around the first hit.
  r = run({"search", rom, "--words", list, "--max", "1", "--view", "hex"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" 5F "), std::string::npos) << r.out;

  // The words agree on a: one group of all three, ranked first.
  r = run({"search", rom, "--words", list, "--group", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto groups = r.json();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0]["words"], (Json{"King", "sword", "42 gold"}));
  EXPECT_EQ(groups[0]["word"], "King");
  EXPECT_EQ(groups[0]["count"], s.planted[0] + s.planted[1] + s.planted[2]);
  EXPECT_EQ(groups[0]["bases"], (Json{{"A", kCapital}, {"a", kSmall}, {"0", kDigit}}));
  for (std::size_t k = 1; k < groups.size(); ++k) EXPECT_LT(groups[k]["words"].size(), 3u);
}

TEST_F(HitsCli, TableCompletionWritesTheClassesAndProposesTheSpaceAndTheEnd) {
  std::mt19937 rng(11);
  const Script s = script(40, 1, {"King", "sword", "42 gold"}, rng);
  const std::string rom = put("script.bin", s.bytes);
  const std::string list = put("words.txt", "King\nsword\n42 gold\n");
  const std::string out = (dir / "out.tbl").string();
  const std::string space = "Proposed space: 5F (" + std::to_string(s.spaces) + " times";
  const std::string end = "Proposed end: FE (" + std::to_string(s.strings) + " times";

  test::CliResult r = run({"table", rom, "--words", list, "-o", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(space), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(end), std::string::npos) << r.err;
  std::string table = slurp(out);
  EXPECT_EQ(table.substr(0, 10), "10=0\n11=1\n");
  for (const char* line : {"\n19=9\n20=A\n", "\n39=Z\n40=a\n"}) EXPECT_NE(table.find(line), std::string::npos);
  EXPECT_TRUE(table.ends_with("\n59=z\n")) << table;  // no proposal without --accept-proposals

  r = run({"table", rom, "--words", list, "-o", out, "--accept-proposals", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  table = slurp(out);
  EXPECT_TRUE(table.ends_with("\n59=z\n5F= \n/FE=<end>\\n\\n\n")) << table;
  const Json j = Json::parse(r.out);
  EXPECT_EQ(j["proposals"]["space"], (Json{{"key", "5F"}, {"count", s.spaces}}));
  EXPECT_EQ(j["proposals"]["end"], (Json{{"key", "FE"}, {"count", s.strings}}));
  EXPECT_TRUE(j["proposals"]["linebreak"].is_null());
  EXPECT_EQ(j["lines"], 10 + 26 + 26 + 2);

  // Merged into a table that already says otherwise about one key: kept, reported, status 3.
  const std::string in = put("in.tbl", "40=@\nF0=[pause]\n");
  r = run({"table", rom, "--words", list, "-o", out, "--merge", in});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("conflict at 40"), std::string::npos) << r.err;
  table = slurp(out);
  for (const std::string line : {"40=@", "41=b", "F0=[pause]", "20=A", "10=0"})
    EXPECT_TRUE(table.find(line + "\n") != std::string::npos || table.find(line + "\r\n") != std::string::npos)
        << line << "\n" << table;
}

TEST_F(HitsCli, AcceptProposalsLeavesOutWhatWasSeenTooRarely) {
  // Three strings: the end is seen three times, the space five.
  const std::string rom = put("few.bin", test::encodePlanted({"HELLO world", "the world says HELLO", "HELLO again"}));
  const std::string list = put("words.txt", "HELLO\nworld\n");
  const std::string out = (dir / "few.tbl").string();
  const test::CliResult r = run({"table", rom, "--words", list, "-o", out, "--accept-proposals"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Proposed end: FF (3 times after text), too little evidence: not written"), std::string::npos)
      << r.err;
  const std::string table = slurp(out);
  EXPECT_NE(table.find("40= \n"), std::string::npos) << table;
  EXPECT_EQ(table.find("FF="), std::string::npos) << table;
}

TEST_F(HitsCli, TheDescribedSixteenBitRuleHoldsForSeveralWords) {
  // "AB" in 16 bits: 41 00 42 00 is a hit; FF 00 00 01 only as whole values
  // (the described search wants the second bytes equal and no carry).
  const std::string rom = put("w16.bin", std::string("\x41\x00\x42\x00\xEE\xEE\xFF\x00\x00\x01\xEE\xEE", 12));
  const std::string list = put("words.txt", "AB\n");
  test::CliResult r = run({"search", rom, "--words", list, "--16", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto hits = r.json();
  ASSERT_EQ(hits.size(), 1u) << r.out;
  EXPECT_EQ(hits[0]["offset"], 0);
  // The extended 16-bit search takes whole values: both.
  r = run({"search", rom, "--words", list, "--width", "16", "--json"});
  EXPECT_EQ(r.json().size(), 2u) << r.out;
}

TEST_F(HitsCli, BadListsAndOptionsAreRefused) {
  const std::string rom = put("a.bin", std::string(64, 'x'));
  const std::string badUtf8 = put("bad.txt", "sword\n\xC3\x28\n");
  const std::string empty = put("empty.txt", "\n \n");
  const std::string noClass = put("noclass.txt", "sword\n!?\n");
  const std::string good = put("good.txt", "sword\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"search", rom, "--words", (dir / "missing.txt").string()}, 2, "--words: cannot read"},
      {{"search", rom, "--words", badUtf8, "--group"}, 2, "line 2: not valid UTF-8"},
      {{"search", rom, "--words", empty}, 2, "holds no word"},
      {{"search", rom, "--words", noClass, "--charset", "latin"}, 2, "line 2"},
      {{"search", rom, "--group"}, 2, "give a WORD or --words LIST"},
      {{"table", rom, "--words", good}, 2, "--output is required"},
      {{"table", rom, "--words", good, "-o", (dir / "t.tbl").string(), "--merge", (dir / "none.tbl").string()},
       1,
       "none.tbl"},
      {{"table", rom, "--words", good, "-o", rom}, 2, "over the ROM file being searched"},
      {{"table", rom, "--words", good, "-o", (dir / "t.tbl").string()}, 1, "no word has a consistent hit"},
      {{"search", (dir / "nope.bin").string(), "--words", good}, 1, "no such file"},
  };
  for (const Case& c : cases) {
    const test::CliResult r = run(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.status, c.status) << shown << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << r.err;
  }
  EXPECT_EQ(slurp(rom), std::string(64, 'x'));
  EXPECT_FALSE(fs::exists(dir / "t.tbl"));
}

}  // namespace
}  // namespace varezor
