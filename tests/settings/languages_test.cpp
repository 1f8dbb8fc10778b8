#include "settings/languages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/tempfolder.h"

namespace varezor::languages {
namespace {

// A section whose values are prefix1 .. prefix50, one per line.
std::string section(const std::string& header, const std::string& prefix, int values = 50) {
  std::string text = header + "\r\n";
  for (int i = 1; i <= values; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

std::vector<std::string> listed() {
  std::vector<std::string> names;
  for (int slot = 0; slot < kLanguageSlots && !LanguageList(slot).empty(); ++slot) {
    names.push_back(LanguageList(slot));
  }
  return names;
}

struct Message {
  std::string text;
  std::string title;
  bool operator==(const Message&) const = default;
};

class LanguagesTest : public ::testing::Test {
protected:
  LanguagesTest() {
    resetForTesting();
    setMessageHook([this](const std::string& text, const std::string& title) {
      messages.push_back({text, title});
    });
    setApplyLanguageHook([this] { ++applied; });
  }
  ~LanguagesTest() override {
    setMessageHook(nullptr);
    setApplyLanguageHook(nullptr);
    resetForTesting();
  }

  test::TestFolder folder;
  std::vector<Message> messages;
  int applied = 0;
};

TEST_F(LanguagesTest, ListsTheHeadersOfTheFile) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"two sections", section("[English]", "E") + section("[Italiano]", "I"),
       {"[English]", "[Italiano]"}},
      {"a bracketed value counts as a language", "[A]\r\nStart\r\n[x]\r\nStop\r\n", {"[A]", "[x]"}},
      {"a header holding a comma is split and not listed", "[A,B]\r\n[C]\r\n", {"[C]"}},
      {"quoted header", "\"[Q]\"\r\n", {"[Q]"}},
      {"lines before the first header", "notes\r\n\r\n[A]\r\n", {"[A]"}},
      {"a lone bracket is no header", "[\r\n]\r\n[]\r\n", {"[]"}},
      {"UTF-8 header", "[\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E]\r\n", {"[\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E]"}},
      {"Windows-1252 header", "[Espa\xF1ol]\r\n", {"[Espa\xC3\xB1ol]"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    resetForTesting();
    folder.write("languages.dat", c.file);
    BuildLanguageList();
    EXPECT_EQ(listed(), c.expected) << c.name;
  }
}

TEST_F(LanguagesTest, MissingFileKeepsThePreviousList) {
  BuildLanguageList();
  EXPECT_TRUE(listed().empty());
  folder.write("languages.dat", section("[A]", "a") + section("[B]", "b"));
  BuildLanguageList();
  std::filesystem::remove(folder.path() / "languages.dat");
  BuildLanguageList();
  EXPECT_EQ(listed(), (std::vector<std::string>{"[A]", "[B]"}));
  // A shorter file clears the slots the longer one used.
  folder.write("languages.dat", section("[C]", "c"));
  BuildLanguageList();
  EXPECT_EQ(listed(), std::vector<std::string>{"[C]"});
}

TEST_F(LanguagesTest, MoreThanOneHundredSectionsListTheFirstHundred) {
  std::string file;
  for (int i = 0; i < 150; ++i) file += "[L" + std::to_string(i) + "]\r\n";
  folder.write("languages.dat", file);
  BuildLanguageList();
  const auto names = listed();
  ASSERT_EQ(names.size(), 100u);
  EXPECT_EQ(names.front(), "[L0]");
  EXPECT_EQ(names.back(), "[L99]");
  EXPECT_EQ(LanguageList(100), "");
  EXPECT_EQ(LanguageList(101), "");
  EXPECT_EQ(LanguageList(-1), "");
}

TEST_F(LanguagesTest, LoadsTheNamedSection) {
  folder.write("languages.dat", "intro\r\n" + section("[English]", "E") + section("[Test]", "T"));
  LoadLanguage("[Test]");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(CurrentLanguage(), "[Test]");
  EXPECT_EQ(text(Ui::Start), "T1");
  EXPECT_EQ(text(Ui::MenuLanguage), "T35");
  EXPECT_EQ(text(Ui::MenuHelp), "T36");  // entry 37 takes the 36th value
  EXPECT_EQ(text(Ui::ErrorTitle), "T43");
  EXPECT_EQ(text(Ui::ErrorReadingLanguage), "T50");
  // Entry 36 has no value in a section: empty until the built-in strings were set once.
  EXPECT_EQ(text(Ui::MenuHoldValues), "");
  SetBuiltInStrings();
  LoadLanguage("[Test]");
  EXPECT_EQ(text(Ui::MenuHoldValues), "&Hold Values");
  EXPECT_EQ(text(Ui::Start), "T1");
}

TEST_F(LanguagesTest, NameNotFoundFallsBackToBuiltInEnglish) {
  struct Case {
    const char* name;
    std::string asked;
  };
  const Case cases[] = {
      {"other letter case", "[ENGLISH]"},
      {"trailing blank in the file only", "[Deutsch]"},
      {"unknown name", "[Klingon]"},
      {"empty name", ""},
  };
  for (const auto& c : cases) {
    resetForTesting();
    messages.clear();
    folder.write("languages.dat", section("[English]", "E") + section("[Deutsch] ", "D"));
    LoadLanguage(c.asked);
    EXPECT_EQ(CurrentLanguage(), "[English]") << c.name;
    EXPECT_EQ(text(Ui::Start), "Start") << c.name;
    EXPECT_EQ(text(Ui::ErrorReadingLanguage), "Error while reading the chosen language") << c.name;
    // The table was still empty when the message came: its title is the empty entry 44.
    EXPECT_EQ(messages, (std::vector<Message>{{"Impossibile trovare la lingua specificata", ""}}))
        << c.name;
  }
}

TEST_F(LanguagesTest, NotFoundMessageTitleIsTheCurrentErrorTitle) {
  folder.write("languages.dat", section("[Test]", "T"));
  LoadLanguage("[Test]");
  LoadLanguage("[Other]");
  EXPECT_EQ(messages, (std::vector<Message>{{"Impossibile trovare la lingua specificata", "T43"}}));
  EXPECT_EQ(applied, 2);
}

TEST_F(LanguagesTest, CommasInValues) {
  struct Case {
    const char* name;
    std::string firstValue;
    std::string start;
    std::string stop;
  };
  const Case cases[] = {
      {"quoted comma is one value", "\"Go, go\"", "Go, go", "T2"},
      {"unquoted comma is two values", "Go, go", "Go", "go"},
  };
  for (const auto& c : cases) {
    std::string file = "[Test]\r\n" + c.firstValue + "\r\n";
    for (int i = 2; i <= 50; ++i) file += "T" + std::to_string(i) + "\r\n";
    file += "T51\r\n";  // feeds the value that the unquoted comma pushed out
    folder.write("languages.dat", file);
    LoadLanguage("[Test]");
    EXPECT_EQ(text(Ui::Start), c.start) << c.name;
    EXPECT_EQ(text(Ui::Stop), c.stop) << c.name;
    EXPECT_TRUE(messages.empty()) << c.name;
  }
}

TEST_F(LanguagesTest, ShortSectionBeforeAnotherTakesItsHeaderAsAValue) {
  folder.write("languages.dat", section("[Short]", "S", 49) + section("[Next]", "N"));
  LoadLanguage("[Short]");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(CurrentLanguage(), "[Short]");
  EXPECT_EQ(text(Ui::InvalidLibraryVersion), "S48");
  EXPECT_EQ(text(Ui::CannotFindLanguage), "S49");
  EXPECT_EQ(text(Ui::ErrorReadingLanguage), "[Next]");
}

TEST_F(LanguagesTest, ShortLastSectionGivesTheReadErrorOnly) {
  folder.write("languages.dat", section("[English]", "E") + section("[Short]", "S", 10));
  LoadLanguage("[Short]");
  // The not-found message does not follow: the section was found.
  EXPECT_EQ(messages, (std::vector<Message>{{"Errore nella lettura della lingua [Short]", ""}}));
  EXPECT_EQ(CurrentLanguage(), "[English]");
  EXPECT_EQ(text(Ui::Start), "Start");
  EXPECT_EQ(applied, 1);
}

TEST_F(LanguagesTest, MissingOrEmptyFileGivesBuiltInStrings) {
  struct Case {
    const char* name;
    bool writeEmptyFile;
    std::string asked;
    bool message;
  };
  const Case cases[] = {
      {"missing file, English", false, "[English]", false},
      {"missing file, other name", false, "[Deutsch]", true},
      {"empty file, English", true, "[English]", false},
      {"empty file, other name", true, "[Deutsch]", true},
  };
  for (const auto& c : cases) {
    resetForTesting();
    messages.clear();
    applied = 0;
    std::filesystem::remove(folder.path() / "languages.dat");
    if (c.writeEmptyFile) folder.write("languages.dat", "");
    LoadLanguage(c.asked);
    EXPECT_EQ(CurrentLanguage(), "[English]") << c.name;
    EXPECT_EQ(text(Ui::CannotFindLibrary), "Cannot find file sirvane4.dll") << c.name;
    EXPECT_EQ(messages.size(), c.message ? 1u : 0u) << c.name;
    EXPECT_EQ(applied, 1) << c.name;
  }
}

TEST_F(LanguagesTest, Windows1252AndUtf8FilesGiveTheSameTexts) {
  const std::string utf8Value = "Espa\xC3\xB1ol \xE2\x82\xAC";
  struct Case {
    const char* name;
    std::string file;
    std::string header;
  };
  const Case cases[] = {
      {"Windows-1252", "[Espa\xF1ol]\r\nEspa\xF1ol \x80\r\n", "[Espa\xC3\xB1ol]"},
      {"UTF-8", "[Espa\xC3\xB1ol]\r\n" + utf8Value + "\r\n", "[Espa\xC3\xB1ol]"},
      {"UTF-8 with mark", "\xEF\xBB\xBF[Espa\xC3\xB1ol]\r\n" + utf8Value + "\r\n", "[Espa\xC3\xB1ol]"},
      // A mark before text that is no UTF-8: an editor put it there; the text is Windows-1252.
      {"Windows-1252 behind a mark", "\xEF\xBB\xBF[Espa\xF1ol]\r\nEspa\xF1ol \x80\r\n", "[Espa\xC3\xB1ol]"},
  };
  for (const auto& c : cases) {
    std::string file = c.file;
    for (int i = 2; i <= 50; ++i) file += "v\r\n";
    folder.write("languages.dat", file);
    LoadLanguage(c.header);
    EXPECT_EQ(CurrentLanguage(), c.header) << c.name;
    EXPECT_EQ(text(Ui::Start), utf8Value) << c.name;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(LanguagesTest, TextOrBuiltInCoversAnEmptyTable) {
  EXPECT_EQ(text(Ui::CannotFindLibrary), "");
  EXPECT_EQ(textOrBuiltIn(Ui::CannotFindLibrary), "Cannot find file sirvane4.dll");
  EXPECT_EQ(textOrBuiltIn(Ui::ErrorTitle), "ERROR!");
  folder.write("languages.dat", section("[Test]", "T"));
  LoadLanguage("[Test]");
  EXPECT_EQ(textOrBuiltIn(Ui::CannotFindLibrary), "T45");
  EXPECT_EQ(textOrBuiltIn(Ui::MenuHoldValues), "&Hold Values");
}

TEST_F(LanguagesTest, BuiltInStrings) {
  SetBuiltInStrings();
  EXPECT_EQ(CurrentLanguage(), "[English]");
  for (int entry = 1; entry <= kEntryCount; ++entry) {
    const auto ui = static_cast<Ui>(entry);
    EXPECT_FALSE(text(ui).empty()) << entry;
    EXPECT_EQ(text(ui), builtInText(ui)) << entry;
  }
  // Two entries of their own that share a text.
  EXPECT_EQ(builtInText(Ui::GotoOk), "Ok");
  EXPECT_EQ(builtInText(Ui::OptionsOk), "Ok");
  EXPECT_EQ(builtInText(Ui::MenuHoldValues), "&Hold Values");
  EXPECT_EQ(builtInText(Ui::ErrorReadingLanguage), "Error while reading the chosen language");
}

}  // namespace
}  // namespace varezor::languages
