#include "tablewindow/tablewindow.h"

#include <QAction>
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

#include "platform/platform.h"
#include "tablewindow/tablemodel.h"

namespace varezor::tablewindow {

namespace {

// The kind column is chosen from a list rather than typed.
class KindDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    for (auto k : {tablefile::EntryKind::Normal, tablefile::EntryKind::End, tablefile::EntryKind::Linked,
                   tablefile::EntryKind::Switch})
      box->addItem(TableModel::kindName(k));
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    box->setCurrentIndex(std::max(0, box->findText(index.data(Qt::EditRole).toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }
};

std::filesystem::path toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TableWindow::TableWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmTable");
  m_model = new TableModel(this);
  m_proxy = new QSortFilterProxyModel(this);
  m_proxy->setSourceModel(m_model);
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
  m_grid->horizontalHeader()->setStretchLastSection(true);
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
  for (QAction* a : {m_add, m_del, m_save}) a->setShortcutContext(Qt::WindowShortcut);

  m_status = new QLabel(this);
  statusBar()->addWidget(m_status, 1);

  connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
  auto counts = [this] { showCounts(); };
  connect(m_model, &QAbstractItemModel::rowsInserted, this, counts);
  connect(m_model, &QAbstractItemModel::rowsRemoved, this, counts);
  connect(m_model, &QAbstractItemModel::dataChanged, this, counts);
  connect(m_model, &QAbstractItemModel::modelReset, this, counts);
  connect(m_model->undoStack(), &QUndoStack::cleanChanged, this, &TableWindow::updateTitle);
  resize(560, 520);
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
  m_undo = m_model->undoStack()->createUndoAction(this, tr("Undo"));
  m_undo->setShortcut(QKeySequence::Undo);
  m_redo = m_model->undoStack()->createRedoAction(this, tr("Redo"));
  m_redo->setShortcut(QKeySequence::Redo);
  for (QAction* a : {m_undo, m_redo}) {
    a->setShortcutContext(Qt::WindowShortcut);
    m_bar->insertAction(m_undoPlace, a);
  }
  emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
  m_grid->viewport()->update();  // the kinds' names
  updateTitle();
  showCounts();
}

void TableWindow::showCounts() {
  m_status->setText(tr("%n entries", nullptr, m_model->rowCount()) + QStringLiteral("; ") +
                    tr("%n rows in conflict", nullptr, m_model->conflictCount()));
}

void TableWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) applyTexts();
  QMainWindow::changeEvent(event);
}

TableWindow::~TableWindow() = default;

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
  m_model->setTables(read.tables);
  m_problems->clear();
  for (const auto& d : read.diagnostics) m_problems->addItem(QString::fromStdString(tablefile::diagnosticText(d)));
  m_problems->setVisible(m_problems->count() > 0);
  updateTitle();
}

void TableWindow::addRowCommand() {
  const QModelIndex current = m_proxy->mapToSource(m_grid->currentIndex());
  const int row = m_model->addRow(current.isValid() ? current.row() + 1 : m_model->rowCount());
  // Shown even when the filter would hide it: the filter is cleared.
  m_filter->clear();
  const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, TableModel::KeyColumn));
  m_grid->setCurrentIndex(shown);
  m_grid->scrollTo(shown);
}

void TableWindow::deleteRowsCommand() {
  std::vector<int> rows;
  for (const QModelIndex& i : m_grid->selectionModel()->selectedIndexes()) rows.push_back(m_proxy->mapToSource(i).row());
  if (rows.empty() && m_grid->currentIndex().isValid())
    rows.push_back(m_proxy->mapToSource(m_grid->currentIndex()).row());
  m_model->removeRowsAt(std::move(rows));
}

bool TableWindow::saveCommand() { return m_path.isEmpty() ? saveAsCommand() : saveTo(m_path); }

bool TableWindow::saveAsCommand() {
  const std::optional<QString> chosen = platform::services().saveFile(this, "Table file|*.tbl", m_path);
  return chosen && saveTo(*chosen);
}

bool TableWindow::saveTo(const QString& path) {
  // A file that was read keeps every line the edits did not touch; a new one
  // is written in the standard form.
  if (m_source.rawLines.empty()) {
    if (const FileError error = m_model->save(path); error != FileError::None) {
      platform::services().critical(
          this, tr("Cannot write %1: %2").arg(path, QString::fromStdString(fileErrorReason(error))), tr("Table"));
      return false;
    }
    return savedAs(path);
  }
  const tablefile::KeptText kept = tablefile::keptTableFileText(m_source, m_model->tables());
  if (!kept.ok()) {
    platform::services().critical(this, tr("Cannot write %1: %2").arg(path, QString::fromStdString(kept.error)),
                                  tr("Table"));
    return false;
  }
  const FileError error = replaceFileContents(toPath(path), kept.bytes);
  if (error != FileError::None) {
    platform::services().critical(
        this, tr("Cannot write %1: %2").arg(path, QString::fromStdString(fileErrorReason(error))), tr("Table"));
    return false;
  }
  m_model->undoStack()->setClean();
  m_source = tablefile::parseTableText(kept.bytes, tablefile::forcedEncodingOf(m_source.encoding));
  return savedAs(path);
}

bool TableWindow::savedAs(const QString& path) {
  m_path = path;
  updateTitle();
  emit saved(path);
  return true;
}

void TableWindow::updateTitle() {
  const QString name = m_path.isEmpty() ? tr("New table") : m_path;
  setWindowTitle(tr("Table - %1").arg(name) + (m_model->undoStack()->isClean() ? QString() : QStringLiteral(" *")));
}

}  // namespace varezor::tablewindow
