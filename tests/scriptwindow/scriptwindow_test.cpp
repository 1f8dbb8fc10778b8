// The script window driven as a translator does: a translation typed into the
// grid, undone and redone, the room marked, the dry run shown, and the new
// file written through the save dialog (never over the ROM).
// Before any Qt header: Qt's "emit" macro would spoil the codec's emit().
#include "script/extract.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "common/textfile.h"
#include "script/formats.h"
#include "scriptwindow/scriptwindow.h"
#include "tablefile/format.h"
#include "tests/support/recordingservices.h"
#include "tests/support/tempfolder.h"
#include "tests/support/x11keys.h"

namespace varezor {
namespace {

const char* const kTable = "10=a\n11=b\n12=c\n13=d\n14=e\n0F= \n/FF=<end>\n";
const std::string kRom = std::string(16, '\x55') + std::string("\x20\x00\x24\x00", 4) + std::string(12, '\x55') +
                         std::string("\x10\x11\x12\xFF\x13\x14\xFF", 7) + std::string(57, '\0');

class ScriptWindowTest : public testing::Test {
protected:
  void SetUp() override {
    rom = QString::fromStdString(folder.write("game.rom", kRom));
    folder.write("game.tbl", kTable);
    const tablefile::Codec codec(tablefile::parseTableText(kTable).tables);
    std::string error;
    const auto span = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(kRom.data()), kRom.size());
    script::ExtractRequest request{{"linear", 16, script::ByteOrder::Little, false, 0}, script::PointerTable{0x10, 2, 2}, 0, 0};
    const script::Script made{"game.rom", kRom.size(), script::crc32Of(span), "game.tbl", {},
                              {*script::extractBlock(codec, span, request, error)}};
    json = QString::fromStdString(folder.write("script.json", script::writeJson(made)));
    window.setRom(rom);
    ASSERT_TRUE(window.openScript(json));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    grid = window.findChild<QTableView*>("gridStrings");
    grid->setFocus();
  }

  QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }

  void click(const char* action) {
    auto* bar = window.findChild<QToolBar*>("toolBar");
    QTest::mouseClick(bar->widgetForAction(window.findChild<QAction*>(action)), Qt::LeftButton);
  }

  test::TempFolder folder;
  RecordingServices services;
  ServicesInstalled installed{services};
  scriptwindow::ScriptWindow window;
  QTableView* grid = nullptr;
  QString rom, json;
};

TEST_F(ScriptWindowTest, ATranslationTypedIsMarkedUndoneAndInsertedIntoANewFile) {
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(cell(1, 3), "de");
  // Typed into the translation cell, as a keyboard does.
  const QModelIndex target = grid->model()->index(1, 4);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(target).center());
  // The first key opens the cell's editor, which then has the focus.
  for (const char c : std::string("dead bead")) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : grid, c);
  }
  x11keys::click(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor's text is taken in a queued call
  EXPECT_EQ(cell(1, 4), "dead bead");
  EXPECT_EQ(cell(1, 5), "10");  // nine letters and the end token
  EXPECT_EQ(cell(1, 6), "3");
  EXPECT_TRUE(window.windowTitle().endsWith('*'));

  x11keys::click(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cell(1, 4), "de");
  x11keys::click(grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(cell(1, 4), "dead bead");

  // No free space: the dry run says so and nothing can be written.
  x11keys::click(grid, Qt::Key_I, Qt::ControlModifier);
  auto* report = window.findChild<QPlainTextEdit*>("txtReport");
  EXPECT_TRUE(report->toPlainText().contains("does not fit")) << report->toPlainText().toStdString();
  EXPECT_FALSE(window.findChild<QAction*>("actWrite")->isEnabled());

  QTest::keyClicks(window.findChild<QLineEdit*>("txtSpace"), "0x40-0x60");
  x11keys::click(grid, Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(report->toPlainText().contains("moves from 0x24 to 0x40")) << report->toPlainText().toStdString();
  // The ROM itself is refused; another file is written.
  services.saveAnswers = {std::optional<QString>(rom), QString::fromStdString((folder.path() / "new.rom").string())};
  click("actWrite");
  ASSERT_EQ(services.messages.size(), 1u);
  std::string bytes;
  ASSERT_TRUE(readFileBytes(folder.path() / "game.rom", bytes));
  EXPECT_EQ(bytes, kRom);
  click("actWrite");
  ASSERT_TRUE(readFileBytes(folder.path() / "new.rom", bytes));
  EXPECT_EQ(bytes.substr(0x40, 10), std::string("\x13\x14\x10\x13\x0F\x11\x14\x10\x13\xFF", 10));
}

}  // namespace
}  // namespace varezor
