#include "detailview/linetext.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <limits>
#include <vector>

namespace lt = varezor::detailview;

namespace {

TEST(PadWithZeros, PadsOnTheLeftUpToTheWidthAndReturnsTheSameText) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string expected;
  } cases[] = {
      {"1000", 10, "0000001000"},
      {"3E8", 10, "00000003E8"},
      {"", 3, "000"},
      {"12345678901", 10, "12345678901"},  // longer: unchanged
      {"7", 1, "7"},
  };
  for (auto& c : cases) {
    std::string text = c.text;
    std::string& result = lt::PadWithZeros(text, c.width);
    EXPECT_EQ(&result, &text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(OffsetText, TenDigitsInEitherBase) {
  struct Case {
    std::int64_t offset;
    bool hex;
    std::string expected;
  } cases[] = {
      {1000, false, "0000001000"},
      {1000, true, "00000003E8"},
      {0, false, "0000000000"},
      {2147483647, false, "2147483647"},
      {2147483647, true, "007FFFFFFF"},
      {40000, true, "0000009C40"},
  };
  for (auto& c : cases) EXPECT_EQ(lt::offsetText(c.offset, c.hex), c.expected) << c.offset;
}

TEST(SwitchOffsetText, ConvertsBetweenTheBasesWithoutGoingNegative) {
  struct Case {
    std::string text;
    bool toHex;
    std::string expected;
  } cases[] = {
      {"0000001000", true, "00000003E8"},
      {"00000003E8", false, "0000001000"},
      {"0000040000", true, "0000009C40"},
      {"0000009C40", false, "0000040000"},
      {"0000032768", true, "0000008000"},
      {"2147483647", true, "007FFFFFFF"},
      {"007FFFFFFF", false, "2147483647"},
      {"", true, "0000000000"},
  };
  for (auto& c : cases) EXPECT_EQ(lt::switchOffsetText(c.text, c.toHex), c.expected) << c.text;
}

TEST(DecodeByte, LettersAndDigitsFromTheValuesSmallBeforeCapitalBeforeDigit) {
  using varezor::LetterValues;
  const LetterValues ascii{0x41, 0x61, 0x30};
  const LetterValues noSmall{0x41, std::nullopt, 0x30};
  const LetterValues noDigit{0x41, 0x61, std::nullopt};
  const LetterValues overlap{0x20, 0x10, 0x05};  // small 10..29 covers capitals 20..
  const LetterValues wide{0x41, -3, 0x30};       // small letters from FFFD: d is byte 00
  struct Case {
    const LetterValues* values;
    unsigned char byte;
    char expected;
  } cases[] = {
      {&ascii, 0x39, '9'}, {&ascii, 0x3A, ':'}, {&ascii, 0x3B, '#'}, {&ascii, 0x5A, 'Z'},
      {&ascii, 0x7A, 'z'}, {&ascii, 0x7B, '#'}, {&ascii, 0x41, 'A'}, {&ascii, 0x61, 'a'},
      {&ascii, 0x2F, '#'}, {&ascii, 0x00, '#'}, {&ascii, 0xFF, '#'},
      {&noSmall, 0x05, '#'}, {&noSmall, 0x42, 'B'}, {&noSmall, 0x19, '#'}, {&noSmall, 0x31, '1'},
      {&noDigit, 0x0A, '#'}, {&noDigit, 0x0B, '#'},
      {&overlap, 0x20, 'q'},  // the small letters win
      {&overlap, 0x2A, 'K'},  // past the small letters: a capital
      {&overlap, 0x0F, ':'},  // digit + 10
      {&overlap, 0x05, '0'},
      {&wide, 0x61, '#'}, {&wide, 0x43, 'C'}, {&wide, 0x00, 'd'}, {&wide, 0x16, 'z'},
  };
  for (auto& c : cases) {
    EXPECT_EQ(lt::decodeByte(c.byte, *c.values), c.expected)
        << "byte " << int(c.byte) << " small " << c.values->small.value_or(999);
  }
}

// A hit whose capitals start below zero: the detail view reads the row's
// Values text as the engine's preview does (FFEC is -20, not 65516).
TEST(DecodeByte, ValuesBelowZeroFromAValuesText) {
  const varezor::LetterValues values = varezor::readValuesText("A=FFEC a=0E 1=??");
  EXPECT_EQ(values.capital, -20);
  const unsigned char zebra[] = {0x05, 0x12, 0x0F, 0x1F, 0x0E};  // Z = -20 + 25
  EXPECT_EQ(lt::decodeBytes(zebra, values), "Zebra");
}

class DecodeLineFile : public ::testing::Test {
protected:
  std::filesystem::path write(std::size_t length) {
    const std::filesystem::path file = std::filesystem::path(m_dir.path().toStdString()) / "rom.bin";
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < length; ++i) out.put(static_cast<char>(0x41 + i % 26));
    return file;
  }
  QTemporaryDir m_dir;
};

TEST_F(DecodeLineFile, SixteenBytesFewerAtTheEndNoneWhenUnreadable) {
  const auto file = write(40);
  const varezor::LetterValues values{0x41, 0x61, 0x30};
  struct Case {
    std::int64_t offset;
    std::string expected;
  } cases[] = {
      {0, "ABCDEFGHIJKLMNOP"},
      {16, "QRSTUVWXYZABCDEF"},
      {32, "GHIJKLMN"},  // the file ends after 8 bytes
      {40, ""},
      {1000, ""},
      {-16, ""},
  };
  for (auto& c : cases) EXPECT_EQ(lt::DecodeLineText(file, c.offset, values), c.expected) << c.offset;
  EXPECT_EQ(lt::DecodeLineText(file.parent_path() / "gone.bin", 0, values), "");
}

TEST_F(DecodeLineFile, LengthOfAReadableFileOnly) {
  EXPECT_EQ(lt::fileLength(write(40)), 40);
  EXPECT_EQ(lt::fileLength(std::filesystem::path(m_dir.path().toStdString()) / "gone.bin"), std::nullopt);
  EXPECT_EQ(lt::fileLength(std::filesystem::path(m_dir.path().toStdString())), std::nullopt);  // a folder
}

TEST(BufferText, StopsAtTheFirstNulOrTheBufferEnd) {
  const char full[5] = {'4', '1', ' ', '4', '2'};
  const char ended[5] = {'4', '1', '\0', '4', '2'};
  const char empty[5] = {};
  EXPECT_EQ(lt::bufferText(full, 5), "41 42");
  EXPECT_EQ(lt::bufferText(ended, 5), "41");
  EXPECT_EQ(lt::bufferText(empty, 5), "");
}

TEST(ScrollArithmetic, ScaleFitPageAndMaximum) {
  struct ScaleCase {
    std::int64_t length;
    std::int32_t scale;
    std::int32_t maximum;
  } scales[] = {
      {0, 0, 1},
      {40, 0, 3},
      {159999, 0, 10000},
      {160000, 1, 10001},
      {4160000, 26, 10001},
      {2147483647, 13421, 10001},
  };
  for (auto& c : scales) {
    EXPECT_EQ(lt::scrollScale(c.length), c.scale) << c.length;
    EXPECT_EQ(lt::scrollMaximum(c.length, c.scale), c.maximum) << c.length;
  }
  struct FitCase {
    std::int32_t listHeight, rowHeight, fit, page;
  } fits[] = {
      {400, 20, 20, 18}, {419, 20, 20, 18}, {60, 20, 3, 1}, {40, 20, 2, 1}, {10, 20, 0, 1},
      {400, 0, 0, 1},    {0, 20, 0, 1},
  };
  for (auto& c : fits) {
    EXPECT_EQ(lt::fitRows(c.listHeight, c.rowHeight), c.fit) << c.listHeight << "/" << c.rowHeight;
    EXPECT_EQ(lt::pageRows(c.fit), c.page) << c.fit;
  }
}

TEST(ScrollArithmetic, RowsOfARefill) {
  struct Case {
    std::int64_t start;
    std::optional<std::int64_t> length;
    std::int32_t fit;
    std::int32_t rows;
  } cases[] = {
      {0, 40, 30, 3},                   // offsets 0, 16, 32
      {40, 40, 30, 1},                  // clamped to the end: one row
      {0, 1000000, 30, 28},             // fit - 2
      {0, 1000000, 2, 1},               // a window too low still shows a row
      {2147483632, 2147483647, 30, 1},  // near 2^31
      {5, std::nullopt, 30, 1},         // unreadable file
      {0, 0, 30, 1},
  };
  for (auto& c : cases) EXPECT_EQ(lt::rowsToShow(c.start, c.length, c.fit), c.rows) << c.start;
}

TEST(ScrollArithmetic, NextTopLineByTheKindOfStep) {
  struct Case {
    const char* what;
    std::int32_t top, position, last, page, scale, lastLine, expected;
  } cases[] = {
      {"arrow down", 100, 4, 3, 20, 26, 100000, 101},
      {"arrow up", 100, 2, 3, 20, 26, 100000, 99},
      {"page down", 100, 23, 3, 20, 26, 100000, 120},
      {"page up", 100, -17, 3, 20, 26, 100000, 80},
      {"thumb to 0", 100, 0, 3, 20, 26, 100000, 0},
      {"drag", 100, 13, 3, 20, 26, 100000, 360},
      {"drag, scale 0 moves one line per unit", 10, 15, 10, 20, 0, 100, 15},
      {"arrow past the end is held at the last line", 100, 4, 3, 20, 26, 100, 100},
      {"arrow above the start is held at 0", 0, -1, 0, 20, 26, 100, 0},
      {"drag far beyond 2^31 bytes is held", 1, 30000, 0, 20, 13421, 134217727, 134217727},
      {"page of 1 is an arrow step", 5, 6, 5, 1, 1, 100, 6},
      // A view at the file's length stands one line past the last line.
      {"arrow down past the last line stays", 65536, 10923, 10922, 20, 6, 65535, 65536},
      {"page down past the last line stays", 65536, 10942, 10922, 20, 6, 65535, 65536},
      {"drag down past the last line stays", 65536, 10930, 10922, 20, 6, 65535, 65536},
      {"arrow up from past the last line", 65536, 10921, 10922, 20, 6, 65535, 65535},
  };
  for (auto& c : cases) {
    EXPECT_EQ(lt::nextTopLine(c.top, c.position, c.last, c.page, c.scale, c.lastLine), c.expected)
        << c.what;
  }
}

TEST(ScrollArithmetic, MovingTheTopLineNeverGoesAgainstTheStep) {
  struct Case {
    const char* what;
    std::int32_t top;
    std::int64_t lines;
    std::int32_t lastLine, expected;
  } cases[] = {
      {"down", 10, 3, 100, 13},
      {"up", 10, -3, 100, 7},
      {"down, held at the last line", 99, 3, 100, 100},
      {"up, held at 0", 1, -3, 100, 0},
      {"down from past the last line stays", 65536, 1, 65535, 65536},
      {"up from past the last line", 65536, -1, 65535, 65535},
      {"far up from past the last line", 65536, -40, 65535, 65496},
  };
  for (auto& c : cases) EXPECT_EQ(lt::moveTopLine(c.top, c.lines, c.lastLine), c.expected) << c.what;
}

TEST(ScrollArithmetic, LastTopLine) {
  EXPECT_EQ(lt::lastTopLine(40), 2);
  EXPECT_EQ(lt::lastTopLine(32), 1);
  EXPECT_EQ(lt::lastTopLine(0), 0);
  EXPECT_EQ(lt::lastTopLine(2147483647), 134217727);
  EXPECT_EQ(lt::lastTopLine(std::nullopt), 134217727);
}

}  // namespace

