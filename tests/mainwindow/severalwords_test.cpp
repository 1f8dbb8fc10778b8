// Search > Several words through the main window: the search choices in
// force reach the run, and the table completion goes into the loaded table by
// the same merge as Create table (conflicts decided by the user, never saved
// over the ROM file).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "completionwindow/severalwordswindow.h"
#include "tests/mainwindow/fixture.h"
#include "tests/support/plantedtext.h"
#include "tests/support/x11keys.h"

using varezor::completionwindow::SeveralWordsWindow;

namespace {

class SeveralWordsMainTest : public MainWindowTest {
protected:
  // Opens the planted ROM and Search > Several words; searches the words.
  SeveralWordsWindow* searchWords(const QStringList& words) {
    // Writes the encoded planted strings as rom.bin and opens it, so every test using this helper
    // searches the same bytes; a later open() of another file makes the run's result belong to a
    // different ROM.
    open(writeFile("rom.bin", varezor::test::encodePlanted(varezor::test::plantedStrings())));
    child<QAction>("mnuSeveralWords")->trigger();
    // Checked with EXPECT and an early return rather than ASSERT, because gtest's fatal assertions
    // only compile in functions returning void; each caller then ASSERTs that the pointer is not
    // null.
    auto* window = m_form->findChild<SeveralWordsWindow*>("frmSeveralWords");
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    EXPECT_TRUE(window->isVisible());
    auto* box = window->findChild<QPlainTextEdit*>("txtWords");
    box->setFocus();
    // Each word is typed and then Return is sent through x11keys, so the box ends up with one word
    // per line.
    for (const QString& w : words) {
      QTest::keyClicks(box, w);
      x11keys::click(box, Qt::Key_Return);
    }
    // The spy is made before the click so that a runEnded emitted quickly is still caught; wait()
    // spins the event loop for up to 20 seconds.
    QSignalSpy ended(window, &SeveralWordsWindow::runEnded);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdSearchWords"), Qt::LeftButton);
    EXPECT_TRUE(ended.wait(20000));
    return window;
  }
};

}  // namespace

TEST_F(SeveralWordsMainTest, TheCompletionIsMergedIntoTheLoadedTableWithTheUsersChoice) {
  start();
  // 40 holds "_" already: the proposed space conflicts with it.
  loadTable(writeFile("game.tbl", "00=~\n40=_\n"));
  SeveralWordsWindow* window = searchWords({"HELLO", "world", "1998"});
  ASSERT_NE(window, nullptr);
  // Without an outcome the completion has nothing to merge, so the rest of the test would say
  // nothing.
  ASSERT_TRUE(window->outcome());
  // The queued answer is the save dialog's reply: the merge goes to a new file, and game.tbl must
  // stay as written (checked below).
  m_services.saveAnswers.push_back(path("merged.tbl"));
  bool asked = false;
  // A zero-time timer fires inside the modal loop that the click on cmdAcceptCompletion opens. It
  // expects exactly one conflict (a cboConflict0 but no cboConflict1), moves the choice down to
  // the new entry and accepts; asked shows that the dialog really appeared.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    asked = true;
    auto* box = dialog->findChild<QComboBox*>("cboConflict0");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox*>("cboConflict1"), nullptr);
    box->setFocus();
    x11keys::click(box, Qt::Key_Down);  // the new entry
    x11keys::click(dialog, Qt::Key_Return);
  });
  QTest::mouseClick(window->findChild<QPushButton*>("cmdAcceptCompletion"), Qt::LeftButton);
  EXPECT_TRUE(asked);
  const std::string merged = readFile("merged.tbl");
  // The kept entry, the conflict resolved to a space, the end token and the letters and digits
  // proposed by the words. Appending "\n" makes each one match a whole line's end, not the start
  // of a longer line.
  for (const char* line : {"00=~", "40= ", "/FF=<end>\\n\\n", "80=A", "87=H", "99=Z", "A0=a", "B6=w", "10=0", "19=9"})
    EXPECT_NE(merged.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << merged;
  EXPECT_EQ(merged.find("40=_"), std::string::npos);
  EXPECT_EQ(readFile("game.tbl"), "00=~\n40=_\n");
  // After the merge the window works with the new file, not with game.tbl.
  EXPECT_EQ(m_form->loadedTablePath(), path("merged.tbl"));
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(SeveralWordsMainTest, TheConflictDialogNamesTheWordsAndWritesEndTokensAsTheTableDoes) {
  start();
  // The table's own end token holds the text the words propose for FF, and
  // FF holds something else.
  loadTable(writeFile("game.tbl", "/FE=<end>\\n\\n\nFF=?\n"));
  SeveralWordsWindow* window = searchWords({"HELLO", "world", "1998"});
  ASSERT_NE(window, nullptr);
  m_services.saveAnswers.push_back(path("merged.tbl"));
  QStringList said, rows;
  // The dialog's text, third column title and rows are read, then Escape cancels it. A cancelled
  // merge writes no file and leaves the loaded table unchanged.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    said << dialog->findChild<QLabel*>("lblConflicts")->text();
    auto* grid = dialog->findChild<QTableWidget*>("grdConflicts");
    said << grid->horizontalHeaderItem(2)->text();
    for (int r = 0; r < grid->rowCount(); ++r)
      rows << grid->item(r, 0)->text() + " | " + grid->item(r, 1)->text() + " | " + grid->item(r, 2)->text();
    x11keys::click(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(window->findChild<QPushButton*>("cmdAcceptCompletion"), Qt::LeftButton);
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[0].startsWith("The entries of the several words clash")) << said[0].toStdString();
  EXPECT_EQ(said[1], "From the words");
  // One row: the code, what the table holds there and where the same text already stands, then the
  // proposal from the words.
  EXPECT_EQ(rows, QStringList{"/FF | FF=?; its text stands under /FE=<end>\\n\\n | /FF=<end>\\n\\n"});
  EXPECT_EQ(readFile("game.tbl"), "/FE=<end>\\n\\n\nFF=?\n");
  EXPECT_FALSE(QFile::exists(path("merged.tbl")));
}

TEST_F(SeveralWordsMainTest, TheMergedTableIsNeverSavedOverTheRom) {
  start();
  loadTable(writeFile("game.tbl", "00=~\n"));
  SeveralWordsWindow* window = searchWords({"HELLO", "world"});
  ASSERT_NE(window, nullptr);
  const std::string rom = readFile("rom.bin");
  // The save answer names the ROM itself. The merge is refused with a message naming the ROM file,
  // the ROM bytes stay the same and the loaded table is still game.tbl.
  m_services.saveAnswers.push_back(path("rom.bin"));
  QTest::mouseClick(window->findChild<QPushButton*>("cmdAcceptCompletion"), Qt::LeftButton);
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("ROM file"));
  EXPECT_EQ(readFile("rom.bin"), rom);
  EXPECT_EQ(m_form->loadedTablePath(), path("game.tbl"));
}

