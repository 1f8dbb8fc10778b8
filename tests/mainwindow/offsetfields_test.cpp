// The offset fields through their widgets: the key filter, settling the range
// when a field is left, and the base switch.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "tests/mainwindow/fixture.h"
#include "tests/support/x11keys.h"

namespace {

void leave(QLineEdit* field, Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent event(QEvent::FocusOut, reason);
  QApplication::sendEvent(field, &event);
}

}  // namespace

class OffsetFieldsTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    start();
    open(writeFile("game.smc", std::string(4096, '\0')));
    m_start = child<QLineEdit>("txtOffset");
    m_end = child<QLineEdit>("txtEndoffset");
  }
  void hexBase() { QTest::mouseClick(child<QRadioButton>("optHex"), Qt::LeftButton); }

  QLineEdit* m_start = nullptr;
  QLineEdit* m_end = nullptr;
};

TEST_F(OffsetFieldsTest, KeyFilterDiscardsWhatTheBaseDoesNotTake) {
  struct Case {
    bool hex;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {false, "12ab:5AF", "12:5"},
      {false, "&h-1. x", "1"},
      {true, "1f4G-xF", "1f4F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.hex) hexBase();
    for (QLineEdit* field : {m_start, m_end}) {
      field->clear();
      QTest::keyClicks(field, c.typed);
      EXPECT_EQ(field->text(), c.shown);
    }
  }
  // Keys that type no character still work.
  m_start->setText("123");
  m_start->setCursorPosition(3);
  x11keys::click(m_start, Qt::Key_Left);
  x11keys::click(m_start, Qt::Key_Delete);
  x11keys::click(m_start, Qt::Key_Backspace);
  EXPECT_EQ(m_start->text(), "1");
}

TEST_F(OffsetFieldsTest, LeavingAFieldSettlesTheRange) {
  enum Field { Start, End };
  struct Case {
    bool hex;
    const char* startText;
    const char* endText;
    Field left;
    const char* shownStart;
    const char* shownEnd;
    std::int32_t startPoint, endPoint;
    const char* time;
    bool message;
  };
  const Case cases[] = {
      {false, "12:5", "4096", Start, "12", "4096", 12, 4096, "0 min. 0.003 sec.", false},
      {true, "1F4", "&h1000", Start, "&h1F4", "&h1000", 500, 4096, "0 min. 0.003 sec.", false},
      {false, "1000", "500", Start, "500", "500", 500, 500, "0 min. 0 sec.", false},
      {false, "100", "", End, "100", "4096", 100, 4096, "0 min. 0.003 sec.", false},
      {false, "0", "10000", End, "0", "4096", 0, 4096, "0 min. 0.003 sec.", false},
      {false, "", "4096", Start, "0", "4096", 0, 4096, "0 min. 0.003 sec.", false},
      {true, "", "&h1000", Start, "&h0", "&h1000", 0, 4096, "0 min. 0.003 sec.", false},
      {false, "100", "", Start, "0", "0", 0, 0, "0 min. 0 sec.", false},
      {false, "5000", "10000", End, "5000", "4096", 5000, 4096, "0 min. 0 sec.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.startText) + " / " + c.endText);
    QTest::mouseClick(child<QRadioButton>(c.hex ? "optHex" : "optDec"), Qt::LeftButton);
    m_start->setText(c.startText);
    m_end->setText(c.endText);
    m_services.messages.clear();
    leave(c.left == Start ? m_start : m_end);
    EXPECT_EQ(m_start->text(), c.shownStart);
    EXPECT_EQ(m_end->text(), c.shownEnd);
    EXPECT_EQ(m_form->engine().StartPoint(), c.startPoint);
    EXPECT_EQ(m_form->engine().EndPoint(), c.endPoint);
    EXPECT_EQ(child<QLabel>("lblTime")->text(), c.time);
    ASSERT_EQ(m_services.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(m_services.messages[0].text, "Punto di inizio ricerca maggiore di punto di fine ricerca");
    }
  }
}

TEST_F(OffsetFieldsTest, SwitchingToAnotherWindowDoesNotSettle) {
  m_start->setText("12:5");
  leave(m_start, Qt::ActiveWindowFocusReason);
  leave(m_start, Qt::PopupFocusReason);
  EXPECT_EQ(m_start->text(), "12:5");
  leave(m_start, Qt::MouseFocusReason);
  EXPECT_EQ(m_start->text(), "12");
}

TEST_F(OffsetFieldsTest, BaseSwitchRewritesBothFieldsOnly) {
  EXPECT_TRUE(child<QRadioButton>("optDec")->isChecked());
  m_start->setText("");
  m_end->setText("4096");
  hexBase();
  EXPECT_EQ(m_start->text(), "&h0");
  EXPECT_EQ(m_end->text(), "&h1000");
  QTest::mouseClick(child<QRadioButton>("optDec"), Qt::LeftButton);
  EXPECT_EQ(m_start->text(), "0");
  EXPECT_EQ(m_end->text(), "4096");
  m_end->setText("&h1A");
  QTest::mouseClick(child<QRadioButton>("optDec"), Qt::LeftButton);
  EXPECT_EQ(m_end->text(), "26");
  // The range is the one opening the file set.
  EXPECT_EQ(m_form->engine().EndPoint(), 4096);
}
