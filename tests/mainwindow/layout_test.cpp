// The main window's layout: the re-layout on resizing, the labels before their
// fields, and nothing cut off at the designed size.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "settings/languages.h"
#include "tests/mainwindow/fixture.h"

using varezor::platform::twips;

using LayoutTest = MainWindowTest;

namespace {

struct Expected {
  QSize list;
  int columns[3];
  int panelTop;
  int tabWidth;
  int fieldsWidth;
  int buttonsLeft;
};

}  // namespace

TEST_F(LayoutTest, ResizingFollowsTheDesignedRules) {
  start();
  struct Case {
    const char* name;
    int outerWidth, outerHeight;  // twips
    Expected expected;
  };
  // 9,510 x 8,745: a list of 9,210 x 5,745, columns 2,302.5, 2,302.5 and
  // 4,505, the panel at 5,745, the tab strip 6,010 wide, the fields frame
  // 5,610, the buttons frame at 6,930.
  const Expected designed{QSize(twips(9210), twips(5745)),
                          {twips(2302.5), twips(2302.5), twips(4505)},
                          twips(5745), twips(6010), twips(5610), twips(6930)};
  // Too narrow for the tab strip: it keeps its width; the rest still follows.
  const Expected narrow{QSize(twips(2700), twips(5745)),
                        {twips(675), twips(675), twips(1250)},
                        twips(5745), twips(6010), twips(5610), twips(6930)};
  const Case cases[] = {
      {"the worked example", 9510, 8745, designed},
      {"narrower than the tab strip allows", 3000, 8745, narrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_form->relayoutForOuterSize(c.outerWidth, c.outerHeight);
    EXPECT_EQ(list()->size(), c.expected.list);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list()->columnWidth(i), c.expected.columns[i]) << i;
    EXPECT_EQ(child<QWidget>("frmGeneral")->y(), c.expected.panelTop);
    EXPECT_EQ(child<QWidget>("frmGeneral")->x(), twips(-540));
    EXPECT_EQ(child<QTabBar>("TabCommand")->width(), c.expected.tabWidth);
    EXPECT_EQ(child<QWidget>("frmCommand")->width(), c.expected.fieldsWidth);
    EXPECT_EQ(child<QWidget>("FrmCommand1")->x(), c.expected.buttonsLeft);
    EXPECT_EQ(child<QWidget>("FrmCommand1")->y(), twips(420));
  }
  // A height the list cannot take (minimised) leaves its height alone.
  m_form->relayoutForOuterSize(9510, 2000);
  EXPECT_EQ(list()->height(), twips(5745));
}

TEST_F(LayoutTest, ShownAtItsDesignedSizeTheWholePanelIsVisible) {
  start();
  m_form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
  QWidget* inside = m_form->centralWidget();
  // The designed size, or wider where the font needs room for the captions.
  EXPECT_GE(inside->width(), twips(9390));
  EXPECT_EQ(inside->height(), twips(8010));
  EXPECT_EQ(list()->width(), inside->width() - twips(300) + twips(Form1::kFrameWidthTwips));
  EXPECT_EQ(list()->height(), twips(5745));

  // Every control of the panel lies inside the window.
  for (const char* name : {"txtWord", "txtOffset", "txtEndoffset", "optHex", "optDec", "Label3", "Label4",
                           "lblTime", "lblIncorso", "prgRicerca", "Command1", "Command2"}) {
    QWidget* widget = child<QWidget>(name);
    const QRect rect(widget->mapTo(inside, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(inside->rect().contains(rect)) << name;
  }
  // Captions fit their controls with the window's font.
  for (const char* name : {"Label1", "label2", "Label5", "lblTimeText", "Label3", "Label4"}) {
    auto* label = child<QLabel>(name);
    EXPECT_LE(label->sizeHint().width(), label->width()) << name;
  }
  // The estimate stands behind its caption, inside the fields frame.
  auto* timeText = child<QLabel>("lblTimeText");
  auto* time = child<QLabel>("lblTime");
  EXPECT_GT(time->x(), timeText->geometry().right());
  EXPECT_LE(time->geometry().right(), child<QWidget>("frmCommand")->width());
  EXPECT_LE(time->fontMetrics().horizontalAdvance("2 min. 51.799 sec."), time->width());
  for (const char* name : {"Command1", "Command2"}) {
    auto* button = child<QPushButton>(name);
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << name;
  }
  auto* tabs = child<QTabBar>("TabCommand");
  EXPECT_LE(tabs->tabRect(1).right(), tabs->width());
  EXPECT_LE(tabs->tabRect(0).height(), child<QWidget>("frmCommand")->y() - tabs->y());

  // Growing the window grows the list with it.
  const QSize listBefore = list()->size();
  m_form->resize(m_form->width() + 150, m_form->height() + 90);
  QCoreApplication::processEvents();
  EXPECT_EQ(list()->size(), listBefore + QSize(150, 90));
  EXPECT_EQ(child<QWidget>("frmGeneral")->y(), twips(5745) + 90);
}

TEST_F(LayoutTest, LabelsEndBeforeTheirFieldsWhateverTheirCaptions) {
  std::string file = "[Long]\r\n";
  const char* values[] = {"Go", "Halt", "Look for this word:", "Starting offset:", "Ending at:",
                          "Estimated minimum time:"};
  for (int i = 0; i < 50; ++i) file += (i < 6 ? std::string(values[i]) : "v" + std::to_string(i + 1)) + "\r\n";
  writeFile("languages.dat", file);
  start();
  const int englishLeastWidth = m_form->centralWidget()->minimumWidth();
  const int englishWordLeft = child<QLineEdit>("txtWord")->x();
  for (const char* language : {"[Long]", "[English]"}) {
    SCOPED_TRACE(language);
    varezor::languages::LoadLanguage(language);
    const std::pair<const char*, const char*> pairs[] = {
        {"Label1", "txtWord"}, {"label2", "txtOffset"}, {"Label5", "txtEndoffset"}};
    for (const auto& [labelName, fieldName] : pairs) {
      auto* label = child<QLabel>(labelName);
      auto* field = child<QLineEdit>(fieldName);
      EXPECT_EQ(label->x() + label->width(), field->x() - twips(100)) << labelName;
      EXPECT_GE(label->width(), label->sizeHint().width()) << labelName;
      EXPECT_GE(label->x(), 0) << labelName;
    }
    // Captions that do not fit push the columns after them; nothing overlaps.
    const QRect start = child<QLineEdit>("txtOffset")->geometry();
    const QRect word = child<QLineEdit>("txtWord")->geometry();
    EXPECT_GT(child<QLabel>("Label5")->x(), start.right());
    EXPECT_GT(child<QLabel>("lblTimeText")->x(), word.right());
    EXPECT_GT(child<QLabel>("lblTime")->x(), child<QLabel>("lblTimeText")->geometry().right());
    EXPECT_GT(child<QRadioButton>("optHex")->x(), child<QLineEdit>("txtEndoffset")->geometry().right());
    // The window is wide enough for the fields frame to hold them all.
    m_form->show();
    QCoreApplication::processEvents();
    EXPECT_LE(child<QLabel>("lblTime")->geometry().right(), child<QWidget>("frmCommand")->width());
  }
  // Back to short captions, the columns and the least width come back too.
  EXPECT_EQ(m_form->centralWidget()->minimumWidth(), englishLeastWidth);
  EXPECT_EQ(child<QLineEdit>("txtWord")->x(), englishWordLeft);
}
