// The "Hits by encoding" window over the main window's list, driven as a user
// drives it: the word typed and Enter pressed, the groups' lines clicked,
// the buttons pressed. The real encoding comes first with its exact count,
// a picked group leaves only its rows in the list, the list's commands act on
// the rows shown, and Create table takes the group's classes.
#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "hitsview/hitsview.h"
#include "platform/translator.h"
#include "settings/iniloader.h"
#include "tests/hitsview/planted.h"
#include "tests/mainwindow/fixture.h"
#include "tests/support/romfile.h"
#include "tests/support/x11keys.h"

namespace {

using varezor::hitsview::HitsView;

// A table file's lines (the writer ends them with LF or CR LF).
QStringList tableLines(const std::string& bytes) {
  QStringList lines = QString::fromStdString(bytes).split('\n', Qt::SkipEmptyParts);
  for (QString& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  return lines;
}

QStringList asTexts(const std::vector<std::uint64_t>& offsets) {
  QStringList texts;
  for (const std::uint64_t o : offsets) texts << QString::number(o);
  return texts;
}

class HitsViewTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m_rom = varezor::test::plantedRom();
  }

  // The planted ROM open and "Hello1" searched as typed.
  void searchPlanted(const QString& word = "Hello1", int tab = 0) {
    start();
    open(writeFile("rom.bin", m_rom.bytes));
    typeSearch(word, tab);
  }
  void typeSearch(const QString& word, int tab = 0) {
    child<QTabBar>("TabCommand")->setCurrentIndex(tab);
    auto* field = child<QLineEdit>("txtWord");
    field->selectAll();
    if (word.isEmpty()) x11keys::click(field, Qt::Key_Backspace);
    QTest::keyClicks(field, word);
    x11keys::click(field, Qt::Key_Return);
  }

