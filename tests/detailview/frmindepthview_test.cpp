#include "detailview/frmindepthview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "common/cp1252.h"
#include "common/programfolder.h"
#include "engine/rompath.h"
#include "engine/searchcore.h"
#include "tests/support/fakecore.h"
#include "settings/languages.h"

namespace lang = varezor::languages;

namespace {

// The shared fake's lines, formatted from the file itself as the library
// does, and a check that every call is handed a fresh NUL-filled buffer.
class FakeCore : public varezor::test::FakeCore {
public:
  void hexline(const std::string& path, char* buffer, std::int32_t position) override {
    ++hexCalls;
    expectEmpty(buffer, 50);
    if (fillWholeBuffer) {
      std::fill(buffer, buffer + 50, 'X');
      return;
    }
    varezor::test::FakeCore::hexline(path, buffer, position);
  }
  void asciiline(const std::string& path, char* buffer, std::int32_t position) override {
    ++asciiCalls;
    expectEmpty(buffer, 20);
    varezor::test::FakeCore::asciiline(path, buffer, position);
  }

  int hexCalls = 0;
  int asciiCalls = 0;
  bool fillWholeBuffer = false;

private:
  static void expectEmpty(const char* buffer, int size) {
    for (int i = 0; i < size; ++i) ASSERT_EQ(buffer[i], '\0') << "byte " << i;
  }
};

class DetailView : public ::testing::Test {
protected:
  void SetUp() override { lang::SetBuiltInStrings(); }
  void TearDown() override {
    frmIndepthView::setGotoDialogFactory({});
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A file of `length` bytes: byte i is i modulo 256, or sparse zeros.
  QString makeFile(std::int64_t length, bool sparse = false, const char* name = "rom.bin") {
    const std::filesystem::path file = std::filesystem::path(m_dir.path().toStdString()) / name;
    if (sparse) {
      std::ofstream(file, std::ios::binary).close();
      std::filesystem::resize_file(file, static_cast<std::uintmax_t>(length));
    } else {
      std::ofstream out(file, std::ios::binary);
      for (std::int64_t i = 0; i < length; ++i) out.put(static_cast<char>(i % 256));
    }
    return QString::fromStdString(file.string());
  }
  QString writeBytes(const std::vector<unsigned char>& bytes) {
    const std::filesystem::path file = std::filesystem::path(m_dir.path().toStdString()) / "bytes.bin";
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return QString::fromStdString(file.string());
  }

  // Opens a view the way the result list does, in a tall window.
  frmIndepthView* open(const QString& file, std::int32_t offset, int height = 900,
                       varezor::SearchCore* core = nullptr) {
    auto* view = new frmIndepthView(core ? *core : m_core);
    view->applyLanguage();
    view->setOffset(offset);
    view->setFileName(file);
    view->setWindowTitle(file);
    view->setCapitalValue("41");
    view->setSmallValue("61");
    view->setDigitValue("30");
    view->resize(700, height);
    view->show();
    return view;
  }

  static QTreeWidget* list(frmIndepthView* view) { return view->findChild<QTreeWidget*>("lstInView"); }
  static QScrollBar* bar(frmIndepthView* view) { return view->findChild<QScrollBar*>("vscListview"); }
  static QStringList column(frmIndepthView* view, int c) {
    QStringList cells;
    QTreeWidget* l = list(view);
    for (int i = 0; i < l->topLevelItemCount(); ++i) cells << l->topLevelItem(i)->text(c);
    return cells;
  }
  static QString header(frmIndepthView* view, int c) { return list(view)->headerItem()->text(c); }
  static void arrow(frmIndepthView* view, QAbstractSlider::SliderAction action, int times = 1) {
    for (int i = 0; i < times; ++i) bar(view)->triggerAction(action);
  }

  QTemporaryDir m_dir;
  FakeCore m_core;
};

TEST_F(DetailView, FortyByteFileShowsThreeRowsWithTheLibraryTexts) {
  frmIndepthView* view = open(makeFile(40), 0);
  EXPECT_EQ(header(view, 0), "Offset [dec]");
  EXPECT_EQ(header(view, 1), "Hexadecimal");
  EXPECT_EQ(header(view, 2), "ASCII");
  EXPECT_EQ(column(view, 0), (QStringList{"0000000000", "0000000016", "0000000032"}));
  EXPECT_EQ(column(view, 1)[0], "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
  EXPECT_EQ(column(view, 1)[2], "20 21 22 23 24 25 26 27");
  EXPECT_EQ(column(view, 2)[2], " !\"#$%&'");
  EXPECT_EQ(view->Offset(), 0);
}

TEST_F(DetailView, AnOffsetPastTheEndShowsOneRowAtTheFilesLength) {
  frmIndepthView* view = open(makeFile(40), 1000);
  EXPECT_EQ(column(view, 0), QStringList{"0000000040"});
  EXPECT_EQ(view->Offset(), 40);
}

TEST_F(DetailView, RowsFillAPageAndFollowTheWindowsHeight) {
  frmIndepthView* view = open(makeFile(100000), 992);
  const int tallRows = list(view)->topLevelItemCount();
  EXPECT_EQ(tallRows, view->PageRows());
  EXPECT_GT(tallRows, 20);
  EXPECT_EQ(column(view, 0).first(), "0000000992");
  EXPECT_EQ(column(view, 0).last(), QString("%1").arg(992 + 16 * (tallRows - 1), 10, 10, QChar('0')));

  view->resize(700, 400);  // a resize refills at once
  EXPECT_LT(list(view)->topLevelItemCount(), tallRows);
  EXPECT_GE(list(view)->topLevelItemCount(), 1);
  EXPECT_EQ(column(view, 0).first(), "0000000992");
}

TEST_F(DetailView, AWindowTooLowForAPageStillShowsARowAndPagesOneLine) {
  frmIndepthView* view = open(makeFile(100000), 160, 40);
  EXPECT_EQ(list(view)->topLevelItemCount(), 1);
  EXPECT_EQ(view->PageRows(), 1);
  EXPECT_EQ(bar(view)->pageStep(), 1);
  arrow(view, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Offset(), 176);
}

TEST_F(DetailView, OffsetColumnSwitchesBaseAndBack) {
  frmIndepthView* view = open(makeFile(100000), 1000);
  ASSERT_EQ(column(view, 0).first(), "0000001000");
  view->onColumnClick(0);
  EXPECT_EQ(header(view, 0), "Offset [hex]");
  EXPECT_EQ(column(view, 0).first(), "00000003E8");
  EXPECT_EQ(column(view, 0)[1], "00000003F8");
  // Refills keep the base; a step moves from the top line (1000 / 16 = 62).
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(column(view, 0).first(), "00000003F0");
  view->onColumnClick(0);
  EXPECT_EQ(header(view, 0), "Offset [dec]");
  EXPECT_EQ(column(view, 0).first(), "0000001008");
}

TEST_F(DetailView, ThirdColumnSwitchesToTheDecodedPreviewAndBackAtTheSameOffset) {
  std::vector<unsigned char> bytes(64, 0x20);
  const unsigned char row1[16] = {0x48, 0x65, 0x6C, 0x6C, 0x6F, 0x05, 0x39, 0x3A,
                                  0x3B, 0x5A, 0x7A, 0x31, 0x00, 0xFF, 0x41, 0x61};
  std::copy(std::begin(row1), std::end(row1), bytes.begin() + 16);
  frmIndepthView* view = open(writeBytes(bytes), 16);
  const QStringList asciiRows = column(view, 2);
  ASSERT_EQ(asciiRows.first().left(5), "Hello");

  QTest::mouseClick(list(view)->header()->viewport(), Qt::LeftButton, {},
                    QPoint(list(view)->header()->sectionViewportPosition(2) + 5, 5));
  EXPECT_EQ(header(view, 2), "Preview");
  EXPECT_EQ(column(view, 2).first(), "Hello#9:#Zz1##Aa");
  EXPECT_EQ(column(view, 0).first(), "0000000016");

  view->setSmallValue("??");
  view->onColumnClick(2);
  view->onColumnClick(2);
  EXPECT_EQ(header(view, 2), "Preview");
  // Bytes 0..25 give "#", and so do the small letters now.
  EXPECT_EQ(column(view, 2).first(), "H#####9:#Z#1##A#");

  view->onColumnClick(2);
  EXPECT_EQ(header(view, 2), "ASCII");
  EXPECT_EQ(column(view, 2), asciiRows);
  EXPECT_EQ(view->Offset(), 16);

  view->onColumnClick(1);  // the hexadecimal column does nothing
  EXPECT_EQ(header(view, 1), "Hexadecimal");
  EXPECT_EQ(column(view, 2), asciiRows);
}

TEST_F(DetailView, ArrowStepsMoveOneLineWhileTheThumbMovesEveryScrollScaleLines) {
  frmIndepthView* view = open(makeFile(26 * 160000, true), 0);
  ASSERT_EQ(view->ScrollScale(), 26);
  EXPECT_EQ(bar(view)->maximum(), 26 * 160000 / (26 * 16) + 1);

  arrow(view, QAbstractSlider::SliderSingleStepAdd, 25);
  EXPECT_EQ(view->Offset(), 25 * 16);
  EXPECT_EQ(column(view, 0).first(), "0000000400");
  EXPECT_EQ(bar(view)->value(), 0);
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->Offset(), 26 * 16);
  EXPECT_EQ(bar(view)->value(), 1);
  EXPECT_EQ(bar(view)->toolTip(), "416");

  // Back up from line 26 to 24: the thumb goes back to 0 and the arrow still works there.
  arrow(view, QAbstractSlider::SliderSingleStepSub, 2);
  EXPECT_EQ(view->Offset(), 24 * 16);
  EXPECT_EQ(bar(view)->value(), 0);
  arrow(view, QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(view->Offset(), 23 * 16);
  arrow(view, QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(view->Offset(), std::max(0, 23 - view->PageRows()) * 16);
  arrow(view, QAbstractSlider::SliderPageStepSub, 3);
  EXPECT_EQ(view->Offset(), 0);
  arrow(view, QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(view->Offset(), 0);
  EXPECT_EQ(column(view, 0).first(), "0000000000");
}

TEST_F(DetailView, PageStepsAndDragsOfTheThumb) {
  frmIndepthView* view = open(makeFile(26 * 160000, true), 0);
  const int page = view->PageRows();
  arrow(view, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Offset(), page * 16);
  EXPECT_EQ(bar(view)->value(), page / 26);

  bar(view)->setValue(100);  // a drag: 100 units of 26 lines
  EXPECT_EQ(view->TopLine(), page + (100 - page / 26) * 26);
  EXPECT_EQ(bar(view)->value(), view->TopLine() / 26);

  bar(view)->setValue(0);  // the thumb dragged to the top
  EXPECT_EQ(view->Offset(), 0);
}

TEST_F(DetailView, TheBottomEndHoldsTheLastLine) {
  const std::int64_t length = 26 * 160000 + 5;
  frmIndepthView* view = open(makeFile(length, true), 0);
  bar(view)->setValue(bar(view)->maximum());
  const std::int32_t lastLine = static_cast<std::int32_t>((length - 1) / 16);
  EXPECT_EQ(view->TopLine(), lastLine);
  EXPECT_EQ(view->Offset(), lastLine * 16);
  EXPECT_EQ(column(view, 0), QStringList{QString::number(lastLine * 16).rightJustified(10, '0')});
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  arrow(view, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Offset(), lastLine * 16);
}

TEST_F(DetailView, AStepDownAtTheFilesLengthNeverMovesTheViewUp) {
  // The go-to dialog takes the file's length as an offset: one row stands there.
  const std::int64_t length = 1048576;
  struct Case {
    const char* what;
    std::function<void(frmIndepthView*)> step;
  };
  const Case cases[] = {
      {"arrow", [](frmIndepthView* v) { arrow(v, QAbstractSlider::SliderSingleStepAdd); }},
      {"page", [](frmIndepthView* v) { arrow(v, QAbstractSlider::SliderPageStepAdd); }},
      {"thumb to the end", [](frmIndepthView* v) { bar(v)->setValue(bar(v)->maximum()); }},
      {"wheel", [](frmIndepthView* v) {
         QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         QApplication::sendEvent(list(v)->viewport(), &wheel);
       }},
  };
  const QString file = makeFile(length, true);
  for (const auto& c : cases) {
    frmIndepthView* view = open(file, static_cast<std::int32_t>(length));
    ASSERT_EQ(view->Offset(), length) << c.what;
    c.step(view);
    EXPECT_EQ(view->Offset(), length) << c.what;
    EXPECT_EQ(column(view, 0), QStringList{"0001048576"}) << c.what;
    arrow(view, QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view->Offset(), length - 16) << c.what;
    view->close();
  }
}

TEST_F(DetailView, SmallFilesScrollOneLinePerStepWithoutDividingByZero) {
  frmIndepthView* view = open(makeFile(1000), 0, 300);
  ASSERT_EQ(view->ScrollScale(), 0);
  EXPECT_EQ(bar(view)->maximum(), 1000 / 16 + 1);
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->Offset(), 16);
  EXPECT_EQ(bar(view)->value(), 1);
  bar(view)->setValue(10);
  EXPECT_EQ(view->Offset(), 160);
  arrow(view, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->Offset(), 160 + 16 * view->PageRows());
  bar(view)->setValue(bar(view)->maximum());
  EXPECT_EQ(view->Offset(), 992);  // the line of the last byte
  EXPECT_EQ(column(view, 0), QStringList{"0000000992"});
}

TEST_F(DetailView, AnEmptyFileShowsOneRowAtZero) {
  frmIndepthView* view = open(makeFile(0), 0);
  EXPECT_EQ(column(view, 0), QStringList{"0000000000"});
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->Offset(), 0);
}

TEST_F(DetailView, AVanishedFileGivesEmptyRowsAndKeepsThePlace) {
  const QString file = makeFile(100000);
  frmIndepthView* view = open(file, 992);
  ASSERT_FALSE(column(view, 1).first().isEmpty());
  std::filesystem::remove(file.toStdString());
  const int calls = m_core.hexCalls;

  view->onActivated();
  EXPECT_EQ(view->Offset(), 992);
  EXPECT_EQ(column(view, 0), QStringList{"0000000992"});
  EXPECT_EQ(column(view, 1), QStringList{""});
  EXPECT_EQ(column(view, 2), QStringList{""});
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->Offset(), 1008);
  view->onColumnClick(2);
  EXPECT_EQ(column(view, 2), QStringList{""});
  view->onColumnClick(0);
  EXPECT_EQ(column(view, 0), QStringList{"00000003F0"});
  view->resize(600, 500);
  EXPECT_EQ(m_core.hexCalls, calls);  // the library is not asked about a missing file
}

TEST_F(DetailView, OffsetsNearTwoToTheThirtyFirstDoNotOverflow) {
  const std::int64_t length = 2147483647;
  frmIndepthView* view = open(makeFile(length, true), 2147483632);
  EXPECT_EQ(view->Offset(), 2147483632);
  EXPECT_EQ(column(view, 0), QStringList{"2147483632"});
  EXPECT_EQ(view->ScrollScale(), 13421);
  EXPECT_EQ(bar(view)->maximum(), 10001);
  arrow(view, QAbstractSlider::SliderSingleStepAdd);
  arrow(view, QAbstractSlider::SliderPageStepAdd);
  bar(view)->setValue(bar(view)->maximum());
  EXPECT_EQ(view->Offset(), 2147483632);
  view->onColumnClick(0);
  EXPECT_EQ(column(view, 0), QStringList{"007FFFFFF0"});

  view->setOffset(2147483647);  // past the end: clamped to the length
  view->onActivated();
  EXPECT_EQ(view->Offset(), 2147483647);
  EXPECT_EQ(list(view)->topLevelItemCount(), 1);
}

TEST_F(DetailView, ANegativeOffsetShowsTheStartOfTheFile) {
  frmIndepthView* view = open(makeFile(1000), -32);
  EXPECT_EQ(view->Offset(), 0);
  EXPECT_EQ(column(view, 0).first(), "0000000000");
}

TEST_F(DetailView, ALibraryLineFillingTheWholeBufferIsShownUpToTheBuffersEnd) {
  m_core.fillWholeBuffer = true;
  frmIndepthView* view = open(makeFile(40), 0);
  EXPECT_EQ(column(view, 1).first(), QString(50, 'X'));
}

TEST_F(DetailView, DoubleClickAsksTheFactoryForAGotoDialogOfThisView) {
  std::vector<frmIndepthView*> asked;
  frmIndepthView::setGotoDialogFactory([&](frmIndepthView* v) { asked.push_back(v); });
  frmIndepthView* view = open(makeFile(1000), 0);
  QTreeWidget* l = list(view);
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], view);

