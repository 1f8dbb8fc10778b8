// The result list: column switches, the popup commands, the results report,
// the table file of a hit and the detail view a double-click opens.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "detailview/frmindepthview.h"
#include "tests/mainwindow/fixture.h"

namespace {

const std::string kPreview = std::string(16, '#') + "Hello1" + std::string(9, '#');

std::vector<frmIndepthView*> openViews() {
  std::vector<frmIndepthView*> views;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<frmIndepthView*>(w); v && v->isVisible()) views.push_back(v);
  }
  return views;
}

}  // namespace

class ResultListTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    start();
    m_rom = writeFile("game.smc", romWithHits(50000, {15, 1000, 32767, 40000}));
    open(m_rom);
    search(kWord);
    ASSERT_EQ(list()->topLevelItemCount(), 4);
  }
  void clickHeader(int column) {
    QHeaderView* header = list()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  }
  QString m_rom;
};

TEST_F(ResultListTest, FirstColumnTitleSwitchesTheOffsetBase) {
  m_form->show();
  clickHeader(0);
  EXPECT_EQ(list()->headerItem()->text(0), "Offset [hex]");
  EXPECT_EQ(column(0), QStringList({"F", "3E8", "7FFF", "9C40"}));
  clickHeader(0);
  EXPECT_EQ(list()->headerItem()->text(0), "Offset [dec]");
  EXPECT_EQ(column(0), QStringList({"15", "1000", "32767", "40000"}));
  // The second column has no switch; a title the table does not know switches nothing.
  clickHeader(1);
  EXPECT_EQ(column(1), QStringList(4, kValues));
  list()->headerItem()->setText(0, "something else");
  clickHeader(0);
  EXPECT_EQ(column(0), QStringList({"15", "1000", "32767", "40000"}));
}

TEST_F(ResultListTest, ThirdColumnTitleCyclesTheViews) {
  struct Step {
    QString title;
    int role;
  };
  const Step steps[] = {{"ASCII", Form1::AsciiRole},
                        {"Hexadecimal", Form1::NumericRole},
                        {"Preview", Form1::AnteprimaRole}};
  const QStringList previews = column(2);
  for (const Step& step : steps) {
    m_form->onColumnClick(2);
    EXPECT_EQ(list()->headerItem()->text(2), step.title);
    for (int i = 0; i < 4; ++i) {
      QTreeWidgetItem* row = list()->topLevelItem(i);
      EXPECT_EQ(row->text(2), row->data(0, step.role).toString()) << step.title.toStdString();
    }
  }
  EXPECT_EQ(column(2), previews);
}

TEST_F(ResultListTest, TheThirdColumnsToolTipShowsItsWholeText) {
  for (const QString title : {"Preview", "ASCII", "Hexadecimal"}) {
    while (list()->headerItem()->text(2) != title) m_form->onColumnClick(2);
    for (int i = 0; i < 4; ++i) {
      const QModelIndex cell = list()->model()->index(i, 2);
      EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), list()->topLevelItem(i)->text(2)) << title.toStdString();
    }
  }
  // The hexadecimal view of the 37 bytes around a hit does not fit its column; the tip holds all of it.
  const QString numeric = list()->topLevelItem(0)->data(0, Form1::NumericRole).toString();
  EXPECT_GE(numeric.size(), 37 * 3 - 1);
  EXPECT_EQ(list()->model()->index(0, 2).data(Qt::ToolTipRole).toString(), numeric);
  EXPECT_GT(list()->fontMetrics().horizontalAdvance(numeric), list()->columnWidth(2));
  // The other columns show all they hold.
  EXPECT_FALSE(list()->model()->index(0, 1).data(Qt::ToolTipRole).isValid());
}

TEST_F(ResultListTest, RightButtonShowsThePopupMenu) {
  m_form->show();
  auto* popup = child<QMenu>("popuplistview");
  QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(popup->isVisible());
}

