// Values of A, a and 0 derived from a hit, and the three views around it,
// on small generated files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/orbisk.h"
#include "tests/support/fakecore.h"
#include "tests/support/tempfolder.h"

namespace varezor::test {
namespace {

// A file of `size` bytes, 0xEE except where placed.
std::string fileWith(const std::map<std::int32_t, unsigned char>& placed, std::size_t size = 200) {
  std::string bytes(size, '\xEE');
  for (const auto& [pos, b] : placed) bytes[static_cast<std::size_t>(pos)] = static_cast<char>(b);
  return bytes;
}

class ValuesTest : public ::testing::Test {
protected:
  // A fresh engine holding a hit of the word at `offset` in a file of these
  // bytes, found by a search of the given width.
  void hitAt(const std::string& word, std::int32_t offset, bool sixteen, const std::string& file) {
    rom = folder.write("rom.bin", file);
    core.answerWithHits({offset});
    engine = std::make_unique<Orbisk>(core, host);
    const auto end = static_cast<std::int32_t>(file.size());
    ASSERT_EQ(sixteen ? engine->RelativeSearch16(rom, word, 0, end)
                      : engine->RelativeSearch(rom, word, 0, end),
              offset);
  }

  TempFolder folder;
  std::string rom;
  FakeCore core;
  RecordingHost host;
  std::unique_ptr<Orbisk> engine = std::make_unique<Orbisk>(core, host);
};

struct DeriveCase {
  const char* name;
  bool sixteen;
  std::string word;
  std::int32_t offset;
  std::map<std::int32_t, unsigned char> bytes;
  const char* vCap;
  const char* vMin;
  const char* zero;  // stored value of 0
  const char* one;   // what vNum gives: the value of 1
};

const DeriveCase kDeriveCases[] = {
    {"Lamp, 8-bit", false, "Lamp", 100, {{100, 0x0B}, {101, 0x1A}, {102, 0x26}, {103, 0x29}},
     "00", "1A", "??", "??"},
    {"Lamp, 16-bit reads 100 and 102", true, "Lamp", 100,
     {{100, 0x0B}, {101, 0x55}, {102, 0x1A}, {103, 0x55}}, "00", "1A", "??", "??"},
    {"negative value", false, "E", 50, {{50, 0x01}}, "FFFD", "??", "??", "??"},
    {"value 10 of 0", false, "0", 50, {{50, 0x0A}}, "??", "??", "0A", "B"},
    {"value FF of 0", false, "0", 50, {{50, 0xFF}}, "??", "??", "FF", "100"},
    {"ASCII digits", false, "7", 50, {{50, 0x37}}, "??", "??", "30", "31"},
    {"negative 0 gives 32-bit one", false, "9", 50, {{50, 0x00}}, "??", "??", "FFF7",
     "FFFFFFF8"},
    {"first of each class counts", false, "xAZ5y", 10,
     {{10, 0x90}, {11, 0x05}, {12, 0x40}, {13, 0x10}, {14, 0x00}}, "05", "79", "0B", "C"},
    {"16-bit classes at 2k", true, "Ab1", 20, {{20, 0x80}, {22, 0x81}, {24, 0xC1}}, "80", "80",
     "C0", "C1"},
    {"Windows-1252 letters are no class", false, "\xC9\xE9Q", 30, {{32, 0x51}}, "41", "??",
     "??", "??"},
};

TEST_F(ValuesTest, DerivedValuesFollowTheHitsBytes) {
  for (const DeriveCase& c : kDeriveCases) {
    SCOPED_TRACE(c.name);
    hitAt(c.word, c.offset, c.sixteen, fileWith(c.bytes));
    EXPECT_EQ(engine->vCap(), c.vCap);
    EXPECT_EQ(engine->vMin(), c.vMin);
    EXPECT_EQ(engine->vNum(), c.one);
    EXPECT_EQ(c.sixteen ? engine->getnums16() : engine->getnums(), c.zero);
  }
}

TEST_F(ValuesTest, DerivationsOfTheOtherWidthRaiseTheError) {
  hitAt("Lamp", 100, true, fileWith({{100, 0x0B}, {102, 0x1A}}));
  try {
    engine->getcaps();
    FAIL() << "no error";
  } catch (const OrbiskError& e) {
    EXPECT_EQ(e.code(), 0x800403EBu);
    EXPECT_STREQ(e.what(), "Execute a RelativeSearch first!");
  }
  EXPECT_EQ(engine->Preview(15).size(), 31u);
  EXPECT_EQ(engine->vCap(), "00");  // unchanged by the refused call

  hitAt("Lamp", 100, false, fileWith({{100, 0x0B}, {101, 0x1A}}));
  try {
    engine->getmins16();
    FAIL() << "no error";
  } catch (const OrbiskError& e) {
    EXPECT_STREQ(e.what(), "Execute a 16 bit RelativeSearch first!");
  }
}

TEST_F(ValuesTest, EveryOperationNeedsASearchFirst) {
  using Op = std::function<void(Orbisk&)>;
  struct Case {
    const char* name;
    Op op;
    const char* message;
  };
  const char* const need8 = "Execute a RelativeSearch first!";
  const char* const need16 = "Execute a 16 bit RelativeSearch first!";
  const Case cases[] = {
      {"getcaps", [](Orbisk& o) { o.getcaps(); }, need8},
      {"getmins", [](Orbisk& o) { o.getmins(); }, need8},
      {"getnums", [](Orbisk& o) { o.getnums(); }, need8},
      {"getcaps16", [](Orbisk& o) { o.getcaps16(); }, need16},
      {"getmins16", [](Orbisk& o) { o.getmins16(); }, need16},
      {"getnums16", [](Orbisk& o) { o.getnums16(); }, need16},
      {"Preview", [](Orbisk& o) { o.Preview(15); }, need8},
      {"ASCIIView", [](Orbisk& o) { o.ASCIIView(15); }, need8},
      {"NumericView", [](Orbisk& o) { o.NumericView(15); }, need8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.op(*engine);
      ADD_FAILURE() << "no error";
    } catch (const OrbiskError& e) {
      EXPECT_EQ(e.code(), OrbiskError::kNoSearch);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  engine->getall();  // no flag set: nothing to derive, nothing raised
  EXPECT_EQ(engine->vCap(), "");
}

TEST_F(ValuesTest, ViewLengthsAndStart) {
  struct Case {
    const char* name;
    std::string word;
    std::int32_t offset;
    std::int16_t n;
    std::size_t preview, ascii, numeric;
    char firstByte;  // the byte the views start at
  };
  const Case cases[] = {
      {"hit at 10 starts at byte 0", "Hello", 10, 15, 31, 36, 108, '\x00'},
      {"hit at 100 starts 16 bytes before", "Hello", 100, 15, 31, 36, 108, '\x54'},
      {"hit at n starts at byte 0", "Hi", 15, 15, 31, 33, 99, '\x00'},
      {"n = 0", "Hello", 100, 0, 1, 6, 18, '\x63'},
      {"negative n gives no preview", "Hello", 100, -1, 0, 4, 12, '\x64'},
      {"n = -3 gives nothing at all", "Hi", 100, -3, 0, 0, 0, '\x00'},
  };
  std::string bytes(200, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hitAt(c.word, c.offset, false, bytes);
    EXPECT_EQ(engine->Preview(c.n).size(), c.preview);
    EXPECT_EQ(engine->ASCIIView(c.n).size(), c.ascii);
    const std::string numeric = engine->NumericView(c.n);
    EXPECT_EQ(numeric.size(), c.numeric);
    if (!numeric.empty()) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(c.firstByte));
      EXPECT_EQ(numeric.substr(0, 3), hex);
    }
  }
}

TEST_F(ValuesTest, PreviewDecodesWithTheDerivedValues) {
  // The hit is at 4 and n = 4, so the preview is the file's bytes 0 to 8.
  struct Case {
    const char* name;
    std::string word;
    std::string file;
    std::string preview;
  };
  const Case cases[] = {
      // ASCII values: letters and digits decode as themselves, the code after 9 as ':'.
      {"ASCII values", "Aa0", "x.:9Aa0Z ", "x#:9Aa0Z#"},
      // a = 10 and A = 20 overlap: the small letters win, also over the hit's own A.
      {"small letters before capitals", "aA",
       std::string("\x00\x29\x2A\x3A\x10\x20\x3B\x39\x05", 9), "#zK#aq#Z#"},
      // A derived below 0 (FFFD) reads back as -3 and still decodes.
      {"negative value", "Ex", std::string("\x00\x16\x17\x61\x01\x77\x7A\x02\xFF", 9),
       "DZ#bEx#F#"},
      // No capital and no digit: their fields read as 0, so bytes 0 to 25 show as "#".
      {"classes without a value", "ab", std::string("\x00\x19\x1A\x5F\x60\x61\x79\x7A\x05", 9),
       "####abz##"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hitAt(c.word, 4, false, c.file);
    EXPECT_EQ(engine->Preview(4), c.preview);
  }
}

TEST_F(ValuesTest, AsciiAndNumericViewsShowTheRawBytes) {
  hitAt("Hi", 3, false, std::string("\x01\x1F Hi\xE9\x7F\x80", 8));
  EXPECT_EQ(engine->ASCIIView(2), std::string(".. Hi\xE9\x7F", 7));
  EXPECT_EQ(engine->NumericView(2), "01 1F 20 48 69 E9 7F ");
}

TEST_F(ValuesTest, BytesPastTheEndOfTheFileAreShownAsAbsent) {
  // 30-byte file, "Lamp" at its last four bytes.
  hitAt("Lamp", 26, false, fileWith({{26, 0x4C}, {27, 0x61}, {28, 0x6D}, {29, 0x70}}, 30));
  const std::string preview = engine->Preview(15);
  ASSERT_EQ(preview.size(), 31u);
  EXPECT_EQ(preview.substr(16, 4), "Lamp");
  EXPECT_EQ(preview.substr(20), std::string(11, ' '));

  const std::string ascii = engine->ASCIIView(15);
  ASSERT_EQ(ascii.size(), 35u);
  EXPECT_EQ(ascii.substr(16, 4), "Lamp");
  EXPECT_EQ(ascii.substr(20), std::string(15, ' '));

  const std::string numeric = engine->NumericView(15);
  ASSERT_EQ(numeric.size(), 105u);
  EXPECT_EQ(numeric.substr(48, 12), "4C 61 6D 70 ");
  std::string absent;
  for (int i = 0; i < 15; ++i) absent += "-- ";
  EXPECT_EQ(numeric.substr(60), absent);
}

TEST_F(ValuesTest, ByteThatVanishedSinceTheHitGivesUnknownValue) {
  hitAt("Lamp", 100, false, fileWith({{100, 0x0B}, {101, 0x1A}}));
  ASSERT_EQ(engine->vCap(), "00");
  folder.write("rom.bin", std::string(50, '\0'));  // the file shrank
  EXPECT_EQ(engine->getcaps(), "??");
  EXPECT_EQ(engine->vCap(), "??");
  std::filesystem::remove(rom);
  EXPECT_EQ(engine->getmins(), "??");
  EXPECT_EQ(engine->Preview(2), "     ");
}

// The ASCII and numeric views of `file` as the definition gives them: from
// n + 1 bytes before the hit (0 when the hit is not behind n), word length +
// 2n + 1 bytes, blanks and "--" past the end.
std::string asciiOracle(const std::string& file, std::int64_t offset, std::int64_t wordLength, int n) {
  const std::int64_t start = offset > n ? offset - n - 1 : 0;
  std::string text;
  for (std::int64_t i = start; i < start + wordLength + 2 * n + 1; ++i) {
    if (i >= static_cast<std::int64_t>(file.size())) {
      text += ' ';
    } else {
      const auto b = static_cast<unsigned char>(file[static_cast<std::size_t>(i)]);
      text += b >= 32 ? static_cast<char>(b) : '.';
    }
  }
  return text;
}

std::string numericOracle(const std::string& file, std::int64_t offset, std::int64_t wordLength, int n) {
  const std::int64_t start = offset > n ? offset - n - 1 : 0;
  std::string text;
  for (std::int64_t i = start; i < start + wordLength + 2 * n + 1; ++i) {
    char hex[4];
    if (i >= static_cast<std::int64_t>(file.size())) {
      text += "-- ";
    } else {
      std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(file[static_cast<std::size_t>(i)]));
      text += hex;
    }
  }
  return text;
}

std::string patternedFile(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + static_cast<std::size_t>(seed)) & 0xFF);
  return bytes;
}

