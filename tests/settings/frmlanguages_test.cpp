#include "settings/frmlanguages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/iniloader.h"
#include "settings/languages.h"
#include "tests/support/recordingservices.h"
#include "tests/support/tempfolder.h"
#include "tests/support/x11keys.h"

namespace {

namespace languages = varezor::languages;
namespace iniloader = varezor::iniloader;

std::string section(const std::string& header, const std::string& prefix) {
  std::string text = header + "\r\n";
  for (int i = 1; i <= 50; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

template <typename T>
T* child(QWidget* window, const char* name) {
  T* widget = window->findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

class OptionsWindowTest : public ::testing::Test {
protected:
  OptionsWindowTest() {
    folder.write("languages.dat", section("[Alpha]", "A") + section("[Beta]", "B"));
    languages::resetForTesting();
    languages::setMessageHook(
        [this](const std::string& text, const std::string&) { messages.push_back(text); });
    // What the main window does after every load: the options window follows.
    languages::setApplyLanguageHook([] { frmLanguages::instance()->applyLanguage(); });
    iniloader::SetDefaultSettings();
    iniloader::SaveSettings();
    languages::LoadLanguage("[Alpha]");
    opener = std::make_unique<QWidget>();
    opener->show();
    window = frmLanguages::instance();
  }
  ~OptionsWindowTest() override {
    frmLanguages::destroyInstance();
    opener.reset();
    languages::setApplyLanguageHook(nullptr);
    languages::setMessageHook(nullptr);
    languages::resetForTesting();
    iniloader::SetDefaultSettings();
  }

  void open() {
    window->openFor(opener.get());
    QApplication::processEvents();
  }
  QLineEdit* txtResults() { return child<QLineEdit>(window, "txtResults"); }
  QCheckBox* chkHold() { return child<QCheckBox>(window, "chkHold"); }
  QComboBox* cmbLang() { return child<QComboBox>(window, "cmbLang"); }
  QPushButton* button(const char* name) { return child<QPushButton>(window, name); }
  QStringList comboItems() {
    QStringList items;
    for (int i = 0; i < cmbLang()->count(); ++i) items << cmbLang()->itemText(i);
    return items;
  }
  void leaveResults() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(txtResults(), &out);
  }

  varezor::test::TestFolder folder;
  std::vector<std::string> messages;
  std::unique_ptr<QWidget> opener;
  frmLanguages* window = nullptr;
};

TEST_F(OptionsWindowTest, ExistsOnceAndIsATopLevelWindow) {
  EXPECT_EQ(frmLanguages::instance(), window);
  EXPECT_EQ(frmLanguages::existingInstance(), window);
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->objectName(), "frmLanguages");
}

TEST_F(OptionsWindowTest, OpeningFillsTheControlsFromTheSettings) {
  iniloader::settings().MaxResults = 42;
  iniloader::settings().HoldValues = -1;
  open();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(opener->isEnabled());
  EXPECT_EQ(txtResults()->text(), "42");
  EXPECT_TRUE(chkHold()->isChecked());
  EXPECT_EQ(comboItems(), (QStringList{"[Alpha]", "[Beta]"}));
  EXPECT_EQ(cmbLang()->currentText(), "[Alpha]");

  struct Caption {
    const char* name;
    QString text;
  };
  const Caption captions[] = {
      {"cmdSetlang", "A22"}, {"cmdCancel", "A23"},     {"cmdDefualt", "A24"},
      {"lblChooseLang", "A25"}, {"lblMaxres", "A26"}, {"chkHold", "A27"},
      {"frmGeneral", "A28"}, {"frmLang", "A29"},       {"lblHold", "Hold values:"},
  };
  EXPECT_EQ(window->windowTitle(), "A21");
  for (const auto& c : captions) {
    auto* widget = child<QWidget>(window, c.name);
    QString shown;
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) shown = b->text();
    if (auto* l = qobject_cast<QLabel*>(widget)) shown = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(widget)) shown = g->title();
    EXPECT_EQ(shown, c.text) << c.name;
  }
}

TEST_F(OptionsWindowTest, ActivatingAgainRefillsWithoutRepeatingLanguages) {
  open();
  txtResults()->setText("7");
  chkHold()->setChecked(true);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window, &activate);
  QApplication::sendEvent(window, &activate);
  EXPECT_EQ(comboItems(), (QStringList{"[Alpha]", "[Beta]"}));
  EXPECT_EQ(txtResults()->text(), "100");
  EXPECT_FALSE(chkHold()->isChecked());
}

