/*
 * A main window that edits one table file: a filter line drives a sort/filter proxy over the
 * TableModel grid, a list below shows the read diagnostics, and a toolbar holds add, delete, undo,
 * redo and save. The view works in proxy indexes, so every call into the model maps them with
 * mapToSource first. The ReadResult of the last read or save is kept in m_source and handed to the
 * model's save, and after each save the file is read again to refresh it and the problem list.
 * Texts are set in applyTexts, which runs again on a language change, and closing goes through
 * settleEdits.
 */
#include "tablewindow/tablewindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "common/textfile.h"

#include "platform/platform.h"
#include "tablewindow/tablemodel.h"

namespace varezor::tablewindow {

namespace {

// The kind column is chosen from a list rather than typed.
class KindDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The combo box lists the kinds in enum order with their translated names.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    for (auto k : {tablefile::EntryKind::Normal, tablefile::EntryKind::End, tablefile::EntryKind::Linked,
                   tablefile::EntryKind::Switch})
      box->addItem(TableModel::kindName(k));
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    // A text the box does not list gives findText -1, so the box falls back to its first item,
    // normal.
    box->setCurrentIndex(std::max(0, box->findText(index.data(Qt::EditRole).toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // Passes the translated name as a string; TableModel::setData matches it case-insensitively.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }
};

// Key and text cells: a value the model would refuse is said, and the editor
// stays open with what was typed so that it can be mended.
class CheckedDelegate : public QStyledItemDelegate {
public:
  using Why = std::function<QString(const QModelIndex&, const QString&)>;
  using Say = std::function<void(const QString&)>;
  CheckedDelegate(Why why, Say say, QObject* parent)
      : QStyledItemDelegate(parent), m_why(std::move(why)), m_say(std::move(say)) {}
  // The cell being edited is recorded so that eventFilter, which gets only the editor, can ask the
  // model about that cell; a persistent index stays on the same row if sorting moves it.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    m_editing = index;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  // A refused value is reported and the model is not touched; an empty reason clears the status
  // line. Editors other than a line edit go straight to the base class.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      const QString why = m_why(index, line->text());
      m_say(why);
      if (!why.isEmpty()) return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

protected:
  // Return, Enter, Tab and Backtab would commit the value and close the editor; returning true
  // swallows the key when the value is refused, so the editor stays open with what was typed. All
  // other events go to the base filter.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* line = qobject_cast<QLineEdit*>(object);
    if (line != nullptr && event->type() == QEvent::KeyPress && m_editing.isValid()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const QString why = m_why(m_editing, line->text());
        m_say(why);
        if (!why.isEmpty()) return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

private:
  Why m_why;
  Say m_say;
  mutable QPersistentModelIndex m_editing;
};

// QFile::encodeName gives the bytes the local file system uses for this name, which
// std::filesystem then takes as they are.
std::filesystem::path toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TableWindow::TableWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmTable");
  m_model = new TableModel(this);
  m_proxy = new QSortFilterProxyModel(this);
  m_proxy->setSourceModel(m_model);
  // -1 filters on every column, so the filter text may match a key, a text or a kind name.
  m_proxy->setFilterKeyColumn(-1);
  m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);

  auto* inside = new QWidget(this);
  auto* layout = new QVBoxLayout(inside);
  m_filter = new QLineEdit(inside);
  m_filter->setObjectName("txtFilter");
  m_filter->setClearButtonEnabled(true);
  layout->addWidget(m_filter);

  auto* split = new QSplitter(Qt::Vertical, inside);
  m_grid = new QTableView(split);
  m_grid->setObjectName("grdTable");
  m_grid->setModel(m_proxy);
  m_grid->setSortingEnabled(true);
  m_grid->sortByColumn(-1, Qt::AscendingOrder);  // the file's order until a title is clicked
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setItemDelegateForColumn(TableModel::KindColumn, new KindDelegate(m_grid));
  // Both checked columns share one delegate; its reason comes from the model for the source cell
  // and goes to the status bar.
  auto* checked = new CheckedDelegate(
      [this](const QModelIndex& index, const QString& text) {
        return m_model->whyRefused(m_proxy->mapToSource(index), text);
      },
      [this](const QString& why) {
        if (why.isEmpty()) statusBar()->clearMessage();
        else statusBar()->showMessage(why);
      },
      m_grid);
  m_grid->setItemDelegateForColumn(TableModel::KeyColumn, checked);
  m_grid->setItemDelegateForColumn(TableModel::TextColumn, checked);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  // AnyKeyPressed starts editing as soon as a character is typed in a cell.
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  m_problems = new QListWidget(split);
  m_problems->setObjectName("lstProblems");
  split->addWidget(m_grid);
  split->addWidget(m_problems);
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  layout->addWidget(split);
  setCentralWidget(inside);

  // Toolbar and action texts stay empty here; applyTexts fills them in the current language.
  m_bar = addToolBar(QString());
  m_bar->setObjectName("tbTable");
  m_bar->setMovable(false);
  m_add = m_bar->addAction(QString(), this, &TableWindow::addRowCommand);
  m_add->setShortcut(QKeySequence(Qt::Key_Insert));
  m_del = m_bar->addAction(QString(), this, &TableWindow::deleteRowsCommand);
  m_del->setShortcut(QKeySequence(Qt::Key_Delete));
  m_bar->addSeparator();
  m_undoPlace = m_bar->addSeparator();  // undo and redo go before it
  m_save = m_bar->addAction(QString(), this, &TableWindow::saveCommand);
  m_save->setShortcut(QKeySequence::Save);
  m_saveAs = m_bar->addAction(QString(), this, &TableWindow::saveAsCommand);
  m_saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // Window-wide shortcuts work while focus is in the grid or the filter, not only on the toolbar.
  for (QAction* a : {m_add, m_del, m_save, m_saveAs}) a->setShortcutContext(Qt::WindowShortcut);

  m_status = new QLabel(this);
  statusBar()->addWidget(m_status, 1);

  connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
  auto counts = [this] { showCounts(); };
  // The counts in the status bar follow every row insert, removal, cell change and reset of the
  // model.
  connect(m_model, &QAbstractItemModel::rowsInserted, this, counts);
  connect(m_model, &QAbstractItemModel::rowsRemoved, this, counts);
  connect(m_model, &QAbstractItemModel::dataChanged, this, counts);
  connect(m_model, &QAbstractItemModel::modelReset, this, counts);
  connect(m_model->undoStack(), &QUndoStack::cleanChanged, this, &TableWindow::updateTitle);
  resize(560, 520);
  // Also creates the undo and redo actions, so it runs last, once the toolbar and its separator
  // exist.
  applyTexts();
}

void TableWindow::applyTexts() {
  m_filter->setPlaceholderText(tr("Filter by key, text or kind"));
  m_bar->setWindowTitle(tr("Table"));
  m_add->setText(tr("Add row"));
  m_del->setText(tr("Delete rows"));
  m_save->setText(tr("Save"));
  m_saveAs->setText(tr("Save as..."));
  // The stack's actions keep the prefix they were made with: made again.
  delete m_undo;
  delete m_redo;
  // Inserting before m_undoPlace keeps undo and redo between delete and save each time they are
  // made again.
  m_undo = m_model->undoStack()->createUndoAction(this, tr("Undo"));
  m_undo->setShortcut(QKeySequence::Undo);
  m_redo = m_model->undoStack()->createRedoAction(this, tr("Redo"));
  m_redo->setShortcut(QKeySequence::Redo);
  for (QAction* a : {m_undo, m_redo}) {
    a->setShortcutContext(Qt::WindowShortcut);
    m_bar->insertAction(m_undoPlace, a);
  }
  for (QAction* a : m_bar->actions()) {
    // The toolbar's buttons are reached by Tab too, and tell their keys.
    if (QWidget* button = m_bar->widgetForAction(a)) button->setFocusPolicy(Qt::TabFocus);
    // Example: an action "Save" with Ctrl+S gets the tooltip "Save (Ctrl+S)" in the platform's key
    // names.
    if (!a->shortcut().isEmpty())
      a->setToolTip(a->text() + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) + ')');
  }
  // Every action in sight, whatever the language's words: never behind the
  // toolbar's overflow.
  const int need = m_bar->sizeHint().width() + 2 * m_bar->contentsMargins().left();
  if (width() < need) resize(need, height());
  // Makes the views ask for the column titles again, now in the new language.
  emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
  m_grid->viewport()->update();  // the kinds' names
  updateTitle();
  showCounts();
}

void TableWindow::showCounts() {
  // %n picks the translation's plural form for each count.
  m_status->setText(tr("%n entries", nullptr, m_model->rowCount()) + QStringLiteral("; ") +
                    tr("%n rows in conflict", nullptr, m_model->conflictCount()));
}

void TableWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) applyTexts();
  QMainWindow::changeEvent(event);
}

