// The search run through the window's controls, with the real library over
// generated ROM files.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QFile>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include "settings/iniloader.h"
#include "tests/mainwindow/fixture.h"

namespace ini = varezor::iniloader;

namespace {

QStringList numbers(const std::vector<int>& offsets, std::size_t from, std::size_t to) {
  QStringList texts;
  for (std::size_t i = from; i < to; ++i) texts << QString::number(offsets[i]);
  return texts;
}

}  // namespace

using SearchTest = MainWindowTest;

TEST_F(SearchTest, RowsHoldOffsetValuesTagAndTheThreeViews) {
  start();
  const QString rom = writeFile("game.smc", romWithHits(300000, {40, 1000, 250000}));
  open(rom);
  search(kWord);

  EXPECT_EQ(column(0), QStringList({"40", "1000", "250000"}));
  EXPECT_EQ(column(1), QStringList({kValues, kValues, kValues}));
  QTreeWidgetItem* row = list()->topLevelItem(1);
  EXPECT_EQ(row->data(0, Form1::TagRole).toString(), rom);
  // The bytes around the hit: zeros decode to nothing known, the word to itself.
  const QString preview = QString(16, '#') + "Hello1" + QString(9, '#');
  EXPECT_EQ(row->text(2), preview);
  EXPECT_EQ(row->data(0, Form1::AnteprimaRole).toString(), preview);
  EXPECT_EQ(row->data(0, Form1::AsciiRole).toString(),
            QString(16, '.') + QString::fromUtf8("\u2021\u00a4\u00ab\u00ab\u00aep") + QString(15, '.'));
  EXPECT_TRUE(row->data(0, Form1::NumericRole).toString().startsWith("00 00"));
  EXPECT_TRUE(row->data(0, Form1::NumericRole).toString().contains("87 A4 AB AB AE 70"));

  EXPECT_TRUE(child<QLabel>("lblIncorso")->text().startsWith("Search ended in "));
  EXPECT_TRUE(child<QLabel>("lblIncorso")->text().endsWith(" sec."));
  auto* bar = child<QProgressBar>("prgRicerca");
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 300000);
  EXPECT_EQ(bar->value(), 300000);
  EXPECT_EQ(bar->toolTip(), "300000");
  EXPECT_FALSE(m_form->engine().Terminate());
}

