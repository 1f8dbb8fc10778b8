#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "table/table.h"

namespace varezor {
namespace {

// "value=word" lines joined with CR LF, the way a table file holds them.
std::string lines(const std::vector<std::string>& l) { return joinCrlfLines(l); }

// The run of `count` lines value=char, values from `first` on.
std::vector<std::string> run(int first, char firstChar, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X=%c", first + i, firstChar + i);
    out.emplace_back(buf);
  }
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct CreateCase {
  const char* name;
  std::vector<std::pair<int, std::string>> calls;
  std::vector<std::string> expected;
};

class TableCreate : public testing::TestWithParam<CreateCase> {};

TEST_P(TableCreate, WritesTheRunsInOrder) {
  Table t;
  for (const auto& [value, data] : GetParam().calls)
    EXPECT_EQ(t.create(static_cast<std::uint8_t>(value), data), TableError::None);
  EXPECT_EQ(t.fileText(), lines(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TableCreate,
    testing::Values(
        CreateCase{"Capitals", {{65, "A"}}, run(0x41, 'A', 26)},
        CreateCase{"Small", {{97, "a"}}, run(0x61, 'a', 26)},
        CreateCase{"Digits", {{48, "0"}}, run(0x30, '0', 10)},
        // Every value has at least two digits.
        CreateCase{"DigitsFrom5", {{5, "0"}}, {"05=0", "06=1", "07=2", "08=3", "09=4", "0A=5", "0B=6",
                                               "0C=7", "0D=8", "0E=9"}},
        // Runs past FF go on with three digits.
        CreateCase{"CapitalsFrom240", {{240, "A"}}, run(0xF0, 'A', 16) + run(0x100, 'Q', 10)},
        CreateCase{"SmallFrom250", {{250, "a"}}, run(0xFA, 'a', 6) + run(0x100, 'g', 20)},
        // 50..59 already hold P..Y: the digit run adds nothing.
        CreateCase{"Overlap", {{65, "A"}, {80, "0"}}, run(0x41, 'A', 26)},
        // The byte 0 is a value like any other.
        CreateCase{"FromZero", {{0, "0"}}, run(0, '0', 10)},
        // Only the first character of the argument counts.
        CreateCase{"LongArgument", {{48, "0123"}}, run(0x30, '0', 10)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Table, CreateWithAnotherCharacterFailsAndAddsNothing) {
  for (const char* bad : {"Z", "", "b", "1", " A"}) {
    Table t;
    EXPECT_EQ(t.create(65, bad), TableError::BadCreateArgument) << bad;
    EXPECT_TRUE(t.Tabella().empty()) << bad;
  }
  EXPECT_EQ(static_cast<std::uint32_t>(TableError::BadCreateArgument), 0x800403E8u);
  EXPECT_EQ(tableErrorText(TableError::BadCreateArgument), "Create argument is not A, a, or 0");
}

TEST(Table, AddPadsOneDigitAndDropsDuplicatesIgnoringCase) {
  Table t;
  t.add("A", "x");
  t.add("0a", "y");  // same key as 0A
  t.add("ff", "z");
  t.add("FF", "w");
  t.add("100", "Q");
  ASSERT_EQ(t.Tabella().size(), 3u);
  EXPECT_EQ(t.Tabella()[0].value(), "0A");
  EXPECT_EQ(t.Tabella()[0].word(), "x");
  EXPECT_EQ(t.fileText(), "0A=x\r\nff=z\r\n100=Q\r\n");
}

TEST(Table, EntriesThatCannotBeStoredAreNotAdded) {
  Table t;
  t.add("41", "");    // no character
  t.add("ZZ", "q");   // not hexadecimal
  t.add("41", "A");   // the key is still free
  EXPECT_EQ(t.fileText(), "41=A\r\n");
}

TEST(Table, ValueZeroKeepsItsCharacter) {
  Table t;
  t.add("00", "0");
  t.add("", "e");  // an empty value becomes "0", which is the byte 0 too
  ASSERT_EQ(t.Tabella().size(), 2u);
  EXPECT_EQ(t.fileText(), "00=0\r\n0=e\r\n");
}

TEST(Table, ElementStoresOnlyAValidEntryAndOnlyOnce) {
  element e;
  e.SetItem("41", "");
  EXPECT_EQ(e.value(), "");
  EXPECT_EQ(e.word(), "");
  e.SetItem("41", "A");
  EXPECT_EQ(e.value(), "41");
  EXPECT_EQ(e.word(), "A");
  e.SetItem("G1", "B");  // rejected: the entry stays as it was
  EXPECT_EQ(e.value(), "41");
}

TEST(Table, ClearEmptiesAndLookupsFindEntries) {
  Table t;
  t.create(65, "A");
  EXPECT_EQ(t.RetrieveWord("41"), "A");
  EXPECT_EQ(t.RetrieveWord("5a"), "Z");
  EXPECT_EQ(t.RetrieveWord("40"), std::nullopt);
  EXPECT_EQ(t.Retrievebyte("C"), "43");
  EXPECT_EQ(t.Retrievebyte("c"), std::nullopt);
  t.clear();
  EXPECT_TRUE(t.Tabella().empty());
  EXPECT_EQ(t.RetrieveWord("41"), std::nullopt);
  t.create(5, "0");
  EXPECT_EQ(t.RetrieveWord("5"), "0");  // padded like add
}

class TableSave : public testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("varezor_table_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string read(const std::filesystem::path& p) {
    std::string s;
    EXPECT_TRUE(readFileBytes(p, s));
    return s;
  }
  std::filesystem::path dir;
};

TEST_F(TableSave, WritesExactBytesAndReplacesAnOldFile) {
  const auto path = dir / "game.tbl";
  ASSERT_EQ(replaceFileContents(path, "old content that is longer than the new one\r\n"), FileError::None);
  Table t;
  t.create(0x0A, "A");
  t.create(0x24, "a");
  t.create(0x00, "0");
  ASSERT_EQ(t.save(path), FileError::None);
  EXPECT_EQ(read(path), lines(run(0x0A, 'A', 26) + run(0x24, 'a', 26) + run(0x00, '0', 10)));
  const std::string bytes = read(path);
  EXPECT_EQ(bytes.substr(0, 11), "0A=A\r\n0B=B\r");
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "09=9\r\n");
}

TEST_F(TableSave, EmptyTableWritesEmptyFile) {
  const auto path = dir / "empty.tbl";
  ASSERT_EQ(Table().save(path), FileError::None);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(TableSave, FailedSaveLeavesTheOldFileAndNoOtherFile) {
  Table t;
  t.create(65, "A");
  EXPECT_NE(t.save(dir / "missing-folder" / "x.tbl"), FileError::None);
  // A folder in the way cannot be replaced by a file.
  std::filesystem::create_directories(dir / "taken.tbl");
  EXPECT_NE(t.save(dir / "taken.tbl"), FileError::None);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.tbl"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

}  // namespace
}  // namespace varezor
