// The Search menu and the extended search run through the window: character
// sets, whole values, the choices' own file, and offsets past 4 GiB.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <unistd.h>

#include "detailview/frmindepthview.h"
#include "dialogs/dialoggoto.h"
#include "mainwindow/extendedsearch.h"
#include "settings/iniloader.h"
#include "tests/mainwindow/fixture.h"
#include "tests/support/x11keys.h"

namespace ini = varezor::iniloader;

namespace {

// さかなが in the hiragana set's game order with あ at 0x80: さ=8A か=85
// な=94, and が opens the voiced class at B0.
const std::string kKanaBytes = "\x8A\x85\x94\xB0";
const QString kKanaWord = QString::fromUtf8("さかなが");
const QString kKanaValues = QString::fromUtf8("あ=80 が=B0");

std::string withBytesAt(std::size_t size, std::size_t offset, const std::string& bytes) {
  std::string rom(size, '\0');
  rom.replace(offset, bytes.size(), bytes);
  return rom;
}

// "Hello1" as 16-bit big-endian values: 01 then the character.
std::string helloBigEndian() {
  std::string bytes;
  for (char c : std::string(kWord)) {
    bytes += '\x01';
    bytes += c;
  }
  return bytes;
}

}  // namespace

class ExtendedSearchTest : public MainWindowTest {
protected:
  void choose(const char* action) { child<QAction>(action)->trigger(); }
  // Types the word as a keyboard with a kana or Cyrillic layout does (each
  // key carries its character; the key code is the character's) and presses
  // Start.
  void typeAndSearch(const QString& word) {
    auto* field = child<QLineEdit>("txtWord");
    field->clear();
    for (QChar c : word) QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    ASSERT_EQ(field->text(), word);
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
  }
};

TEST_F(ExtendedSearchTest, SearchMenuStandsBesideTheDescribedMenusWithTheDefaultsChecked) {
  start();
  QStringList titles;
  for (QAction* a : m_form->menuBar()->actions())
    if (a->isVisible()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Search", "&Option", "&Help"}));
  EXPECT_TRUE(child<QAction>("charset-latin")->isChecked());
  EXPECT_TRUE(child<QAction>("dakuten-own")->isChecked());
  EXPECT_TRUE(child<QAction>("values-off")->isChecked());
  EXPECT_FALSE(child<QMenu>("mnuDakuten")->isEnabled());
  choose("charset-hiragana");
  EXPECT_TRUE(child<QMenu>("mnuDakuten")->isEnabled());
  choose("charset-cyrillic");
  EXPECT_FALSE(child<QMenu>("mnuDakuten")->isEnabled());
}

TEST_F(ExtendedSearchTest, KanaWordListsItsOffsetBasesAndPreview) {
  start();
  choose("charset-hiragana");
  open(writeFile("kana.bin", withBytesAt(4096, 1000, kKanaBytes)));
  typeAndSearch(kKanaWord);

  ASSERT_EQ(column(0), QStringList({"1000"}));
  EXPECT_EQ(column(1), QStringList({kKanaValues}));
  EXPECT_EQ(column(2), QStringList({QString(16, '#') + kKanaWord + QString(16, '#')}));
  QTreeWidgetItem* row = list()->topLevelItem(0);
  EXPECT_EQ(row->data(0, Form1::TagRole).toString(), path("kana.bin"));
  EXPECT_EQ(row->data(0, Form1::NumericRole).toString().mid(16 * 3, 11), "8A 85 94 B0");
  // Š…”° in Windows-1252, as the described rows' ASCII view shows bytes.
  EXPECT_EQ(row->data(0, Form1::AsciiRole).toString(),
            QString(16, '.') + QString::fromUtf8("\u0160\u2026\u201D\u00B0") + QString(15, '.'));
  EXPECT_TRUE(child<QLabel>("lblIncorso")->text().startsWith("Search ended in "));
  EXPECT_TRUE(m_services.messages.empty());

  // Under the mark layout が is か then ゛: this file holds no such word.
  choose("dakuten-mark");
  typeAndSearch(kKanaWord);
  EXPECT_TRUE(column(0).isEmpty());
  EXPECT_TRUE(m_services.messages.empty());

  // A file gone since it was opened is named in a message.
  QFile::remove(path("kana.bin"));
  typeAndSearch(kKanaWord);
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("kana.bin: no such file")) << m_services.messages[0].text.toStdString();
}

