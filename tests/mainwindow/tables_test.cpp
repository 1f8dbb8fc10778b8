// File > Load table / Unload table, the Preview column decoded through the
// loaded table, Create table merging into it, and the table kept across a
// restart.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWindow>
#include <functional>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>

#include "detailview/frmindepthview.h"
#include "tests/mainwindow/fixture.h"
#include "tablewindow/tablemodel.h"
#include "tablewindow/tablewindow.h"
#include "tests/support/x11keys.h"

using Unsaved = varezor::platform::Services::Unsaved;

namespace {

// The planted word's bytes (code + 0x3F) and the zeros around it.
constexpr char kWordTable[] = "00=.\n87=H\nA4=e\nAB=l\nAE=o\n70=1\n";
// 15 bytes before the hit, the hit's 6 and 10 after: 31, as the value preview.
const QString kDecoded = QString(15, '.') + "Hello1" + QString(10, '.');

class TablesTest : public MainWindowTest {
protected:
  void searchRom() {
    start();
    open(writeFile("rom.bin", romWithHits(400, {100, 200})));
    search(kWord);
    ASSERT_EQ(list()->topLevelItemCount(), 2);
  }
};

}  // namespace

TEST_F(TablesTest, LoadAndUnloadSwitchThePreviewColumn) {
  searchRom();
  const QStringList described = column(2);
  ASSERT_NE(described[0], kDecoded);
  EXPECT_FALSE(child<QAction>("mnuUnloadTable")->isEnabled());
  EXPECT_FALSE(child<QLabel>("lblTable")->isVisibleTo(m_form.get()));

  loadTable(writeFile("game.tbl", kWordTable));
  EXPECT_EQ(column(2), (QStringList{kDecoded, kDecoded}));
  EXPECT_TRUE(child<QAction>("mnuUnloadTable")->isEnabled());
  EXPECT_TRUE(child<QLabel>("lblTable")->isVisibleTo(m_form.get()));
  EXPECT_TRUE(child<QLabel>("lblTable")->text().contains("game.tbl"));
  // New rows decode too; the ASCII view stays ASCII.
  search(kWord);
  EXPECT_EQ(column(2), (QStringList{kDecoded, kDecoded}));
  m_form->onColumnClick(2);
  EXPECT_NE(column(2)[0], kDecoded);
  m_form->onColumnClick(2);
  m_form->onColumnClick(2);
  EXPECT_EQ(column(2)[0], kDecoded);

  child<QAction>("mnuUnloadTable")->trigger();
  EXPECT_EQ(column(2), described);
  EXPECT_FALSE(child<QLabel>("lblTable")->isVisibleTo(m_form.get()));
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(TablesTest, ATableThatCannotBeReadIsSaidAndNothingChanges) {
  searchRom();
  const QStringList described = column(2);
  loadTable(path("missing.tbl"));
  EXPECT_EQ(m_services.messages.size(), 1u);
  EXPECT_FALSE(m_form->tableLoaded());
  EXPECT_EQ(column(2), described);
}

TEST_F(TablesTest, BadLinesAreListedAndTheRestDecodes) {
  searchRom();
  loadTable(writeFile("bad.tbl", std::string(kWordTable) + "ZZ=?\n"));
  EXPECT_TRUE(m_form->tableLoaded());
  EXPECT_EQ(column(2)[0], kDecoded);
  QWidgetList windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmTable" && w->isVisible()) windows << w;
  ASSERT_EQ(windows.size(), 1);
  auto* problems = windows[0]->findChild<QListWidget*>("lstProblems");
  ASSERT_NE(problems, nullptr);
  ASSERT_EQ(problems->count(), 1);
  EXPECT_TRUE(problems->item(0)->text().startsWith("line 7")) << problems->item(0)->text().toStdString();
}

TEST_F(TablesTest, CreateTableMergesTheHitWithTheUsersChoicePerConflict) {
  searchRom();
  // A Shift-JIS file with CR LF: its lines stay as they are.
  const std::string mine = "# \x82\xA9\x82\xC8\r\n0A=a\r\n80=?\r\nA1=%\r\n";
  const QString table = writeFile("game.tbl", mine);
  loadTable(table);
  EXPECT_TRUE(child<QLabel>("lblTable")->text().endsWith("game.tbl (Shift-JIS)"));
  selectRow(0);
  m_services.saveAnswers.push_back(path("merged.tbl"));
  // The user: 80 takes the hit's "A" (one down), "a" stays under both keys
  // (two down), A1 keeps the table's "%" (as offered), then Enter.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    const std::vector<int> downs = {1, 2, 0};
    for (int r = 0; r < 3; ++r) {
      auto* box = dialog->findChild<QComboBox*>(QString("cboConflict%1").arg(r));
      ASSERT_NE(box, nullptr);
      box->setFocus();
      for (int i = 0; i < downs[static_cast<std::size_t>(r)]; ++i) x11keys::click(box, Qt::Key_Down);
    }
    EXPECT_EQ(dialog->findChild<QComboBox*>("cboConflict3"), nullptr);
    x11keys::click(dialog, Qt::Key_Return);
  });
  m_form->createTableCommand();
  EXPECT_TRUE(seen);
  const std::string merged = readFile("merged.tbl");
  EXPECT_EQ(merged.substr(0, mine.size()), "# \x82\xA9\x82\xC8\r\n0A=a\r\n80=A\r\nA1=%\r\n");  // 80 replaced in place
  for (const char* line : {"\nA0=a\r\n", "\n81=B\r\n", "\n70=1\r\n"})
    EXPECT_NE(merged.find(line), std::string::npos) << line << " in\n" << merged;
  EXPECT_EQ(merged.find("A1=b"), std::string::npos);
  EXPECT_EQ(readFile("game.tbl"), mine);  // saved under the new name only
  EXPECT_EQ(m_form->loadedTablePath(), path("merged.tbl"));
}

