// The fake core of the tests against the real sirvane4.dll: the same cases,
// the same answers. The engine's and the windows' tests rely on the fake
// answering as the library does (the first hit starting inside the piece,
// whose end is not part of it, though a word may run past it; -1 for an
// empty or hitless piece; 16-bit units; the detail lines); a change on
// either side fails here first.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/searchcore.h"
#include "tests/support/fakecore.h"
#include "tests/support/romfile.h"
#include "tests/support/tempfolder.h"

namespace varezor::test {
namespace {

const std::filesystem::path kBinDir = VAREZOR_TEST_BIN_DIR;

struct SearchCase {
  const char* name;
  std::string word;
  std::vector<std::int32_t> planted;
  bool sixteen;
  std::int32_t start;
  std::int32_t end;
};

// The file is 4,096 bytes; the word is planted where the case says.
const SearchCase kSearchCases[] = {
    {"first of two", "Hello", {100, 2000}, false, 0, 4096},
    {"second after the first", "Hello", {100, 2000}, false, 101, 4096},
    {"hit at the start", "Hello", {100}, false, 100, 4096},
    {"piece ends before the hit", "Hello", {100}, false, 0, 99},
    {"no hit", "Hello", {}, false, 0, 4096},
    {"empty piece", "Hello", {100}, false, 100, 100},
    {"hit at the piece's end", "Hello", {100}, false, 0, 100},
    {"word past the piece's end", "Hello", {100}, false, 0, 102},
    {"hit at the file's start", "Word", {0}, false, 0, 4096},
    {"mixed classes", "Ab1z", {3000}, false, 0, 4096},
    {"16-bit first", "Hello", {200, 3000}, true, 0, 4096},
    {"16-bit second", "Hello", {200, 3000}, true, 201, 4096},
    {"16-bit none", "Hello", {}, true, 0, 4096},
    {"16-bit piece ends before", "Hello", {200}, true, 0, 150},
};

class LibraryContract : public ::testing::Test {
protected:
  LibraryContract() {
    std::filesystem::copy_file(kBinDir / LibraryLoader::kFileName, folder.path() / LibraryLoader::kFileName);
  }
  std::int32_t search(SearchCore& core, const SearchCase& c, const std::string& path) {
    return c.sixteen ? core.cercasedicibit(path, c.word, c.start, c.end)
                     : core.cercainrom(path, c.word, c.start, c.end);
  }

  TempFolder folder;
};

TEST_F(LibraryContract, SearchesAnswerAsTheLibraryDoes) {
  LibraryLoader real(folder.path());
  ASSERT_EQ(real.check(), LibraryStatus::Ok);
  for (const SearchCase& c : kSearchCases) {
    const std::string path = folder.write("rom.bin", romWith(c.word, c.planted, c.sixteen, 4096));
    FakeCore fake;
    fake.answerWithHits(c.planted);
    const std::int32_t expected = search(real, c, path);
    EXPECT_EQ(search(fake, c, path), expected) << c.name;
    // The cases mean something only when both sides find what was planted.
    if (!c.planted.empty() && c.start <= c.planted.front() && c.planted.front() < c.end) {
      EXPECT_EQ(expected, c.planted.front()) << c.name;
    }
  }
}

TEST_F(LibraryContract, DetailLinesAnswerAsTheLibraryDoes) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<char>(i * 7 + 20));  // controls, 127, high bytes
  const std::string path = folder.write("lines.bin", bytes);
  LibraryLoader real(folder.path());
  ASSERT_EQ(real.check(), LibraryStatus::Ok);
  FakeCore fake;
  for (std::int32_t position : {0, 16, 32, 39}) {  // whole lines, a short last line, its last byte
    std::array<char, 51> realHex{}, fakeHex{};
    std::array<char, 21> realAscii{}, fakeAscii{};
    real.hexline(path, realHex.data(), position);
    fake.hexline(path, fakeHex.data(), position);
    real.asciiline(path, realAscii.data(), position);
    fake.asciiline(path, fakeAscii.data(), position);
    EXPECT_STREQ(fakeHex.data(), realHex.data()) << position;
    EXPECT_STREQ(fakeAscii.data(), realAscii.data()) << position;
  }
}

}  // namespace
}  // namespace varezor::test
