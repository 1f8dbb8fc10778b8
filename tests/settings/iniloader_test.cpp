#include "settings/iniloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "common/settingsfolder.h"
#include "tests/support/tempfolder.h"

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace varezor::iniloader {
namespace {

const std::string kDefaultFile =
    "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"[English]\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";

// Japanese file name, which Windows-1252 cannot hold.
const std::string kJapanesePath = "/roms/\xE3\x83\x89\xE3\x83\xA9\xE3\x82\xB4\xE3\x83\xB3.nes";

// While it lives, this thread loses the rights that let an administrator
// write into a read-only folder, so that the test also means something when
// run as root. They come back at the end (they stay in the permitted set).
class WithoutAdministratorFileRights {
public:
  WithoutAdministratorFileRights() {
#if defined(__linux__)
    if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
    __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    m_active = syscall(SYS_capset, &m_header, reduced) == 0;
#endif
  }
  ~WithoutAdministratorFileRights() {
#if defined(__linux__)
    if (m_active) syscall(SYS_capset, &m_header, m_saved);
#endif
  }
  WithoutAdministratorFileRights(const WithoutAdministratorFileRights&) = delete;
  WithoutAdministratorFileRights& operator=(const WithoutAdministratorFileRights&) = delete;

private:
#if defined(__linux__)
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_saved[2]{};
  bool m_active = false;
#endif
};

class IniLoaderTest : public ::testing::Test {
protected:
  IniLoaderTest() { SetDefaultSettings(); }
  ~IniLoaderTest() override { SetDefaultSettings(); }

  static Settings sample() {
    Settings s;
    s.HoldValues = -1;
    s.MaxResults = 250;
    s.SelectedLanguage = "[Italiano]";
    s.RecentFiles[1] = "C:\\roms\\one.smc";
    s.RecentFiles[2] = "C:\\roms\\two.bin";
    return s;
  }

  test::TestFolder folder;
};

void expectSame(const Settings& actual, const Settings& expected, const char* name) {
  EXPECT_EQ(actual.HoldValues, expected.HoldValues) << name;
  EXPECT_EQ(actual.MaxResults, expected.MaxResults) << name;
  EXPECT_EQ(actual.SelectedLanguage, expected.SelectedLanguage) << name;
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(actual.RecentFiles[slot], expected.RecentFiles[slot]) << name << " slot " << slot;
  }
}

TEST_F(IniLoaderTest, FirstStartWritesTheDefaults) {
  EXPECT_FALSE(SettingsFileExists());
  settings().MaxResults = 7;  // whatever was in memory, the defaults win
  LoadSettings();
  EXPECT_TRUE(SettingsFileExists());
  EXPECT_EQ(folder.read("varezor.ini"), kDefaultFile);
  expectSame(settings(), Settings{}, "defaults");
}

TEST_F(IniLoaderTest, SaveWritesTheEightLines) {
  settings() = sample();
  settings().RecentFiles[5] = "never stored";
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(folder.read("varezor.ini"),
            "\"[Variables]\"\r\n#TRUE#\r\n250\r\n\"[Italiano]\"\r\n\"C:\\roms\\one.smc\"\r\n"
            "\"C:\\roms\\two.bin\"\r\n\"\"\r\n\"\"\r\n");
}

TEST_F(IniLoaderTest, SaveThenLoadGivesTheSameSettings) {
  struct Case {
    const char* name;
    Settings settings;
  };
  Settings commaPath = sample();
  commaPath.RecentFiles[1] = "C:\\roms\\Zelda, The Legend of.nes";
  Settings extremes = sample();
  extremes.HoldValues = 0;
  extremes.MaxResults = std::numeric_limits<std::int32_t>::min();
  Settings largest = sample();
  largest.MaxResults = std::numeric_limits<std::int32_t>::max();
  Settings accented = sample();
  accented.SelectedLanguage = "[Espa\xC3\xB1ol]";
  accented.RecentFiles[3] = "/home/jos\xC3\xA9/Pok\xC3\xA9mon \xE2\x82\xAC.gb";
  Settings japanese = sample();
  japanese.RecentFiles[4] = kJapanesePath;
  Settings mojibake = sample();  // Windows-1252 bytes that happen to read as UTF-8
  mojibake.RecentFiles[1] = "/roms/\xC3\x83\xC2\xA9.nes";
  Settings blanks = sample();
  blanks.RecentFiles[1] = "  /roms/spaced name  ";
  const Case cases[] = {
      {"defaults", Settings{}},
      {"sample", sample()},
      {"comma in a path", commaPath},
      {"smallest limit", extremes},
      {"largest limit", largest},
      {"Windows-1252 texts", accented},
      {"Japanese path", japanese},
      {"mojibake path", mojibake},
      {"blanks around a path", blanks},
  };
  for (const auto& c : cases) {
    settings() = c.settings;
    ASSERT_TRUE(SaveSettings()) << c.name;
    SetDefaultSettings();
    LoadSettings();
    expectSame(settings(), c.settings, c.name);
  }
}

TEST_F(IniLoaderTest, FileEncodingFollowsTheTexts) {
  settings() = sample();
  settings().SelectedLanguage = "[Espa\xC3\xB1ol]";
  ASSERT_TRUE(SaveSettings());
  EXPECT_NE(folder.read("varezor.ini").find("\"[Espa\xF1ol]\"\r\n"), std::string::npos)
      << "texts that fit are written in Windows-1252";

  settings().RecentFiles[1] = kJapanesePath;
  ASSERT_TRUE(SaveSettings());
  const std::string bytes = folder.read("varezor.ini");
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("\"[Espa\xC3\xB1ol]\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\"" + kJapanesePath + "\"\r\n"), std::string::npos);
}

