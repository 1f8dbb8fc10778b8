/*
 * Tests drive TableWindow as a user does, with key clicks and typed text reaching the grid, its
 * cell editors and the filter box, and with files written to a temporary folder and read back. The
 * fixture installs RecordingServices as the platform services for each test, so messages the
 * window gives are recorded in m_services.messages, and it removes them afterward. The tests cover
 * which lines a load reports and what a save keeps. They also cover how bad or repeated keys are
 * refused, undo from the keyboard, and whether every toolbar action stays visible and reachable in
 * each language.
 */
#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/translator.h"
#include "tablefile/format.h"
#include "tablewindow/tablemodel.h"
#include "tablewindow/tablewindow.h"
#include "tests/support/recordingservices.h"
#include "tests/support/x11keys.h"

using varezor::tablewindow::TableModel;
using varezor::tablewindow::TableWindow;

namespace {

class TableWindowTest : public ::testing::Test {
protected:
  void SetUp() override { varezor::platform::setServices(&m_services); }
  void TearDown() override { varezor::platform::setServices(nullptr); }
  QString write(const std::string& bytes) {
    // Every call writes the same t.tbl, so a second write in a test replaces the first.
    const QString path = m_dir.filePath("t.tbl");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  std::string read(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
  }
  void shown(TableWindow& w) {
    // The test waits until the window is on screen, then gives the grid the focus so that key
    // clicks reach it.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.grid()->setFocus();
  }
  // Types into the current cell and presses Return, as a user edits a cell.
  void edit(TableWindow& w, int row, int column, const QString& text) {
    w.grid()->setFocus();
    // The index is taken from the proxy the grid shows, not from the model.
    w.grid()->setCurrentIndex(w.proxy().index(row, column));
    type(w.grid(), text);
    x11keys::click(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor's text is taken in a queued call
  }
  void type(QWidget* target, const QString& text) {
    // The first key opens the cell's editor, which then has the focus.
    for (QChar c : text) {
      QWidget* focus = QApplication::focusWidget();
      // Each character is sent as Latin-1, so only such text can be typed; when nothing has the
      // focus, the key goes to target.
      QTest::keyClick(focus != nullptr ? focus : target, c.toLatin1());
    }
  }
  QTemporaryDir m_dir;
  RecordingServices m_services;
};

}  // namespace

TEST_F(TableWindowTest, LoadListsBadLinesWithTheirNumbersAndLoadsTheRest) {
  TableWindow w;
  ASSERT_TRUE(w.openFile(write("41=A\n4G=B\n42\n43=C\n41=D\n")));
  EXPECT_EQ(w.model().rowCount(), 2);
  EXPECT_EQ(w.model().entry(1).text, "C");
  QStringList problems;
  for (int i = 0; i < w.problemList()->count(); ++i) problems << w.problemList()->item(i)->text();
  ASSERT_EQ(problems.size(), 3) << problems.join('|').toStdString();
  EXPECT_TRUE(problems[0].startsWith("line 2")) << problems[0].toStdString();
  EXPECT_TRUE(problems[1].startsWith("line 3")) << problems[1].toStdString();
  EXPECT_TRUE(problems[2].startsWith("line 5")) << problems[2].toStdString();
  // These problems go to the list only, with no message.
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(TableWindowTest, AFileThatCannotBeReadIsSaidAndTheGridStaysAsItWas) {
  TableWindow w;
  ASSERT_TRUE(w.openFile(write("41=A\n")));
  // A missing file gives false and one message.
  EXPECT_FALSE(w.openFile(m_dir.filePath("missing.tbl")));
  EXPECT_EQ(m_services.messages.size(), 1u);
  EXPECT_EQ(w.model().rowCount(), 1);
}

TEST_F(TableWindowTest, KeysEditDeleteUndoAndSave) {
  TableWindow w;
  // A comment, CR LF and a line that cannot be read: all stay as they are.
  const QString path = write("# names\r\n41=A\r\n42=B\r\n4G=oops\r\n43=C\r\n");
  ASSERT_TRUE(w.openFile(path));
  shown(w);
  QTableView* grid = w.grid();
  // Row 1's text: typed over, as a user starts typing on a cell.
  grid->setCurrentIndex(w.proxy().index(1, TableModel::TextColumn));
  type(grid, "Bee");
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // The editor holds the typed text before Return commits it.
  EXPECT_EQ(QApplication::focusWidget()->property("text").toString(), "Bee");
  x11keys::click(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor's text is taken in a queued call
  // Row 1 is key 42, since neither the comment line nor the bad line is a row.
  EXPECT_EQ(w.model().entry(1).text, "Bee");
  // Delete removes the current row; Ctrl+Z brings it back.
  grid->setFocus();
  grid->setCurrentIndex(w.proxy().index(0, TableModel::KeyColumn));
  x11keys::click(grid, Qt::Key_Delete);
  EXPECT_EQ(w.model().rowCount(), 2);
  x11keys::click(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.model().rowCount(), 3);
  x11keys::click(grid, Qt::Key_S, Qt::ControlModifier);
  // The comment, the CR LF endings and the unreadable line are written back unchanged; only the
  // edited text differs.
  EXPECT_EQ(read(path), "# names\r\n41=A\r\n42=Bee\r\n4G=oops\r\n43=C\r\n");
  // A trailing '*' in the title marks unsaved changes, and a save removes it.
  EXPECT_FALSE(w.windowTitle().endsWith('*'));
}

TEST_F(TableWindowTest, TextsFollowTheLanguageAndUndoStillWorks) {
  TableWindow w;
  ASSERT_TRUE(w.openFile(write("41=A\n42=B\n")));
  shown(w);
  // Later tests start from the source texts, whatever fails here.
  struct English {
    ~English() { varezor::platform::applyTranslation("[English]"); }
  } english;
  varezor::platform::applyTranslation("[Deutsch]");
  QCoreApplication::processEvents();
  QStringList texts;
  for (QAction* a : w.findChild<QToolBar*>("tbTable")->actions())
    if (!a->isSeparator()) texts << a->text();
  // Six actions besides separators: index 0 adds a row and index 2 is undo.
  ASSERT_EQ(texts.size(), 6) << texts.join('|').toStdString();
  EXPECT_EQ(texts[0], QString::fromUtf8("Zeile hinzuf\u00FCgen"));
  EXPECT_EQ(texts[2], QString::fromUtf8("R\u00FCckg\u00E4ngig"));  // undo, still in its place
  EXPECT_EQ(w.model().headerData(TableModel::KeyColumn, Qt::Horizontal).toString(), QString::fromUtf8("Schl\u00FCssel"));
  // The undo made again still undoes, from its key.
  w.grid()->setFocus();
  w.grid()->setCurrentIndex(w.proxy().index(0, TableModel::KeyColumn));
  // Delete and Ctrl+Z still work after the language change.
  x11keys::click(w.grid(), Qt::Key_Delete);
  ASSERT_EQ(w.model().rowCount(), 1);
  x11keys::click(w.grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.model().rowCount(), 2);
  varezor::platform::applyTranslation("[English]");
  QCoreApplication::processEvents();
  EXPECT_EQ(w.findChild<QToolBar*>("tbTable")->actions().value(0)->text(), "Add row");
}

TEST_F(TableWindowTest, TheFilterBoxNarrowsTheGridAsTheUserTypes) {
  TableWindow w;
  ASSERT_TRUE(w.openFile(write("41=ka\n42=ki\n43=sa\n")));
  shown(w);
  w.filterBox()->setFocus();
  // "k" keeps ka and ki, and "ki" keeps only ki; two Backspaces empty the box, so all three rows
  // show again.
  type(w.filterBox(), "k");
  EXPECT_EQ(w.proxy().rowCount(), 2);
  type(w.filterBox(), "i");
  EXPECT_EQ(w.proxy().rowCount(), 1);
  x11keys::click(w.filterBox(), Qt::Key_Backspace);
  x11keys::click(w.filterBox(), Qt::Key_Backspace);
  EXPECT_EQ(w.proxy().rowCount(), 3);
}

TEST_F(TableWindowTest, SaveRefusesRowsItCannotWriteAndNamesThem) {
  TableWindow w;
  const QString path = write("80=A\n");
  ASSERT_TRUE(w.openFile(path));
  shown(w);
  // Insert adds a row with key 00; it is the second row, so messages call it row 2, counting from
  // 1.
  x11keys::click(w.grid(), Qt::Key_Insert);  // a new row 2, key 00
  edit(w, 1, TableModel::KeyColumn, "80");
  ASSERT_EQ(w.model().rowCount(), 2);
  // The repeated key stops the whole save: the file stays as it was, one message names both rows,
  // and the title keeps its '*'.
  x11keys::click(w.grid(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(read(path), "80=A\n");
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("row 2: the key 80 is on row 1 already"))
      << m_services.messages[0].text.toStdString();
  EXPECT_TRUE(w.windowTitle().endsWith('*'));
  // Mended, every row is written.
  edit(w, 1, TableModel::KeyColumn, "81");
  x11keys::click(w.grid(), Qt::Key_S, Qt::ControlModifier);
  // The new row is written with the text "?" it was given when added.
  EXPECT_EQ(read(path), "80=A\n81=?\n");
  EXPECT_FALSE(w.windowTitle().endsWith('*'));
}

TEST_F(TableWindowTest, SaveKeepsTheLinesTheGridDoesNotHold) {
  TableWindow w;
  const QString path = write("# game\n41=A\n4G=oops\nXYZ\n42=B\n41=D\n");
  ASSERT_TRUE(w.openFile(path));
  ASSERT_EQ(w.problemList()->count(), 3);
  shown(w);
  edit(w, 1, TableModel::TextColumn, "Bee");
  x11keys::click(w.grid(), Qt::Key_S, Qt::ControlModifier);
  // The lines that are not rows (a bad key, a line without '=' and a repeated key) stay in their
  // places; only row 1's text changes.
  EXPECT_EQ(read(path), "# game\n41=A\n4G=oops\nXYZ\n42=Bee\n41=D\n");
  // The problem list still holds the same three lines after saving.
  EXPECT_EQ(w.problemList()->count(), 3);
  EXPECT_FALSE(w.windowTitle().endsWith('*'));
}

TEST_F(TableWindowTest, AWrongKeyIsExplainedAndTheTypedTextStays) {
  TableWindow w;
  ASSERT_TRUE(w.openFile(write("41=A\n")));
  shown(w);
  w.grid()->setCurrentIndex(w.proxy().index(0, TableModel::KeyColumn));
  type(w.grid(), "8G");
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  x11keys::click(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // Return on a bad key leaves the editor open, and the status bar gives the reason.
  EXPECT_TRUE(w.statusBar()->currentMessage().contains("\"8G\" holds a character that is not a hex digit"))
      << w.statusBar()->currentMessage().toStdString();
  ASSERT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->property("text").toString(), "8G");
  x11keys::click(editor, Qt::Key_Backspace);
  type(editor, "1");
  x11keys::click(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // "81" is committed as the single byte 0x81, and the status message is cleared.
  EXPECT_EQ(w.model().entry(0).key, "\x81");
  EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
}

TEST_F(TableWindowTest, EveryActionIsInSightAndReachedByKeysInEveryLanguage) {
  struct English {
    ~English() { varezor::platform::applyTranslation("[English]"); }
  } english;
  // Each language gets a new window, built after the translation is applied.
  for (const char* language : {"[English]", "[Italiano]", "[Deutsch]", "[Espa\xC3\xB1ol]", "[Fran\xC3\xA7" "ais]"}) {
    varezor::platform::applyTranslation(language);
    TableWindow w;
    shown(w);
    for (QAction* a : w.findChild<QToolBar*>("tbTable")->actions()) {
      if (a->isSeparator()) continue;
      QWidget* button = w.findChild<QToolBar*>("tbTable")->widgetForAction(a);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible()) << language << " " << a->text().toStdString();
      // Each button must take Tab focus and each action must have a shortcut, so every action can
      // be reached from the keyboard.
      EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << a->text().toStdString();
      EXPECT_FALSE(a->shortcut().isEmpty()) << a->text().toStdString();
    }
  }
}