  HitsView* openView() {
    child<QAction>("mnuHitsByEncoding")->trigger();
    auto* view = m_form->findChild<HitsView*>("frmHitsByEncoding");
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(view && view->isVisible());
    return view;
  }
  QTreeWidget* groups(HitsView* view) { return view->findChild<QTreeWidget*>("lstGroups"); }
  // The lines as "encoding|hits".
  QStringList lines(HitsView* view) {
    QStringList texts;
    QTreeWidget* g = groups(view);
    for (int i = 0; i < g->topLevelItemCount(); ++i)
      texts << g->topLevelItem(i)->text(0) + "|" + g->topLevelItem(i)->text(1);
    return texts;
  }
  int lineOf(HitsView* view, const QString& encoding) {
    QTreeWidget* g = groups(view);
    for (int i = 0; i < g->topLevelItemCount(); ++i)
      if (g->topLevelItem(i)->text(0) == encoding) return i;
    return -1;
  }
  void clickLine(HitsView* view, int line) {
    QTreeWidget* g = groups(view);
    ASSERT_GE(line, 0);
    QTreeWidgetItem* item = g->topLevelItem(line);
    ASSERT_NE(item, nullptr);
    g->scrollToItem(item);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
  }
  void clickButton(HitsView* view, const char* name) {
    auto* button = view->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QStringList shownOffsets() {
    QStringList texts;
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
      if (!list()->topLevelItem(i)->isHidden()) texts << list()->topLevelItem(i)->text(0);
    return texts;
  }
  int rowOf(const QString& offset) { return static_cast<int>(column(0).indexOf(offset)); }

  varezor::test::PlantedRom m_rom;
};

TEST_F(HitsViewTest, GroupsTheListsHitsRealEncodingFirstWithItsExactCount) {
  searchPlanted();
  const int rows = list()->topLevelItemCount();
  ASSERT_EQ(rows, static_cast<int>(m_rom.real.size() + m_rom.alike.size() + m_rom.inconsistent.size()));
  HitsView* view = openView();
  const QStringList shown = lines(view);
  ASSERT_GE(shown.size(), 3);
  EXPECT_EQ(shown[0], QString("All hits|%1").arg(rows));
  EXPECT_EQ(shown[1], QString("A=80 a=A0 0=10|%1").arg(m_rom.real.size()));
  EXPECT_TRUE(shown.contains(QString("A=20 a=40 0=05|%1").arg(m_rom.alike.size()))) << shown.join("; ").toStdString();
  // The example decodes the first hit's line; the inconsistent hit is left out and said so.
  EXPECT_TRUE(groups(view)->topLevelItem(1)->text(3).contains("man said Hello1 to the"));
  EXPECT_TRUE(view->findChild<QLabel*>("lblSummary")->text().contains("1 inconsistent"));
  EXPECT_EQ(lineOf(view, "A=49 a=4E 0=0F (inconsistent)"), -1);

  QTest::mouseClick(view->findChild<QCheckBox*>("chkInconsistent"), Qt::LeftButton);
  EXPECT_GE(lineOf(view, "A=49 a=4E 0=0F (inconsistent)"), 0) << lines(view).join("; ").toStdString();
}

TEST_F(HitsViewTest, PickingAGroupShowsOnlyItsRowsAndEachWayBackShowsThemAll) {
  searchPlanted();
  const QStringList all = column(0);
  HitsView* view = openView();
  clickLine(view, 1);
  EXPECT_EQ(shownOffsets(), asTexts(m_rom.real));
  EXPECT_EQ(view->shownGroup(), 0);
  clickLine(view, lineOf(view, "A=20 a=40 0=05"));
  EXPECT_EQ(shownOffsets(), asTexts(m_rom.alike));
  clickLine(view, 0);  // All hits
  EXPECT_EQ(shownOffsets(), all);

  clickLine(view, 1);
  clickButton(view, "cmdShowAll");
  EXPECT_EQ(shownOffsets(), all);
  EXPECT_EQ(groups(view)->selectedItems().value(0)->text(0), "All hits");

  clickLine(view, 1);
  clickButton(view, "cmdClose");
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(shownOffsets(), all);

  // The keyboard: Down from All hits picks the best group, Escape closes.
  view = openView();
  groups(view)->setFocus();
  x11keys::click(groups(view), Qt::Key_Down);
  EXPECT_EQ(shownOffsets(), asTexts(m_rom.real));
  x11keys::click(groups(view), Qt::Key_Escape);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(shownOffsets(), all);
}

TEST_F(HitsViewTest, ListCommandsActOnTheRowsShown) {
  searchPlanted();
  HitsView* view = openView();
  // A row of another group selected before: out of sight, no longer selected.
  selectRow(rowOf(QString::number(m_rom.alike[0])));
  clickLine(view, 1);
  EXPECT_TRUE(list()->selectedItems().isEmpty());
  child<QAction>("ppmenucrea")->trigger();
  EXPECT_TRUE(m_services.saveDialogs.empty());

  // The report holds the rows shown.
  m_services.saveAnswers.push_back(path("report.txt"));
  child<QAction>("ppmnusave")->trigger();
  const std::string report = readFile("report.txt");
  for (const std::uint64_t o : m_rom.real) EXPECT_NE(report.find(std::to_string(o)), std::string::npos) << o;
  for (const std::uint64_t o : m_rom.alike) EXPECT_EQ(report.find(std::to_string(o)), std::string::npos) << o;

  // Create table on a row picked in the filtered list takes that row.
  QTreeWidgetItem* row = list()->topLevelItem(rowOf(QString::number(m_rom.real[2])));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(row).center());
  ASSERT_TRUE(row->isSelected());
  m_services.saveAnswers.push_back(path("row.tbl"));
  child<QAction>("ppmenucrea")->trigger();
  EXPECT_NE(readFile("row.tbl").find("80=A"), std::string::npos);
}

