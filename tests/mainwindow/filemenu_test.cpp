// The File, Option and Help menus: opening files, the recent-file list, Hold
// Values, the options and About windows, and the help file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "dialogs/frmsplash.h"
#include "settings/frmlanguages.h"
#include "settings/iniloader.h"
#include "tests/mainwindow/fixture.h"
#include "tests/support/x11keys.h"

namespace ini = varezor::iniloader;

using FileMenuTest = MainWindowTest;

namespace {

QStringList shownRecent(Form1& form) {
  QStringList shown;
  for (int i = 1; i <= 4; ++i) {
    auto* entry = form.findChild<QAction*>(QString("recent%1").arg(i));
    if (entry->isVisible()) shown << entry->data().toString();
  }
  return shown;
}

QStringList storedRecent() {
  QStringList stored;
  for (int i = 1; i <= 5; ++i) stored << QString::fromStdString(ini::settings().RecentFiles[static_cast<std::size_t>(i)]);
  return stored;
}

}  // namespace

TEST_F(FileMenuTest, OpeningFilesShiftsThemIntoTheRecentList) {
  struct Case {
    const char* name;
    QStringList opened;
    QStringList shown;
  };
  const Case cases[] = {
      {"five files", {"P", "Q", "R", "S", "T"}, {"T", "S", "R", "Q"}},
      {"a file twice", {"P", "Q", "P"}, {"P", "Q", "P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini::SetDefaultSettings();
    start();
    QStringList shown;
    for (const QString& name : c.opened) open(writeFile(name, "rom"));
    for (const QString& name : c.shown) shown << path(name);
    EXPECT_EQ(shownRecent(*m_form), shown);
    EXPECT_EQ(storedRecent().mid(0, shown.size()), shown);
    EXPECT_EQ(storedRecent().last(), "");  // slot 5 is never used
    EXPECT_TRUE(child<QMenu>("mnuRecent")->menuAction()->isEnabled());
    m_form.reset();
  }
}

TEST_F(FileMenuTest, RecentEntriesOpenTheirFileAndStayWhenItIsGone) {
  const QString p = writeFile("P.smc", std::string(100, '\0'));
  const QString q = writeFile("Q.smc", std::string(200, '\0'));
  const QString r = writeFile("R.smc", std::string(300, '\0'));
  start();
  for (const QString& file : {p, q, r}) open(file);
  child<QLineEdit>("txtWord")->setText("word");

  child<QAction>("recent3")->trigger();
  EXPECT_EQ(m_form->currentFile(), p);
  EXPECT_EQ(m_form->engine().EndPoint(), 100);
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "100");
  EXPECT_EQ(child<QLineEdit>("txtWord")->text(), "");
  EXPECT_EQ(shownRecent(*m_form), QStringList({r, q, p}));

  QFile::remove(q);
  child<QAction>("recent2")->trigger();
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_EQ(m_services.messages[0].text, "Cannot open the specified file");
  EXPECT_EQ(m_services.messages[0].title, "ERROR!");
  EXPECT_EQ(m_form->currentFile(), p);
  EXPECT_EQ(shownRecent(*m_form), QStringList({r, q, p}));
}

TEST_F(FileMenuTest, StartShowsTheLeadingFilledSlots) {
  struct Case {
    std::array<const char*, 4> recent;
    int shown;
  };
  const Case cases[] = {
      {{"/a", "/b", "", "/d"}, 2},
      {{"", "/b", "/c", "/d"}, 0},
      {{"/a", "/b", "/c", "/d"}, 4},
  };
  for (const Case& c : cases) {
    std::string ini = "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"[English]\"\r\n";
    for (const char* slot : c.recent) ini += std::string("\"") + slot + "\"\r\n";
    writeFile("varezor.ini", ini);
    start();
    QStringList expected;
    for (int i = 0; i < c.shown; ++i) expected << c.recent[static_cast<std::size_t>(i)];
    // The first entry is always there, empty, in a submenu that cannot be opened.
    if (c.shown == 0) expected << "";
    EXPECT_EQ(shownRecent(*m_form), expected);
    EXPECT_EQ(child<QMenu>("mnuRecent")->menuAction()->isEnabled(), c.shown > 0);
    m_form.reset();
  }
}

TEST_F(FileMenuTest, OpenPreparesThePanelForTheFile) {
  start();
  m_form->engine().setStartPoint(7);
  const QString rom = writeFile("game.smc", std::string(4096, '\0'));
  child<QLineEdit>("txtWord")->setText("word");
  open(rom);

  ASSERT_EQ(m_services.openDialogs.size(), 1u);
  EXPECT_EQ(m_services.openDialogs[0].filter,
            "All files|*.*|Nes Rom|*.nes|Snes Rom|*.smc|Genesis Rom|*.smd|Bin file|*.bin|Iso file|*.iso");
  EXPECT_EQ(m_services.openDialogs[0].folder, folder());
  EXPECT_EQ(m_form->currentFile(), rom);
  EXPECT_TRUE(child<QWidget>("frmGeneral")->isEnabled());
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_TRUE(child<QRadioButton>("optDec")->isChecked());
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "4096");
  EXPECT_EQ(m_form->engine().EndPoint(), 4096);
  EXPECT_EQ(m_form->engine().StartPoint(), 7);
  EXPECT_EQ(child<QLabel>("lblTime")->text(), "0 min. 0.003 sec.");
  EXPECT_EQ(child<QLineEdit>("txtWord")->text(), "");

  // Cancel changes nothing.
  child<QLineEdit>("txtWord")->setText("kept");
  child<QAction>("mnu11")->trigger();
  EXPECT_EQ(child<QLineEdit>("txtWord")->text(), "kept");
  EXPECT_EQ(m_form->currentFile(), rom);
  EXPECT_EQ(m_services.openDialogs.back().fileName, rom);

  // A name that is no file: the message, the word is gone, the list is not touched.
  open(path("nothing.smc"));
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_EQ(m_services.messages[0].text, "Cannot open the specified file");
  EXPECT_EQ(child<QLineEdit>("txtWord")->text(), "");
  EXPECT_EQ(shownRecent(*m_form), QStringList({rom}));
}

