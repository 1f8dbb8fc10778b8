#include "platform/platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace platform = varezor::platform;

namespace {

TEST(ToQtFilter, GivesEachEntryItsPatternsOnce) {
  struct Case {
    QString filter;
    QString expected;
  } cases[] = {
      {"Table file|*.tbl", "Table file (*.tbl)"},
      {"Text file (*.txt)|*.txt", "Text file (*.txt)"},
      {"All files|*.*|Nes Rom|*.nes", "All files (*.*);;Nes Rom (*.nes)"},
      {"Images|*.png;*.bmp", "Images (*.png *.bmp)"},
      {"Images (*.png;*.bmp)|*.png;*.bmp", "Images (*.png *.bmp)"},
      {"Rom (Nes)|*.nes", "Rom (Nes) (*.nes)"},
      {"(*.txt)|*.txt", "(*.txt)"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::toQtFilter(c.filter).toStdString(), c.expected.toStdString()) << c.filter.toStdString();
  }
}

TEST(FilterExtension, TheFirstPlainPatternsExtension) {
  struct Case {
    QString entry;
    QString expected;
  } cases[] = {
      {"Text file (*.txt)", "txt"},  {"Table file (*.tbl)", "tbl"}, {"Images (*.png *.bmp)", "png"},
      {"All files (*.*)", ""},       {"Any (*)", ""},               {"Nothing", ""},
      {"Odd (*.t?t)", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::filterExtension(c.entry).toStdString(), c.expected.toStdString())
        << c.entry.toStdString();
  }
}

TEST(TypesCharacter, DeleteAndKeysWithoutTextTypeNothing) {
  struct Case {
    Qt::Key key;
    QString text;
    bool types;
  } cases[] = {
      {Qt::Key_Delete, "\x7f", false},  // as X11 sends it
      {Qt::Key_Delete, "", false},
      {Qt::Key_Left, "", false},
      {Qt::Key_Backspace, "\b", true},  // a character the filters judge
      {Qt::Key_1, "1", true},
      {Qt::Key_A, "\x01", true},  // Ctrl+A
  };
  for (const auto& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
    EXPECT_EQ(platform::typesCharacter(event), c.types) << c.key;
  }
}

// The Qt save dialog, answered by typing a name and pressing Save.
std::optional<QString> saveAs(const QString& filter, const QString& folder, const QString& typed) {
  QTimer::singleShot(0, [typed] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(typed);
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  });
  return platform::services().saveFile(nullptr, filter, folder + "/start.txt");
}

TEST(SaveDialog, ANameWithoutExtensionGetsTheFiltersOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    QString filter;
    QString typed;
    QString expected;
  } cases[] = {
      {"Text file (*.txt)|*.txt", "report", "report.txt"},
      {"Table file|*.tbl", "game", "game.tbl"},
      {"Table file|*.tbl", "game.table", "game.table"},
      {"All files|*.*", "plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saveAs(c.filter, dir.path(), c.typed), dir.filePath(c.expected)) << c.typed.toStdString();
  }
}

class OpenerBlock : public ::testing::Test {
protected:
  void SetUp() override {
    m_opener = std::make_unique<QWidget>();
    m_child = new QWidget(nullptr, Qt::Dialog);
    m_opener->show();
    platform::blockOpenerUntilClosed(m_opener.get(), m_child);
    m_child->show();
  }
  void TearDown() override {
    delete m_child.data();
    m_opener.reset();
  }
  std::unique_ptr<QWidget> m_opener;
  QPointer<QWidget> m_child;
};

TEST_F(OpenerBlock, MinimisingTheChildKeepsTheOpenerBlocked) {
  EXPECT_FALSE(m_opener->isEnabled());
  m_child->showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(m_opener->isEnabled());
  m_child->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(m_opener->isEnabled());
  m_child->close();
  EXPECT_TRUE(m_opener->isEnabled());
}

TEST_F(OpenerBlock, HidingOrDeletingTheChildReleasesTheOpener) {
  m_child->hide();
  EXPECT_TRUE(m_opener->isEnabled());

  platform::blockOpenerUntilClosed(m_opener.get(), m_child);
  m_child->show();
  EXPECT_FALSE(m_opener->isEnabled());
  delete m_child.data();
  EXPECT_TRUE(m_opener->isEnabled());
}

}  // namespace