TEST_F(SeveralWordsMainTest, AResultFoundInAnotherRomNeverReachesThisGamesTable) {
  start();
  SeveralWordsWindow* window = searchWords({"HELLO", "world"});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->outcome());
  // Opening another file after the run drops the outcome. Accepting then writes nothing, opens no
  // save dialog and says so in the status label.
  open(writeFile("second.bin", std::string(256, '\0')));
  loadTable(writeFile("second.tbl", "00=~\n"));
  EXPECT_FALSE(window->outcome());
  QTest::mouseClick(window->findChild<QPushButton*>("cmdAcceptCompletion"), Qt::LeftButton);
  EXPECT_EQ(readFile("second.tbl"), "00=~\n");
  EXPECT_EQ(m_form->loadedTablePath(), path("second.tbl"));
  EXPECT_TRUE(window->findChild<QLabel*>("lblWordsStatus")->text().contains("no longer the open file"));
  EXPECT_TRUE(m_services.saveDialogs.empty());
}

TEST_F(SeveralWordsMainTest, TheWholeValuesChoiceReachesTheRun) {
  start();
  // "HELLO" as 16-bit big-endian values 0x0187 and on: found only in that width
  // and order.
  std::string bytes(32, '\0');
  // Each letter becomes 0x01 followed by 0x80 plus its place in the alphabet, so H gives 01 87.
  // The 32 zero bytes on each side keep the word apart from the file's ends.
  for (const char c : std::string("HELLO")) {
    bytes += '\x01';
    bytes += static_cast<char>(0x80 + (c - 'A'));
  }
  bytes += std::string(32, '\0');
  open(writeFile("wide.bin", bytes));
  // The 16-bit big-endian choice is set before the window opens. The run finds the word only if
  // this choice reaches it, which width 16 and the encoding label confirm.
  child<QAction>("values-16be")->trigger();
  child<QAction>("mnuSeveralWords")->trigger();
  auto* window = m_form->findChild<SeveralWordsWindow*>("frmSeveralWords");
  ASSERT_NE(window, nullptr);
  auto* box = window->findChild<QPlainTextEdit*>("txtWords");
  box->setFocus();
  QTest::keyClicks(box, "HELLO");
  QSignalSpy ended(window, &SeveralWordsWindow::runEnded);
  QTest::mouseClick(window->findChild<QPushButton*>("cmdSearchWords"), Qt::LeftButton);
  ASSERT_TRUE(ended.wait(20000));
  ASSERT_TRUE(window->outcome());
  EXPECT_EQ(window->outcome()->best.width, 16);
  EXPECT_TRUE(window->findChild<QLabel*>("lblEncoding")->text().contains("A=0180 (16-bit, big-endian)"))
      << window->findChild<QLabel*>("lblEncoding")->text().toStdString();
}
