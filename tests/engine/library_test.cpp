// The engine with the real sirvane4.dll built beside the program: binding by
// name, the version check, and whole searches on generated files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/programfolder.h"
#include "engine/orbisk.h"
#include "tests/support/fakecore.h"
#include "tests/support/romfile.h"
#include "tests/support/tempfolder.h"

namespace varezor::test {
namespace {

const std::filesystem::path kBinDir = VAREZOR_TEST_BIN_DIR;

class LibraryTest : public ::testing::Test {
protected:
  LibraryTest() {
    std::filesystem::copy_file(kBinDir / LibraryLoader::kFileName,
                               folder.path() / LibraryLoader::kFileName);
  }

  TempFolder folder;
  RecordingHost host;
};

TEST_F(LibraryTest, CheckMeasuresTheFileInTheFolder) {
  TempFolder empty;
  EXPECT_EQ(LibraryLoader(empty.path()).check(), LibraryStatus::Missing);
  EXPECT_EQ(LibraryLoader(kBinDir).check(), LibraryStatus::Ok);
  EXPECT_EQ(LibraryLoader(folder.path()).check(), LibraryStatus::Ok);

  // One byte more is another version.
  std::ofstream(folder.path() / LibraryLoader::kFileName, std::ios::binary | std::ios::app) << 'x';
  EXPECT_EQ(LibraryLoader(folder.path()).check(), LibraryStatus::WrongVersion);
}

TEST_F(LibraryTest, DefaultLoaderFollowsTheProgramFolder) {
  TempFolder empty;
  LibraryLoader loader;
  setProgramFolder(empty.path());
  EXPECT_EQ(loader.check(), LibraryStatus::Missing);
  setProgramFolder(folder.path());
  EXPECT_EQ(loader.check(), LibraryStatus::Ok);
  const std::string rom = folder.write("rom.bin", "Ok");
  char hex[50] = {};
  loader.hexline(rom, hex, 0);
  EXPECT_STREQ(hex, "4F 6B");
  setProgramFolder({});
}

TEST_F(LibraryTest, WrongVersionEndsTheProgramWithoutASearch) {
  std::ofstream(folder.path() / LibraryLoader::kFileName, std::ios::binary | std::ios::app) << 'x';
  LibraryLoader loader(folder.path());
  Orbisk engine(loader, host);
  const std::string rom = folder.write("rom.bin", romWith("Mario", {0}, false, 100));
  EXPECT_EQ(engine.RelativeSearch(rom, "Mario", 0, 100), -1);
  EXPECT_EQ(host.messages, (std::vector<EngineMessage>{EngineMessage::LibraryWrongVersion}));
  EXPECT_EQ(host.endRequests, 1);
  EXPECT_EQ(engine.SearchWord(), "");
}

// A file of the accepted size that the loader cannot use must say so, with
// the file and the reason, and never pass for a search without hits.
TEST_F(LibraryTest, UnusableLibraryOfTheAcceptedSizeIsReported) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::string source;  // a library to copy, or empty for a file of text
    const char* reason;  // a piece of the reason
  };
  std::vector<Case> cases = {{"not a library at all", "", "cannot be loaded"}};
#ifdef VAREZOR_TEST_PARTIAL_LIBRARY
  cases.push_back({"a library without three of the functions", VAREZOR_TEST_PARTIAL_LIBRARY,
                   "has no function cercasedicibit"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder lib;
    const fs::path file = lib.path() / LibraryLoader::kFileName;
    if (c.source.empty())
      std::ofstream(file, std::ios::binary) << std::string(4000, 'x');
    else
      fs::copy_file(c.source, file);
    LibraryLoader loader(lib.path(), fs::file_size(file));
    EXPECT_EQ(loader.check(), LibraryStatus::Unusable);
    EXPECT_NE(loader.unusableReason().find(file.string()), std::string::npos) << loader.unusableReason();
    EXPECT_NE(loader.unusableReason().find(c.reason), std::string::npos) << loader.unusableReason();

    RecordingHost quiet;
    Orbisk engine(loader, quiet);
    const std::string rom = folder.write("rom.bin", romWith("Mario", {0}, false, 100));
    EXPECT_EQ(engine.RelativeSearch(rom, "Mario", 0, 100), -1);
    EXPECT_EQ(quiet.messages, (std::vector<EngineMessage>{EngineMessage::LibraryUnusable}));
    EXPECT_EQ(quiet.details, (std::vector<std::string>{loader.unusableReason()}));
    EXPECT_EQ(quiet.endRequests, 0);
  }
}

TEST_F(LibraryTest, LinesAreBoundByName) {
  LibraryLoader loader(folder.path());
  const std::string rom = folder.write("rom.bin", std::string("Ok\x01!", 4));
  char hex[50] = {};
  char text[20] = {};
  loader.hexline(rom, hex, 0);
  loader.asciiline(rom, text, 1);
  EXPECT_STREQ(hex, "4F 6B 01 21");
  EXPECT_STREQ(text, "k.!");
}

// Whole searches: every hit in order, also across piece boundaries and at
// the end of the file, with the values of the game's encoding.
struct EndToEndCase {
  const char* name;
  bool sixteen;
  std::vector<std::int32_t> hits;
};

const EndToEndCase kEndToEndCases[] = {
    // 7 bytes: pieces [0, 100000], [100000, 199993], [199993, 299986], [299986, 300000].
    {"8-bit", false, {10, 99998, 199990, 299986, 299993}},
    // 14 bytes: pieces [0, 100000], [100000, 199986], [199986, 299972], [299972, 300000].
    {"16-bit", true, {1001, 99995, 199980, 299972, 299986}},
};

TEST_F(LibraryTest, FindsEveryHitInOrderWithItsValues) {
  const std::string word = "Mario64";
  for (const EndToEndCase& c : kEndToEndCases) {
    SCOPED_TRACE(c.name);
    const std::string rom = folder.write("rom.bin", romWith(word, c.hits, c.sixteen, 300000));
    LibraryLoader loader(folder.path());
    Orbisk engine(loader, host);
    std::vector<std::int32_t> progress;
    engine.setLoopcomplete([&](std::int32_t p) { progress.push_back(p); });
    engine.setEndPoint(searchableEnd(std::filesystem::file_size(rom)));

    std::vector<std::int32_t> found;
    for (;;) {
      const std::int32_t hit = c.sixteen ? engine.RelativeSearch16(rom, word, -1, -1)
                                         : engine.RelativeSearch(rom, word, -1, -1);
      if (hit == -1) break;
      found.push_back(hit);
      EXPECT_EQ(engine.vCap(), "80") << hit;
      EXPECT_EQ(engine.vMin(), "A0") << hit;
      EXPECT_EQ(engine.vNum(), "11") << hit;
      EXPECT_EQ(engine.Preview(15).substr(hit > 15 ? 16 : static_cast<std::size_t>(hit), 1), "M");
      ASSERT_LT(found.size(), 10u);
    }
    EXPECT_EQ(found, c.hits);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 300000);
    EXPECT_EQ(engine.NextStartPoint(), 0);
  }
}

TEST_F(LibraryTest, PreviewDecodesTheHitWithTheGamesEncoding) {
  const std::string rom = folder.write("rom.bin", romWith("Mario64", {40}, false, 100));
  LibraryLoader loader(folder.path());
  Orbisk engine(loader, host);
  ASSERT_EQ(engine.RelativeSearch(rom, "Mario64", 0, 100), 40);
  EXPECT_EQ(engine.Preview(15).substr(16, 7), "Mario64");
  EXPECT_EQ(engine.NumericView(0), "55 8C A0 B1 A8 AE 16 14 ");
}

}  // namespace
}  // namespace varezor::test
