// Search > Several words: a list of words (typed one a line, or loaded from a
// UTF-8 file) searched in one read of the open file with the window's search
// choices, on a worker thread with progress and Cancel; then the table
// completion: the encoding most words agree on, the class entries it gives,
// and the proposed space, end and line break, each with its evidence and a
// check box. Accepting merges the entries and the checked proposals into the
// loaded table, or saves them as a new table file when none is loaded.
//
// The window knows nothing of the main window: what it needs from it comes
// through a Host. Edge cases: no file open, an empty list, a list file that
// cannot be read or is not UTF-8, words not found and a table file named as
// the ROM file are each said in a message and change nothing. A result is
// cleared, with a word in the status line, once the main window's file or
// search choices are no longer those it was found with.
#pragma once
#include <QDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "completionwindow/wordsjob.h"
#include "tablefile/table.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace varezor::completionwindow {

struct Host {
  std::function<QString()> currentFile;        // empty: no file is open
  std::function<WordsChoice()> choice;         // the search choices in force
  std::function<bool()> tableLoaded;
  // Merges the entries into the loaded table as Create table does (the user
  // deciding conflicts and where to save); false when cancelled or not written.
  std::function<bool(const tablefile::Table& incoming)> mergeIntoTable;
  // Makes a newly written table the loaded one.
  std::function<void(const QString& path)> loadTable;
};

class SeveralWordsWindow : public QDialog {
  Q_OBJECT
public:
  explicit SeveralWordsWindow(Host host, QWidget* parent = nullptr);
  ~SeveralWordsWindow() override;

  bool running() const { return m_worker.joinable(); }
  // The outcome of the last finished run, if it found an encoding.
  const std::optional<WordsOutcome>& outcome() const { return m_outcome; }

  void loadListCommand();    // Load list...
  void searchCommand();      // Search
  void cancelCommand();      // Cancel
  void acceptCommand();      // Add to table / Save as table
  // The accept button follows whether a table is loaded.
  void refreshTableState();

signals:
  // A run ended (finished, cancelled or failed).
  void runEnded();

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void poll();
  void finishRun();
  // The outcome as the window shows it: its entries, and the proposals
  // ticked where found (showOutcomeTexts: only the texts, in the language in
  // force, ticks left alone).
  void showOutcome();
  void showOutcomeTexts();
  // The fixed texts, in the language in force.
  void applyTexts();
  void showIdle(bool idle);
  // The status line, made again in the language in force when it changes;
  // complain() shows it in a message too.
  void say(std::function<QString()> text);
  void complain(std::function<QString()> text);
  // Clears a result found in another file or with other choices than those
  // in force now, and says so; true when it did.
  bool dropStaleOutcome();
  void stopWorker();

  Host m_host;
  QPlainTextEdit* m_words = nullptr;
  QPushButton* m_loadList = nullptr;
  QPushButton* m_search = nullptr;
  QPushButton* m_cancel = nullptr;
  QProgressBar* m_progressBar = nullptr;
  QLabel* m_status = nullptr;
  QGroupBox* m_completion = nullptr;
  QLabel* m_encoding = nullptr;
  QLabel* m_prompt = nullptr;
  QLabel* m_entriesCaption = nullptr;
  QLabel* m_proposedCaption = nullptr;
  QListWidget* m_entries = nullptr;
  QCheckBox* m_space = nullptr;
  QCheckBox* m_end = nullptr;
  QCheckBox* m_lineBreak = nullptr;
  QPushButton* m_accept = nullptr;
  QTimer* m_timer = nullptr;
  std::function<QString()> m_statusText;

  QString m_file;                      // the file of the run
  std::uint64_t m_fileSize = 0;
  std::thread m_worker;
  std::atomic<bool> m_done{false};
  WordsProgress m_progress;
  std::unique_ptr<PreparedWords> m_prepared;
  std::unique_ptr<WordsOutcome> m_result;  // written by the worker, read after join
  std::optional<WordsOutcome> m_outcome;
};

}  // namespace varezor::completionwindow
