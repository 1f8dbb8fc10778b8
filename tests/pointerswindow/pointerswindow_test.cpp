// The "Find pointers" window driven as a user drives it: the mapping picked
// with the keyboard, Find clicked, a pointer's row double-clicked. On a ROM
// with a planted table of 16-bit pointers, the window lists the pointers to
// the target and the table that holds one, and asks for a detail view at
// the pointer double-clicked. With the main window's table, a table's
// entries must point at strings.
// Before any Qt header: Qt's "emit" macro would spoil the codec's emit().
#include "tablefile/format.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <tuple>

#include "pointerswindow/pointerswindow.h"
#include "tests/support/tempfolder.h"

namespace {

using varezor::pointerswindow::PointersWindow;

void put16(std::string& rom, std::size_t at, std::uint16_t value) {
  rom[at] = static_cast<char>(value & 0xFF);
  rom[at + 1] = static_cast<char>(value >> 8);
}

QStringList column(QTreeWidget* list, int c) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(c);
  return texts;
}

TEST(PointersWindow, FindsThePlantedPointersAndTableAndShowsOneInADetailView) {
  // 32 KiB with no header; 0xEE bytes form no pointer to the target.
  std::string rom(0x8000, '\xEE');
  const std::uint16_t strings[] = {0x1000, 0x1010, 0x1020, 0x1035, 0x1050};
  for (std::size_t i = 0; i < 5; ++i) {
    put16(rom, 0x0800 + 2 * i, strings[i]);
    rom.replace(strings[i], 3, "AB\0", 3);
  }
  put16(rom, 0x080A, 0x2000);  // a sixth entry, at no string
  put16(rom, 0x3001, 0x1020);  // a lone pointer, off the table
  varezor::test::TempFolder folder;
  const QString file = QString::fromStdString(folder.write("rom.bin", rom));
  const auto table = varezor::tablefile::readTableFile(folder.write("rom.tbl", "41=A\n42=B\n/00=<end>\n")).tables;
  const varezor::tablefile::TableSet* loaded = nullptr;

  std::vector<std::pair<QString, std::uint64_t>> details;
  QStringList chosen;
  PointersWindow::Hooks hooks;
  hooks.showDetail = [&](const QString& f, std::uint64_t at) { details.emplace_back(f, at); };
  hooks.mappingChosen = [&](const QString& map) { chosen << map; };
  hooks.table = [&] { return loaded; };
  std::vector<std::tuple<std::uint64_t, std::size_t, QString, int>> extracted;
  hooks.extractScript = [&](const QString&, const varezor::pointers::PointerTable& t, const QString& map, int bits,
                            bool) { extracted.emplace_back(t.at, t.pointers.size(), map, bits); };
  PointersWindow window(hooks);
  window.setTarget(file, 0x1020);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  auto* mapping = window.findChild<QComboBox*>("cboMapping");
  auto* width = window.findChild<QComboBox*>("cboWidth");
  EXPECT_EQ(mapping->currentData().toString(), "auto");
  EXPECT_EQ(width->currentData().toInt(), 32);  // no header: linear, 32 bits
  EXPECT_EQ(window.findChild<QLabel*>("lblText")->text(), "41 42 00 EE EE EE EE EE EE EE EE EE EE EE EE EE");

  // "g" picks gb, whose pointers are 16-bit little-endian.
  mapping->setFocus();
  QTest::keyClicks(mapping, "g");
  EXPECT_EQ(mapping->currentData().toString(), "gb");
  EXPECT_EQ(width->currentData().toInt(), 16);
  EXPECT_EQ(chosen, QStringList{"gb"});

  QTest::mouseClick(window.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
  auto* pointers = window.findChild<QTreeWidget*>("lstPointers");
  auto* tables = window.findChild<QTreeWidget*>("lstTables");
  EXPECT_EQ(column(pointers, 0), (QStringList{"000804", "003001"}));
  EXPECT_EQ(column(pointers, 1), (QStringList{"1020", "1020"}));
  EXPECT_EQ(column(pointers, 2), (QStringList{"00:1020", "00:1020"}));
  // Without a table the targets need only increase: the sixth entry counts.
  ASSERT_EQ(tables->topLevelItemCount(), 1);
  EXPECT_EQ(tables->topLevelItem(0)->text(0), "000800");
  EXPECT_EQ(tables->topLevelItem(0)->text(1), "2");   // stride
  EXPECT_EQ(tables->topLevelItem(0)->text(2), "6");   // entries
  EXPECT_EQ(tables->topLevelItem(0)->text(3), "6");   // strings explained
  loaded = &table;
  QTest::mouseClick(window.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
  ASSERT_EQ(tables->topLevelItemCount(), 1);
  EXPECT_EQ(tables->topLevelItem(0)->text(2), "5");

  const QRect second = pointers->visualItemRect(pointers->topLevelItem(1));
  // A real double-click: a click, then the second press X11 reports as a double-click.
  QTest::mouseClick(pointers->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  QTest::mouseDClick(pointers->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].first, file);
  EXPECT_EQ(details[0].second, 0x3001u);

  // Extract script... takes the table clicked, with the mapping and width shown.
  auto* extract = window.findChild<QPushButton*>("cmdExtract");
  EXPECT_FALSE(extract->isEnabled());
  QTest::mouseClick(tables->viewport(), Qt::LeftButton, Qt::NoModifier,
                    tables->visualItemRect(tables->topLevelItem(0)).center());
  QTest::mouseClick(extract, Qt::LeftButton);
  ASSERT_EQ(extracted.size(), 1u);
  EXPECT_EQ(extracted[0], std::make_tuple(std::uint64_t{0x800}, std::size_t{5}, QString("gb"), 16));
}

}  // namespace