TableWindow::~TableWindow() {
  // A stack going away unclean says so; the title is gone by then.
  disconnect(m_model->undoStack(), nullptr, this, nullptr);
}

// Only a diagnostic saying the file cannot be read stops the opening, and the window keeps what it
// showed; any other diagnostic is listed under the grid.
bool TableWindow::openFile(const QString& path) {
  const tablefile::ReadResult read = tablefile::readTableFile(toPath(path));
  for (const auto& d : read.diagnostics) {
    if (d.problem == tablefile::Problem::CannotRead) {
      platform::services().critical(this, tr("Cannot read the table %1.").arg(path), tr("Table"));
      return false;
    }
  }
  showRead(read, path);
  return true;
}

void TableWindow::showRead(const tablefile::ReadResult& read, const QString& path) {
  m_path = path;
  m_source = read;
  // setTables clears the undo stack, so the title set just after has no unsaved mark.
  m_model->setTables(read.tables);
  showProblems(read);
  updateTitle();
}

void TableWindow::showProblems(const tablefile::ReadResult& read) {
  m_problems->clear();
  for (const auto& d : read.diagnostics) m_problems->addItem(QString::fromStdString(tablefile::diagnosticText(d)));
  m_problems->setVisible(m_problems->count() > 0);
  // The kept result is the one the next save merges the rows into.
  m_source = read;
}

