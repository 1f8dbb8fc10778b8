#include "dialogs/frmsplash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class AboutWindow : public ::testing::Test {
protected:
  void SetUp() override {
    m_opener = new QWidget;
    m_opener->setAttribute(Qt::WA_DeleteOnClose);
    m_opener->show();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    flush();
  }
  static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QPointer<QWidget> m_opener;
};

TEST_F(AboutWindow, ShowsLogoVersionAndCreditsAndBlocksItsOpener) {
  frmSplash* about = frmSplash::openFor(m_opener);
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_FALSE(m_opener->isEnabled());
  EXPECT_TRUE(about->isEnabled());
  EXPECT_EQ(about->parentWidget(), nullptr);
  EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);

  const QLabel* logo = about->findChild<QLabel*>("imgLogo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->pixmap().size(), QSize(212, 100));
  EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "v 1.0");
  EXPECT_EQ(about->findChild<QPushButton*>("Command1")->text(), "Close");
  // Every credit line shows its whole text inside the window.
  for (const char* name : {"lblVersion", "lblCredit1", "lblCredit2", "lblCredit3"}) {
    const QLabel* label = about->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->text().isEmpty()) << name;
    EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    const QRect inWindow(label->mapTo(about, QPoint(0, 0)), label->size());
    EXPECT_TRUE(about->rect().contains(inWindow)) << name;
  }
}

TEST_F(AboutWindow, CloseAndEscapeBothEnableTheOpenerAgain) {
  QPointer<frmSplash> about = frmSplash::openFor(m_opener);
  QTest::mouseClick(about->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  flush();
  EXPECT_TRUE(about.isNull());
  EXPECT_TRUE(m_opener->isEnabled());

  about = frmSplash::openFor(m_opener);  // loaded anew
  ASSERT_FALSE(about.isNull());
  EXPECT_FALSE(m_opener->isEnabled());
  QTest::keyClick(about, Qt::Key_Escape);
  flush();
  EXPECT_TRUE(about.isNull());
  EXPECT_TRUE(m_opener->isEnabled());
}

TEST_F(AboutWindow, OpeningWhileOpenGivesTheSameWindow) {
  frmSplash* first = frmSplash::openFor(m_opener);
  EXPECT_EQ(frmSplash::openFor(m_opener), first);
  first->close();
  flush();
  EXPECT_TRUE(m_opener->isEnabled());
}

TEST_F(AboutWindow, AnOpenerThatGoesFirstIsNoProblem) {
  QPointer<frmSplash> about = frmSplash::openFor(m_opener);
  m_opener->close();
  flush();
  ASSERT_TRUE(m_opener.isNull());
  about->close();
  flush();
  EXPECT_TRUE(about.isNull());
  EXPECT_NE(frmSplash::openFor(nullptr), nullptr);  // no opener at all
}

}  // namespace

namespace {

// Saves pictures of the About window and the go-to dialog for the
// documentation. Run with the environment variable VAREZOR_PICTURE_DIR set to
// the folder, --gtest_also_run_disabled_tests and --gtest_filter=*SavePictures*.
TEST(DialogPictures, DISABLED_SavePictures) {
  const char* dir = std::getenv("VAREZOR_PICTURE_DIR");
  ASSERT_NE(dir, nullptr);
  frmSplash* about = frmSplash::openFor(nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(about->grab().save(QString(dir) + "/about.png"));
  about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