TEST_F(ResultListTest, ABlockedWindowsListOpensNoPopupAndNoDetailView) {
  // The options and About windows block the main window by disabling it.
  m_form->show();
  m_form->setEnabled(false);
  const QPoint at = list()->visualItemRect(list()->topLevelItem(1)).center();
  QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, at);
  EXPECT_FALSE(child<QMenu>("popuplistview")->isVisible());
  selectRow(1);
  QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(openViews().empty());
}

TEST_F(ResultListTest, CommandsWithoutASelectedRowDoNothing) {
  list()->clearSelection();
  child<QAction>("ppmnucopy")->trigger();
  child<QAction>("ppmenudstry")->trigger();
  child<QAction>("ppmenucrea")->trigger();
  EXPECT_EQ(m_form->openDetailView(), nullptr);
  EXPECT_FALSE(m_services.clipboard.has_value());
  EXPECT_EQ(list()->topLevelItemCount(), 4);
  EXPECT_TRUE(m_services.saveDialogs.empty());
  EXPECT_TRUE(openViews().empty());
}

TEST_F(ResultListTest, CopyAndDeleteActOnTheSelectedRow) {
  m_form->onColumnClick(0);
  selectRow(3);
  child<QAction>("ppmnucopy")->trigger();
  EXPECT_EQ(m_services.clipboard, "9C40");
  selectRow(1);
  child<QAction>("ppmenudstry")->trigger();
  EXPECT_EQ(column(0), QStringList({"F", "7FFF", "9C40"}));

  // Ctrl+C on the list copies too.
  m_form->show();
  QApplication::setActiveWindow(m_form.get());
  list()->setFocus();
  selectRow(0);
  QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(m_services.clipboard, "F");
}

TEST_F(ResultListTest, SaveResultsWritesTheListAsShown) {
  const std::string header = std::string("|     Offset     |") + "             Values                 |" +
                             "                        Anteprima        ";
  const std::string closing(36, '\x97');
  m_form->onColumnClick(0);
  selectRow(0);
  child<QAction>("ppmenudstry")->trigger();
  selectRow(1);
  child<QAction>("ppmenudstry")->trigger();

  const QString report = path("report.txt");
  writeFile("report.txt", "old content that is longer than nothing");
  m_services.saveAnswers.push_back(report);
  child<QAction>("ppmnusave")->trigger();
  ASSERT_EQ(m_services.saveDialogs.size(), 1u);
  EXPECT_EQ(m_services.saveDialogs[0].filter, "Text file (*.txt)|*.txt");
  const std::string values = kValues.toStdString();
  EXPECT_EQ(readFile(report), header + "\r\n" +                                                  //
                                  "|3E8" + std::string(10, ' ') + "|" + values + std::string(13, ' ') +
                                  "|" + kPreview + "\r\n" +                                       //
                                  "|9C40" + std::string(9, ' ') + "|" + values + std::string(13, ' ') +
                                  "|" + kPreview + "\r\n" + closing + "\r\n");

  // Cancel writes nothing; an empty list gives the header and closing lines.
  child<QAction>("ppmnusave")->trigger();
  list()->clear();
  m_services.saveAnswers.push_back(report);
  child<QAction>("ppmnusave")->trigger();
  EXPECT_EQ(readFile(report), header + "\r\n" + closing + "\r\n");
  EXPECT_EQ(m_services.saveDialogs.back().fileName, report);
}

