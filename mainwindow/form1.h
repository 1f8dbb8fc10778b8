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
#include "mainwindow/searchrunner.h"
#include "tablefile/table.h"

#include <optional>
#include <string_view>
#include <vector>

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
namespace varezor::patchwindow {
class PatchCommands;
}
class ExtendedSearch;
class frmIndepthView;
class frmLanguages;
namespace varezor::scriptwindow {
class ScriptWindow;
}
namespace varezor::tablewindow {
class TableWindow;
}
namespace varezor::pointerswindow {
class PointersWindow;
}
namespace varezor::hitsview {
class HitsView;
}

class Form1 : public QMainWindow, private SearchRunner::Window {
  Q_OBJECT
  // The extended search drives the panel and the list with its own run.
  friend class ExtendedSearch;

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
  bool searchRunning() const { return m_run.running(); }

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

  // ---- Find pointers (form1pointers.cpp) ----
  // The result list's "Find pointers...": the selected hit's offset is the target.
  void findPointersCommand();
  // The one Find pointers window, on `target` of `file`.
  varezor::pointerswindow::PointersWindow* openPointersWindow(const QString& file, std::uint64_t target);
  // A detail view of the whole file with `offset` in its first row.
  frmIndepthView* openDetailViewAt(const QString& file, std::uint64_t offset);

  // ---- the loaded character table (form1tables.cpp) ----
  void loadTableCommand();                 // File > Load table
  void unloadTableCommand();               // File > Unload table
  void tableWindowCommand();               // File > Table window
  // File > Script: the script window, for the open ROM (form1script.cpp).
  void buildScriptMenu();
  varezor::scriptwindow::ScriptWindow* scriptWindowCommand();
  // Extract script... in the Find pointers window: the table's strings, read
  // through the loaded table, into the Script window.
  void extractScriptCommand(const QString& rom, std::uint64_t at, std::uint64_t count, std::uint64_t stride,
                            const QString& map, int width, bool bigEndian);
  // Loads the table (lines it cannot read are listed in the table window);
  // false, with a message, when the file cannot be read at all.
  bool loadTable(const QString& path);
  bool tableLoaded() const;
  QString loadedTablePath() const;
  // The loaded table; null when none is loaded.
  const varezor::tablefile::TableSet* loadedTables() const;
  // The bytes decoded through the loaded table (empty when none is loaded);
  // `firstString`: only up to the first end token.
  QString decodeThroughTable(std::string_view bytes, bool firstString = false) const;
  // The table path kept for the next start (empty: none).
  static QString rememberedTablePath();

signals:
  // A table was loaded, unloaded or saved: open detail views decode anew.
  void tableChanged();

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct LoadedTable;
  void buildTableMenu();
  void applyTableTexts();
  void restoreTable();
  void rememberTablePath();
  void reloadTableQuietly();
  varezor::tablewindow::TableWindow* showTableWindow();
  // Closes the table window, asking first when it has unsaved edits; false on Cancel.
  bool closeTableWindow();
  // The Preview column's text of a row: decoded through the table while one
  // is loaded, else the value-decoded preview.
  QString previewText(const QTreeWidgetItem* row) const;
  QString tablePreview(const QString& file, std::int64_t hit) const;
  void refreshPreviewColumn();
  // The detail view's Preview state decodes through the table while one is loaded.
  void attachTableDecoder(frmIndepthView* view);
  // The detail view's "Find pointers..." opens this window's Find pointers window.
  void attachFindPointers(frmIndepthView* view);
  void buildPointersEntry();
  void applyPointersTexts();
  // The offset of a row's hit; nothing when its offset column cannot be read.
  std::optional<std::int64_t> hitOffset(const QTreeWidgetItem* row) const;
  // Create table with a table loaded: the hit merged into it, the user
  // deciding each conflict. False when cancelled or not written.
  bool createTableIntoLoaded(const QString& valuesText, const QString& rom);
  // Where merged entries come from, as the conflict dialog names them.
  enum class EntriesFrom { Hit, Group, Words };
  // The entries merged into the loaded table the same way; never saved over `rom`.
  bool mergeIntoLoaded(const varezor::tablefile::Table& incoming, const QString& rom,
                       EntriesFrom from = EntriesFrom::Hit);
  // Create table for entries the hits view chose (a group's classes): merged
  // into the loaded table, else written to a new table file as for a row.
  void createTableFromEntries(const varezor::tablefile::Table& entries, const QString& rom,
                              EntriesFrom from = EntriesFrom::Hit);
  // Says so and gives true when `chosen` is the ROM file `rom` or the current
  // file, under any name: a table is never written over it.
  bool refusedAsRom(const QString& chosen, const QString& rom);
  std::optional<std::vector<varezor::tablefile::Resolution>> askConflicts(
      const std::vector<varezor::tablefile::MergeConflict>& conflicts, EntriesFrom from);

  // A message box for a file that could not be written (nothing for None).
  void reportWriteError(varezor::FileError error, const QString& file);
  void buildControls();
  void buildMenus();
  void fitCaptions();
  void fillRecentMenu();
  void showRecentEntry(int index, const QString& path);
  void setProgressRange(std::int32_t start, std::int32_t end);
  void showProgress(std::int32_t position) override;
  // Shows what a run has found so far (SearchRunner::flush).
  void flushRun(bool allRows);
  // SearchRunner::Window
  QString runFile() const override;
  bool runSixteen() const override;
  qsizetype runRowLimit() const override;
  QString runWord() const override;
  QString previewColumn(std::int32_t hit, const QString& preview) const override;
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
  std::unique_ptr<ExtendedSearch> m_extended;  // the Search menu and its run
  varezor::patchwindow::PatchCommands* m_patches = nullptr;  // File > Create patch..., Apply patch..., ROM info...

  QString m_currentFile;      // the open dialog's file name
  QString m_openFolder;       // where the open dialog starts
  QString m_saveFileName;     // the save dialog's file name, shared by Save results and Create table
  QPointer<frmLanguages> m_connectedOptions;  // whose Apply updates the Hold Values mark
  bool m_loaded = false;
  bool m_closing = false;
  // The run's rows and progress until they are shown, and whether it runs.
  SearchRunner m_run;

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

  // The loaded character table and its window.
  std::shared_ptr<LoadedTable> m_table;  // shared: the type is complete only in form1tables.cpp
  QPointer<varezor::tablewindow::TableWindow> m_tableWindow;
  QAction* m_mnuLoadTable = nullptr;
  QAction* m_mnuUnloadTable = nullptr;
  QAction* m_mnuTableWindow = nullptr;
  QPointer<varezor::scriptwindow::ScriptWindow> m_scriptWindow;
  QAction* m_mnuScript = nullptr;
  QLabel* m_lblTable = nullptr;

  // The list's hits by encoding (Search menu), told when a run ends.
  varezor::hitsview::HitsView* m_hitsView = nullptr;
  QAction* m_ppmnuFindPointers = nullptr;
  QPointer<varezor::pointerswindow::PointersWindow> m_pointersWindow;
};
