// The main window: the result list over the search panel (word, range, 8- or
// 16-bit tab, Start and Stop, progress), the File, Option and Help menus and
// the result list's popup menu. It owns the search engine for the whole run.
//
// Edge cases: Start while a run is going on is ignored; list commands without
// a selected row do nothing; files of 2 GiB or more are searched up to
// INT32_MAX; the progress bar never fails for empty or moved ranges.
#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "common/textfile.h"
#include "engine/orbisk.h"
#include "engine/searchcore.h"
#include "mainwindow/guienginehost.h"

class QAction;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class StatusLabel;
class frmIndepthView;
class frmLanguages;

class Form1 : public QMainWindow {
  Q_OBJECT
public:
  // Where a row of lstResults keeps what its columns do not show (column 0).
  static constexpr int TagRole = Qt::UserRole;          // the ROM file path
  static constexpr int AnteprimaRole = Qt::UserRole + 1;  // sub-item "Anteprima"
  static constexpr int AsciiRole = Qt::UserRole + 2;      // sub-item "ASCII"
  static constexpr int NumericRole = Qt::UserRole + 3;    // sub-item "Numeric"

  // The outer size the layout assumes around the window's inside (below the
  // menu bar): the designed frame, title bar and menu bar, in twips.
  static constexpr int kFrameWidthTwips = 120;
  static constexpr int kFrameHeightTwips = 735;

  // Waiting rows join the list when the engine has had this many times as
  // long as the list took to take in and lay out the last ones, and at least
  // kRowsInterval (the first ones at the first chance): a list laid out again
  // in full for each new batch grows more costly with its length, so batches
  // come further apart as it grows, and listing keeps its pace. Rows joining
  // below the visible ones show only in the scroll bar.
  static constexpr qint64 kRowsInterval = 100'000'000;  // nanoseconds
  static constexpr qint64 kRowsSliceFactor = 32;

  // Builds the controls in their designed state. `core` replaces the library
  // loader (tests); by default the real library of the program's folder.
  explicit Form1(std::unique_ptr<varezor::SearchCore> core = nullptr);
  ~Form1() override;

  // The start-up sequence. False when the program has to end (the search-core
  // library is missing); the settings file is then left alone.
  bool load();

  varezor::Orbisk& engine() { return *m_engine; }
  varezor::SearchCore& searchCore() { return *m_core; }
  GuiEngineHost& host() { return m_host; }

  // The current ROM file path (empty until a file is chosen).
  QString currentFile() const { return m_currentFile; }
  bool searchRunning() const { return m_running; }

  // Captions from the UI string table; labels before their fields.
  void applyLanguage();
  void move_labels();
  // Re-arranges the list and the panel for the window's current size.
  void relayout();
  // Same, for a given outer size in twips.
  void relayoutForOuterSize(int outerWidthTwips, int outerHeightTwips);

  // Makes `path` the current file and prepares the panel for it.
  void PrepareForFile(const QString& path);

  // Handlers, public so that tests can drive them directly as well.
  void runSearch();                        // Command1, Enter in txtWord
  void stopSearch();                       // Command2, Escape in txtWord
  void onLoopcomplete(std::int32_t position);
  void onTabClicked();
  void settleFromStart();                  // txtOffset loses the focus
  void settleFromEnd();                    // txtEndoffset loses the focus
  void onOptDecClick();
  void onOptHexClick();
  void openCommand();                      // File > Open
  // What File > Open does with the file the dialog chose; also the file
  // named on the command line and a file dropped on the window.
  void openFile(const QString& path);
  void openRecent(int index);              // File > Recent files > 1..4
  void closeCommand();                     // File > Close
  void optionsCommand();                   // Option > Language
  void aboutCommand();                     // Help > About
  void holdValuesCommand();                // Option > Hold Values
  void helpCommand();                      // F1, Help > Contents
  void onColumnClick(int column);          // 0-based column of lstResults
  void copyCommand();
  void deleteCommand();
  void saveResultsCommand();
  void createTableCommand();
  // Opens a detail view of the selected row; null when no row is selected.
  frmIndepthView* openDetailView();

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A message box for a file that could not be written (nothing for None).
  void reportWriteError(varezor::FileError error, const QString& file);
  void buildControls();
  void buildMenus();
  void fitCaptions();
  void fillRecentMenu();
  void showRecentEntry(int index, const QString& path);
  void setProgressRange(std::int32_t start, std::int32_t end);
  void showProgress(std::int32_t position);
  void flushProgress();
  // Shows what a run has found so far: the progress, and the waiting rows
  // when they are due (`allRows`: in any case).
  void flushRun(bool allRows);
  void addHitRow(std::int32_t hit);
  void convertHeldRowsToDecimal();
  QTreeWidgetItem* selectedRow() const;
  void showError(const QString& text);
  void showHelpFile();
  std::int64_t currentFileLength() const;
  QString offsetHeader() const;
  QString viewHeader() const;

