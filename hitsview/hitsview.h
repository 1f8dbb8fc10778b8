// The "Hits by encoding" window: the rows of the main window's result list
// grouped by the encoding their hits imply (hitsview/grouping.h), one line
// per group with its Values text, count, score and a decoded example, best
// first. Picking a group shows only its rows in the list, the "All hits" line
// (or Show all, or closing the window) shows every row again; Create table
// hands the group's entries to the window's Create table.
//
// The list's rows of the described search carry the word, width and offset
// of their run (RunTagRole; the main window's rows from their making); the
// window tags any row still without one when the run ends (the column is
// decimal then), and rebuilds their hits from the file.
//
// Edge cases: while a run goes on nothing is grouped (the run's end does it);
// rows deleted or the list cleared regroup what is left; a row whose file
// cannot be read any more is counted and left out.
#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "charset/word.h"
#include "finder/hit.h"
#include "hitsview/grouping.h"
#include "tablefile/table.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varezor::hitsview {

class HitsView : public QWidget {
  Q_OBJECT
public:
  // Where a described row keeps the word and width of its run and its
  // offset, whatever base the column shows (column 0): one value, set once
  // per row at the run's end.
  struct RunTag {
    QString word;
    bool sixteen = false;
    quint64 offset = 0;
  };
  static constexpr int RunTagRole = Qt::UserRole + 16;
  // Where a row keeps its file (column 0), as the main window tags it.
  static constexpr int FileRole = Qt::UserRole;

  struct ExtendedHit {
    finder::Hit hit;
    std::shared_ptr<const charset::Word> word;
  };
  // What the window asks of the main window.
  struct Hooks {
    // The hit and word of a row of the extended search; nothing for a described row.
    std::function<std::optional<ExtendedHit>(QTreeWidgetItem*)> extendedHit;
    std::function<bool()> searching;
    // Create table for the entries of a group found in `rom`.
    std::function<void(const tablefile::Table& entries, const QString& rom)> createTable;
  };

  // A window of its own over `list`; hidden until asked for.
  HitsView(QWidget* form, QTreeWidget* list, Hooks hooks);
  ~HitsView() override;

  // Adds "Hits by encoding..." at the end of the menu.
  QAction* addMenuEntry(QMenu* menu);

  // The main window's hook after a run: tags its described rows and groups
  // the list anew (at once when shown, else when next shown).
  void searchEnded(const QString& word, bool sixteen);

  // Shows and raises the window, grouped as the list stands.
  void showView();
  // Groups the list anew; `keepPick`: the group shown stays shown when its
  // encoding is still there (rows deleted), else every row shows.
  void refresh(bool keepPick = false);
  // Shows only the rows of group `index` (best first from 0), or all for -1.
  void showGroup(int index);
  int shownGroup() const { return m_shown; }
  const Grouping& grouping() const { return m_grouping; }
  // Create table for the group picked in the window.
  void createTableCommand();

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void buildControls();
  // The tr() texts, again whenever the translation changes.
  void applyTexts();
  void fill();
  void listChanged();
  void onGroupPicked();
  int pickedGroup() const;

  QTreeWidget* m_list;
  Hooks m_hooks;
  Grouping m_grouping;
  // The rows grouped, in the order given to the grouping (valid until the
  // list loses a row).
  std::vector<QTreeWidgetItem*> m_rows;
  std::uint64_t m_unreadable = 0;
  int m_shown = -1;
  bool m_stale = true;
  bool m_regroupDue = false;
  bool m_filling = false;
  bool m_placed = false;

  QTreeWidget* m_lstGroups = nullptr;
  QCheckBox* m_chkInconsistent = nullptr;
  QPushButton* m_cmdCreateTable = nullptr;
  QPushButton* m_cmdShowAll = nullptr;
  QPushButton* m_cmdClose = nullptr;
  QLabel* m_lblSummary = nullptr;
  QPointer<QAction> m_menuEntry;
};

}  // namespace varezor::hitsview

Q_DECLARE_METATYPE(varezor::hitsview::HitsView::RunTag)