TEST_F(FileMenuTest, CtrlAOpensAFileAlsoWhileATextFieldHasTheFocus) {
  start();
  m_form->show();
  QApplication::setActiveWindow(m_form.get());
  const QString rom = writeFile("game.smc", std::string(64, '\0'));
  open(rom);
  // Where an Open leaves the focus: the shortcut the menu shows must work there.
  auto* word = child<QLineEdit>("txtWord");
  ASSERT_EQ(QApplication::focusWidget(), word);
  for (const char* name : {"txtWord", "txtOffset", "txtEndoffset"}) {
    SCOPED_TRACE(name);
    auto* field = child<QLineEdit>(name);
    field->setFocus();
    field->setText("123");
    const std::size_t before = m_services.openDialogs.size();
    x11keys::click(field, Qt::Key_A, Qt::ControlModifier);  // the dialog is cancelled
    EXPECT_EQ(m_services.openDialogs.size(), before + 1);
    EXPECT_EQ(field->selectedText(), "");
  }
  m_services.openAnswers.push_back(rom);
  x11keys::click(word, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(m_services.openDialogs.size(), 5u);
  EXPECT_EQ(QApplication::focusWidget(), word);
}

TEST_F(FileMenuTest, DroppedFilesOpenAsFileOpenDoes) {
  const QString rom = writeFile("dropped.smc", std::string(4096, '\0'));
  const QString other = writeFile("other.smc", std::string(100, '\0'));
  struct Case {
    const char* name;
    QList<QUrl> urls;
    QString text;
    bool accepted;
    QString current;       // the file opened, empty: none
    QStringList recent;
    int messages;
  };
  const Case cases[] = {
      {"a ROM file", {QUrl::fromLocalFile(rom)}, {}, true, rom, {rom}, 0},
      {"several files: the first local one",
       {QUrl("https://example.org/x.smc"), QUrl::fromLocalFile(other), QUrl::fromLocalFile(rom)},
       {},
       true,
       other,
       {other},
       0},
      {"a missing file", {QUrl::fromLocalFile(path("gone.smc"))}, {}, true, path("gone.smc"), {""}, 1},
      {"text, no file", {}, "Hello", false, {}, {""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ini::SetDefaultSettings();
    m_services.messages.clear();
    start();
    child<QLineEdit>("txtWord")->setText("word");
    QMimeData data;
    if (!c.urls.isEmpty()) data.setUrls(c.urls);
    if (!c.text.isEmpty()) data.setText(c.text);

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_form.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted);
    if (c.accepted) {
      QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(m_form.get(), &drop);
    }
    EXPECT_EQ(m_form->currentFile(), c.current);
    EXPECT_EQ(shownRecent(*m_form), c.recent);
    EXPECT_EQ(m_services.messages.size(), static_cast<std::size_t>(c.messages));
    EXPECT_EQ(child<QLineEdit>("txtWord")->text(), c.current.isEmpty() ? "word" : "");
    if (c.current == rom) {
      EXPECT_EQ(m_form->engine().EndPoint(), 4096);
    }
    m_form.reset();
  }
}

TEST_F(FileMenuTest, FileGivenAtStartJoinsTheRecentList) {
  const QString earlier = writeFile("earlier.nes", std::string(10, '\0'));
  const QString rom = writeFile("start.nes", std::string(300, '\0'));
  writeFile("varezor.ini", "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"[English]\"\r\n\"" + earlier.toStdString() +
                               "\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  start();
  m_form->openFile(rom);
  EXPECT_EQ(m_form->currentFile(), rom);
  EXPECT_EQ(shownRecent(*m_form), QStringList({rom, earlier}));
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "300");
  EXPECT_TRUE(child<QWidget>("frmGeneral")->isEnabled());
  m_form->close();
  EXPECT_NE(readFile("varezor.ini").find("start.nes"), std::string::npos) << "saved at exit";
}

TEST_F(FileMenuTest, HeldRowsKeepTheTagOfTheirFile) {
  start();
  const QString first = writeFile("first.smc", romWithHits(4096, {100}));
  const QString second = writeFile("second.smc", romWithHits(4096, {200}));
  ini::settings().HoldValues = -1;
  open(first);
  search(kWord);
  open(second);
  search(kWord);
  ASSERT_EQ(list()->topLevelItemCount(), 2);
  EXPECT_EQ(list()->topLevelItem(0)->data(0, Form1::TagRole).toString(), first);
  EXPECT_EQ(list()->topLevelItem(1)->data(0, Form1::TagRole).toString(), second);

  ini::settings().HoldValues = 0;
  open(first);
  EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(FileMenuTest, FileOfTwoGibibytesIsSearchedUpToTheLargestPosition) {
  start();
  const QString huge = path("huge.iso");
  { QFile file(huge); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); }
  std::error_code error;
  std::filesystem::resize_file(huge.toStdString(), (std::uintmax_t{1} << 31) + 10, error);
  if (error) GTEST_SKIP() << "no sparse file: " << error.message();
  open(huge);
  EXPECT_EQ(m_form->engine().EndPoint(), INT32_MAX);
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "2147483647");
  EXPECT_TRUE(m_services.messages.empty());
  // Leaving the end field keeps it there.
  child<QLineEdit>("txtEndoffset")->setText("");
  m_form->settleFromEnd();
  EXPECT_EQ(m_form->engine().EndPoint(), INT32_MAX);
  QFile::remove(huge);
}

TEST_F(FileMenuTest, AmpersandInAPathIsShownAndOpened) {
  start();
  const QString rom = writeFile("Tom & Jerry.smc", std::string(10, '\0'));
  open(rom);
  EXPECT_EQ(child<QAction>("recent1")->text(), QString(rom).replace("&", "&&"));
  open(writeFile("other.smc", std::string(20, '\0')));
  child<QAction>("recent2")->trigger();
  EXPECT_TRUE(m_services.messages.empty());
  EXPECT_EQ(m_form->currentFile(), rom);
}

TEST_F(FileMenuTest, HoldValuesItemToggles) {
  start();
  auto* hold = child<QAction>("mnuHold");
  hold->trigger();
  EXPECT_EQ(ini::settings().HoldValues, -1);
  EXPECT_TRUE(hold->isChecked());
  hold->trigger();
  EXPECT_EQ(ini::settings().HoldValues, 0);
  EXPECT_FALSE(hold->isChecked());
}

TEST_F(FileMenuTest, OptionsAndAboutBlockTheMainWindowUntilClosed) {
  start();
  m_form->show();
  child<QAction>("mnulang")->trigger();
  frmLanguages* options = frmLanguages::existingInstance();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->isVisible());
  EXPECT_FALSE(m_form->isEnabled());
  // Apply there keeps the Hold Values mark of the menu in step.
  options->findChild<QCheckBox*>("chkHold")->setChecked(true);
  options->onApply();
  EXPECT_TRUE(child<QAction>("mnuHold")->isChecked());
  options->onCancel();
  EXPECT_TRUE(m_form->isEnabled());

  child<QAction>("mnuabout")->trigger();
  frmSplash* about = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* s = qobject_cast<frmSplash*>(w); s && s->isVisible()) about = s;
  }
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(m_form->isEnabled());
  about->close();
  EXPECT_TRUE(m_form->isEnabled());
}

TEST_F(FileMenuTest, HelpOpensTheHelpFileAndSaysWhenItIsMissing) {
  start();
  m_form->show();
  QApplication::setActiveWindow(m_form.get());
  const QString help = path("varezor.hlp");
  struct Case {
    bool present;
    std::function<void()> ask;
  };
  const Case cases[] = {
      {false, [this] { QTest::keyClick(m_form.get(), Qt::Key_F1); }},
      {false, [this] { child<QAction>("mnusommario")->trigger(); }},
      {true, [this] { QTest::keyClick(m_form.get(), Qt::Key_F1); }},
  };
  for (const Case& c : cases) {
    if (c.present) writeFile("varezor.hlp", "# Help\r\n");
    m_services.messages.clear();
    m_services.helpFiles.clear();
    c.ask();
    ASSERT_EQ(m_services.messages.size(), c.present ? 0u : 1u);
    if (!c.present) {
      EXPECT_EQ(m_services.messages[0].text, "Cannot find file varezor.hlp");
    }
    EXPECT_EQ(m_services.helpFiles, std::vector<QString>({help}));
  }
}