  frmIndepthView::setGotoDialogFactory({});
  view->onDoubleClick();  // no factory installed: nothing happens
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(DetailView, ABlockedViewNeitherScrollsNorOpensAnotherDialog) {
  // A go-to dialog blocks its view by disabling it.
  std::vector<frmIndepthView*> asked;
  frmIndepthView::setGotoDialogFactory([&](frmIndepthView* v) { asked.push_back(v); });
  frmIndepthView* view = open(makeFile(100000), 992);
  view->setEnabled(false);
  QWidget* viewport = list(view)->viewport();
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, 5));
  QWheelEvent wheel(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(view->Offset(), 992);

  view->setEnabled(true);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(view->Offset(), 992 + 3 * 16);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(DetailView, SeveralViewsKeepTheirOwnPlaces) {
  const QString file = makeFile(100000);
  frmIndepthView* first = open(file, 0);
  frmIndepthView* second = open(file, 4096);
  arrow(second, QAbstractSlider::SliderSingleStepAdd);
  first->onActivated();
  second->onActivated();
  EXPECT_EQ(first->Offset(), 0);
  EXPECT_EQ(second->Offset(), 4112);
  EXPECT_EQ(column(first, 0).first(), "0000000000");
  EXPECT_EQ(column(second, 0).first(), "0000004112");
  EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(first->parentWidget(), nullptr);
}

TEST_F(DetailView, AnOpenViewKeepsWorkingAndFollowsALanguageChange) {
  frmIndepthView* view = open(makeFile(1000), 0);

  // A second language whose entries read "T1" .. "T50".
  const std::filesystem::path folder(m_dir.path().toStdString());
  {
    std::ofstream out(folder / "languages.dat", std::ios::binary);
    out << "[Test]\r\n";
    for (int i = 1; i <= 50; ++i) out << "T" << i << "\r\n";
  }
  varezor::setProgramFolder(folder);
  lang::LoadLanguage("[Test]");
  varezor::setProgramFolder({});
  ASSERT_EQ(lang::text(lang::Ui::OffsetHex), "T13");

  view->onColumnClick(0);
  EXPECT_EQ(header(view, 0), "Offset [hex]");
  view->onColumnClick(2);
  EXPECT_EQ(header(view, 2), "Preview");
  view->onActivated();
  EXPECT_EQ(column(view, 0).size(), view->PageRows());
  EXPECT_EQ(column(view, 0).first(), "0000000000");

  // Told of the change, the open view says its states in the new language.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(view, &change);
  EXPECT_EQ(header(view, 0), "T13");
  EXPECT_EQ(header(view, 1), "T17");
  EXPECT_EQ(header(view, 2), "T15");
  view->onColumnClick(0);
  EXPECT_EQ(header(view, 0), "T12");
  EXPECT_EQ(column(view, 0).first(), "0000000000");

  frmIndepthView* later = open(makeFile(1000, false, "other.bin"), 0);
  EXPECT_EQ(header(later, 0), "T12");
  EXPECT_EQ(header(later, 1), "T17");
  EXPECT_EQ(header(later, 2), "T16");
  later->onColumnClick(0);
  EXPECT_EQ(header(later, 0), "T13");
  EXPECT_EQ(column(later, 0).first(), "0000000000");
}

TEST_F(DetailView, RowsThroughTheRealLibrary) {
  varezor::LibraryLoader core{std::filesystem::path(VAREZOR_TEST_BIN_DIR)};
  std::vector<unsigned char> bytes = {'H', 'e', 'l', 'l', 'o', ',', ' ', 'R', 'O', 'M', '!', 0x00, 0x1F, 0x7F, 0xE9, 0x41,
                                      'A', 'B'};
  frmIndepthView* view = open(writeBytes(bytes), 0, 900, &core);
  ASSERT_EQ(column(view, 0), (QStringList{"0000000000", "0000000016"}));
  EXPECT_EQ(column(view, 1)[0], "48 65 6C 6C 6F 2C 20 52 4F 4D 21 00 1F 7F E9 41");
  EXPECT_EQ(column(view, 1)[1], "41 42");
  EXPECT_EQ(column(view, 2)[0], QString::fromUtf8("Hello, ROM!...\xC3\xA9" "A"));  // é from Windows-1252
  EXPECT_EQ(column(view, 2)[1], "AB");
}

// Saves a picture of a view for the documentation. Run with the environment
// variable VAREZOR_PICTURE_DIR set to the folder, --gtest_also_run_disabled_tests
// and --gtest_filter=*SavePicture*.
TEST_F(DetailView, DISABLED_SavePicture) {
  const char* dir = std::getenv("VAREZOR_PICTURE_DIR");
  ASSERT_NE(dir, nullptr);
  // Text of a game among pointers and control bytes.
  const std::string text("\x01\x02 The hero ORBISK enters Castle 42.\x0D\x0A\x00\x00"
                         "Welcome, traveller! Gold: 1500\xFF\xFE\x10\x20 Press START\x00", 86);
  std::vector<unsigned char> bytes;
  for (int i = 0; i < 6; ++i) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    for (int k = 0; k < 5 * i; ++k) bytes.push_back(static_cast<unsigned char>(k * 37 + i));
  }
  varezor::LibraryLoader core{std::filesystem::path(VAREZOR_TEST_BIN_DIR)};
  frmIndepthView* view = open(writeBytes(bytes), 0, 520, &core);
  view->setWindowTitle("C:\\Roms\\sample.bin");
  view->resize(view->width(), 520);
  view->onActivated();
  QApplication::processEvents();
  ASSERT_TRUE(view->grab().save(QString(dir) + "/detail-view.png"));
}

}  // namespace
