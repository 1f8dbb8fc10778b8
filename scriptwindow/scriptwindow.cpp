// Before any Qt header: Qt's "emit" macro would spoil the codec's emit().
#include "script/extract.h"
#include "tablefile/codec.h"

#include "scriptwindow/scriptwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include "common/offsettext.h"
#include "common/textfile.h"
#include "platform/platform.h"
#include "script/formats.h"
#include "script/insert.h"
#include "tablefile/format.h"
#include "tablefile/shortest.h"

namespace varezor::scriptwindow {

namespace {

// The order must match the header labels in applyTexts and the cells appended per row in
// showBlock; ColumnCount sizes the model.
enum Column { Id, Offset, Pointers, Original, Translation, Used, Room, ColumnCount };

// Hands the path to std::filesystem as UTF-8 through u8string, so non-ASCII characters survive
// whatever the narrow encoding is.
std::filesystem::path toPath(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// arg() writes lowercase digits; toUpper raises them and the prefix, which is then put back:
// 0x1f000 becomes "0x1F000".
QString hex(std::uint64_t value) { return QStringLiteral("0x%1").arg(value, 0, 16).toUpper().replace("0X", "0x"); }

// A view over the string's own bytes, not a copy; it is valid only while the string lives and is
// not resized.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// One edit of a translation, undone and redone through the window.
class ScriptWindow::EditText : public QUndoCommand {
public:
  // Holds block and string indices rather than the string itself, so the script's shape must stay
  // fixed while the command is on the stack; openScript and showScript clear the stack when they
  // replace the script.
  EditText(ScriptWindow& window, int block, int string, QString before, QString after)
      : m_window(window), m_block(block), m_string(string), m_before(std::move(before)), m_after(std::move(after)) {}
  // Both directions go through setText, which also brings the edited block into view;
  // QUndoStack::push calls redo at once.
  void undo() override { m_window.setText(m_block, m_string, m_before); }
  void redo() override { m_window.setText(m_block, m_string, m_after); }

private:
  ScriptWindow& m_window;
  int m_block, m_string;
  QString m_before, m_after;
};

// Builds the widgets and actions with empty texts, wires them, and lets applyTexts give every
// visible string, so a language change can reuse it.
ScriptWindow::ScriptWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("ScriptWindow");
  resize(900, 560);
  m_undo = new QUndoStack(this);
  m_tree = new QTreeWidget;
  m_tree->setObjectName("treeBlocks");
  m_tree->setHeaderHidden(true);
  m_filter = new QLineEdit;
  m_filter->setObjectName("txtFilter");
  m_filter->setClearButtonEnabled(true);
  m_filterLabel = new QLabel;
  m_filterLabel->setBuddy(m_filter);
  m_space = new QLineEdit;
  m_space->setObjectName("txtSpace");
  m_space->setPlaceholderText("0x1F000-0x20000");
  m_spaceLabel = new QLabel;
  m_spaceLabel->setBuddy(m_space);
  m_model = new QStandardItemModel(0, ColumnCount, this);
  m_proxy = new QSortFilterProxyModel(this);
  m_proxy->setSourceModel(m_model);
  // Column -1 makes the filter match its text against every column of a row.
  m_proxy->setFilterKeyColumn(-1);
  m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_grid = new QTableView;
  m_grid->setObjectName("gridStrings");
  m_grid->setModel(m_proxy);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setStretchLastSection(false);
  // Only Translation cells are made editable in showBlock, so typing starts editing only there.
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  m_report = new QPlainTextEdit;
  m_report->setObjectName("txtReport");
  m_report->setReadOnly(true);
  m_report->setMaximumHeight(120);

  auto* right = new QWidget;
  auto* layout = new QVBoxLayout(right);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(m_filterLabel);
  filterRow->addWidget(m_filter);
  filterRow->addWidget(m_spaceLabel);
  filterRow->addWidget(m_space);
  layout->addLayout(filterRow);
  layout->addWidget(m_grid, 1);
  layout->addWidget(m_report);
  auto* split = new QSplitter;
  split->addWidget(m_tree);
  split->addWidget(right);
  split->setStretchFactor(1, 1);
  split->setSizes({200, 700});
  setCentralWidget(split);

  auto* bar = addToolBar(QString());
  bar->setObjectName("toolBar");
  // Creates a toolbar action with no text (applyTexts names it), an optional shortcut and its
  // handler.
  auto action = [&](const char* name, const QKeySequence& key, auto slot) {
    auto* a = bar->addAction(QString());
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  m_open = action("actOpen", QKeySequence::Open, [this] { openCommand(); });
  m_save = action("actSave", QKeySequence::Save, [this] { saveCommand(); });
  m_saveAs = action("actSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAsCommand(); });
  m_import = action("actImport", QKeySequence(), [this] { importCommand(); });
  m_export = action("actExport", QKeySequence(), [this] { exportCommand(); });
  m_undoAction = m_undo->createUndoAction(this);
  m_undoAction->setObjectName("actUndo");
  m_undoAction->setShortcut(QKeySequence::Undo);
  m_redoAction = m_undo->createRedoAction(this);
  m_redoAction->setObjectName("actRedo");
  m_redoAction->setShortcut(QKeySequence::Redo);
  bar->addAction(m_undoAction);
  bar->addAction(m_redoAction);
  m_insert = action("actInsert", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { insertCommand(); });
  // Enabled only once insertCommand has stored a successful dry run in m_pendingInsert.
  m_write = action("actWrite", QKeySequence(), [this] { writeInserted(m_pendingInsert); });
  m_write->setEnabled(false);

  // fillTree stores each block's index in the item's user data.
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) showBlock(item->data(0, Qt::UserRole).toInt());
  });
  connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
  // Ignores changes the window makes itself (m_filling), other columns, and the case with no block
  // shown.
  connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    if (m_filling || item->column() != Translation || m_block < 0) return;
    // The string's index is read from the item's user data, set in showBlock.
    const int string = item->data(Qt::UserRole).toInt();
    const QString before = QString::fromStdString(m_script.blocks[m_block].strings[string].text);
    // An unchanged text adds no undo step; push runs redo, which stores the text in the script.
    if (item->text() != before) m_undo->push(new EditText(*this, m_block, string, before, item->text()));
  });
  // Keeps the title's modified star in step with the undo stack's clean state.
  connect(m_undo, &QUndoStack::cleanChanged, this, [this] { updateTitle(); });
  // Sets every visible text, then fills the tree and title.
  applyTexts();
}