TEST_F(ExtendedSearchTest, ResultLimitAndHoldValuesCountAsForDescribedRows) {
  start();
  choose("charset-hiragana");
  std::string rom(8192, '\0');
  for (std::size_t at : {100u, 2000u, 5000u}) rom.replace(at, kKanaBytes.size(), kKanaBytes);
  open(writeFile("three.bin", rom));
  ini::settings().MaxResults = 2;
  typeAndSearch(kKanaWord);
  EXPECT_EQ(column(0), QStringList({"100", "2000"}));
  // Start again: the run goes on behind the last hit listed.
  typeAndSearch(kKanaWord);
  EXPECT_EQ(column(0), QStringList({"5000"}));
  // Held rows count towards the limit.
  ini::settings().HoldValues = -1;
  typeAndSearch(kKanaWord);
  EXPECT_EQ(column(0), QStringList({"5000", "100"}));
  typeAndSearch(kKanaWord);
  EXPECT_EQ(column(0), QStringList({"5000", "100"}));
}

TEST_F(ExtendedSearchTest, KanaRowOpensItsDetailViewAndWritesItsTable) {
  start();
  choose("charset-hiragana");
  open(writeFile("kana.bin", withBytesAt(4096, 1000, kKanaBytes)));
  typeAndSearch(kKanaWord);
  ASSERT_EQ(list()->topLevelItemCount(), 1);
  selectRow(0);

  frmIndepthView* view = m_form->openDetailView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Offset(), 992);
  view->onColumnClick(2);  // ASCII -> Preview
  auto* rows = view->findChild<QTreeWidget*>("lstInView");
  ASSERT_GT(rows->topLevelItemCount(), 0);
  EXPECT_EQ(rows->topLevelItem(0)->text(2), QString(8, '#') + kKanaWord + QString(4, '#'));
  view->close();

  m_services.saveAnswers.push_back(path("kana.tbl"));
  m_form->createTableCommand();
  const std::string table = readFile("kana.tbl");
  // Every member of both classes the hit fixes: 46 plain kana and 20 voiced.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 66);
  EXPECT_EQ(table.substr(0, 7), "80=\xE3\x81\x82\n");  // 80=あ
  EXPECT_NE(table.find("\n8A=\xE3\x81\x95\n"), std::string::npos);  // 8A=さ
  EXPECT_NE(table.find("\nB0=\xE3\x81\x8C\n"), std::string::npos);  // B0=が

  // With a table loaded, the hit's entries are merged into it.
  loadTable(writeFile("game.tbl", "00=~\n"));
  ASSERT_EQ(m_form->loadedTablePath(), path("game.tbl"));
  m_services.saveAnswers.push_back(path("merged.tbl"));
  m_form->createTableCommand();
  const std::string merged = readFile("merged.tbl");
  EXPECT_EQ(std::count(merged.begin(), merged.end(), '\n'), 67) << merged;
  EXPECT_EQ(merged.substr(0, 5), "00=~\n");
  EXPECT_NE(merged.find("\n80=\xE3\x81\x82\n"), std::string::npos);
  EXPECT_EQ(m_form->loadedTablePath(), path("merged.tbl"));
  // Never over the ROM file.
  const std::string rom = readFile("kana.bin");
  m_services.saveAnswers.push_back(path("kana.bin"));
  m_form->createTableCommand();
  EXPECT_EQ(readFile("kana.bin"), rom);
}

TEST_F(ExtendedSearchTest, KanaRowsReadThroughTheLoadedTableAsDescribedRowsDo) {
  start();
  choose("charset-hiragana");
  loadTable(writeFile("game.tbl", "00=.\n8A=\xE3\x81\x95\n85=\xE3\x81\x8B\n94=\xE3\x81\xAA\nB0=\xE3\x81\x8C\n"));
  open(writeFile("kana.bin", withBytesAt(4096, 1000, kKanaBytes)));
  typeAndSearch(kKanaWord);
  ASSERT_EQ(list()->topLevelItemCount(), 1);
  EXPECT_EQ(column(2), QStringList{QString(15, '.') + kKanaWord + QString(12, '.')});
  selectRow(0);
  frmIndepthView* view = m_form->openDetailView();
  ASSERT_NE(view, nullptr);
  view->onColumnClick(2);  // ASCII -> Preview
  auto* rows = view->findChild<QTreeWidget*>("lstInView");
  ASSERT_GT(rows->topLevelItemCount(), 0);
  EXPECT_EQ(rows->topLevelItem(0)->text(2), QString(8, '.') + kKanaWord + QString(4, '.'));
  view->close();
}