  std::unique_ptr<varezor::SearchCore> m_core;
  GuiEngineHost m_host;
  std::unique_ptr<varezor::Orbisk> m_engine;

  QString m_currentFile;      // the open dialog's file name
  QString m_openFolder;       // where the open dialog starts
  QString m_saveFileName;     // the save dialog's file name, shared by Save results and Create table
  QPointer<frmLanguages> m_connectedOptions;  // whose Apply updates the Hold Values mark
  bool m_loaded = false;
  bool m_running = false;
  bool m_closing = false;
  // During a run the last Loopcomplete position waits here for the next
  // moment events run (the bar then moves once), and new rows until they are
  // due (kRowsInterval; the list takes them in one insertion).
  QList<QTreeWidgetItem*> m_pendingRows;
  QElapsedTimer m_rowsClock;  // runs during a run
  qint64 m_nextRows = 0;      // on m_rowsClock: when waiting rows are due
  std::int32_t m_pendingProgress = 0;
  bool m_progressPending = false;

  // Controls (object names as the user's documentation calls them).
  QWidget* m_inside = nullptr;
  QTreeWidget* m_lstResults = nullptr;
  QGroupBox* m_frmGeneral = nullptr;
  QTabBar* m_TabCommand = nullptr;
  QFrame* m_tabPage = nullptr;
  QGroupBox* m_frmCommand = nullptr;
  QLabel* m_Label1 = nullptr;
  QLineEdit* m_txtWord = nullptr;
  QLabel* m_lblTimeText = nullptr;
  QLabel* m_lblTime = nullptr;
  QLabel* m_label2 = nullptr;
  QLineEdit* m_txtOffset = nullptr;
  QLabel* m_Label5 = nullptr;
  QLineEdit* m_txtEndoffset = nullptr;
  QRadioButton* m_optHex = nullptr;
  QLabel* m_Label4 = nullptr;
  QRadioButton* m_optDec = nullptr;
  QLabel* m_Label3 = nullptr;
  QGroupBox* m_FrmCommand1 = nullptr;
  StatusLabel* m_lblIncorso = nullptr;
  QProgressBar* m_prgRicerca = nullptr;
  QPushButton* m_Command1 = nullptr;
  QPushButton* m_Command2 = nullptr;

  QMenu* m_mnu1 = nullptr;
  QAction* m_mnu11 = nullptr;
  QMenu* m_mnuRecent = nullptr;
  std::array<QAction*, 5> m_recent{};  // [1..4]
  QAction* m_mnu12 = nullptr;
  QMenu* m_popuplistview = nullptr;
  QAction* m_ppmnucopy = nullptr;
  QAction* m_ppmenudstry = nullptr;
  QAction* m_ppmnusave = nullptr;
  QAction* m_ppmenucrea = nullptr;
  QAction* m_ppmnuModifica = nullptr;
  QMenu* m_mnuoptions = nullptr;
  QAction* m_mnulang = nullptr;
  QAction* m_mnuHold = nullptr;
  QMenu* m_mnuhelp = nullptr;
  QAction* m_mnusommario = nullptr;
  QAction* m_mnuabout = nullptr;
};