TEST_F(IniLoaderTest, AMarkBeforeTextThatIsNoUtf8ReadsAsWindows1252) {
  // The mark an editor adds when it saves a Windows-1252 file it took for UTF-8.
  folder.write("varezor.ini",
               "\xEF\xBB\xBF\"[Variables]\"\r\n#TRUE#\r\n7\r\n\"[Espa\xF1ol]\"\r\n"
               "\"/roms/Pok\xE9mon.gb\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  LoadSettings();
  EXPECT_EQ(settings().HoldValues, -1);
  EXPECT_EQ(settings().MaxResults, 7);
  EXPECT_EQ(settings().SelectedLanguage, "[Espa\xC3\xB1ol]");
  EXPECT_EQ(settings().RecentFiles[1], "/roms/Pok\xC3\xA9mon.gb");
}

TEST_F(IniLoaderTest, PathWithADoubleQuoteIsLeftOut) {
  settings() = sample();
  settings().RecentFiles[1] = "/roms/say \"hi\".nes";
  settings().RecentFiles[3] = "/roms/three.nes";
  settings().SelectedLanguage = "[Bad\"Name]";
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(folder.read("varezor.ini"),
            "\"[Variables]\"\r\n#TRUE#\r\n250\r\n\"[English]\"\r\n\"C:\\roms\\two.bin\"\r\n"
            "\"/roms/three.nes\"\r\n\"\"\r\n\"\"\r\n");
  // Memory keeps the path for this run.
  EXPECT_EQ(settings().RecentFiles[1], "/roms/say \"hi\".nes");
}

TEST_F(IniLoaderTest, DamagedFiles) {
  struct Case {
    const char* name;
    std::string file;
    std::int16_t hold;
    std::int32_t limit;
    std::string language;
    std::string recent1;
  };
  const std::string tail = "\"[Deutsch]\"\r\n\"/a.nes\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  const Case cases[] = {
      {"empty file", "", 0, 100, "[English]", ""},
      {"no header", "#TRUE#\r\n5\r\n" + tail, 0, 100, "[English]", ""},
      {"header and three values only", "\"[Variables]\"\r\n#TRUE#\r\n5\r\n\"[Deutsch]\"\r\n", 0, 100,
       "[English]", ""},
      {"six values", "\"[Variables]\"\r\n#TRUE#\r\n5\r\n\"[Deutsch]\"\r\n\"a\"\r\n\"b\"\r\n\"c\"", 0, 100,
       "[English]", ""},
      {"lines before the header", "; note\r\n\"x\",y\r\n\r\n\"[Variables]\"\r\n#TRUE#\r\n5\r\n" + tail,
       -1, 5, "[Deutsch]", "/a.nes"},
      {"header in other letter case", "\"[variables]\"\r\n#TRUE#\r\n5\r\n" + tail, 0, 100, "[English]",
       ""},
      {"unquoted header, LF line ends", "[Variables]\n#TRUE#\n5\n[Deutsch]\n/a.nes\n\n\n\n", -1, 5,
       "[Deutsch]", "/a.nes"},
      {"values separated by commas", "\"[Variables]\",#TRUE#,5,\"[Deutsch]\",\"/a.nes\",\"\",\"\",\"\"",
       -1, 5, "[Deutsch]", "/a.nes"},
      {"bad switch keeps the rest", "\"[Variables]\"\r\nyes\r\n5\r\n" + tail, 0, 5, "[Deutsch]",
       "/a.nes"},
      {"limit above the range", "\"[Variables]\"\r\n#TRUE#\r\n2147483648\r\n" + tail, -1, 100,
       "[Deutsch]", "/a.nes"},
      {"limit below the range", "\"[Variables]\"\r\n#TRUE#\r\n-2147483649\r\n" + tail, -1, 100,
       "[Deutsch]", "/a.nes"},
      {"limit not a number", "\"[Variables]\"\r\n#TRUE#\r\n12abc\r\n" + tail, -1, 100, "[Deutsch]",
       "/a.nes"},
      {"limit empty", "\"[Variables]\"\r\n#TRUE#\r\n\r\n" + tail, -1, 100, "[Deutsch]", "/a.nes"},
      {"negative limit", "\"[Variables]\"\r\n#FALSE#\r\n-3\r\n" + tail, 0, -3, "[Deutsch]", "/a.nes"},
      {"empty language", "\"[Variables]\"\r\n#TRUE#\r\n5\r\n\"\"\r\n\"/a.nes\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n",
       -1, 5, "[English]", "/a.nes"},
  };
  for (const auto& c : cases) {
    settings() = sample();
    folder.write("varezor.ini", c.file);
    LoadSettings();
    EXPECT_EQ(settings().HoldValues, c.hold) << c.name;
    EXPECT_EQ(settings().MaxResults, c.limit) << c.name;
    EXPECT_EQ(settings().SelectedLanguage, c.language) << c.name;
    EXPECT_EQ(settings().RecentFiles[1], c.recent1) << c.name;
    EXPECT_EQ(folder.read("varezor.ini"), c.file) << c.name << ": loading never rewrites the file";
  }
}