TEST_F(ExtendedSearchTest, SixteenBitBigEndianWholeValuesFindTheWordAtAnyOffset) {
  start();
  choose("values-16be");
  open(writeFile("big.bin", withBytesAt(8192, 4001, helloBigEndian())));
  typeAndSearch(kWord);
  ASSERT_EQ(column(0), QStringList({"4001"}));
  EXPECT_EQ(column(1), QStringList({"A=0141 a=0161 0=0130"}));
  EXPECT_EQ(column(2).front().mid(16, 6), "Hello1");

  // Little-endian values read the same bytes one byte later, where the
  // character comes first: 48 01 is 0148, and the 1 is 31 00.
  choose("values-16le");
  typeAndSearch(kWord);
  EXPECT_EQ(column(0), QStringList({"4002"}));
  EXPECT_EQ(column(1), QStringList({"A=0141 a=0161 0=0030"}));
}

TEST_F(ExtendedSearchTest, ChoicesSurviveARestartInTheirOwnFile) {
  start();
  choose("charset-katakana");
  choose("dakuten-mark");
  choose("values-32be");
  EXPECT_EQ(readFile("varezor-search.ini"), "charset=katakana\r\ndakuten=mark\r\nvalues=32be\r\n");
  m_form->close();
  // The described settings file stays as it always was.
  EXPECT_EQ(readFile("varezor.ini"),
            "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"[English]\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  m_form.reset();

  start();
  EXPECT_TRUE(child<QAction>("charset-katakana")->isChecked());
  EXPECT_TRUE(child<QAction>("dakuten-mark")->isChecked());
  EXPECT_TRUE(child<QAction>("values-32be")->isChecked());
  EXPECT_FALSE(child<QAction>("values-off")->isChecked());
}

TEST_F(ExtendedSearchTest, SetFromFileIsReadOrRefusedWithAMessage) {
  start();
  // One class in an order of the game's own.
  const QString set = writeFile("game.txt", "# a game's order\n\xD0\x91\xD0\x90\xD0\x92\n");  // БАВ
  m_services.openAnswers.push_back(set);
  choose("charset-file");
  EXPECT_TRUE(child<QAction>("charset-file")->isChecked());
  EXPECT_EQ(readFile("varezor-search.ini"), "charset=file\r\nsetfile=" + set.toStdString() + "\r\ndakuten=own\r\nvalues=off\r\n");

  open(writeFile("set.bin", withBytesAt(256, 10, "\x21\x20\x22")));  // Б=20 А=21 В=22
  typeAndSearch(QString::fromUtf8("АБВ"));
  EXPECT_EQ(column(1), QStringList({QString::fromUtf8("Б=20")}));

  // A file with a character in two classes keeps the set in force.
  const QString bad = writeFile("bad.txt", "ab\nba\n");
  m_services.openAnswers.push_back(bad);
  choose("charset-file");
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("bad.txt"));
  EXPECT_TRUE(child<QAction>("charset-file")->isChecked());
  EXPECT_NE(readFile("varezor-search.ini").find("game.txt"), std::string::npos);

  // Cancelling the dialog keeps the checked set too.
  choose("charset-latin");
  choose("charset-file");
  EXPECT_TRUE(child<QAction>("charset-latin")->isChecked());
}