namespace {

// The lines a word-wrapped label shows, as its painting breaks them.
QStringList shownLines(const QLabel* label, const QString& text) {
  QTextLayout layout(text, label->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label->contentsRect().width());
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

}  // namespace

TEST_F(SearchTest, TheElapsedTimeIsNeverBrokenAcrossLines) {
  start();
  m_form->show();
  open(writeFile("game.smc", romWithHits(4096, {40})));
  search(kWord);
  auto* status = child<QLabel>("lblIncorso");
  const QString text = status->text();
  ASSERT_TRUE(text.startsWith("Search ended in ")) << text.toStdString();
  const QString time = text.mid(QString("Search ended in ").size());
  ASSERT_TRUE(time.endsWith(" sec."));
  // Either all on one line or the time on a line of its own, and all of it
  // within the label's height.
  const QVariant shown = status->property("shownText");
  const QString painted = shown.isValid() ? shown.toString() : text;
  EXPECT_EQ(QString(painted).replace(QChar(0xA0), ' ').toStdString(), text.toStdString());
  const QStringList lines = shownLines(status, painted);
  ASSERT_FALSE(lines.isEmpty());
  if (lines.size() > 1) {
    EXPECT_EQ(lines.last().toStdString(), QString(time).replace(' ', QChar(0xA0)).toStdString());
  }
  EXPECT_LE(lines.size() * status->fontMetrics().lineSpacing(), status->contentsRect().height());
}

TEST_F(SearchTest, AFileNameOutsideWindows1252IsSearchedAndTagged) {
  // Translators' files often carry Japanese names; the library must open them.
  start();
  const QString rom = writeFile(QString::fromUtf8("\u30b2\u30fc\u30e0 \u00e9.smc"), romWithHits(4096, {7}));
  open(rom);
  search(kWord);
  EXPECT_EQ(column(0), QStringList({"7"}));
  EXPECT_EQ(list()->topLevelItem(0)->data(0, Form1::TagRole).toString(), rom);
}

TEST_F(SearchTest, MaxResultsStopsTheRunAndTheNextStartContinues) {
  start();
  const std::vector<int> offsets = hitOffsets(250, 16, 40);
  open(writeFile("many.smc", romWithHits(20000, offsets)));
  ini::settings().MaxResults = 100;

  search(kWord);
  EXPECT_EQ(column(0), numbers(offsets, 0, 100));
  search(kWord);
  EXPECT_EQ(column(0), numbers(offsets, 100, 200));
  search(kWord);
  EXPECT_EQ(column(0), numbers(offsets, 200, 250));
}

TEST_F(SearchTest, DenseHitsAreListedInOrderUpToTheLimitWithTheBarAtTheLast) {
  // Hits every 8 bytes: rows wait and join the list in batches during the
  // run; the limit counts the waiting rows and the held ones too.
  struct Case {
    const char* name;
    int heldRun;  // MaxResults of a first run whose rows are held (0: none)
    int maxResults;
    std::size_t listed;
  };
  const Case cases[] = {
      {"the limit ends the run", 0, 1000, 1000},
      {"the file ends the run", 0, 2000, 1200},
      {"held rows count", 1, 1000, 1000},
  };
  const std::vector<int> offsets = hitOffsets(1200, 8, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    const QString rom = writeFile("dense.smc", romWithHits(9700, offsets));
    open(rom);
    if (c.heldRun > 0) {
      // The held run's rows stay, and the run after it continues behind them.
      ini::settings().MaxResults = c.heldRun;
      search(kWord);
      ini::settings().HoldValues = -1;
    }
    ini::settings().MaxResults = c.maxResults;
    search(kWord);
    ini::settings().HoldValues = 0;
    EXPECT_EQ(column(0), numbers(offsets, 0, c.listed));
    auto* bar = child<QProgressBar>("prgRicerca");
    const int last = c.listed == offsets.size() ? 9700 : offsets[c.listed - 1];
    EXPECT_EQ(bar->value(), last);
    EXPECT_EQ(bar->toolTip(), QString::number(last));
    QTreeWidgetItem* row = list()->topLevelItem(list()->topLevelItemCount() - 1);
    EXPECT_EQ(row->text(1), kValues);
    EXPECT_EQ(row->data(0, Form1::TagRole).toString(), rom);
    EXPECT_EQ(row->data(0, Form1::AsciiRole).toString().size(), 37);
  }
}

TEST_F(SearchTest, HeldRowsStayAndFollowTheDecimalTitle) {
  start();
  const std::vector<int> offsets = hitOffsets(250, 16, 40);
  open(writeFile("many.smc", romWithHits(20000, offsets)));
  ini::settings().MaxResults = 100;
  ini::settings().HoldValues = -1;

  search(kWord);
  ASSERT_EQ(list()->topLevelItemCount(), 100);
  // A full list: the run searches nothing and takes no time.
  search(kWord);
  EXPECT_EQ(column(0), numbers(offsets, 0, 100));
  EXPECT_TRUE(child<QLabel>("lblIncorso")->text().startsWith("Search ended in 0 min. 0"));

  // Held rows shown in hexadecimal are taken back to decimal with the title.
  m_form->onColumnClick(0);
  ASSERT_EQ(list()->headerItem()->text(0), "Offset [hex]");
  ini::settings().MaxResults = 200;
  search(kWord);
  EXPECT_EQ(list()->headerItem()->text(0), "Offset [dec]");
  EXPECT_EQ(column(0), numbers(offsets, 0, 200));
}

TEST_F(SearchTest, EmptyWordIsRefusedAfterTheListIsEmptiedAndRetitled) {
  start();
  open(writeFile("game.smc", romWithHits(4096, {100})));
  search(kWord);
  ASSERT_EQ(list()->topLevelItemCount(), 1);
  m_form->onColumnClick(0);

  search("");
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_EQ(m_services.messages[0].text, "Specify a word first!");
  EXPECT_EQ(m_services.messages[0].title, "ERROR!");
  EXPECT_EQ(list()->topLevelItemCount(), 0);
  EXPECT_EQ(list()->headerItem()->text(0), "Offset [dec]");
}

TEST_F(SearchTest, EventsDuringTheRunStopItOrAreIgnored) {
  // Pieces are 100,000 bytes: the run yields after each, which lets the
  // queued event through.
  struct Case {
    const char* name;
    std::function<void()> during;
    QStringList rows;
    bool reachesTheEnd;
  };
  const Case cases[] = {
      {"Stop button",
       [this] { QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton); }, {}, false},
      {"Escape in the word field",
       [this] { QTest::keyClick(child<QLineEdit>("txtWord"), Qt::Key_Escape); }, {}, false},
      {"Start again", [this] { m_form->runSearch(); }, {"900000"}, true},
      {"Enter again",
       [this] { QTest::keyClick(child<QLineEdit>("txtWord"), Qt::Key_Return); }, {"900000"}, true},
  };
  start();
  open(writeFile("big.smc", romWithHits(1000000, {900000})));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTimer::singleShot(0, c.during);
    search(kWord);
    EXPECT_EQ(column(0), c.rows);
    auto* bar = child<QProgressBar>("prgRicerca");
    EXPECT_EQ(bar->value() == bar->maximum(), c.reachesTheEnd) << bar->value();
    EXPECT_FALSE(m_form->engine().Terminate());
    EXPECT_FALSE(m_form->searchRunning());
  }
  // After a stop the next Start searches the whole range again.
  search(kWord);
  EXPECT_EQ(column(0), QStringList({"900000"}));
}

TEST_F(SearchTest, AStopQueuedBeforeARunOfDenseHitsKeepsTheFirstHit) {
  // The first yield of a run always lets events through: the Stop is seen
  // after the first call, whose hit is listed, and the run ends there.
  start();
  open(writeFile("dense.smc", romWithHits(9700, hitOffsets(1200, 8, 8))));
  QTimer::singleShot(0, [this] { QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton); });
  search(kWord);
  EXPECT_EQ(column(0), QStringList({"8"}));
  EXPECT_FALSE(m_form->engine().Terminate());
  search(kWord);
  EXPECT_EQ(list()->topLevelItemCount(), 100);
  EXPECT_EQ(list()->topLevelItem(0)->text(0), "8");
}

