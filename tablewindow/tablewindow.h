// The table window: the loaded table as a grid (sortable by a click on a
// column title, narrowed by the filter box), rows in conflict marked, Add
// row, Delete rows, Undo, Redo and Save / Save as in the standard format.
// What reading the file found wrong is listed under the grid with its line
// numbers; the rest of the table is in the grid.
#pragma once
#include <QMainWindow>
#include <QString>
#include <vector>

#include "tablefile/format.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QTableView;
class QToolBar;

namespace varezor::tablewindow {

class TableModel;

class TableWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit TableWindow(QWidget* parent = nullptr);
  ~TableWindow() override;

  // Reads the file into the grid; false (with a message) when it cannot be
  // read at all. Problems of single lines are listed, the rest loads.
  bool openFile(const QString& path);
  // Shows what a read gave, as from `path`.
  void showRead(const tablefile::ReadResult& read, const QString& path);

  TableModel& model() { return *m_model; }
  QSortFilterProxyModel& proxy() { return *m_proxy; }
  QTableView* grid() const { return m_grid; }
  QLineEdit* filterBox() const { return m_filter; }
  QListWidget* problemList() const { return m_problems; }
  QString path() const { return m_path; }

  void addRowCommand();
  void deleteRowsCommand();
  bool saveCommand();
  bool saveAsCommand();

signals:
  // The file was written (the main window reloads a table it has loaded).
  void saved(const QString& path);

protected:
  void changeEvent(QEvent* event) override;

private:
  // The window's texts in the language in force (at start and whenever it changes).
  void applyTexts();
  void showCounts();
  void updateTitle();
  bool saveTo(const QString& path);
  bool savedAs(const QString& path);

  TableModel* m_model = nullptr;
  QSortFilterProxyModel* m_proxy = nullptr;
  QTableView* m_grid = nullptr;
  QLineEdit* m_filter = nullptr;
  QListWidget* m_problems = nullptr;
  QLabel* m_status = nullptr;
  QToolBar* m_bar = nullptr;
  QAction* m_add = nullptr;
  QAction* m_del = nullptr;
  QAction* m_undo = nullptr;
  QAction* m_redo = nullptr;
  QAction* m_undoPlace = nullptr;
  QAction* m_save = nullptr;
  QAction* m_saveAs = nullptr;
  QString m_path;
  tablefile::ReadResult m_source;  // the file as read: Save writes it back line for line
};

}  // namespace varezor::tablewindow