TEST_F(HitsViewTest, CreateTableFromAGroupMergesItsClassesIntoTheLoadedTable) {
  searchPlanted();
  const QString table = writeFile("game.tbl", "55= \r\nF0=!\r\n");
  m_services.openAnswers.push_back(table);
  child<QAction>("mnuLoadTable")->trigger();
  ASSERT_TRUE(m_form->tableLoaded());
  HitsView* view = openView();
  clickLine(view, 1);
  m_services.saveAnswers.push_back(path("merged.tbl"));
  clickButton(view, "cmdCreateTable");
  ASSERT_EQ(m_services.saveDialogs.size(), 1u);
  EXPECT_EQ(m_services.saveDialogs[0].fileName, table);  // the merge offers the loaded table's name
  const QStringList merged = tableLines(readFile("merged.tbl"));
  EXPECT_EQ(merged.size(), 2 + 26 + 26 + 10) << merged.join(" ").toStdString();
  for (const char* line : {"55= ", "F0=!", "80=A", "99=Z", "A0=a", "B9=z", "10=0", "19=9"})
    EXPECT_TRUE(merged.contains(line)) << line;
  EXPECT_EQ(m_form->loadedTablePath(), path("merged.tbl"));
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(HitsViewTest, CreateTableFromAGroupWithoutATableWritesANewOneButNeverOverTheRom) {
  searchPlanted();
  HitsView* view = openView();
  // Nothing to create for All hits.
  EXPECT_FALSE(view->findChild<QPushButton*>("cmdCreateTable")->isEnabled());
  clickLine(view, lineOf(view, "A=20 a=40 0=05"));
  m_services.saveAnswers.push_back(path("rom.bin"));
  clickButton(view, "cmdCreateTable");
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("ROM file"));
  EXPECT_EQ(readFile("rom.bin"), m_rom.bytes);

  m_services.saveAnswers.push_back(path("new.tbl"));
  clickButton(view, "cmdCreateTable");
  const QStringList written = tableLines(readFile("new.tbl"));
  EXPECT_EQ(written.size(), 26 + 26 + 10);
  for (const char* line : {"20=A", "39=Z", "40=a", "59=z", "05=0", "0E=9"}) EXPECT_TRUE(written.contains(line)) << line;
}

TEST_F(HitsViewTest, CreateTableFromAnInconsistentGroupWritesWhatIsConsistentAndSaysWhatIsLeftOut) {
  searchPlanted();
  HitsView* view = openView();
  QTest::mouseClick(view->findChild<QCheckBox*>("chkInconsistent"), Qt::LeftButton);
  // Capitals from 49 and small letters from 4E: F..Z and a..u share values.
  clickLine(view, lineOf(view, "A=49 a=4E 0=0F (inconsistent)"));
  m_services.saveAnswers.push_back(path("new.tbl"));
  clickButton(view, "cmdCreateTable");
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains("42 characters share their values")) << m_services.messages[0].text.toStdString();
  EXPECT_TRUE(m_services.messages[0].text.endsWith(": F a G b H c I d J e K f L g M h N i O j P k Q l R m S n T o U p V q W r X s "
                                                   "Y t Z u."))
      << m_services.messages[0].text.toStdString();
  const QStringList written = tableLines(readFile("new.tbl"));
  EXPECT_EQ(written.size(), 5 + 5 + 10) << written.join(" ").toStdString();
  for (const char* line : {"49=A", "4D=E", "63=v", "67=z", "0F=0", "18=9"}) EXPECT_TRUE(written.contains(line)) << line;
}

TEST_F(HitsViewTest, CountsTakeTheirPluralForms) {
  start();
  open(writeFile("one.bin", varezor::test::romWith("Hello1", {100}, false, 1024)));
  typeSearch("Hello1");
  HitsView* view = openView();
  auto summary = [&] { return view->findChild<QLabel*>("lblSummary")->text(); };
  EXPECT_EQ(summary(), "1 hit grouped in 1 encoding.");
  struct English {
    ~English() { varezor::platform::applyTranslation("[English]"); }
  } english;
  varezor::platform::applyTranslation("[Deutsch]");
  QCoreApplication::processEvents();
  EXPECT_EQ(summary(), "1 Treffer in 1 Kodierung gruppiert.");
  varezor::platform::applyTranslation("[Fran\xC3\xA7" "ais]");
  QCoreApplication::processEvents();
  EXPECT_EQ(summary(), QString::fromUtf8("1 résultat groupé en 1 encodage."));
}

