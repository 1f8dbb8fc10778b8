// The windows' tr() texts follow the language of the settings at start-up and
// the one applied in the options window, as the UI string table does.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "mainwindow/guienginehost.h"
#include "platform/translator.h"
#include "settings/frmlanguages.h"
#include "settings/languages.h"
#include "tests/mainwindow/fixture.h"

using varezor::EngineMessage;

namespace {

const char kItalian[] = "La libreria di ricerca non può essere usata: x. Non è stata eseguita alcuna ricerca.";
const char kGerman[] = "Die Suchbibliothek kann nicht verwendet werden: x. Es wurde nicht gesucht.";
const char kEnglish[] = "The search library cannot be used: x. No search was made.";

std::string section(const std::string& name) {
  std::string text = name + "\r\n";
  for (int i = 1; i <= 50; ++i) text += name + std::to_string(i) + "\r\n";
  return text;
}

std::string settingsWith(const std::string& language) {
  return "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"" + language + "\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
}

std::string unusableLibraryText() {
  return GuiEngineHost::messageText(EngineMessage::LibraryUnusable, "x").text;
}

class TranslationTest : public MainWindowTest {
protected:
  void TearDown() override {
    // Later tests of this program start from the source texts.
    varezor::platform::applyTranslation("[English]");
    MainWindowTest::TearDown();
  }
};

TEST_F(TranslationTest, FollowsTheSettingsAndTheOptionsWindow) {
  writeFile("languages.dat", section("[English]") + section("[Italiano]") + section("[Deutsch]"));
  writeFile("varezor.ini", settingsWith("[Italiano]"));
  start();
  EXPECT_EQ(unusableLibraryText(), kItalian);
  // The Search menu too, from the start.
  EXPECT_EQ(child<QMenu>("mnuSearch")->title(), "&Cerca");
  EXPECT_EQ(child<QAction>("mnuSeveralWords")->text(), "Pi\u00F9 &parole...");

  child<QAction>("mnulang")->trigger();
  frmLanguages* options = frmLanguages::existingInstance();
  ASSERT_NE(options, nullptr);
  auto* languages = options->findChild<QComboBox*>("cmbLang");
  ASSERT_NE(languages, nullptr);
  const struct {
    const char* language;
    const char* expected;
    const char* searchMenu;
  } steps[] = {{"[Deutsch]", kGerman, "&Suchen"}, {"[English]", kEnglish, "&Search"}, {"[Italiano]", kItalian, "&Cerca"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.language);
    languages->setCurrentIndex(languages->findText(step.language));
    ASSERT_EQ(languages->currentText(), step.language);
    options->onApply();
    EXPECT_EQ(unusableLibraryText(), step.expected);
    EXPECT_EQ(child<QMenu>("mnuSearch")->title(), QString::fromUtf8(step.searchMenu));
  }
  options->onCancel();
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(TranslationTest, ALanguageWithoutTranslationsKeepsTheSourceTexts) {
  writeFile("languages.dat", section("[English]") + section("[Italiano]") + section("[Esperanto]"));
  writeFile("varezor.ini", settingsWith("[Italiano]"));
  start();
  ASSERT_EQ(unusableLibraryText(), kItalian);
  varezor::languages::LoadLanguage("[Esperanto]");
  EXPECT_EQ(unusableLibraryText(), kEnglish);
  // The captions still come from the language's own section.
  EXPECT_EQ(varezor::languages::CurrentLanguage(), "[Esperanto]");
  EXPECT_TRUE(m_services.messages.empty());
}

}  // namespace
