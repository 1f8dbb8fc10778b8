// Where the settings files go: beside the program while its folder can be
// written, in the user's folder once it cannot.
#include "common/settingsfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/programfolder.h"

namespace fs = std::filesystem;
using namespace varezor;

namespace {

class SettingsFolderTest : public ::testing::Test {
protected:
  SettingsFolderTest()
      : m_root(fs::temp_directory_path() / ("varezor-settingsfolder-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(m_root / "program");
    setProgramFolder(m_root / "program");
  }
  ~SettingsFolderTest() override {
    setProgramFolder({});
    setUserSettingsFolder({});
    std::error_code error;
    fs::permissions(m_root / "program", fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_root, error);
  }
  void makeReadOnly(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  fs::path m_root;
};

TEST_F(SettingsFolderTest, WritabilityOfFolders) {
  std::ofstream(m_root / "file") << "x";
  fs::create_directories(m_root / "locked");
  makeReadOnly(m_root / "locked");
  struct Case {
    const char* name;
    fs::path folder;
    bool writable;
  } cases[] = {
      {"writable folder", m_root / "program", true},
      {"folder without write bits (also for root)", m_root / "locked", false},
      {"missing folder", m_root / "missing", false},
      {"a file", m_root / "file", false},
  };
  for (const auto& c : cases) EXPECT_EQ(folderIsWritable(c.folder), c.writable) << c.name;
  fs::permissions(m_root / "locked", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(SettingsFolderTest, ProgramFolderWhileItCanBeWritten) {
  EXPECT_EQ(settingsFolder(), m_root / "program") << "no user folder set";
  setUserSettingsFolder(m_root / "user");
  EXPECT_EQ(settingsFolder(), m_root / "program") << "portable use";
  EXPECT_FALSE(fs::exists(m_root / "user")) << "the user folder is made only when it is used";
}

TEST_F(SettingsFolderTest, ReadOnlyProgramFolderSendsSettingsToTheUserFolder) {
  makeReadOnly(m_root / "program");
  EXPECT_EQ(settingsFolder(), m_root / "program") << "without a user folder nothing moves";
  setUserSettingsFolder(m_root / "config" / "varezor");
  EXPECT_EQ(settingsFolder(), m_root / "config" / "varezor");
  EXPECT_TRUE(fs::is_directory(m_root / "config" / "varezor")) << "created on first use";
}

TEST_F(SettingsFolderTest, UserFolderThatCannotBeMadeFallsBackToTheProgramFolder) {
  makeReadOnly(m_root / "program");
  std::ofstream(m_root / "blocker") << "a file where the folder would go";
  setUserSettingsFolder(m_root / "blocker" / "varezor");
  EXPECT_EQ(settingsFolder(), m_root / "program");
}

}  // namespace
