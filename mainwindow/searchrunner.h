// The main window's search run: it takes each hit from the engine's run
// (engine/searchrun.h) as a result row, holds new rows and the latest
// progress until the window shows them, and knows whether a run is going on.
// Form1 keeps the widgets and handlers; this keeps the run's state.
//
// Pacing: the engine yields once per piece of 100,000 positions, or once per
// hit where hits are dense, far more often than a screen can show. Pending
// events run at the first yield after restart() (so that a Stop queued
// before the run takes effect after the first piece), and then only once the
// engine has had a time slice since they last ran: kMinSlice, or
// kSliceFactor times as long as they took when that is longer, at most
// kMaxSlice. A Stop click thus takes effect within a slice and a piece, and
// the window repaints at about screen rate.
// The bar follows at those moments (when the window can repaint
// anyway) and waiting rows join the list when the engine has had
// kRowsSliceFactor times as long as the list took to take in and lay out the
// last ones, at least kRowsInterval (the first ones at the first chance): a
// list laid out again in full for each new batch grows more costly with its
// length, so batches come further apart as it grows, and listing keeps its
// pace. Rows joining below the visible ones show only in the scroll bar.
#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/searchrun.h"

class QTreeWidget;
class QTreeWidgetItem;

class SearchRunner final : public varezor::SearchSink {
public:
  static constexpr qint64 kRowsInterval = 100'000'000;  // nanoseconds
  static constexpr qint64 kRowsSliceFactor = 32;
  static constexpr qint64 kMinSlice = 12'000'000;   // nanoseconds
  static constexpr qint64 kMaxSlice = 100'000'000;  // nanoseconds
  static constexpr qint64 kSliceFactor = 8;

  // What a run reads from the window, at each call or hit.
  class Window {
  public:
    virtual ~Window() = default;
    // The file searched and written into each row's tag.
    [[nodiscard]] virtual QString runFile() const = 0;
    // The width the tab chooses (read once per call).
    [[nodiscard]] virtual bool runSixteen() const = 0;
    // The word of the run, as the hits view tags the run's rows with it.
    [[nodiscard]] virtual QString runWord() const { return {}; }
    // The most rows the list may hold.
    [[nodiscard]] virtual qsizetype runRowLimit() const = 0;
    virtual void showProgress(std::int32_t position) = 0;
    // The Preview column's text for a hit: the values' preview, unless the
    // window decodes it another way (a loaded character table).
    [[nodiscard]] virtual QString previewColumn(std::int32_t hit, const QString& preview) const {
      (void)hit;
      return preview;
    }
  };

  // Neither is owned; both outlive the runner's use.
  void attach(Window* window, QTreeWidget* list);

  bool running() const { return m_running; }
  void setRunning(bool running) { m_running = running; }

  // A run's first moment: nothing waits, the first rows are due at once and
  // the first yield lets events run.
  void restart();

  // The engine's yield during a run: when events are due, shows what was
  // found so far and lets them run.
  void yield();

  // The engine's progress: during a run it waits for the next flush,
  // otherwise it is shown at once.
  void noteProgress(std::int32_t position);

  // Shows what a run has found so far: the progress, and the waiting rows
  // when they are due (`allRows`: in any case).
  void flush(bool allRows);

  // Deletes the rows not yet listed (the list is cleared, or the window goes).
  void dropWaitingRows();

  // varezor::SearchSink
  std::optional<varezor::SearchCall> nextCall() override;
  bool take(const varezor::SearchHit& hit) override;

private:
  void flushProgress();

  Window* m_window = nullptr;
  QTreeWidget* m_list = nullptr;
  bool m_running = false;
  QList<QTreeWidgetItem*> m_pendingRows;
  QString m_runWord;          // read at restart(), with the width
  bool m_runSixteen = false;
  QElapsedTimer m_rowsClock;  // runs during a run
  qint64 m_nextRows = 0;      // on m_rowsClock: when waiting rows are due
  qint64 m_nextEvents = 0;    // on m_rowsClock: when pending events may run
  bool m_eventsDue = true;
  std::int32_t m_pendingProgress = 0;
  bool m_progressPending = false;
};