TEST_F(ResultListTest, CreateTableWritesTheRunsOfTheSelectedHit) {
  std::string expected;
  auto run = [&expected](int first, char from, int count) {
    for (int i = 0; i < count; ++i) {
      expected += QString("%1").arg(first + i, 2, 16, QChar('0')).toUpper().toStdString() + "=" +
                  static_cast<char>(from + i) + "\r\n";
    }
  };
  run(0x80, 'A', 26);
  run(0xA0, 'a', 26);
  run(0x6F, '0', 10);

  // The save dialog remembers the name chosen by either command.
  const QString report = path("report.txt");
  m_services.saveAnswers.push_back(report);
  child<QAction>("ppmnusave")->trigger();
  selectRow(2);
  const QString table = path("game.tbl");
  m_services.saveAnswers.push_back(table);
  child<QAction>("ppmenucrea")->trigger();
  ASSERT_EQ(m_services.saveDialogs.size(), 2u);
  EXPECT_EQ(m_services.saveDialogs[1].filter, "Table file|*.tbl");
  EXPECT_EQ(m_services.saveDialogs[1].fileName, report);
  EXPECT_EQ(readFile(table), expected);

  // Cancel writes nothing.
  QFile::remove(table);
  child<QAction>("ppmenucrea")->trigger();
  EXPECT_FALSE(QFile::exists(table));
  EXPECT_EQ(m_services.saveDialogs[2].fileName, table);
}

TEST_F(ResultListTest, CreateTableRefusesTheRomAndSaysWhyAFileCannotBeWritten) {
  const std::string rom = readFile("game.smc");
  selectRow(1);
  // The ROM itself, and the ROM under another name (a hard link).
  std::filesystem::create_hard_link(m_rom.toStdU16String(), path("hard.smc").toStdU16String());
  for (const QString& target : {m_rom, path("hard.smc")}) {
    m_services.messages.clear();
    m_services.saveAnswers.push_back(target);
    child<QAction>("ppmenucrea")->trigger();
    ASSERT_EQ(m_services.messages.size(), 1u) << target.toStdString();
    EXPECT_TRUE(m_services.messages[0].text.contains("ROM file")) << m_services.messages[0].text.toStdString();
    EXPECT_EQ(readFile("game.smc"), rom);
  }

  // A read-only table file is left alone, with a message naming it.
  const QString old = writeFile("old.tbl", "41=A\r\n");
  QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  m_services.messages.clear();
  m_services.saveAnswers.push_back(old);
  child<QAction>("ppmenucrea")->trigger();
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains(old)) << m_services.messages[0].text.toStdString();
  EXPECT_EQ(readFile("old.tbl"), "41=A\r\n");

  // So is a results report that cannot be written.
  m_services.messages.clear();
  m_services.saveAnswers.push_back(folder());
  child<QAction>("ppmnusave")->trigger();
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains(folder()));
}

TEST_F(ResultListTest, DoubleClickOpensADetailViewAtTheRowsPlace) {
  m_form->show();
  struct Case {
    int row;
    bool hex;
    std::int32_t offset;
  };
  const Case cases[] = {{1, false, 992}, {1, true, 992}, {0, false, 0}, {3, true, 40000}};
  for (const Case& c : cases) {
    if (c.hex != (list()->headerItem()->text(0) == "Offset [hex]")) m_form->onColumnClick(0);
    QTreeWidgetItem* item = list()->topLevelItem(c.row);
    const QPoint at = list()->visualItemRect(item).center();
    const std::size_t before = openViews().size();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    std::vector<frmIndepthView*> views = openViews();
    ASSERT_EQ(views.size(), before + 1) << "each double-click opens one more view";
    frmIndepthView* view = nullptr;
    for (frmIndepthView* v : views) {
      if (v->Offset() == c.offset && v->windowTitle() == m_rom) view = v;
    }
    ASSERT_NE(view, nullptr) << c.offset;
    EXPECT_EQ(view->FileName(), m_rom);
    EXPECT_EQ(view->CapitalValue(), "80");
    EXPECT_EQ(view->SmallValue(), "A0");
    EXPECT_EQ(view->DigitValue(), "6F");
    auto* header = view->findChild<QTreeWidget*>()->headerItem();
    EXPECT_EQ(header->text(0), "Offset [dec]");
    view->close();
  }
}
