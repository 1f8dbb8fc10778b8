#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/cp1252.h"
#include "common/lettervalues.h"
#include "common/numeric.h"
#include "common/printable.h"
#include "common/showtime.h"
#include "common/textfile.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace fs = std::filesystem;
using namespace varezor;

TEST(Showtime, FormatsMinutesAndRoundedSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0.0f, "0 min. 0 sec."},          {0.8f, "0 min. 0.8 sec."},
      {59.7f, "0 min. 59.7 sec."},      {75.25f, "1 min. 15.25 sec."},
      {3600.0625f, "60 min. 0.062 sec."},  // a tie goes to the even digit
      {120.0f, "2 min. 0 sec."},        {-1.0f, "0 min. 0 sec."},
      {std::numeric_limits<float>::quiet_NaN(), "0 min. 0 sec."},
  };
  for (const auto& c : cases) EXPECT_EQ(showtime(c.seconds), c.text) << c.seconds;
}

TEST(NumericValue, ReadsLeadingNumberInEitherBase) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},         {"12:5", 12},       {"  42", 42},
      {"-7", -7},     {"1.5e3x", 1500},   {"3e", 3},          {"&h1F4", 500},
      {"&HfF", 255},  {"&h", 0},          {"&hG1", 0},        {"&hFFFFFFFF", 4294967295.0},
      {".5", 0.5},    {"+", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << c.text;
}

TEST(NumericValue, RoundsTiesToEvenAndHoldsTheInt32Range) {
  struct Case {
    double value;
    std::int32_t rounded;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {1e12, std::numeric_limits<std::int32_t>::max()},
      {-1e12, std::numeric_limits<std::int32_t>::min()}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInt32(c.value), c.rounded) << c.value;
}

TEST(NumericValue, HexTextsAndStrictWholeNumbers) {
  EXPECT_EQ(hexUpper(0), "0");
  EXPECT_EQ(hexUpper(0x9C40), "9C40");
  EXPECT_EQ(hexUpper2(10), "0A");
  EXPECT_EQ(hexUpper2(256), "100");
  EXPECT_EQ(parseHexPrefix("1aZ"), 0x1Au);

  EXPECT_EQ(parseWholeNumber("1000", 10), 1000);
  EXPECT_EQ(parseWholeNumber("3e8", 16), 1000);
  EXPECT_EQ(parseWholeNumber("3e8", 10), std::nullopt);
  EXPECT_EQ(parseWholeNumber("", 10), std::nullopt);
  EXPECT_EQ(parseWholeNumber("12 ", 10), std::nullopt);
  EXPECT_EQ(parseWholeNumber("9223372036854775807", 10), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parseWholeNumber("9223372036854775808", 10), std::nullopt);
}

TEST(PrintableText, EscapesControlsAndBadUtf8AndKeepsTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain \\ text", "plain \\ text"},
      {"\x1B[2J clear", "\\x1B[2J clear"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\tline\n\x7F", "tab\\x09line\\x0A\\x7F"},
      {"\xE3\x81\x8B \xC3\xA9", "\xE3\x81\x8B \xC3\xA9"},   // kana and e acute stay
      {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},                          // C1 CSI
      {"\xFF\xC3(\xED\xA0\x80", "\\xFF\\xC3(\\xED\\xA0\\x80"}, // not UTF-8, a surrogate
      {"\xE3\x81", "\\xE3\\x81"},                                  // cut short
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(printableText(in), out) << out;
}

TEST(Cp1252, ConvertsBothWaysAndMarksWhatItCannotHold) {
  const std::string bytes = "A\x80\x97\xE9\xFF";
  const std::string utf8 = cp1252ToUtf8(bytes);
  EXPECT_EQ(utf8, "A\u20AC\u2014\u00E9\u00FF");
  EXPECT_EQ(utf8ToCp1252(utf8), bytes);
  // Undefined bytes round-trip through their control characters.
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8("\x81\x9D")), "\x81\x9D");
  EXPECT_TRUE(cp1252Undefined(0x8D));
  EXPECT_FALSE(cp1252Undefined(0x8E));
  // A Japanese character and a broken sequence each become one '?'.
  EXPECT_EQ(utf8ToCp1252("a\u3042b"), "a?b");
  EXPECT_EQ(utf8ToCp1252("x\xC3"), "x?");
  EXPECT_EQ(utf8ToCp1252("\xE3\x81z"), "??z");
}

