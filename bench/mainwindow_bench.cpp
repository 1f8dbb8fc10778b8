// Benchmarks of the main window's real search run (Form1::runSearch on the
// offscreen platform, the window shown, its real engine host and progress
// handler), compared with the engine rows of the same sections:
//   4 engine   - the whole file with a word of few hits: the cost of the GUI
//                host's yield and of moving the progress bar, per piece;
//   5 per hit  - a word that matches everywhere, MaxResults 100,000: the cost
//                of listing the hits, and that of the first and of the last
//                10,000 rows inside one run (the list must not slow down as
//                it grows).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/benchtable.h"
#include "bench/engine_bench.h"
#include "common/programfolder.h"
#include "mainwindow/form1.h"
#include "platform/platform.h"
#include "settings/iniloader.h"

namespace varezor::bench {
namespace {

// Message boxes and dialogs must never wait for a click here.
struct QuietServices : platform::Services {
  int messages = 0;
  void critical(QWidget*, const QString&, const QString&) override { ++messages; }
  std::optional<QString> openFile(QWidget*, const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
  void setClipboardText(const QString&) override {}
  QString clipboardText() override { return {}; }
  void showHelp(QWidget*, const QString&) override {}
};

// The application, created on first use (only when a GUI row runs), and a
// program folder of its own with the library and the language file, so the
// window's settings never touch the build tree.
struct Gui {
  QApplication* app = nullptr;
  QTemporaryDir folder;
  QuietServices services;

  Gui() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "varezor_bench";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);  // kept to the end of the program
    QFile::copy(QString::fromStdString(binDir() + "/sirvane4.dll"), folder.filePath("sirvane4.dll"));
    QFile::copy(QString::fromStdString(sourceDir() + "/data/languages.dat"),
                folder.filePath("languages.dat"));
    setProgramFolder(std::filesystem::path(folder.path().toStdString()));
    platform::setServices(&services);
  }
  ~Gui() {
    // The folder goes at the end of the program; the application stays.
    platform::setServices(nullptr);
    setProgramFolder({});
  }
};

Gui& gui() {
  static Gui g;
  return g;
}

// A started, shown main window with the file opened and the word typed.
std::unique_ptr<Form1> window(const Corpus& c, const char* word, std::int32_t maxResults) {
  gui();
  auto form = std::make_unique<Form1>();
  if (!form->load()) return nullptr;
  iniloader::settings().MaxResults = maxResults;
  form->show();
  form->PrepareForFile(QString::fromStdString(c.path));
  form->findChild<QLineEdit*>("txtWord")->setText(QString::fromLatin1(word));
  QCoreApplication::processEvents();  // first layout and paint
  return form;
}

void wholeFileRow(benchmark::State& state) {
  const Corpus& c = randomCorpus();
  std::unique_ptr<Form1> form = window(c, kFewHitsWord, 100);
  if (!form) {
    state.SkipWithError("the main window did not start");
    return;
  }
  auto* list = form->findChild<QTreeWidget*>("lstResults");
  std::int64_t hits = 0;
  for (auto _ : state) {
    form->runSearch();
    hits = list->topLevelItemCount();
  }
  if (gui().services.messages > 0) state.SkipWithError("the window showed a message");
  state.counters["hits"] = static_cast<double>(hits);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(c.bytes.size()));
}

constexpr int kBlockRows = 10000;

void listRow(benchmark::State& state) {
  const Corpus& c = randomCorpus();
  std::int64_t total = 0;
  std::int64_t rows = 0;
  double firstBlock = 1e30, lastBlock = 1e30;  // best seconds of the pass
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Form1> form = window(c, kEverywhereWord, static_cast<std::int32_t>(kListedHits));
    if (!form) {
      state.SkipWithError("the main window did not start");
      break;
    }
    auto* list = form->findChild<QTreeWidget*>("lstResults");
    // The CPU time at every 10,000th hit, taken by a Loopcomplete handler
    // that also runs the window's own (the engine raises the event on each
    // hit with the hit's offset, before the window builds its row).
    std::vector<double> marks;
    std::int64_t seen = 0;
    Form1* f = form.get();
    form->engine().setLoopcomplete([f, &marks, &seen](std::int32_t position) {
      f->onLoopcomplete(position);
      if (position == f->engine().offset() && ++seen % kBlockRows == 0)
        marks.push_back(threadCpuSeconds());
    });
    state.ResumeTiming();
    const double start = threadCpuSeconds();
    form->runSearch();
    const double end = threadCpuSeconds();
    state.PauseTiming();
    rows = list->topLevelItemCount();
    total += rows;
    // The last block ends with the run (its last row is built after its
    // Loopcomplete).
    if (marks.size() >= 2) {
      marks.back() = end;
      firstBlock = std::min(firstBlock, marks.front() - start);
      lastBlock = std::min(lastBlock, marks.back() - marks[marks.size() - 2]);
    }
    form.reset();
    state.ResumeTiming();
  }
  if (gui().services.messages > 0 || rows != kListedHits) {
    state.SkipWithError("not every position was listed");
    return;
  }
  state.counters["hits"] = static_cast<double>(rows);
  state.counters["first10k"] = kBlockRows / firstBlock;
  state.counters["last10k"] = kBlockRows / lastBlock;
  state.SetItemsProcessed(total);
}

[[maybe_unused]] const bool registered = [] {
  // Time at most 1.3 x the no-op host's: a rate of at least 1 / 1.3.
  addRow(kSectionEngine, "mainwindow/whole-file/gui-host", kEngineNoopRow, 1 / 1.3, wholeFileRow);
  // Listing costs at most 1.5 x the engine's own per-hit work.
  addRow(kSectionPerHit, "mainwindow/list/100k", kEnginePerHitRow, 1 / 1.5, listRow);
  addCounterRow(kSectionPerHit, "mainwindow/list/rows-1-10k", "mainwindow/list/100k", "first10k", "",
                0);
  // The last 10,000 rows take at most 1.2 x the time of the first 10,000.
  addCounterRow(kSectionPerHit, "mainwindow/list/rows-90k-100k", "mainwindow/list/100k", "last10k",
                "mainwindow/list/rows-1-10k", 1 / 1.2);
  return true;
}();

}  // namespace
}  // namespace varezor::bench
