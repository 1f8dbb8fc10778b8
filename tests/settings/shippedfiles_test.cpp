// Checks of the language file and help text that ship with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/fields.h"
#include "settings/languages.h"
#include "tests/support/tempfolder.h"

namespace varezor::languages {
namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(VAREZOR_SOURCE_DIR) / "data";

std::string shipped(const char* name) {
  std::string bytes;
  EXPECT_TRUE(readFileBytes(kDataFolder / name, bytes)) << name;
  return bytes;
}

// The accelerator of a menu text: the character after its "&", lower case
// for ASCII letters; empty when it has none.
std::string accelerator(const std::string& text) {
  const auto amp = text.find('&');
  if (amp == std::string::npos || amp + 1 >= text.size()) return {};
  std::size_t length = 1;
  const auto lead = static_cast<unsigned char>(text[amp + 1]);
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  std::string key = text.substr(amp + 1, length);
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
  return key;
}

class ShippedLanguageFile : public ::testing::Test {
protected:
  ShippedLanguageFile() {
    resetForTesting();
    folder.write("languages.dat", shipped("languages.dat"));
    setMessageHook([this](const std::string& text, const std::string&) { messages.push_back(text); });
  }
  ~ShippedLanguageFile() override {
    setMessageHook(nullptr);
    resetForTesting();
  }

  test::TestFolder folder;
  std::vector<std::string> messages;
};

TEST_F(ShippedLanguageFile, IsWindows1252WithCrLf) {
  const std::string bytes = shipped("languages.dat");
  EXPECT_TRUE(readsAsCp1252(bytes));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
    }
  }
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\n');
}

TEST_F(ShippedLanguageFile, EverySectionIsCompleteAndConsistent) {
  BuildLanguageList();
  std::vector<std::string> names;
  for (int slot = 0; !LanguageList(slot).empty(); ++slot) names.push_back(LanguageList(slot));
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "[English]");
  EXPECT_NE(std::find(names.begin(), names.end(), "[Italiano]"), names.end());

  // Each menu's items, by entry; their accelerators must differ within the menu.
  const std::vector<std::vector<Ui>> menus = {
      {Ui::MenuFile, Ui::MenuOption, Ui::MenuHelp},
      {Ui::MenuOpen, Ui::MenuRecentFiles, Ui::MenuClose},
      {Ui::MenuLanguage, Ui::MenuHoldValues},
      {Ui::MenuContents, Ui::MenuAbout},
      {Ui::MenuCopy, Ui::MenuDelete, Ui::MenuCreateTable, Ui::MenuSaveResults},
  };
  const std::vector<Ui> needAccelerator = {
      Ui::MenuFile,     Ui::MenuOpen,  Ui::MenuClose,  Ui::MenuOption,      Ui::MenuLanguage,
      Ui::MenuHelp,     Ui::MenuContents, Ui::MenuAbout, Ui::MenuCopy,      Ui::MenuDelete,
      Ui::MenuCreateTable, Ui::MenuSaveResults};

  SetBuiltInStrings();  // so that entry 36 has its text in every language
  for (const auto& name : names) {
    messages.clear();
    LoadLanguage(name);
    EXPECT_TRUE(messages.empty()) << name;
    EXPECT_EQ(CurrentLanguage(), name);
    for (int entry = 1; entry <= kEntryCount; ++entry) {
      const std::string& value = text(static_cast<Ui>(entry));
      EXPECT_FALSE(value.empty()) << name << " entry " << entry;
      EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos) << name << " entry " << entry;
      EXPECT_FALSE(value.front() == ' ' || value.back() == ' ') << name << " entry " << entry;
    }
    // The list columns tell their state by these texts.
    const std::set<std::string> states = {text(Ui::OffsetDec), text(Ui::OffsetHex), text(Ui::Preview),
                                          text(Ui::Ascii), text(Ui::Hexadecimal)};
    EXPECT_EQ(states.size(), 5u) << name;
    for (Ui entry : needAccelerator) {
      EXPECT_FALSE(accelerator(text(entry)).empty()) << name << " entry " << static_cast<int>(entry);
    }
    for (const auto& menu : menus) {
      std::map<std::string, std::string> seen;
      for (Ui entry : menu) {
        const std::string key = accelerator(text(entry));
        if (key.empty()) continue;
        EXPECT_TRUE(seen.emplace(key, text(entry)).second)
            << name << ": " << text(entry) << " and " << seen[key] << " share an accelerator";
      }
    }
  }
}

TEST_F(ShippedLanguageFile, EnglishSectionIsTheBuiltInText) {
  LoadLanguage("[English]");
  ASSERT_TRUE(messages.empty());
  for (int entry = 1; entry <= kEntryCount; ++entry) {
    if (entry == static_cast<int>(Ui::MenuHoldValues)) continue;
    const auto ui = static_cast<Ui>(entry);
    EXPECT_EQ(text(ui), builtInText(ui)) << "entry " << entry;
  }
}

TEST(ShippedHelpFile, CoversTheMainSubjects) {
  const std::string help = shipped("varezor.hlp");
  EXPECT_TRUE(isValidUtf8(help));
  for (const char* subject : {"Start", "Stop", "From:", "To:", "16bit Search", "A=", "a=", "1=",
                              "Preview", "ASCII", "Hexadecimal", "Create table", "Jump to",
                              "varezor.ini", "languages.dat"}) {
    EXPECT_NE(help.find(subject), std::string::npos) << subject;
  }
}

}  // namespace
}  // namespace varezor::languages
