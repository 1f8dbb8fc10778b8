// The whole road through the program's windows, and the picture of the main
// window after a search.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "detailview/frmindepthview.h"
#include "dialogs/dialoggoto.h"
#include "settings/iniloader.h"
#include "tests/mainwindow/fixture.h"

namespace {

template <typename T>
T* visibleTopLevel() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) return found;
  }
  return nullptr;
}

// Game-like text: letters and digits with the game's shift, everything else
// as one byte the game uses for blanks.
std::string gameText(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    const bool known = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    bytes += known ? static_cast<char>(c + kShift) : '\x10';
  }
  return bytes;
}

}  // namespace

using RoadTest = MainWindowTest;

TEST_F(RoadTest, OpenSearchSwitchSaveTableDetailAndGoTo) {
  installGotoDialogFactory();
  Form1& form = start();
  form.show();
  const QString rom = writeFile("road.smc", romWithHits(8192, {300, 5000}));

  // File > Open, then a search with Enter.
  open(rom);
  auto* word = child<QLineEdit>("txtWord");
  word->setText(kWord);
  QTest::keyClick(word, Qt::Key_Return);
  ASSERT_EQ(column(0), QStringList({"300", "5000"}));
  EXPECT_EQ(child<QProgressBar>("prgRicerca")->value(), 8192);

  // Hexadecimal offsets and the ASCII view, then the report.
  form.onColumnClick(0);
  form.onColumnClick(2);
  m_services.saveAnswers.push_back(path("road.txt"));
  child<QAction>("ppmnusave")->trigger();
  const std::string ascii = std::string(16, '.') + "\x87\xA4\xAB\xAB\xAEp" + std::string(15, '.');
  const std::string values = kValues.toStdString();
  EXPECT_EQ(readFile("road.txt"),
            "|     Offset     |             Values                 |                        Anteprima        \r\n"
            "|12C          |" + values + "             |" + ascii + "\r\n" +
            "|1388         |" + values + "             |" + ascii + "\r\n" + std::string(36, '\x97') + "\r\n");

  // A table from the second hit.
  selectRow(1);
  m_services.saveAnswers.push_back(path("road.tbl"));
  child<QAction>("ppmenucrea")->trigger();
  const std::string table = readFile("road.tbl");
  EXPECT_EQ(table.substr(0, 12), "80=A\r\n81=B\r\n");
  EXPECT_EQ(table.size(), 62u * 6u);
  EXPECT_EQ(table.substr(table.size() - 12), "77=8\r\n78=9\r\n");

  // The detail view of that hit, and its go-to dialog moving it to &h100.
  const QPoint second = list()->visualItemRect(list()->topLevelItem(1)).center();
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, second);
  auto* view = visibleTopLevel<frmIndepthView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Offset(), 4992);
  EXPECT_EQ(view->DigitValue(), "6F");
  auto* rows = view->findChild<QTreeWidget*>("lstInView");
  QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  auto* jump = visibleTopLevel<dialoggoto>();
  ASSERT_NE(jump, nullptr);
  EXPECT_FALSE(view->isEnabled());
  QTest::mouseClick(jump->findChild<QRadioButton*>("optHex"), Qt::LeftButton);
  auto* offset = jump->findChild<QLineEdit*>("txtOffset");
  offset->clear();
  QTest::keyClicks(offset, "100");
  QTest::mouseClick(jump->findChild<QPushButton*>("cmdGoto"), Qt::LeftButton);
  EXPECT_TRUE(view->isEnabled());
  view->onActivated();
  EXPECT_EQ(view->Offset(), 256);
  ASSERT_GT(rows->topLevelItemCount(), 0);
  EXPECT_EQ(rows->topLevelItem(0)->text(0), "0000000256");

  // Closing the main window closes the view and writes the settings.
  form.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(visibleTopLevel<frmIndepthView>(), nullptr);
  EXPECT_EQ(readFile("varezor.ini"), "\"[Variables]\"\r\n#FALSE#\r\n100\r\n\"[English]\"\r\n\"" +
                                         rom.toStdString() + "\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  EXPECT_TRUE(m_services.messages.empty());
}

// Writes the picture to $VAREZOR_SCREENSHOT when set (docs/main-window.png is
// made this way), else only checks that the window can be drawn.
TEST_F(RoadTest, PictureOfTheMainWindowAfterASearch) {
  Form1& form = start();
  std::string rom(65536, '\0');
  const std::string story =
      "Hello1 traveler, welcome to Mirador. The Hello1 inn is north of here. "
      "Ask for Hello1 at the gate and show the 3 keys. Hello1 will guide you.";
  for (std::size_t at = 1024; at + story.size() < rom.size(); at += 6000) {
    rom.replace(at, story.size(), gameText(story));
  }
  open(writeFile("mirador.smc", rom));
  child<QLineEdit>("txtWord")->setText(kWord);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
  ASSERT_GT(list()->topLevelItemCount(), 10);
  selectRow(1);
  QCoreApplication::processEvents();

  const QPixmap picture = form.grab();
  EXPECT_EQ(picture.size(), form.size());
  const QByteArray target = qgetenv("VAREZOR_SCREENSHOT");
  if (!target.isEmpty()) {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(target), "PNG"));
  }
}