TEST_F(HitsViewTest, GroupsAnewWhenASearchEndsAndEmptiesWhenTheListIsCleared) {
  searchPlanted();
  HitsView* view = openView();
  clickLine(view, 1);
  typeSearch("said");
  // The new run's rows, all shown, grouped: "said" only fixes the small letters.
  EXPECT_EQ(shownOffsets(), column(0));
  const QStringList shown = lines(view);
  ASSERT_GE(shown.size(), 2);
  EXPECT_EQ(shown[1], QString("a=A0|%1").arg(m_rom.real.size()));  // "said" once in each line
  // A run that lists nothing empties the list and the view.
  typeSearch("");
  EXPECT_EQ(list()->topLevelItemCount(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(lines(view), QStringList{"All hits|0"});
}

TEST_F(HitsViewTest, TaggingTheRowsOfARunTellsTheListNothing) {
  // Every change a row tells the list makes the list look the row up from
  // its end: once per row, the end of a run of 100,000 rows took longer than
  // listing them. The tags are no column's text; no view needs them.
  start();
  open(writeFile("rom.bin", m_rom.bytes));
  int changes = 0;
  QObject::connect(list()->model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
  typeSearch("Hello1");
  ASSERT_GT(list()->topLevelItemCount(), 0);
  EXPECT_EQ(changes, 0);
  // The tags hold all the same: the rows group.
  EXPECT_EQ(lines(openView()).value(1), QString("A=80 a=A0 0=10|%1").arg(m_rom.real.size()));
}

TEST_F(HitsViewTest, ARowDeletedFromAGroupLeavesTheRestOfTheGroupShown) {
  searchPlanted();
  HitsView* view = openView();
  clickLine(view, 1);
  QTreeWidgetItem* row = list()->topLevelItem(rowOf(QString::number(m_rom.real[1])));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(row).center());
  child<QAction>("ppmenudstry")->trigger();
  QCoreApplication::processEvents();
  std::vector<std::uint64_t> left = m_rom.real;
  left.erase(left.begin() + 1);
  EXPECT_EQ(shownOffsets(), asTexts(left));
  EXPECT_EQ(lines(view).value(1), QString("A=80 a=A0 0=10|%1").arg(left.size()));
  EXPECT_EQ(view->shownGroup(), 0);
}

TEST_F(HitsViewTest, TextsFollowTheTranslation) {
  searchPlanted();
  HitsView* view = openView();
  // Later tests start from the source texts, whatever fails here.
  struct English {
    ~English() { varezor::platform::applyTranslation("[English]"); }
  } english;
  varezor::platform::applyTranslation("[Deutsch]");
  QCoreApplication::processEvents();
  EXPECT_EQ(child<QAction>("mnuHitsByEncoding")->text(), QString::fromUtf8("&Treffer nach Kodierung..."));
  EXPECT_EQ(view->windowTitle(), "Treffer nach Kodierung");
  EXPECT_EQ(lines(view).value(0), QString("Alle Treffer|%1").arg(list()->topLevelItemCount()));
  varezor::platform::applyTranslation("[English]");
  QCoreApplication::processEvents();
  EXPECT_EQ(view->windowTitle(), "Hits by encoding");
}

TEST_F(HitsViewTest, HeldRowsKeepTheWordOfTheirRunAndWordsThatAgreeJoin) {
  start();
  varezor::iniloader::settings().HoldValues = 1;
  open(writeFile("rom.bin", m_rom.bytes));
  typeSearch("Hello1");
  const int first = list()->topLevelItemCount();
  typeSearch("said");
  ASSERT_EQ(list()->topLevelItemCount(), first + static_cast<int>(m_rom.real.size()));
  HitsView* view = openView();
  // "said" fixes a= only; the real lines' rows of both words are one group.
  EXPECT_EQ(lines(view).value(1), QString("A=80 a=A0 0=10|%1").arg(2 * m_rom.real.size()));
  QTreeWidget* g = groups(view);
  EXPECT_FALSE(g->isColumnHidden(4));
  EXPECT_EQ(g->topLevelItem(1)->text(4), "Hello1, said");
  clickLine(view, 1);
  EXPECT_EQ(shownOffsets().size(), 2 * m_rom.real.size());
}

TEST_F(HitsViewTest, SixteenBitRowsOfBothSearchesGroupInTheirWidth) {
  start();
  const std::vector<std::int32_t> at = {100, 300, 700};
  open(writeFile("wide.bin", varezor::test::romWith("Hello1", at, true, 2048)));
  typeSearch("Hello1", 1);  // the described 16-bit search
  HitsView* view = openView();
  EXPECT_EQ(lines(view).value(1), "A=0080 a=00A0 0=0010 (16-bit, little-endian)|3");

  // The extended search's rows carry their own hits.
  child<QAction>("values-16le")->trigger();
  typeSearch("Hello1");
  ASSERT_EQ(list()->topLevelItemCount(), 3);
  EXPECT_EQ(lines(view).value(1), "A=0080 a=00A0 0=0010 (16-bit, little-endian)|3");
  clickLine(view, 1);
  EXPECT_EQ(shownOffsets(), (QStringList{"100", "300", "700"}));
}

// A game's script among graphics bytes, "Castle" in six of its lines and in
// look-alike encodings among the graphics; the real group picked. Writes the
// picture to $VAREZOR_HITS_SCREENSHOT when set (docs/hits-by-encoding.png is
// made this way), else only checks that both windows can be drawn.
TEST_F(HitsViewTest, PictureOfASearchWithLookAlikesGrouped) {
  std::string rom(40960, '\0');
  std::uint32_t state = 99;
  for (std::size_t k = 0; k < 12288; ++k) {
    state = state * 1103515245u + 12345u;
    rom[k] = static_cast<char>(state >> 24);
  }
  const std::string script[] = {
      "The road north leads to the Castle of Mirador where the old king waits",
      "Guards of the Castle let no one pass without the 3 silver keys",
      "Rest at the inn before you climb to the Castle gate tonight",
      "The Castle library holds the map of the western caves",
      "A dragon was seen above the Castle towers at dawn",
      "Return to the Castle when the moon is full and speak to the queen",
  };
  std::size_t at = 14000;
  for (const std::string& line : script) {
    for (std::size_t k = 0; k < line.size(); ++k) rom[at + k] = static_cast<char>(varezor::test::encode(line[k]));
    at += line.size() + 1 + 400;
  }
  auto plant = [&](std::size_t where, int capitals, int small) {
    const std::string word = "Castle";
    for (std::size_t k = 0; k < word.size(); ++k)
      rom[where + k] = static_cast<char>(k == 0 ? capitals + (word[k] - 'A') : small + (word[k] - 'a'));
  };
  for (const std::size_t where : {1200u, 5230u, 9876u}) plant(where, 0x20, 0x40);
  plant(3333, 0x03, 0x61);
  plant(7100, 0xC0, 0x9A);

  Form1& form = start();
  open(writeFile("mirador.smc", rom));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  typeSearch("Castle");
  ASSERT_EQ(list()->topLevelItemCount(), 6 + 5);
  HitsView* view = openView();
  view->resize(860, 250);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ASSERT_EQ(lines(view).value(1), "A=80 a=A0|6");
  clickLine(view, 1);
  ASSERT_EQ(shownOffsets().size(), 6);
  QCoreApplication::processEvents();

  const QPixmap main = form.grab();
  const QPixmap groupsShot = view->grab();
  QPixmap picture(std::max(main.width(), groupsShot.width()), main.height() + groupsShot.height());
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, main);
    painter.drawPixmap(0, main.height(), groupsShot);
  }
  EXPECT_EQ(picture.height(), form.height() + view->height());
  const QByteArray target = qgetenv("VAREZOR_HITS_SCREENSHOT");
  if (!target.isEmpty()) {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(target), "PNG"));
  }
}

}  // namespace