namespace {

// A sparse file of `size` bytes with `bytes` at `offset`; false where the
// file system cannot hold it.
bool sparseFile(const QString& file, std::uint64_t size, std::uint64_t offset, const std::string& bytes) {
  const int fd = ::open(file.toStdString().c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  if (fd < 0) return false;
  bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
            ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return ok;
}

}  // namespace

TEST_F(ExtendedSearchTest, OffsetPast4GiBListsInDecimalAndHexadecimal) {
  installGotoDialogFactory();
  start();
  const QString huge = path("huge.iso");
  const std::uint64_t at = (std::uint64_t{1} << 32) + 1000;  // 4294968296
  if (!sparseFile(huge, std::uint64_t{5} << 30, at, romWithHits(6, {0}))) GTEST_SKIP() << "no sparse file";
  open(huge);
  // The default choices: a file this large goes through the extended search,
  // which finds what the described one would, past 2 GiB too.
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "5368709120");
  // Its estimate is the extended search's, not the described engine's 28 minutes.
  EXPECT_EQ(child<QLabel>("lblTime")->text(), "0 min. 25.6 sec.");
  child<QLineEdit>("txtOffset")->setText("4294967296");
  m_form->settleFromStart();
  child<QLineEdit>("txtEndoffset")->setText("4294971392");
  m_form->settleFromEnd();
  EXPECT_EQ(child<QLineEdit>("txtOffset")->text(), "4294967296");
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "4294971392");
  typeAndSearch(kWord);
  ASSERT_EQ(column(0), QStringList({"4294968296"}));
  EXPECT_EQ(column(1), QStringList({"A=80 a=A0 0=6F"}));

  m_form->onColumnClick(0);
  EXPECT_EQ(column(0), QStringList({"1000003E8"}));
  m_form->onColumnClick(0);
  EXPECT_EQ(column(0), QStringList({"4294968296"}));

  // The fields in hexadecimal, searched again.
  QTest::mouseClick(child<QRadioButton>("optHex"), Qt::LeftButton);
  EXPECT_EQ(child<QLineEdit>("txtOffset")->text(), "&h100000000");
  EXPECT_EQ(child<QLineEdit>("txtEndoffset")->text(), "&h100001000");
  typeAndSearch(kWord);
  EXPECT_EQ(column(0), QStringList({"4294968296"}));

  // Its detail view shows the rows there, read whole, the word decoded.
  selectRow(0);
  frmIndepthView* view = m_form->openDetailView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Offset(), 4294968288);
  auto* rows = view->findChild<QTreeWidget*>("lstInView");
  ASSERT_GT(rows->topLevelItemCount(), 1);
  EXPECT_EQ(rows->topLevelItem(0)->text(0), "4294968288");
  EXPECT_EQ(rows->topLevelItem(0)->text(1), "00 00 00 00 00 00 00 00 87 A4 AB AB AE 70 00 00");
  view->onColumnClick(2);
  EXPECT_EQ(rows->topLevelItem(0)->text(2), "########Hello1##");
  // Its go-to dialog takes an offset past 4 GiB, typed in hexadecimal.
  view->onDoubleClick();
  dialoggoto* jump = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<dialoggoto*>(w); d && d->isVisible()) jump = d;
  ASSERT_NE(jump, nullptr);
  QTest::mouseClick(jump->findChild<QRadioButton*>("optHex"), Qt::LeftButton);
  auto* target = jump->findChild<QLineEdit*>("txtOffset");
  target->clear();
  QTest::keyClicks(target, "100000100");
  QTest::mouseClick(jump->findChild<QPushButton*>("cmdGoto"), Qt::LeftButton);
  view->onActivated();
  EXPECT_EQ(view->Offset(), 4294967552);
  EXPECT_EQ(rows->topLevelItem(0)->text(0), "4294967552");
  view->close();

  // The report names the offset whole.
  m_services.saveAnswers.push_back(path("report.txt"));
  selectRow(0);
  m_form->saveResultsCommand();
  EXPECT_NE(readFile("report.txt").find("4294968296"), std::string::npos);
  QFile::remove(huge);
}

TEST_F(ExtendedSearchTest, EscapeStopsAWholeFileRunAndTheWindowStaysUsable) {
  start();
  const QString huge = path("huge.iso");
  if (!sparseFile(huge, std::uint64_t{5} << 30, 0, "x")) GTEST_SKIP() << "no sparse file";
  open(huge);
  auto* field = child<QLineEdit>("txtWord");
  field->setText(kWord);
  // Escape typed while the run goes on, as the window's events run.
  QTimer::singleShot(300, field, [field] { x11keys::click(field, Qt::Key_Escape); });
  x11keys::click(field, Qt::Key_Return);
  EXPECT_FALSE(m_form->searchRunning());
  auto* bar = child<QProgressBar>("prgRicerca");
  EXPECT_LT(bar->value(), bar->maximum());
  EXPECT_TRUE(child<QLabel>("lblIncorso")->text().startsWith("Search ended in "));
  QFile::remove(huge);
}