bool TableWindow::hasUnsavedEdits() const { return !m_model->undoStack()->isClean(); }

// Returns true when the caller may go on: nothing unsaved, a save that worked, or edits thrown
// away. A save the user cancels or that is refused returns false, as Cancel does.
bool TableWindow::settleEdits() {
  if (!hasUnsavedEdits()) return true;
  const QString name = m_path.isEmpty() ? tr("New table") : QFileInfo(m_path).fileName();
  switch (platform::services().askUnsaved(this, tr("The table %1 has unsaved edits. Save them?").arg(name),
                                          tr("Table"))) {
    case platform::Services::Unsaved::Save: return saveCommand();
    case platform::Services::Unsaved::Discard: m_model->discardEdits(); return true;
    case platform::Services::Unsaved::Cancel: break;
  }
  return false;
}

void TableWindow::closeEvent(QCloseEvent* event) {
  if (!settleEdits()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// The new row goes after the current row in model order, or at the end when no cell is current;
// with a sorted grid it may show elsewhere.
void TableWindow::addRowCommand() {
  const QModelIndex current = m_proxy->mapToSource(m_grid->currentIndex());
  const int row = m_model->addRow(current.isValid() ? current.row() + 1 : m_model->rowCount());
  // Shown even when the filter would hide it: the filter is cleared.
  m_filter->clear();
  // Mapped only after the filter is cleared, since a row the filter hides has no proxy index.
  const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, TableModel::KeyColumn));
  m_grid->setCurrentIndex(shown);
  m_grid->scrollTo(shown);
}

void TableWindow::deleteRowsCommand() {
  std::vector<int> rows;
  // The selection lists one index per cell, so a row comes once per column; removeRowsAt drops the
  // repeats. With nothing selected the current cell's row is taken.
  for (const QModelIndex& i : m_grid->selectionModel()->selectedIndexes()) rows.push_back(m_proxy->mapToSource(i).row());
  if (rows.empty() && m_grid->currentIndex().isValid())
    rows.push_back(m_proxy->mapToSource(m_grid->currentIndex()).row());
  m_model->removeRowsAt(std::move(rows));
}

// A table with no path yet goes to Save As.
bool TableWindow::saveCommand() { return m_path.isEmpty() ? saveAsCommand() : saveTo(m_path); }

bool TableWindow::saveAsCommand() {
  const std::optional<QString> chosen = platform::services().saveFile(this, "Table file|*.tbl", m_path);
  // Cancelling the dialog gives no path, and false.
  return chosen && saveTo(*chosen);
}

// Each row unwritableRows names is described by the first earlier row with the same key, or, when
// there is none, as incomplete; rows are numbered from 1, as in the grid.
QString TableWindow::unwritableText() const {
  QStringList rows;
  for (const int row : m_model->unwritableRows()) {
    const tablefile::Entry& e = m_model->entry(row);
    int first = 0;
    while (first < row && m_model->entry(first).key != e.key) ++first;
    rows << (first < row ? tr("row %1: the key %2 is on row %3 already")
                               .arg(row + 1)
                               .arg(QString::fromStdString(tablefile::keyHex(e.key)))
                               .arg(first + 1)
                         : tr("row %1: the entry is incomplete").arg(row + 1));
  }
  if (rows.isEmpty()) return {};
  return tr("The table is not saved: a table file holds one entry per key, and these rows cannot be written: %1. "
            "Change or delete them, then save again.")
      .arg(rows.join(QStringLiteral("; ")));
}

// Checks in order: the protected ROM files, the rows the file cannot hold, then the write itself;
// each refusal shows a message and returns false with the path and problem list unchanged.
bool TableWindow::saveTo(const QString& path) {
  const auto refuse = [this](const QString& text) {
    platform::services().critical(this, text, tr("Table"));
    return false;
  };
  // Never over the ROM, whatever name or link leads to it.
  for (const QString& rom : m_protected ? m_protected() : QStringList()) {
    if (!rom.isEmpty() && sameExistingFile(toPath(path), toPath(rom)))
      return refuse(tr("Cannot write the table to %1: it is the ROM file being searched.").arg(path));
  }
  if (const QString why = unwritableText(); !why.isEmpty()) return refuse(why);
  if (const QString error = m_model->save(path, m_source); !error.isEmpty())
    return refuse(tr("Cannot write %1: %2").arg(path, error));
  m_path = path;
  // The problem list and the lines kept follow the file as it now stands.
  showProblems(tablefile::readTableFile(toPath(path)));
  updateTitle();
  // Emitted only after the path, problem list and title follow the file just written.
  emit saved(path);
  return true;
}

void TableWindow::updateTitle() {
  const QString name = m_path.isEmpty() ? tr("New table") : m_path;
  // The " *" mark shows while the undo stack is not clean.
  setWindowTitle(tr("Table - %1").arg(name) + (m_model->undoStack()->isClean() ? QString() : QStringLiteral(" *")));
}

}  // namespace varezor::tablewindow