TEST_F(ValuesTest, ViewsAroundTheHitShowTheFilesBytes) {
  // The bytes around a hit are read once when it is found; views that reach
  // beyond them read the file. Either way they must show the file's bytes.
  struct Case {
    const char* name;
    std::size_t size;
    std::string word;
    bool sixteen;
    std::int32_t offset;
    int n;
  };
  const Case cases[] = {
      {"hit at the file's start", 10000, "Lamp", false, 0, 15},
      {"hit at byte 1", 10000, "Lamp", false, 1, 15},
      {"hit at n", 10000, "Lamp", false, 15, 15},
      {"hit just behind n", 10000, "Lamp", false, 16, 15},
      {"mid file, n = 0", 10000, "Lamp", false, 5000, 0},
      {"mid file, n = 15", 10000, "Lamp", false, 5000, 15},
      {"mid file, n at the margin", 10000, "Lamp", false, 5000, 128},
      {"mid file, n past the margin", 10000, "Lamp", false, 5000, 129},
      {"mid file, n far past the margin", 10000, "Lamp", false, 5000, 700},
      {"hit before n at the margin", 10000, "Lamp", false, 100, 128},
      {"word ending at the file's end", 10000, "Lamp", false, 9996, 15},
      {"word ending at the end, wide n", 10000, "Lamp", false, 9996, 128},
      {"hit at the last byte", 10000, "Lamp", false, 9999, 15},
      {"file shorter than the views", 20, "Lamp", false, 3, 15},
      {"16-bit, mid file", 10000, "Lamp", true, 5001, 15},
      {"16-bit, word ending at the end", 10000, "Lamp", true, 9992, 15},
      {"16-bit, at the start, wide n", 10000, "Lamp", true, 0, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = patternedFile(c.size, 11);
    hitAt(c.word, c.offset, c.sixteen, file);
    const auto n = static_cast<std::int16_t>(c.n);
    const auto length = static_cast<std::int64_t>(c.word.size());
    EXPECT_EQ(engine->ASCIIView(n), asciiOracle(file, c.offset, length, c.n));
    EXPECT_EQ(engine->NumericView(n), numericOracle(file, c.offset, length, c.n));
    // The preview shows a blank exactly where a byte is absent.
    const std::string preview = engine->Preview(n);
    const std::string bytes = numericOracle(file, c.offset, 0, c.n);
    ASSERT_EQ(preview.size() * 3, bytes.size());
    for (std::size_t i = 0; i < preview.size(); ++i)
      EXPECT_EQ(preview[i] == ' ', bytes.substr(3 * i, 2) == "--") << i;
  }
}

TEST_F(ValuesTest, AFileChangedSinceTheHitIsReadAgain) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string& rom, const std::string& bytes)> change;
    std::string bytes;  // the file's new content
  };
  const std::string before = patternedFile(300, 11);
  std::string longer = patternedFile(330, 11);
  const Case cases[] = {
      {"rewritten in place, same size, newer time",
       [](const std::string& path, const std::string& bytes) {
         const auto time = fs::last_write_time(path);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         fs::last_write_time(path, time + std::chrono::seconds(2));
       },
       patternedFile(300, 99)},
      {"replaced by another file of the same size and time",
       [this](const std::string& path, const std::string& bytes) {
         const auto time = fs::last_write_time(path);
         const std::string other = folder.write("other.bin", bytes);
         fs::last_write_time(other, time);
         fs::rename(other, path);
       },
       patternedFile(300, 55)},
      {"grown past the bytes that were absent",
       [](const std::string& path, const std::string& bytes) {
         std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
       },
       longer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hitAt("Lamp", 290, false, before);
    EXPECT_EQ(engine->ASCIIView(15), asciiOracle(before, 290, 4, 15));
    c.change(rom, c.bytes);
    EXPECT_EQ(engine->NumericView(15), numericOracle(c.bytes, 290, 4, 15));
    EXPECT_EQ(engine->ASCIIView(15), asciiOracle(c.bytes, 290, 4, 15));
    // The capital L of the word now stands on the new byte at 290.
    const int b = static_cast<unsigned char>(c.bytes[290]);
    char stored[8];
    std::snprintf(stored, sizeof stored, b - 11 >= 0 ? "%02X" : "%04X",
                  static_cast<unsigned>(static_cast<std::uint16_t>(b - 11)));
    EXPECT_EQ(engine->getcaps(), stored);
  }
}

#if defined(__linux__)
std::size_t openFiles() {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST_F(ValuesTest, NoFileStaysOpenBetweenOperations) {
  const std::size_t before = openFiles();
  hitAt("Lamp", 100, false, fileWith({{100, 0x0B}, {101, 0x1A}}));
  engine->getall();
  engine->Preview(15);
  engine->ASCIIView(15);
  engine->NumericView(15);
  EXPECT_EQ(openFiles(), before);
}
#endif

}  // namespace
}  // namespace varezor::test