namespace {

TEST(WideRows, AFileOfFiveGiBIsReadWholeInTheLibrarysFormat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath("huge.iso").toStdString();
  const std::int64_t size = std::int64_t{5} << 30;
  const std::int64_t row = (std::int64_t{1} << 32) + 16;
  {
    std::ofstream out(file, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(row));
    out.write("Hi\x01\x7F\xE9", 5);
  }
  std::error_code ec;
  std::filesystem::resize_file(file, static_cast<std::uintmax_t>(size), ec);
  if (ec) GTEST_SKIP() << "no sparse file: " << ec.message();

  EXPECT_EQ(lt::fileLength(file), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(lt::wholeFileLength(file), size);
  EXPECT_EQ(lt::lastTopLine(size), (size - 1) / 16);
  EXPECT_EQ(lt::moveTopLine((size - 1) / 16 - 1, 5, (size - 1) / 16), (size - 1) / 16);
  EXPECT_EQ(lt::wideHexLine(file, row), "48 69 01 7F E9 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(lt::wideAsciiLine(file, row), "Hi..\xE9...........");
  // The last row is short; past the end there is nothing.
  EXPECT_EQ(lt::wideHexLine(file, size - 2), "00 00");
  EXPECT_EQ(lt::wideHexLine(file, size), "");
  EXPECT_EQ(lt::wideHexLine(dir.filePath("missing").toStdString(), row), "");
}

}  // namespace
