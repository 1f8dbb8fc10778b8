// Find pointers from the main window, by mouse and keyboard: the result
// list's context menu opens the window on the hit, the mapping picked there
// is kept in varezor-search.ini, a pointer double-clicked opens a detail
// view at it, and that view's rows open the window on the row clicked.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "detailview/frmindepthview.h"
#include "pointerswindow/pointerswindow.h"
#include "tests/mainwindow/fixture.h"

namespace {

using varezor::pointerswindow::PointersWindow;

// Clicks `text` in the context menu a right-click on `widget` at `at` opens.
void contextMenuClick(QWidget* widget, QPoint at, const QString& text) {
  QTimer::singleShot(0, [text] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->text() == text) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    if (menu->isVisible()) menu->close();
  });
  // The press makes the row current; the window system follows it with the
  // context menu event, which QTest does not make.
  QTest::mouseClick(widget, Qt::RightButton, {}, at);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
}

TEST_F(MainWindowTest, FindPointersFromAHitAndFromADetailViewsRow) {
  std::string rom = romWithHits(0x2000, {0x100});
  rom[0x1800] = 0x00;  // a 16-bit little-endian pointer to the hit
  rom[0x1801] = 0x01;
  start();
  open(writeFile("rom.bin", rom));
  search(kWord);
  m_form->show();
  ASSERT_EQ(list()->topLevelItemCount(), 1);
  const QPoint hit = list()->visualItemRect(list()->topLevelItem(0)).center();
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, hit);
  QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, hit);
  auto* popup = child<QMenu>("popuplistview");
  QAction* entry = child<QAction>("ppmnuFindPointers");
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());

  auto* window = m_form->findChild<PointersWindow*>("frmFindPointers");
  ASSERT_TRUE(window && window->isVisible());
  EXPECT_TRUE(window->findChild<QLabel*>("lblTarget")->text().contains("000100"));
  auto* mapping = window->findChild<QComboBox*>("cboMapping");
  mapping->setFocus();
  QTest::keyClicks(mapping, "g");
  EXPECT_EQ(readFile("varezor-search.ini"), "charset=latin\r\ndakuten=own\r\nvalues=off\r\npointermap=gb\r\n");

  QTest::mouseClick(window->findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
  auto* pointers = window->findChild<QTreeWidget*>("lstPointers");
  ASSERT_EQ(pointers->topLevelItemCount(), 1);
  const QPoint row = pointers->visualItemRect(pointers->topLevelItem(0)).center();
  QTest::mouseClick(pointers->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(pointers->viewport(), Qt::LeftButton, {}, row);
  frmIndepthView* view = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<frmIndepthView*>(w); v && v->isVisible()) view = v;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Offset(), 0x1800);

  // The view's second row starts at 0x1810; the window, shown again, keeps gb.
  window->hide();
  auto* rows = view->findChild<QTreeWidget*>("lstInView");
  ASSERT_GT(rows->topLevelItemCount(), 1);
  contextMenuClick(rows->viewport(), rows->visualItemRect(rows->topLevelItem(1)).center(), "Find pointers...");
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->findChild<QLabel*>("lblTarget")->text().contains("001810"));
  EXPECT_EQ(mapping->currentData().toString(), "gb");
  view->close();
}

}  // namespace
