// Start-up and closing of the main window: the library check, the settings
// file, the language load reaching the captions, the engine host's messages.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <filesystem>

#include "common/programfolder.h"
#include "settings/iniloader.h"
#include "settings/languages.h"
#include "tests/mainwindow/fixture.h"

using varezor::EngineMessage;

namespace {

const std::string kDefaultSettings =
    "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"[English]\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";

std::string settingsWith(const std::string& language, const std::string& recent1 = "") {
  return "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"" + language + "\"\r\n\"" + recent1 +
         "\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
}

// A section "[name]" whose values are v1 .. v<count>.
std::string section(const std::string& name, int count) {
  std::string text = name + "\r\n";
  for (int i = 1; i <= count; ++i) text += "v" + std::to_string(i) + "\r\n";
  return text;
}

}  // namespace

using StartupTest = MainWindowTest;

TEST_F(StartupTest, MissingLibraryShowsItsMessageAndLeavesTheSettingsAlone) {
  struct Case {
    const char* name;
    std::optional<std::string> settingsBefore;
  };
  const Case cases[] = {
      {"no settings file", std::nullopt},
      {"a settings file of the user", settingsWith("[Deutsch]", "/roms/a.smc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path("varezor.ini"));
    if (c.settingsBefore) writeFile("varezor.ini", *c.settingsBefore);
    m_services.messages.clear();

    auto form = std::make_unique<Form1>();
    EXPECT_FALSE(form->load());
    ASSERT_EQ(m_services.messages.size(), 1u);
    // The string table is still empty at this point; the words must show all the same.
    EXPECT_EQ(m_services.messages[0].text, "Cannot find file sirvane4.dll");
    EXPECT_EQ(m_services.messages[0].title, "ERROR!");
    form->close();
    form.reset();

    EXPECT_EQ(readFile("varezor.ini"), c.settingsBefore.value_or("(missing)"));
  }
}

TEST_F(StartupTest, FirstStartInAnEmptyFolderWritesTheDefaultSettings) {
  start();
  EXPECT_EQ(readFile("varezor.ini"), kDefaultSettings);
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(StartupTest, LanguageLoadAndItsFallbacksReachTheCaptions) {
  struct Case {
    const char* name;
    std::optional<std::string> languageFile;
    std::string selected;
    QString message;  // empty: none
    QString start, find, firstTab, helpMenu, status;
  };
  const std::string file = section("[English]", 50) + section("[Test]", 50) + section("[Short]", 10);
  const Case cases[] = {
      {"no language file", std::nullopt, "[English]", "", "Start", "Find:", "Relative Search", "&Help",
       "Search ended"},
      {"a section of the file", file, "[Test]", "", "v1", "v3", "v10", "v36", "v8"},
      {"a section that is not there", file, "[Missing]", "Impossibile trovare la lingua specificata",
       "Start", "Find:", "Relative Search", "&Help", "Search ended"},
      {"a section that ends early", section("[Short]", 10), "[Short]",
       "Errore nella lettura della lingua [Short]", "Start", "Find:", "Relative Search", "&Help",
       "Search ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path("languages.dat"));
    if (c.languageFile) writeFile("languages.dat", *c.languageFile);
    writeFile("varezor.ini", settingsWith(c.selected));
    varezor::languages::resetForTesting();
    m_services.messages.clear();

    start();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(m_services.messages.empty());
    } else {
      ASSERT_FALSE(m_services.messages.empty());
      EXPECT_EQ(m_services.messages[0].text, c.message);
    }
    EXPECT_EQ(child<QPushButton>("Command1")->text(), c.start);
    EXPECT_EQ(child<QLabel>("Label1")->text(), c.find);
    EXPECT_EQ(child<QTabBar>("TabCommand")->tabText(0), c.firstTab);
    EXPECT_EQ(child<QMenu>("mnuhelp")->title(), c.helpMenu);
    EXPECT_EQ(child<QLabel>("lblIncorso")->text(), c.status);
    m_form.reset();
  }
}

TEST_F(StartupTest, CaptionsOfTheBuiltInLanguage) {
  start();
  EXPECT_EQ(m_form->windowTitle(), "Orbisk X");
  const std::pair<const char*, QString> actions[] = {
      {"mnu11", "&Open..."},     {"mnu12", "&Close"},          {"mnulang", "&Language"},
      {"mnuHold", "&Hold Values"}, {"mnusommario", "&Contents"}, {"mnuabout", "&About"},
      {"ppmnucopy", "&Copy"},    {"ppmenudstry", "&Delete"},   {"ppmenucrea", "Create &table"},
      {"ppmnusave", "&Save results"},
  };
  for (const auto& [name, text] : actions) EXPECT_EQ(child<QAction>(name)->text(), text) << name;
  const std::pair<const char*, QString> menus[] = {
      {"mnu1", "&File"}, {"mnuRecent", "Recent files"}, {"mnuoptions", "&Option"}, {"mnuhelp", "&Help"}};
  for (const auto& [name, text] : menus) EXPECT_EQ(child<QMenu>(name)->title(), text) << name;
  const std::pair<const char*, QString> labels[] = {
      {"Label1", "Find:"}, {"label2", "From:"}, {"Label5", "To:"}, {"lblTimeText", "Minimum Time:"},
      {"Label3", "Dec"},   {"Label4", "Hex"},   {"lblIncorso", "Search ended"}};
  for (const auto& [name, text] : labels) EXPECT_EQ(child<QLabel>(name)->text(), text) << name;
  EXPECT_EQ(child<QPushButton>("Command2")->text(), "Stop");
  EXPECT_EQ(child<QTabBar>("TabCommand")->tabText(1), "16bit Search");
  QTreeWidgetItem* header = list()->headerItem();
  EXPECT_EQ(header->text(0), "Offset [dec]");
  EXPECT_EQ(header->text(1), "Values");
  EXPECT_EQ(header->text(2), "Preview");
  // Hidden items stay hidden; the panel waits for a file.
  EXPECT_FALSE(child<QAction>("mnuHold")->isVisible());
  EXPECT_FALSE(child<QAction>("mnusommario")->isVisible());
  EXPECT_FALSE(child<QMenu>("popuplistview")->menuAction()->isVisible());
  EXPECT_FALSE(child<QWidget>("frmGeneral")->isEnabled());
}

TEST_F(StartupTest, ClosingSavesTheSettingsAndSurvivesAnUnwritableFolder) {
  start();
  const QString rom = writeFile("game.smc", romWithHits(64, {}));
  open(rom);
  m_form->close();
  EXPECT_EQ(readFile("varezor.ini"), settingsWith("[English]", rom.toStdString()));

  // A program folder that cannot be written: the old file stays, nothing is shown.
  m_form.reset();
  start();
  m_services.messages.clear();
  varezor::setProgramFolder(std::filesystem::path(path("gone/deeper").toStdString()));
  m_form->close();
  EXPECT_TRUE(m_services.messages.empty());
  EXPECT_FALSE(QFile::exists(path("gone/deeper/varezor.ini")));
}

TEST_F(StartupTest, EngineMessagesComeFromTheStringTableOrTheFixedTexts) {
  struct Case {
    EngineMessage message;
    std::string text, title;
  };
  // Before any language load: the built-in words.
  const Case before[] = {
      {EngineMessage::LibraryMissing, "Cannot find file sirvane4.dll", "ERROR!"},
      {EngineMessage::LibraryWrongVersion, "Invalid version of sirvane4.dll", "ERROR!"},
      {EngineMessage::FileNotFound, "File non trovato", "Error!"},
      {EngineMessage::StartAfterEnd, "Punto di inizio ricerca maggiore di punto di fine ricerca", "Errore!"},
  };
  for (const Case& c : before) {
    const varezor::MessageText text = GuiEngineHost::messageText(c.message);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.title, c.title);
  }
  writeFile("languages.dat", section("[Test]", 50));
  varezor::languages::LoadLanguage("[Test]");
  const Case after[] = {
      {EngineMessage::LibraryMissing, "v45", "v43"},
      {EngineMessage::LibraryWrongVersion, "v48", "v43"},
      {EngineMessage::FileNotFound, "File non trovato", "Error!"},
  };
  for (const Case& c : after) {
    const varezor::MessageText text = GuiEngineHost::messageText(c.message);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.title, c.title);
  }
}

TEST_F(StartupTest, LibraryOfAnotherVersionEndsTheProgramThroughTheHost) {
  Form1& form = start();
  int ends = 0;
  form.host().setEndProgramHandler([&ends] { ++ends; });
  const QString rom = writeFile("game.smc", romWithHits(4096, {100}));
  open(rom);
  // The library changes size after start-up.
  {
    QFile library(path("sirvane4.dll"));
    ASSERT_TRUE(library.open(QIODevice::Append));
    library.write("x", 1);
  }
  search(kWord);
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_EQ(m_services.messages[0].text, "Invalid version of sirvane4.dll");
  EXPECT_EQ(list()->topLevelItemCount(), 0);
  EXPECT_TRUE(child<QLabel>("lblIncorso")->text().startsWith("Search ended in "));
}