TEST_F(SearchTest, TheHostYieldsToItsRunAndShowsTheRowsBeforeAMessage) {
  GuiEngineHost host;
  QStringList order;
  // Without a run's handler a yield lets the pending events run.
  QTimer::singleShot(0, [&order] { order << "event"; });
  host.yield();
  EXPECT_EQ(order, QStringList({"event"}));
  // With one, the run decides: here it lets nothing run.
  host.setYield([&order] { order << "yield"; });
  host.setBeforeMessage([&order] { order << "hook"; });
  QTimer::singleShot(0, [&order] { order << "event"; });
  host.yield();
  EXPECT_EQ(order, QStringList({"event", "yield"}));
  host.showMessage(varezor::EngineMessage::FileNotFound, {});
  EXPECT_EQ(order, QStringList({"event", "yield", "hook"}));
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_EQ(m_services.messages[0].text, "File non trovato");
  QCoreApplication::processEvents();
  EXPECT_EQ(order, QStringList({"event", "yield", "hook", "event"}));
}

TEST_F(SearchTest, EnterStartsARunAndAStopWhileIdleIsNotKeptForIt) {
  start();
  open(writeFile("game.smc", romWithHits(4096, {7, 300})));
  auto* word = child<QLineEdit>("txtWord");
  word->setText(kWord);
  QTest::keyClick(word, Qt::Key_Escape);
  QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_FALSE(m_form->engine().Terminate());
  QTest::keyClick(word, Qt::Key_Return);
  EXPECT_EQ(column(0), QStringList({"7", "300"}));
}

TEST_F(SearchTest, TabsChooseTheWidthAndAClickEmptiesTheWord) {
  start();
  open(writeFile("wide.smc", romWithHits(4096, {64, 1001}, true)));
  auto* tabs = child<QTabBar>("TabCommand");
  auto* word = child<QLineEdit>("txtWord");

  word->setText("something");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(word->text(), "");
  word->setText("again");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(word->text(), "");

  search(kWord, 0);
  EXPECT_EQ(list()->topLevelItemCount(), 0);
  search(kWord, 1);
  EXPECT_EQ(column(0), QStringList({"64", "1001"}));
  EXPECT_EQ(column(1), QStringList({kValues, kValues}));
}

TEST_F(SearchTest, TabSwitchDuringARunChangesTheWidthOfTheFollowingCalls) {
  start();
  // An 8-bit hit in the first piece, a 16-bit one further on.
  std::string rom = romWithHits(400000, {300000}, true);
  const std::string narrow = romWithHits(64, {20});
  rom.replace(0, narrow.size(), narrow);
  open(writeFile("mixed.smc", rom));
  QTimer::singleShot(0, [this] {
    auto* tabs = child<QTabBar>("TabCommand");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  });
  search(kWord, 0);
  EXPECT_EQ(column(0), QStringList({"20", "300000"}));
  EXPECT_EQ(child<QLineEdit>("txtWord")->text(), "");
}

TEST_F(SearchTest, AFileCutDuringTheRunEndsItWithAMessageAndKeepsTheRows) {
  start();
  const QString rom = writeFile("cut.smc", romWithHits(400000, {20, 300000}));
  open(rom);
  // Runs at the first yield, right after the first hit.
  QTimer::singleShot(0, [&rom] { QFile(rom).resize(200000); });
  search(kWord);
  EXPECT_EQ(column(0), QStringList({"20"}));
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].text.contains(rom)) << m_services.messages[0].text.toStdString();
}

TEST_F(SearchTest, ProgressBarTakesAnyRangeAndPosition) {
  struct Case {
    const char* name;
    std::int32_t start, end;
    int minimum, maximum;
  };
  const Case cases[] = {
      {"empty range at 0", 0, 0, 0, 1},
      {"empty range far up", 5000, 5000, 5000, 5001},
      {"range above the last", 3000, 4000, 3000, 4000},
      {"range below the last", 10, 20, 10, 20},
      {"empty range at the top", INT32_MAX, INT32_MAX, INT32_MAX - 1, INT32_MAX},
      {"reversed range", 400, 300, 300, 400},
  };
  start();
  open(writeFile("game.smc", romWithHits(4096, {})));
  auto* bar = child<QProgressBar>("prgRicerca");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_form->engine().setStartPoint(c.start);
    m_form->engine().setEndPoint(c.end);
    m_services.messages.clear();
    search(kWord);
    EXPECT_EQ(bar->minimum(), c.minimum);
    EXPECT_EQ(bar->maximum(), c.maximum);
    // Positions outside the range (the end moved during a run) stop at its ends.
    m_form->onLoopcomplete(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(bar->value(), c.maximum);
    m_form->onLoopcomplete(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(bar->value(), c.minimum);
    EXPECT_EQ(bar->toolTip(), QString::number(c.minimum));
  }
}