// The undo stack is a child: it would report its last change to a window
// already half destroyed.
ScriptWindow::~ScriptWindow() { m_undo->disconnect(this); }

void ScriptWindow::applyTexts() {
  m_filterLabel->setText(tr("&Filter:"));
  m_spaceLabel->setText(tr("Free &space:"));
  m_open->setText(tr("&Open script..."));
  m_save->setText(tr("&Save"));
  m_saveAs->setText(tr("Save &as..."));
  m_import->setText(tr("&Import translations..."));
  m_export->setText(tr("&Export translations..."));
  m_undoAction->setText(tr("&Undo"));
  m_redoAction->setText(tr("&Redo"));
  m_insert->setText(tr("&Insert..."));
  m_write->setText(tr("&Write new file..."));
  m_model->setHorizontalHeaderLabels({tr("Id"), tr("Offset"), tr("Pointers"), tr("Original"), tr("Translation"),
                                      tr("Bytes"), tr("Room")});
  // The tree's labels are translated, so it is rebuilt; that also reselects a block and refills
  // the grid.
  fillTree();
  updateTitle();
}

void ScriptWindow::changeEvent(QEvent* event) {
  // Qt sends LanguageChange when the installed translator changes.
  if (event->type() == QEvent::LanguageChange) applyTexts();
  QMainWindow::changeEvent(event);
}

// Modified means the undo stack is away from its clean index, so undoing back to the last save
// counts as unmodified.
bool ScriptWindow::isModified() const { return !m_undo->isClean(); }

