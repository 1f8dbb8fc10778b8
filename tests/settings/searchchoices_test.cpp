#include "settings/searchchoices.h"

#include <gtest/gtest.h>

#include "common/settingsfolder.h"
#include "settings/iniloader.h"
#include "tests/support/tempfolder.h"

namespace varezor::searchchoices {
namespace {

TEST(SearchChoices, ReadsEachKeyAndKeepsDefaultsForWhatItCannotRead) {
  struct Case {
    const char* text;
    SearchChoices expected;
  };
  const Case cases[] = {
      {"", {}},
      {"charset=hiragana\r\ndakuten=mark\r\nvalues=16be\r\n", {"hiragana", "", "mark", WholeValues::Be16}},
      {"charset=cyrillic\nvalues=32le\n", {"cyrillic", "", "own", WholeValues::Le32}},
      // A UTF-8 path with its spaces, after a byte order mark.
      {"\xEF\xBB\xBF" "charset=file\nsetfile= /sets/\xE3\x81\x8B na.txt\n", {"file", " /sets/\xE3\x81\x8B na.txt", "own", WholeValues::Off}},
      // Unknown words and keys, comments and lines without "=".
      {"charset=greek\ndakuten=both\nvalues=64le\ncolour=red\n# values=16le\nnonsense\n", {}},
      // A set file named nowhere cannot be read: latin.
      {"charset=file\n", {}},
      {"  charset = katakana  \r\n", {"katakana", "", "own", WholeValues::Off}},
      // The pointers window's mapping: a name, never a path or a line of another kind.
      {"pointermap=snes-lorom\n", {"latin", "", "own", WholeValues::Off, "snes-lorom"}},
      {"pointermap=../x\npointermap=\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseChoices(c.text), c.expected) << c.text;
}

TEST(SearchChoices, TextIsKeyValueLinesThatReadBackTheSame) {
  const SearchChoices choices{"file", "/a b/kana set.txt", "ignore", WholeValues::Be32};
  EXPECT_EQ(choicesText(choices), "charset=file\r\nsetfile=/a b/kana set.txt\r\ndakuten=ignore\r\nvalues=32be\r\n");
  EXPECT_EQ(choicesText({}), "charset=latin\r\ndakuten=own\r\nvalues=off\r\n");
  const SearchChoices mapped{"latin", "", "own", WholeValues::Off, "gb"};
  EXPECT_EQ(choicesText(mapped), "charset=latin\r\ndakuten=own\r\nvalues=off\r\npointermap=gb\r\n");
  EXPECT_EQ(parseChoices(choicesText(mapped)), mapped);
  for (WholeValues v : {WholeValues::Off, WholeValues::Le16, WholeValues::Be16, WholeValues::Le32, WholeValues::Be32}) {
    const SearchChoices c{"hiragana", "", "mark", v};
    EXPECT_EQ(parseChoices(choicesText(c)), c) << wholeValuesName(v);
  }
}

TEST(SearchChoices, LiveInAFileOfTheirOwnBesideTheSettingsFile) {
  varezor::test::TestFolder folder;
  EXPECT_EQ(loadChoices(), SearchChoices{});  // no file yet
  iniloader::SetDefaultSettings();
  ASSERT_TRUE(iniloader::SaveSettings());
  const std::string ini = folder.read("varezor.ini");

  const SearchChoices chosen{"katakana", "", "mark", WholeValues::Le16};
  ASSERT_EQ(saveChoices(chosen), FileError::None);
  EXPECT_EQ(folder.read("varezor-search.ini"), choicesText(chosen));
  EXPECT_EQ(loadChoices(), chosen);
  EXPECT_EQ(folder.read("varezor.ini"), ini);
}

#if !defined(_WIN32)
TEST(SearchChoices, AReadOnlyProgramFolderKeepsThemInTheUserFolder) {
  varezor::test::TestFolder folder;
  const std::filesystem::path user = folder.path().parent_path() / (folder.path().filename().string() + "-user");
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                  std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  setUserSettingsFolder(user / "varezor");
  const SearchChoices chosen{"cyrillic", "", "own", WholeValues::Be16};
  EXPECT_EQ(saveChoices(chosen), FileError::None);
  EXPECT_EQ(loadChoices(), chosen);
  std::string saved;
  EXPECT_TRUE(readFileBytes(user / "varezor" / "varezor-search.ini", saved));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "varezor-search.ini"));
  setUserSettingsFolder({});
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  std::error_code error;
  std::filesystem::remove_all(user, error);
}
#endif

}  // namespace
}  // namespace varezor::searchchoices