TEST_F(TablesTest, CancellingTheConflictsWritesNothing) {
  searchRom();
  loadTable(writeFile("game.tbl", "80=?\n"));
  selectRow(0);
  m_services.saveAnswers.push_back(path("merged.tbl"));
  QTimer::singleShot(0, [] { x11keys::click(QApplication::activeModalWidget(), Qt::Key_Escape); });
  m_form->createTableCommand();
  EXPECT_EQ(readFile("merged.tbl"), "(missing)");
  EXPECT_TRUE(m_services.saveDialogs.empty());
}

TEST_F(TablesTest, CreateTableIntoTheLoadedTableNeverWritesOverTheRom) {
  searchRom();
  const std::string rom = readFile("rom.bin");
  loadTable(writeFile("game.tbl", "00=.\n"));
  selectRow(0);
  m_services.saveAnswers.push_back(path("rom.bin"));
  m_form->createTableCommand();
  EXPECT_EQ(readFile("rom.bin"), rom);
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("it is the ROM file being searched"));
  EXPECT_EQ(m_form->loadedTablePath(), path("game.tbl"));
}

TEST_F(TablesTest, TheLoadedTableSurvivesARestartOutsideVarezorIni) {
  searchRom();
  const QString table = writeFile("game.tbl", kWordTable);
  loadTable(table);
  m_form->close();
  m_form.reset();
  EXPECT_EQ(readFile("varezor.ini").find("game.tbl"), std::string::npos);
  EXPECT_EQ(Form1::rememberedTablePath(), table);

  start();
  EXPECT_EQ(m_form->loadedTablePath(), table);
  child<QAction>("mnuUnloadTable")->trigger();
  m_form->close();
  m_form.reset();
  start();
  EXPECT_FALSE(m_form->tableLoaded());
}

TEST_F(TablesTest, TheDetailViewsPreviewDecodesThroughTheTableWhileItIsLoaded) {
  searchRom();
  selectRow(0);
  frmIndepthView* view = m_form->openDetailView();
  ASSERT_NE(view, nullptr);
  const QString rom = path("rom.bin");
  const QString described = view->DecodeLineText(96, rom);
  const QString ascii = view->AsciiLineText(96, rom);
  loadTable(writeFile("game.tbl", kWordTable));
  EXPECT_EQ(view->DecodeLineText(96, rom), "....Hello1......");
  EXPECT_EQ(view->AsciiLineText(96, rom), ascii);
  child<QAction>("mnuUnloadTable")->trigger();
  EXPECT_EQ(view->DecodeLineText(96, rom), described);
}