TEST_F(OptionsWindowTest, WithoutLanguageFileOffersNoLanguage) {
  std::filesystem::remove(folder.path() / "languages.dat");
  languages::resetForTesting();
  languages::LoadLanguage("[English]");
  open();
  EXPECT_TRUE(comboItems().isEmpty());
  EXPECT_EQ(cmbLang()->currentText(), "[English]");
  EXPECT_EQ(window->windowTitle(), "Options");
  EXPECT_TRUE(messages.empty());
}

TEST_F(OptionsWindowTest, LoadedLanguageMissingFromTheListIsStillShown) {
  languages::LoadLanguage("[Gamma]");  // falls back to the built-in English
  messages.clear();
  open();
  EXPECT_EQ(comboItems(), (QStringList{"[Alpha]", "[Beta]"}));
  EXPECT_EQ(cmbLang()->currentText(), "[English]");
}

TEST_F(OptionsWindowTest, ResultsBoxTakesDigitsAndColonOnly) {
  struct Case {
    const char* name;
    QString start;
    std::function<void(QLineEdit*)> keys;
    QString expected;
  };
  const Case cases[] = {
      {"letters dropped", "", [](QLineEdit* e) { QTest::keyClicks(e, "a1b:2Z"); }, "1:2"},
      {"blank and signs dropped", "", [](QLineEdit* e) { QTest::keyClicks(e, " -+9."); }, "9"},
      {"backspace does nothing", "12",
       [](QLineEdit* e) {
         e->end(false);
         x11keys::click(e, Qt::Key_Backspace);
       },
       "12"},
      {"delete still removes", "12",
       [](QLineEdit* e) {
         e->home(false);
         x11keys::click(e, Qt::Key_Delete);
       },
       "2"},
      {"delete at the end removes nothing", "12", [](QLineEdit* e) { x11keys::click(e, Qt::Key_Delete); }, "12"},
      {"enter adds nothing", "5", [](QLineEdit* e) { x11keys::click(e, Qt::Key_Return); }, "5"},
  };
  open();
  for (const auto& c : cases) {
    txtResults()->setText(c.start);
    c.keys(txtResults());
    EXPECT_EQ(txtResults()->text(), c.expected) << c.name;
  }
}

TEST_F(OptionsWindowTest, LeavingTheResultsBoxNormalisesZero) {
  struct Case {
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {"", "0"}, {"00", "0"}, {":5", "0"}, {"0:7", "0"}, {"12", "12"}, {"12:5", "12:5"}, {"007", "007"},
  };
  open();
  for (const auto& c : cases) {
    txtResults()->setText(c.text);
    leaveResults();
    EXPECT_EQ(txtResults()->text(), c.expected) << c.text.toStdString();
  }
}