TEST_F(IniLoaderTest, FolderThatCannotBeWrittenKeepsTheOldFile) {
  settings() = sample();
  ASSERT_TRUE(SaveSettings());
  const std::string before = folder.read("varezor.ini");
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
  bool writable = true;
  {
    WithoutAdministratorFileRights limited;
    // Where the rights cannot be dropped the folder stays writable: nothing to check.
    writable = std::ofstream(folder.path() / "probe").good();
    if (!writable) {
      settings().MaxResults = 1;
      EXPECT_FALSE(SaveSettings());
      EXPECT_EQ(folder.read("varezor.ini"), before);
      EXPECT_EQ(settings().MaxResults, 1);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                              std::filesystem::directory_iterator()),
                1)
          << "no temporary file is left behind";
    }
  }
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  if (writable) GTEST_SKIP() << "running with rights that ignore folder permissions";
}

TEST_F(IniLoaderTest, MissingFolderFailsWithoutHarm) {
  setProgramFolder(folder.path() / "no" / "such" / "folder");
  settings() = sample();
  EXPECT_FALSE(SaveSettings());
  LoadSettings();  // no file: defaults, and the write fails quietly
  expectSame(settings(), Settings{}, "defaults");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

TEST_F(IniLoaderTest, SettingsFileThatIsAFolderGivesDefaults) {
  std::filesystem::create_directories(folder.path() / "varezor.ini" / "inside");
  settings() = sample();
  LoadSettings();
  expectSame(settings(), Settings{}, "defaults");
  EXPECT_FALSE(SaveSettings());
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "varezor.ini" / "inside"));
}

#if defined(__linux__)
TEST_F(IniLoaderTest, StartRemovesWhatASaveKilledBeforeItsRenameLeft) {
  settings() = sample();
  ASSERT_TRUE(SaveSettings());
  // The temporary of a process that no longer runs (this one's finished child).
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string leftover = ".varezor-" + std::to_string(child) + "-0.tmp";
  folder.write(leftover, "\"[Variables]\"\r\n#FALSE#\r\n");

  SetDefaultSettings();
  LoadSettings();
  expectSame(settings(), sample(), "loaded");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / leftover));
}
#endif

TEST_F(IniLoaderTest, ReadOnlyProgramFolderKeepsTheSettingsInTheUserFolder) {
  // An installed program: its folder has no write bits; a file left there
  // by an earlier portable run is neither read nor replaced.
  folder.write("varezor.ini", "\"[Variables]\"\r\n#TRUE#\r\n7\r\n\"[English]\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  const std::filesystem::path user = folder.path().parent_path() / (folder.path().filename().string() + "-user");
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                  std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  setUserSettingsFolder(user / "varezor");

  LoadSettings();
  expectSame(settings(), Settings{}, "first start");
  std::string created;
  EXPECT_TRUE(readFileBytes(user / "varezor" / "varezor.ini", created));
  EXPECT_EQ(created, kDefaultFile) << "created on first start";

  settings() = sample();
  EXPECT_TRUE(SaveSettings());
  SetDefaultSettings();
  LoadSettings();
  expectSame(settings(), sample(), "saved and loaded in the user folder");
  EXPECT_EQ(folder.read("varezor.ini").substr(15, 6), "#TRUE#") << "the program folder's file is untouched";

  setUserSettingsFolder({});
  std::error_code error;
  std::filesystem::remove_all(user, error);
}

TEST(MaxResultsFromText, LeadingDigitsHeldInRange) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {":5", 0},
      {"0", 0},
      {"007", 7},
      {"12:5", 12},
      {"100", 100},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647},
      {" 5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaxResultsFromText(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace varezor::iniloader