namespace {

varezor::tablewindow::TableWindow* tableWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<varezor::tablewindow::TableWindow*>(w); window && window->isVisible()) return window;
  return nullptr;
}

// Types a new text into the first row of the table window, as a user does.
void editFirstRow(varezor::tablewindow::TableWindow* window, const QString& text) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  window->grid()->setFocus();
  window->grid()->setCurrentIndex(window->proxy().index(0, varezor::tablewindow::TableModel::TextColumn));
  for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  x11keys::click(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->model().entry(0).text, text.toStdString());
}

}  // namespace

TEST_F(TablesTest, TheTableWindowNeverSavesOverTheRom) {
  searchRom();
  const std::string rom = readFile("rom.bin");
  loadTable(writeFile("game.tbl", kWordTable));
  child<QAction>("mnuTableWindow")->trigger();
  auto* window = tableWindow();
  ASSERT_NE(window, nullptr);
  editFirstRow(window, "Z");
  ASSERT_TRUE(QFile::link(path("rom.bin"), path("link.bin")));
  for (const QString& name : {path("link.bin"), folder() + "/./rom.bin"}) {
    m_services.messages.clear();
    m_services.saveAnswers.push_back(name);
    x11keys::click(window->grid(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(readFile("rom.bin"), rom) << name.toStdString();
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_TRUE(m_services.messages[0].text.contains("it is the ROM file being searched"));
    EXPECT_TRUE(window->windowTitle().endsWith('*'));
  }
  EXPECT_EQ(m_form->loadedTablePath(), path("game.tbl"));
}

TEST_F(TablesTest, UnsavedTableEditsAreAskedForAndCancelKeepsEverything) {
  searchRom();
  m_form->show();
  const QString game = writeFile("game.tbl", kWordTable);
  const QString other = writeFile("other.tbl", "00=-\n");
  loadTable(game);
  child<QAction>("mnuTableWindow")->trigger();
  ASSERT_NE(tableWindow(), nullptr);
  editFirstRow(tableWindow(), "Z");
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> cases = {
      {"Alt+F4", [&] { tableWindow()->windowHandle()->close(); }},  // as the window system delivers it
      {"File > Close", [&] { child<QAction>("mnu12")->trigger(); }},
      {"Load table", [&] { loadTable(other); }},
      {"Unload table", [&] { child<QAction>("mnuUnloadTable")->trigger(); }},
      {"Create table", [&] {
         selectRow(0);
         m_form->createTableCommand();
       }},
  };
  for (const Case& c : cases) {
    m_services.questions.clear();
    m_services.unsavedAnswers = {Unsaved::Cancel};
    c.act();
    EXPECT_EQ(m_services.questions.size(), 1u) << c.what;
    EXPECT_TRUE(m_form->isVisible()) << c.what;
    EXPECT_EQ(m_form->loadedTablePath(), game) << c.what;
    ASSERT_NE(tableWindow(), nullptr) << c.what;
    EXPECT_EQ(tableWindow()->model().entry(0).text, "Z") << c.what;
    EXPECT_TRUE(m_services.saveDialogs.empty()) << c.what;
  }
  EXPECT_EQ(readFile("game.tbl"), kWordTable);
  // Save, then the other table loads into the window.
  m_services.unsavedAnswers = {Unsaved::Save};
  loadTable(other);
  EXPECT_EQ(readFile("game.tbl").substr(0, 4), "00=Z");
  EXPECT_EQ(m_form->loadedTablePath(), other);
  // Unload table closes the window: Discard drops the new edit.
  editFirstRow(tableWindow(), "Y");
  m_services.unsavedAnswers = {Unsaved::Discard};
  child<QAction>("mnuUnloadTable")->trigger();
  EXPECT_FALSE(m_form->tableLoaded());
  EXPECT_EQ(tableWindow(), nullptr);
  EXPECT_EQ(readFile("other.tbl"), "00=-\n");
}

TEST_F(TablesTest, TheTablesNameShowsWholeRightAfterLoading) {
  searchRom();
  m_form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
  for (const char* name : {"g.tbl", "a-rather-long-name-for-a-table-file.tbl"}) {
    loadTable(writeFile(name, kWordTable));
    auto* label = child<QLabel>("lblTable");
    EXPECT_GE(label->width(), label->sizeHint().width()) << name;
  }
}