// The value texts every part of the program reads and writes: negative
// values keep their sign both ways, "??" is absent.
TEST(LetterValues, ValueTextsBothWays) {
  const std::optional<std::int32_t> none;
  struct Case {
    std::optional<std::int32_t> value;
    const char* text;
  } cases[] = {{0x41, "41"}, {0, "00"}, {10, "0A"}, {255, "FF"}, {256, "100"},
               {-3, "FFFD"}, {-20, "FFEC"}, {-25, "FFE7"}, {none, "??"}};
  for (const auto& c : cases) {
    EXPECT_EQ(valueText(c.value), c.text);
    EXPECT_EQ(readValueText(c.text), c.value) << c.text;
  }
  for (const char* bad : {"", "?", "4G", " 41", "-3", "123456789"}) EXPECT_EQ(readValueText(bad), none) << bad;

  // The digit 1 shown from the digit 0, and back.
  struct DigitCase {
    std::optional<std::int32_t> zero;
    const char* one;
  } digits[] = {{0x30, "31"}, {9, "A"}, {0xFF, "100"}, {-1, "0"}, {-9, "FFFFFFF8"}, {none, "??"}};
  for (const auto& d : digits) {
    EXPECT_EQ(digitOneText(d.zero), d.one);
    EXPECT_EQ(readDigitOneText(d.one), d.zero) << d.one;
  }

  // A Values text written and read back gives the same values.
  for (const LetterValues& v : {LetterValues{0x41, 0x61, 0x30}, LetterValues{-20, 0x0E, none},
                                LetterValues{none, none, none}, LetterValues{0x00, 0x1A, -9}}) {
    EXPECT_EQ(readValuesText(valuesText(v)), v) << valuesText(v);
  }
  EXPECT_EQ(valuesText({-20, 0x0E, 0x09}), "A=FFEC a=0E 1=A");
}

class TextFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("varezor-common-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(TextFileTest, ReplacesContentWithCrLfLinesAndLeavesNoTemporaryFile) {
  const fs::path file = m_dir / "out.txt";
  ASSERT_EQ(replaceFileContents(file, "old content that is longer"), FileError::None);
  ASSERT_EQ(replaceFileContents(file, joinCrlfLines({"41=A", "42=B"})), FileError::None);
  std::string read;
  ASSERT_TRUE(readFileBytes(file, read));
  EXPECT_EQ(read, "41=A\r\n42=B\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
  EXPECT_EQ(joinCrlfLines({}), "");
}

TEST_F(TextFileTest, FailureKeepsTheOldFile) {
  // A folder standing where the file should go cannot be replaced by a file.
  const fs::path target = m_dir / "taken";
  fs::create_directories(target / "inside");
  EXPECT_NE(replaceFileContents(target, "data"), FileError::None);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  // A missing folder cannot take the temporary file at all.
  EXPECT_EQ(replaceFileContents(m_dir / "missing" / "f.txt", "x"), FileError::CannotCreate);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
  std::string read;
  EXPECT_FALSE(readFileBytes(m_dir, read));
  EXPECT_FALSE(readFileBytes(m_dir / "nothing", read));
}

#if !defined(_WIN32)
// What the path names decides how it is written: through a link, in place
// for several hard links, with the old permissions, or not at all.
TEST_F(TextFileTest, WritesWhatThePathNamesAndRefusesWhatIsNoFile) {
  const auto text = [](const fs::path& p) {
    std::string read;
    return readFileBytes(p, read) ? read : std::string("<unreadable>");
  };
  const auto mode = [](const fs::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };

  // An ordinary file keeps its permission bits.
  const fs::path plain = m_dir / "plain.tbl";
  std::ofstream(plain) << "old";
  ::chmod(plain.c_str(), 0640);
  EXPECT_EQ(replaceFileContents(plain, "new"), FileError::None);
  EXPECT_EQ(text(plain), "new");
  EXPECT_EQ(mode(plain), 0640u);

  // A symbolic link stays a link; its target gets the text.
  const fs::path target = m_dir / "target.tbl";
  const fs::path link = m_dir / "link.tbl";
  std::ofstream(target) << "old";
  fs::create_symlink("target.tbl", link);
  EXPECT_EQ(replaceFileContents(link, "through"), FileError::None);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(text(target), "through");

  // Every hard link sees the new text.
  const fs::path first = m_dir / "first.txt";
  const fs::path second = m_dir / "second.txt";
  std::ofstream(first) << "old";
  fs::create_hard_link(first, second);
  EXPECT_EQ(replaceFileContents(second, "shared"), FileError::None);
  EXPECT_EQ(text(first), "shared");
  EXPECT_EQ(fs::hard_link_count(first), 2u);

  // A read-only file is refused, also for an administrator, and keeps its mode.
  const fs::path readOnly = m_dir / "readonly.ini";
  std::ofstream(readOnly) << "kept";
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_EQ(replaceFileContents(readOnly, "lost"), FileError::ReadOnly);
  EXPECT_EQ(text(readOnly), "kept");
  EXPECT_EQ(mode(readOnly), 0444u);

  // A pipe, a folder and (for an administrator) a device are no files to replace.
  const fs::path fifo = m_dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(replaceFileContents(fifo, "x"), FileError::NotRegularFile);
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::create_directory(m_dir / "folder");
  EXPECT_EQ(replaceFileContents(m_dir / "folder", "x"), FileError::NotRegularFile);
  EXPECT_TRUE(fs::is_directory(m_dir / "folder"));
  const fs::path device = m_dir / "full";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    EXPECT_EQ(replaceFileContents(device, "x"), FileError::NotRegularFile);
    EXPECT_TRUE(fs::is_character_file(device));
  }
  // A link to a device is refused as the device is.
  fs::create_symlink("pipe", m_dir / "pipelink");
  EXPECT_EQ(replaceFileContents(m_dir / "pipelink", "x"), FileError::NotRegularFile);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_dir / "pipelink")));

  // The messages name the file.
  for (FileError e : {FileError::CannotCreate, FileError::WriteFailed, FileError::CannotReplace,
                      FileError::NotRegularFile, FileError::ReadOnly})
    EXPECT_NE(fileErrorText(e, readOnly).find(readOnly.string()), std::string::npos);
  EXPECT_EQ(fileErrorText(FileError::None, readOnly), "");
}

TEST_F(TextFileTest, SameExistingFileFollowsLinksAndIdentity) {
  const fs::path a = m_dir / "a.rom";
  std::ofstream(a) << "rom";
  fs::create_hard_link(a, m_dir / "hard.rom");
  fs::create_symlink("a.rom", m_dir / "soft.rom");
  std::ofstream(m_dir / "b.rom") << "rom";
  EXPECT_TRUE(sameExistingFile(a, m_dir / "hard.rom"));
  EXPECT_TRUE(sameExistingFile(a, m_dir / "soft.rom"));
  EXPECT_TRUE(sameExistingFile(a, m_dir / "." / "a.rom"));
  EXPECT_FALSE(sameExistingFile(a, m_dir / "b.rom"));
  EXPECT_FALSE(sameExistingFile(a, m_dir / "missing.rom"));
}
#endif