void ScriptWindow::updateTitle() {
  const QString name = m_scriptPath.isEmpty() ? tr("Untitled") : QFileInfo(m_scriptPath).fileName();
  // For example "Script - game.json*" while there are unsaved edits.
  setWindowTitle(tr("Script - %1").arg(name) + (isModified() ? "*" : ""));
}

void ScriptWindow::closeEvent(QCloseEvent* event) {
  if (isModified()) {
    const auto answer = QMessageBox::question(this, windowTitle(), tr("The script has unsaved edits. Save them?"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // A Save that does not complete, whether the dialog is cancelled or the write fails, keeps the
    // window open.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !saveCommand())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

// Only the path is kept; the ROM is read again on each Insert.
void ScriptWindow::setRom(const QString& path) { m_romPath = path; }

// On failure it reports the first diagnostic of Error severity and leaves codec, encoder and table
// path as they were.
bool ScriptWindow::loadTable(const QString& path) {
  tablefile::ReadResult read = tablefile::readTableFile(toPath(path));
  if (!read.ok()) {
    QString first;
    for (const auto& d : read.diagnostics)
      if (d.severity == tablefile::Severity::Error) {
        first = QString::fromStdString(tablefile::diagnosticText(d));
        break;
      }
    platform::services().critical(this, tr("Cannot read the table %1: %2").arg(path, first), windowTitle());
    return false;
  }
  // The end keys come from m_script, so the caller must set the script before loading its table.
  const tablefile::TableSet tables = script::withEndKeys(std::move(read.tables), script::endKeyBytes(m_script));
  // Codec and encoder are built from the same tables, end keys included.
  m_codec = std::make_unique<tablefile::Codec>(tables);
  m_encoder = std::make_unique<tablefile::ShortestEncoder>(tables);
  m_tablePath = path;
  return true;
}

// Reads and parses the JSON, then loads the table whose path comes from the script and its own
// path; the window changes only when both succeed.
bool ScriptWindow::openScript(const QString& path) {
  std::string text, error;
  if (!readFileBytes(toPath(path), text)) {
    platform::services().critical(this, tr("Cannot read %1.").arg(path), windowTitle());
    return false;
  }
  auto read = script::readJson(text, error);
  if (!read) {
    platform::services().critical(this, tr("%1 is not a script: %2").arg(path, QString::fromStdString(error)),
                                  windowTitle());
    return false;
  }
  // The previous script is kept so a failed table load can put it back, leaving the window as it
  // was.
  const script::Script previous = std::move(m_script);
  m_script = std::move(*read);
  const std::u8string table = script::scriptTablePath(m_script, toPath(path)).u8string();
  // The UTF-8 bytes of the path are passed with an explicit size.
  if (!loadTable(QString::fromUtf8(reinterpret_cast<const char*>(table.data()), static_cast<qsizetype>(table.size())))) {
    m_script = previous;
    return false;
  }
  m_scriptPath = path;
  // Old undo steps refer to indices of the replaced script; a cleared stack is clean, so the
  // loaded script counts as unmodified.
  m_undo->clear();
  fillTree();
  updateTitle();
  return true;
}

// Shows a script made in memory; it has no file yet, so Save asks for a path.
bool ScriptWindow::showScript(const script::Script& made, const QString& tablePath) {
  const script::Script previous = std::move(m_script);
  m_script = made;
  if (!loadTable(tablePath)) {
    m_script = previous;
    return false;
  }
  m_scriptPath.clear();
  m_undo->clear();
  // resetClean leaves the clean state for good, so this unsaved script counts as modified and
  // closing asks to save it.
  m_undo->resetClean();
  fillTree();
  updateTitle();
  return true;
}

// One top-level item per block, such as "0x1000-0x1800 pointers at 0x800 (64)" or "0x1000-0x1800
// range".
void ScriptWindow::fillTree() {
  m_tree->clear();
  for (std::size_t i = 0; i < m_script.blocks.size(); ++i) {
    const auto& b = m_script.blocks[i];
    const QString where = b.pointerTable ? tr("pointers at %1 (%n)", nullptr, static_cast<int>(b.pointerTable->count))
                                               .arg(hex(b.pointerTable->at))
                                         : tr("range");
    auto* item = new QTreeWidgetItem(m_tree, {QStringLiteral("%1-%2 %3").arg(hex(b.from), hex(b.to), where)});
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  // Reselects the previous block when its index is still valid, otherwise the first; the selection
  // change fires showBlock. With no blocks the grid is emptied directly.
  if (m_tree->topLevelItemCount() > 0)
    m_tree->setCurrentItem(m_tree->topLevelItem(m_block >= 0 && m_block < m_tree->topLevelItemCount() ? m_block : 0));
  else
    showBlock(-1);
}

void ScriptWindow::showBlock(int block) {
  // Holds m_filling while rows are appended so the itemChanged handler does not turn them into
  // undo steps; a block of -1 leaves the grid empty.
  m_filling = true;
  m_block = block;
  m_model->setRowCount(0);
  if (block >= 0) {
    const auto& b = m_script.blocks[static_cast<std::size_t>(block)];
    for (std::size_t i = 0; i < b.strings.size(); ++i) {
      const auto& s = b.strings[i];
      QStringList pointers;
      for (const auto p : s.pointers) pointers << hex(p);
      QList<QStandardItem*> row;
      for (const QString& t : {QString::fromStdString(s.id), hex(s.offset), pointers.join(", "),
                               QString::fromStdString(s.original), QString::fromStdString(s.text), QString(), QString()}) {
        auto* item = new QStandardItem(t);
        item->setEditable(false);
        // Every cell of the row carries the string's index, which the itemChanged handler reads.
        item->setData(static_cast<int>(i), Qt::UserRole);
        row << item;
      }
      row[Translation]->setEditable(true);
      m_model->appendRow(row);
      // Needs m_block already set and the row already appended.
      refreshRow(static_cast<int>(i));
    }
  }
  m_filling = false;
  m_grid->resizeColumnsToContents();
}

// The bytes the row's text takes and the room it had, marked when over.
void ScriptWindow::refreshRow(int row) {
  // The row is the string's index in the current block, as the source model keeps the block's
  // order.
  const auto& b = m_script.blocks[static_cast<std::size_t>(m_block)];
  const auto& s = b.strings[static_cast<std::size_t>(row)];
  std::string error;
  // Without a loaded table, or for a text the table cannot encode, the cell shows "no spelling"
  // with the reason as tooltip.
  const auto used = m_encoder ? script::insertedLength(*m_encoder, s, error) : std::nullopt;
  // The rooms of the whole block are computed on each call and this row's is taken.
  const std::uint64_t room = script::stringRooms(b)[static_cast<std::size_t>(row)];
  // Saves and restores m_filling because this runs both inside showBlock, where it is already set,
  // and after an edit, where it is not; changing cells would otherwise fire itemChanged.
  const bool filling = m_filling;
  m_filling = true;
  QStandardItem* usedItem = m_model->item(row, Used);
  usedItem->setText(used ? QString::number(*used) : tr("no spelling"));
  usedItem->setToolTip(used ? QString() : QString::fromStdString(error));
  m_model->item(row, Room)->setText(QString::number(room));
  // Red when the text cannot be encoded or needs more than its room, as used 12 against room 10.
  const bool over = !used || *used > room;
  usedItem->setBackground(over ? QBrush(QColor(255, 200, 200)) : QBrush());
  m_filling = filling;
}

// Stores the text in the script first; if another block is shown, selecting that block rebuilds
// the grid from the script and shows the new text.
void ScriptWindow::setText(int block, int string, const QString& text) {
  m_script.blocks[static_cast<std::size_t>(block)].strings[static_cast<std::size_t>(string)].text = text.toStdString();
  if (block != m_block) {
    m_tree->setCurrentItem(m_tree->topLevelItem(block));
    return;
  }
  // Updates the cell under m_filling so the change is not pushed again as an undo step.
  m_filling = true;
  m_model->item(string, Translation)->setText(text);
  m_filling = false;
  refreshRow(string);
  // Any edit invalidates the pending dry run, so Write must wait for a new Insert.
  m_write->setEnabled(false);  // the dry run no longer holds
}

// Opens the chosen script only when the dialog returns a file.
void ScriptWindow::openCommand() {
  if (const auto chosen = platform::services().openFile(this, tr("Script") + "|*.json|" + tr("All files") + "|*.*",
                                                        QFileInfo(m_scriptPath).absolutePath(), QString()))
    openScript(*chosen);
}

bool ScriptWindow::writeScriptTo(const QString& path) {
  // Refuses a path that names the same existing file as the ROM.
  if (!m_romPath.isEmpty() && sameExistingFile(toPath(path), toPath(m_romPath))) {
    platform::services().critical(this, tr("Will not write the script over %1: it is the ROM file.").arg(path),
                                  windowTitle());
    return false;
  }
  const FileError error = replaceFileContents(toPath(path), script::writeJson(m_script));
  if (error != FileError::None) {
    platform::services().critical(this, QString::fromStdString(fileErrorText(error, toPath(path))), windowTitle());
    return false;
  }
  return true;
}

// Returns whether the script was written; closeEvent keeps the window open when it was not.
bool ScriptWindow::saveCommand() {
  if (m_scriptPath.isEmpty()) return saveAsCommand();
  if (!writeScriptTo(m_scriptPath)) return false;
  // Marks the current undo index clean, which clears the title's star through cleanChanged.
  m_undo->setClean();
  return true;
}

// Offers "script.json" when the script has no path yet.
bool ScriptWindow::saveAsCommand() {
  const auto chosen =
      platform::services().saveFile(this, tr("Script") + "|*.json", m_scriptPath.isEmpty() ? "script.json" : m_scriptPath);
  if (!chosen || !writeScriptTo(*chosen)) return false;
  m_scriptPath = *chosen;
  m_undo->setClean();
  updateTitle();
  return true;
}

// Applies the file to a copy of the script, so a failure leaves the script and the undo stack
// untouched.
void ScriptWindow::importCommand() {
  const auto chosen = platform::services().openFile(
      this, tr("Translations") + "|*.po;*.csv|" + tr("All files") + "|*.*", QFileInfo(m_scriptPath).absolutePath(), {});
  if (!chosen) return;
  std::string text, error;
  const auto format = script::formatOfPath(chosen->toStdString());
  script::Script imported = m_script;
  // The optional format is dereferenced only after the checks before it succeed, as || stops at
  // the first true term.
  if (!readFileBytes(toPath(*chosen), text) || (format != script::Format::Po && format != script::Format::Csv) ||
      !script::applyTranslations(imported, text, *format, error)) {
    platform::services().critical(
        this, tr("Cannot import %1: %2").arg(*chosen, error.empty() ? tr("not a .po or .csv file") : QString::fromStdString(error)),
        windowTitle());
    return;
  }
  // One undo step for the whole import.
  m_undo->beginMacro(tr("Import %1").arg(QFileInfo(*chosen).fileName()));
  // Walks the same block and string indices in the copy and the script, pushing a step only for
  // texts that differ; each push applies its text at once.
  for (std::size_t b = 0; b < imported.blocks.size(); ++b)
    for (std::size_t s = 0; s < imported.blocks[b].strings.size(); ++s) {
      const auto& now = m_script.blocks[b].strings[s].text;
      const auto& then = imported.blocks[b].strings[s].text;
      if (now != then)
        m_undo->push(new EditText(*this, static_cast<int>(b), static_cast<int>(s), QString::fromStdString(now),
                                  QString::fromStdString(then)));
    }
  m_undo->endMacro();
}

// The chosen file's extension picks the format; an unknown one falls back to PO.
void ScriptWindow::exportCommand() {
  const auto chosen = platform::services().saveFile(this, tr("PO file") + "|*.po|" + tr("CSV file") + "|*.csv",
                                                    QFileInfo(m_scriptPath).completeBaseName() + ".po");
  if (!chosen) return;
  const auto format = script::formatOfPath(chosen->toStdString()).value_or(script::Format::Po);
  const FileError error = replaceFileContents(toPath(*chosen), script::writeScript(m_script, format));
  if (error != FileError::None)
    platform::services().critical(this, QString::fromStdString(fileErrorText(error, toPath(*chosen))), windowTitle());
}

// A dry run: reads the ROM again, parses the free space, plans the insertion and reports; only a
// plan with no errors and no unplaced strings is applied to a copy held for Write.
void ScriptWindow::insertCommand() {
  m_write->setEnabled(false);
  std::string rom;
  // m_codec exists only after a successful loadTable, which creates the encoder too.
  if (m_romPath.isEmpty() || !m_codec || !readFileBytes(toPath(m_romPath), rom)) {
    platform::services().critical(this, tr("Open the ROM file and a script first."), windowTitle());
    return;
  }
  std::vector<script::Space> spaces;
  // The field holds comma-separated FROM-TO ranges, as "0x1F000-0x20000, 0x3F800-0x40000" for two
  // spaces; an empty field gives none.
  for (const QString& range : m_space->text().split(',', Qt::SkipEmptyParts)) {
    const QStringList ends = range.trimmed().split('-');
    const auto from = ends.size() == 2 ? parseOffset(ends[0].trimmed().toStdString()) : std::nullopt;
    const auto to = ends.size() == 2 ? parseOffset(ends[1].trimmed().toStdString()) : std::nullopt;
    // A range needs exactly two parsable offsets with FROM below TO; the first bad one stops the
    // run before any planning.
    if (!from || !to || *from >= *to) {
      platform::services().critical(this, tr("\"%1\" is not a range FROM-TO of offsets.").arg(range.trimmed()),
                                    windowTitle());
      return;
    }
    spaces.push_back({static_cast<std::uint64_t>(*from), static_cast<std::uint64_t>(*to)});
  }
  // The plan is made against the unchanged bytes of `rom`.
  const script::InsertPlan plan = script::planInsert(*m_codec, *m_encoder, bytesOf(rom), m_script, spaces);
  QStringList lines;
  for (const auto& e : plan.errors) lines << QString::fromStdString(e);
  for (std::size_t i = 0; i < plan.blocks.size(); ++i) {
    const auto& r = plan.blocks[i];
    lines << tr("Block %1: %n strings, %2 of %3 bytes used, %4 moved", nullptr, static_cast<int>(r.strings))
                 .arg(i)
                 .arg(r.used)
                 .arg(r.room)
                 .arg(r.moved.size());
    for (const auto& m : r.moved)
      lines << tr("  string %1 moves from %2 to %3").arg(QString::fromStdString(m.id), hex(m.from), hex(m.to));
  }
  for (const auto& u : plan.unplaced)
    lines << tr("String %1 (at %2) needs %3 bytes and had %4: it does not fit.")
                 .arg(QString::fromStdString(u.id), hex(u.offset))
                 .arg(u.needed)
                 .arg(u.room);
  lines << (plan.ok() ? tr("Nothing is written until you choose Write new file.")
                      : tr("The script cannot be inserted as it is; nothing was written."));
  m_report->setPlainText(lines.join('\n'));
  if (!plan.ok()) return;
  // The writes go into the local copy of the ROM, which then becomes the pending file.
  script::applyWrites(rom, plan.writes);
  m_pendingInsert = std::move(rom);
  m_write->setEnabled(true);
}

void ScriptWindow::writeInserted(const std::string& bytes) {
  const auto chosen = platform::services().saveFile(this, tr("ROM file") + "|*.*", QString());
  if (!chosen) return;
  // The new file may not replace the ROM the script was extracted from.
  if (sameExistingFile(toPath(*chosen), toPath(m_romPath))) {
    platform::services().critical(this, tr("Will not write over %1: it is the ROM file the script comes from.").arg(*chosen),
                                  windowTitle());
    return;
  }
  const FileError error = replaceFileContents(toPath(*chosen), bytes);
  if (error != FileError::None) {
    platform::services().critical(this, QString::fromStdString(fileErrorText(error, toPath(*chosen))), windowTitle());
    return;
  }
  m_report->appendPlainText(tr("%1 written.").arg(*chosen));
  // One write per dry run; another Insert is needed to write again.
  m_write->setEnabled(false);
}

}  // namespace varezor::scriptwindow
