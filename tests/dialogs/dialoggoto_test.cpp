#include "dialogs/dialoggoto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "detailview/frmindepthview.h"
#include "engine/searchcore.h"
#include "settings/languages.h"
#include "tests/support/x11keys.h"

namespace lang = varezor::languages;

namespace {

class NoCore : public varezor::SearchCore {
public:
  varezor::LibraryStatus check() override { return varezor::LibraryStatus::Ok; }
  std::int32_t cercainrom(const std::string&, const std::string&, std::int32_t, std::int32_t) override {
    return -1;
  }
  std::int32_t cercasedicibit(const std::string&, const std::string&, std::int32_t, std::int32_t) override {
    return -1;
  }
  void hexline(const std::string&, char*, std::int32_t) override {}
  void asciiline(const std::string&, char*, std::int32_t) override {}
};

class GotoDialog : public ::testing::Test {
protected:
  void SetUp() override {
    lang::SetBuiltInStrings();
    m_file = QString::fromStdString((std::filesystem::path(m_dir.path().toStdString()) / "rom.bin").string());
    std::ofstream out(m_file.toStdString(), std::ios::binary);
    out << std::string(kLength, 'x');
    out.close();
    m_view = new frmIndepthView(m_core);
    m_view->applyLanguage();
    m_view->setOffset(992);
    m_view->setFileName(m_file);
    m_view->show();
  }
  void TearDown() override {
    frmIndepthView::setGotoDialogFactory({});
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    flush();
  }
  static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  dialoggoto* openDialog() {
    auto* dialog = new dialoggoto(m_view);
    dialog->applyLanguage();
    dialog->show();
    return dialog;
  }
  static QLineEdit* txt(dialoggoto* d) { return d->findChild<QLineEdit*>("txtOffset"); }
  static QRadioButton* opt(dialoggoto* d, const char* name) { return d->findChild<QRadioButton*>(name); }
  static void leaveBox(dialoggoto* d) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(txt(d), &out);
  }
  static void clickOk(dialoggoto* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdGoto"), Qt::LeftButton); }

  static constexpr int kLength = 5000;
  QTemporaryDir m_dir;
  QString m_file;
  NoCore m_core;
  QPointer<frmIndepthView> m_view;
};

TEST_F(GotoDialog, OpensWithTheViewsOffsetInDecimalAndDisablesTheView) {
  dialoggoto* dialog = openDialog();
  EXPECT_EQ(dialog->ParentView(), m_view.data());
  EXPECT_EQ(txt(dialog)->text(), "992");
  EXPECT_TRUE(opt(dialog, "optDec")->isChecked());
  EXPECT_FALSE(opt(dialog, "optHex")->isChecked());
  EXPECT_FALSE(m_view->isEnabled());
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Jump to...");
  EXPECT_EQ(dialog->findChild<QLabel*>("lblGoto")->text(), "Offset");
  EXPECT_EQ(dialog->findChild<QPushButton*>("cmdGoto")->text(), "Ok");
}

TEST_F(GotoDialog, KeyFilterFollowsTheBase) {
  dialoggoto* dialog = openDialog();
  txt(dialog)->clear();
  QTest::keyClicks(txt(dialog), "12abc:xyZ-&h");
  EXPECT_EQ(txt(dialog)->text(), "12:");
  opt(dialog, "optHex")->click();
  txt(dialog)->clear();
  QTest::keyClicks(txt(dialog), "12abc:xyZ-&hEF");
  EXPECT_EQ(txt(dialog)->text(), "12abc:EF");
  x11keys::click(txt(dialog), Qt::Key_Backspace);
  EXPECT_EQ(txt(dialog)->text(), "12abc:E");
}

TEST_F(GotoDialog, DeleteAndBackspaceRemoveCharactersInEitherBase) {
  dialoggoto* dialog = openDialog();
  for (const char* base : {"optDec", "optHex"}) {
    SCOPED_TRACE(base);
    opt(dialog, base)->click();
    txt(dialog)->setText("1234");
    txt(dialog)->setCursorPosition(1);
    x11keys::click(txt(dialog), Qt::Key_Delete);
    EXPECT_EQ(txt(dialog)->text(), "134");
    x11keys::click(txt(dialog), Qt::Key_Backspace);
    EXPECT_EQ(txt(dialog)->text(), "34");
  }
}

TEST_F(GotoDialog, BaseSwitchesConvertTheValue) {
  dialoggoto* dialog = openDialog();
  txt(dialog)->setText("26");
  QTest::mouseClick(opt(dialog, "optHex"), Qt::LeftButton);
  EXPECT_EQ(txt(dialog)->text(), "&h1A");
  QTest::mouseClick(opt(dialog, "optDec"), Qt::LeftButton);
  EXPECT_EQ(txt(dialog)->text(), "26");

  // Typed in hexadecimal without the prefix: leaving the box for "Dec" adds it first.
  QTest::mouseClick(opt(dialog, "optHex"), Qt::LeftButton);
  txt(dialog)->setText("1A");
  QTest::mouseClick(dialog->findChild<QLabel*>("Label3"), Qt::LeftButton);
  EXPECT_TRUE(opt(dialog, "optDec")->isChecked());
  EXPECT_EQ(txt(dialog)->text(), "26");
}

TEST_F(GotoDialog, LeavingTheBoxInHexModeAddsThePrefix) {
  dialoggoto* dialog = openDialog();
  opt(dialog, "optHex")->click();
  txt(dialog)->clear();
  QTest::keyClicks(txt(dialog), "1A");
  leaveBox(dialog);
  EXPECT_EQ(txt(dialog)->text(), "&h1A");
  leaveBox(dialog);
  EXPECT_EQ(txt(dialog)->text(), "&h1A");

  opt(dialog, "optDec")->click();
  txt(dialog)->setText("26");
  leaveBox(dialog);
  EXPECT_EQ(txt(dialog)->text(), "26");
}

TEST_F(GotoDialog, OkMovesTheViewAndClosesTheDialog) {
  struct Case {
    const char* text;
    bool hexMode;
    std::int32_t offset;
  } cases[] = {
      {"1600", false, 1600},
      {"5000", false, kLength},  // the file's length is accepted
      {"5001", false, kLength},  // beyond: the length
      {"99999999999", false, kLength},
      {"1A", true, 26},  // hexadecimal typed without its prefix
      {"&h640", true, 1600},
      {"FFFFFFFF", true, kLength},  // top bit set: beyond the file, never negative
  };
  for (auto& c : cases) {
    m_view->setOffset(992);
    QPointer<dialoggoto> dialog = openDialog();
    if (c.hexMode) dialog->findChild<QRadioButton*>("optHex")->click();
    txt(dialog)->setText(c.text);
    clickOk(dialog);
    flush();
    EXPECT_TRUE(dialog.isNull()) << c.text;
    EXPECT_EQ(m_view->Offset(), c.offset) << c.text;
    EXPECT_TRUE(m_view->isEnabled()) << c.text;
  }
}

TEST_F(GotoDialog, ATextThatIsNoWholeNumberKeepsTheDialogOpenAndTheViewInPlace) {
  for (const char* text : {"", "1:2", "12:", "&h"}) {
    QPointer<dialoggoto> dialog = openDialog();
    txt(dialog)->setText(text);
    clickOk(dialog);
    flush();
    ASSERT_FALSE(dialog.isNull()) << text;
    EXPECT_EQ(m_view->Offset(), 992) << text;
    EXPECT_FALSE(m_view->isEnabled()) << text;
    dialog->close();
    flush();
    EXPECT_TRUE(m_view->isEnabled()) << text;
  }
}

TEST_F(GotoDialog, EnterWorksAsOk) {
  QPointer<dialoggoto> dialog = openDialog();
  txt(dialog)->setText("48");
  x11keys::click(txt(dialog), Qt::Key_Return);
  flush();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(m_view->Offset(), 48);
}

TEST_F(GotoDialog, TheCloseBoxEnablesTheViewAndLeavesItsOffset) {
  QPointer<dialoggoto> dialog = openDialog();
  txt(dialog)->setText("1600");
  dialog->close();
  flush();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(m_view->isEnabled());
  EXPECT_EQ(m_view->Offset(), 992);
}

TEST_F(GotoDialog, MinimisingTheDialogKeepsTheViewBlocked) {
  QPointer<dialoggoto> dialog = openDialog();
  dialog->showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(m_view->isEnabled());
  dialog->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(m_view->isEnabled());
  dialog->close();
  flush();
  EXPECT_TRUE(m_view->isEnabled());
}

TEST_F(GotoDialog, AVanishedFileMovesTheViewToTheStartAndNeverBelow) {
  std::filesystem::remove(m_file.toStdString());
  dialoggoto* dialog = openDialog();
  txt(dialog)->setText("1600");
  clickOk(dialog);
  flush();
  EXPECT_EQ(m_view->Offset(), 0);
}

TEST_F(GotoDialog, ADialogWhoseViewWentAwayClosesOnOk) {
  QPointer<dialoggoto> dialog = openDialog();
  m_view->close();
  flush();
  ASSERT_TRUE(m_view.isNull());
  EXPECT_EQ(dialog->ParentView(), nullptr);
  clickOk(dialog);
  flush();
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(GotoDialog, ADoubleClickInAViewOpensADialogForThatView) {
  installGotoDialogFactory();
  m_view->onDoubleClick();
  dialoggoto* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<dialoggoto*>(w); d && d->isVisible()) found = d;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ParentView(), m_view.data());
  EXPECT_EQ(found->windowTitle(), "Jump to...");
  EXPECT_FALSE(m_view->isEnabled());
  txt(found)->setText("16");
  clickOk(found);
  EXPECT_EQ(m_view->Offset(), 16);
  EXPECT_TRUE(m_view->isEnabled());
}

}  // namespace

namespace {

TEST_F(GotoDialog, DISABLED_SavePictures) {
  const char* dir = std::getenv("VAREZOR_PICTURE_DIR");
  ASSERT_NE(dir, nullptr);
  dialoggoto* dialog = openDialog();
  QApplication::processEvents();
  EXPECT_TRUE(dialog->grab().save(QString(dir) + "/goto.png"));
}

}  // namespace