TEST_F(OptionsWindowTest, ApplyUsesTheValuesAndKeepsTheWindowOpen) {
  const std::string fileBefore = folder.read("varezor.ini");
  open();
  QSignalSpy applied(window, &frmLanguages::settingsApplied);
  txtResults()->setText("12:5");
  chkHold()->setChecked(true);
  cmbLang()->setCurrentIndex(1);
  button("cmdSetlang")->click();

  EXPECT_EQ(iniloader::settings().MaxResults, 12);
  EXPECT_EQ(iniloader::settings().HoldValues, -1);
  EXPECT_EQ(languages::CurrentLanguage(), "[Beta]");
  EXPECT_EQ(window->windowTitle(), "B21");
  EXPECT_EQ(button("cmdSetlang")->text(), "B22");
  EXPECT_EQ(iniloader::settings().SelectedLanguage, "[English]");
  EXPECT_EQ(folder.read("varezor.ini"), fileBefore);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(opener->isEnabled());
  EXPECT_EQ(applied.count(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(OptionsWindowTest, ApplyWithEmptiedBoxSetsZero) {
  open();
  txtResults()->clear();
  leaveResults();
  EXPECT_EQ(txtResults()->text(), "0");
  button("cmdSetlang")->click();
  EXPECT_EQ(iniloader::settings().MaxResults, 0);
}

TEST_F(OptionsWindowTest, OkStoresTheSettingsAndCloses) {
  open();
  txtResults()->setText("250");
  chkHold()->setChecked(true);
  cmbLang()->setCurrentIndex(1);
  button("cmdDefualt")->click();

  EXPECT_EQ(languages::CurrentLanguage(), "[Beta]");
  EXPECT_EQ(iniloader::settings().SelectedLanguage, "[Beta]");
  EXPECT_EQ(folder.read("varezor.ini"),
            "\"[Variables]\"\r\n#TRUE#\r\n250\r\n\"[Beta]\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(opener->isEnabled());
}

TEST_F(OptionsWindowTest, OkWithASettingsFileThatCannotBeWrittenSaysSoAndKeepsTheSettings) {
  RecordingServices services;
  ServicesInstalled installed(services);
  const std::string before = folder.read("varezor.ini");
  std::filesystem::permissions(folder.path() / "varezor.ini", std::filesystem::perms::owner_read);
  open();
  txtResults()->setText("250");
  QTest::mouseClick(button("cmdDefualt"), Qt::LeftButton);

  EXPECT_EQ(iniloader::settings().MaxResults, 250);  // for this run
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(folder.read("varezor.ini"), before);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_TRUE(services.messages[0].text.contains("varezor.ini")) << services.messages[0].text.toStdString();
  EXPECT_TRUE(services.messages[0].text.contains("until the program ends"));
  // A file that can be written again takes the settings without a word.
  std::filesystem::permissions(folder.path() / "varezor.ini", std::filesystem::perms::owner_all);
  open();
  QTest::mouseClick(button("cmdDefualt"), Qt::LeftButton);
  EXPECT_EQ(services.messages.size(), 1u);
  EXPECT_NE(folder.read("varezor.ini"), before);
}

TEST_F(OptionsWindowTest, NumberAboveTheRangeIsHeldAtTheLargest) {
  struct Case {
    const char* button;
    QString text;
  };
  const Case cases[] = {
      {"cmdSetlang", "2147483648"},
      {"cmdSetlang", "99999999999999999999"},
      {"cmdDefualt", "2147483648"},
  };
  for (const auto& c : cases) {
    iniloader::settings().MaxResults = 100;
    open();
    txtResults()->setText(c.text);
    button(c.button)->click();
    EXPECT_EQ(iniloader::settings().MaxResults, 2147483647) << c.button << " " << c.text.toStdString();
  }
  EXPECT_NE(folder.read("varezor.ini").find("\r\n2147483647\r\n"), std::string::npos);
}

TEST_F(OptionsWindowTest, OpenerIsEnabledAgainWhicheverWayTheWindowCloses) {
  struct Case {
    const char* name;
    std::function<void()> close;
    bool stored;
  };
  const Case cases[] = {
      {"Ok", [this] { button("cmdDefualt")->click(); }, true},
      {"Cancel", [this] { button("cmdCancel")->click(); }, false},
      {"close box", [this] { window->close(); }, false},
      {"Escape", [this] { QTest::keyClick(window, Qt::Key_Escape); }, false},
  };
  for (const auto& c : cases) {
    iniloader::settings().MaxResults = 100;
    open();
    ASSERT_FALSE(opener->isEnabled()) << c.name;
    txtResults()->setText("33");
    c.close();
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible()) << c.name;
    EXPECT_TRUE(opener->isEnabled()) << c.name;
    EXPECT_EQ(iniloader::settings().MaxResults, c.stored ? 33 : 100) << c.name;
  }
}

TEST_F(OptionsWindowTest, MinimisingTheWindowKeepsTheOpenerBlocked) {
  open();
  window->showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(opener->isEnabled());
  window->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(opener->isEnabled());
  button("cmdCancel")->click();
  EXPECT_TRUE(opener->isEnabled());
}

TEST_F(OptionsWindowTest, CancelKeepsWhatApplyChanged) {
  open();
  txtResults()->setText("5");
  button("cmdSetlang")->click();
  button("cmdCancel")->click();
  EXPECT_EQ(iniloader::settings().MaxResults, 5);
  EXPECT_TRUE(opener->isEnabled());
}

TEST_F(OptionsWindowTest, TypedUnknownLanguageFallsBackWithTheMessage) {
  open();
  cmbLang()->setEditText("[Gamma]");
  button("cmdSetlang")->click();
  EXPECT_EQ(messages, std::vector<std::string>{"Impossibile trovare la lingua specificata"});
  EXPECT_EQ(languages::CurrentLanguage(), "[English]");
  EXPECT_EQ(window->windowTitle(), "Options");
}

TEST_F(OptionsWindowTest, Screenshot) {
  languages::LoadLanguage("[English]");  // not in the test file: the built-in texts
  open();
  const QPixmap shot = window->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), window->size());
  // Every control lies inside the window.
  for (auto* widget : window->findChildren<QWidget*>()) {
    if (widget->parentWidget() != window) continue;
    EXPECT_TRUE(window->rect().contains(widget->geometry())) << widget->objectName().toStdString();
  }
  if (const char* dir = std::getenv("VAREZOR_SCREENSHOT_DIR")) {
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/options.png"));
  }
}

}  // namespace
