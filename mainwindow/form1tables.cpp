// The main window's character table: File > Load table / Unload table / Table
// window, the loaded table's name beside the menus, the table remembered in
// a settings file of its own (varezor.ini stays as it is), the Preview column
// decoded through the table, and Create table merging a hit into it.
// Before any Qt header: Qt's "emit" macro would spoil the codec's emit().
#include "tablefile/codec.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <map>

#include "common/cp1252.h"
#include "detailview/frmindepthview.h"
#include "common/settingsfolder.h"
#include "common/textfile.h"
#include "mainwindow/form1.h"
#include "table/tablefromvalues.h"
#include "platform/platform.h"
#include "settings/uitext.h"
#include "tablefile/format.h"
#include "tablewindow/tablewindow.h"

namespace tf = varezor::tablefile;
using varezor::uiText;
using varezor::languages::Ui;

struct Form1::LoadedTable {
  QString path;
  tf::ReadResult source;  // the file as read: a merge writes it back line for line
  tf::TableSet tables;
  std::unique_ptr<tf::Codec> codec;
};

namespace {

std::filesystem::path toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

constexpr char kTablesFile[] = "varezor-tables.ini";
constexpr char kTableKey[] = "Table=";
// Bytes shown each side of the hit, as in the value-decoded preview.
constexpr std::int64_t kPreviewReach = 15;

std::filesystem::path tablesSettingsPath() { return varezor::settingsFolder() / kTablesFile; }

}  // namespace

QString Form1::rememberedTablePath() {
  std::string bytes;
  if (!varezor::readFileBytes(tablesSettingsPath(), bytes)) return {};
  for (const QString& line : QString::fromUtf8(bytes).split('\n')) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String(kTableKey))) return trimmed.mid(static_cast<qsizetype>(strlen(kTableKey)));
  }
  return {};
}

void Form1::rememberTablePath() {
  const std::string text = std::string(kTableKey) + (m_table ? m_table->path.toStdString() : std::string()) + "\n";
  // Quietly: a folder that cannot be written forgets the table, as varezor.ini
  // would forget the recent files.
  (void)varezor::replaceFileContents(tablesSettingsPath(), text);
}

void Form1::buildTableMenu() {
  m_mnuLoadTable = new QAction(this);
  m_mnuLoadTable->setObjectName("mnuLoadTable");
  m_mnuUnloadTable = new QAction(this);
  m_mnuUnloadTable->setObjectName("mnuUnloadTable");
  m_mnuTableWindow = new QAction(this);
  m_mnuTableWindow->setObjectName("mnuTableWindow");
  // Before Close, apart from the ROM file commands.
  m_mnu1->insertActions(m_mnu12, {m_mnuLoadTable, m_mnuUnloadTable, m_mnuTableWindow});
  m_mnu1->insertSeparator(m_mnu12);
  connect(m_mnuLoadTable, &QAction::triggered, this, [this] { loadTableCommand(); });
  connect(m_mnuUnloadTable, &QAction::triggered, this, [this] { unloadTableCommand(); });
  connect(m_mnuTableWindow, &QAction::triggered, this, [this] { tableWindowCommand(); });
  // Shown only while a table is loaded, so the window looks as before otherwise.
  m_lblTable = new QLabel(menuBar());
  m_lblTable->setObjectName("lblTable");
  m_lblTable->setContentsMargins(8, 0, 8, 0);
  menuBar()->setCornerWidget(m_lblTable, Qt::TopRightCorner);
  m_lblTable->hide();
  applyTableTexts();
}

void Form1::applyTableTexts() {
  if (!m_mnuLoadTable) return;
  m_mnuLoadTable->setText(tr("Load &table..."));
  m_mnuUnloadTable->setText(tr("&Unload table"));
  m_mnuTableWindow->setText(tr("Table &window..."));
  m_mnuUnloadTable->setEnabled(m_table != nullptr);
  if (m_table) {
    // A table not in UTF-8 says what it was read as: "Table: kana.tbl (Shift-JIS)".
    const tf::SourceEncoding read = m_table->source.encoding;
    const bool utf8 = read == tf::SourceEncoding::Utf8 || read == tf::SourceEncoding::Utf8WithBom;
    const QString encoding = utf8 ? QString() : " (" + QString::fromStdString(tf::encodingText(m_table->source)) + ")";
    m_lblTable->setText(tr("Table: %1").arg(QFileInfo(m_table->path).fileName() + encoding));
    m_lblTable->setToolTip(m_table->path);
    // The menu bar lays its corner out only when the corner is set, shown or
    // resized: set again, the new name shows whole.
    menuBar()->setCornerWidget(m_lblTable, Qt::TopRightCorner);
  }
}

void Form1::restoreTable() {
  const QString path = rememberedTablePath();
  // A table gone since is forgotten without a message at start.
  if (!path.isEmpty() && QFileInfo::exists(path)) loadTable(path);
}

void Form1::loadTableCommand() {
  const std::optional<QString> chosen = varezor::platform::services().openFile(
      this, tr("Table file") + "|*.tbl|" + tr("All files") + "|*.*",
      m_table ? QFileInfo(m_table->path).absolutePath() : m_openFolder, QString());
  if (chosen) loadTable(*chosen);
}

bool Form1::loadTable(const QString& path) {
  tf::ReadResult read = tf::readTableFile(toPath(path));
  for (const tf::Diagnostic& d : read.diagnostics) {
    if (d.problem == tf::Problem::CannotRead) {
      varezor::platform::services().critical(this, tr("Cannot read the table %1.").arg(path), uiText(Ui::ErrorTitle));
      return false;
    }
  }
  // The table window shows the new table: its edits are settled first.
  if (m_tableWindow && !m_tableWindow->settleEdits()) return false;
  auto loaded = std::make_shared<LoadedTable>();
  loaded->path = path;
  loaded->source = read;
  loaded->tables = read.tables;
  loaded->codec = std::make_unique<tf::Codec>(loaded->tables);
  m_table = std::move(loaded);
  // Lines that could not be read are listed, with their numbers, in the
  // table window; the rest of the table is in use.
  if (!read.diagnostics.empty()) showTableWindow()->showRead(read, path);
  else if (m_tableWindow) m_tableWindow->showRead(read, path);
  applyTableTexts();
  m_lblTable->show();
  rememberTablePath();
  refreshPreviewColumn();
  emit tableChanged();
  return true;
}

void Form1::unloadTableCommand() {
  if (!m_table) return;
  // The window would edit a table no longer in use: it closes (asking first).
  if (!closeTableWindow()) return;
  m_table.reset();
  m_lblTable->hide();
  applyTableTexts();
  rememberTablePath();
  refreshPreviewColumn();
  emit tableChanged();
}

bool Form1::closeTableWindow() { return !m_tableWindow || m_tableWindow->close(); }

void Form1::tableWindowCommand() {
  varezor::tablewindow::TableWindow* window = showTableWindow();
  // The loaded table replaces another the window shows, once its edits are settled.
  if (m_table && window->path() != m_table->path && window->settleEdits()) window->openFile(m_table->path);
}

varezor::tablewindow::TableWindow* Form1::showTableWindow() {
  if (!m_tableWindow) {
    m_tableWindow = new varezor::tablewindow::TableWindow();
    m_tableWindow->setAttribute(Qt::WA_DeleteOnClose);
    varezor::platform::registerWindow(m_tableWindow);
    m_tableWindow->setProtectedFiles([this] { return QStringList{m_currentFile}; });
    // Saving the loaded table puts the edits to use at once.
    connect(m_tableWindow, &varezor::tablewindow::TableWindow::saved, this, [this](const QString& path) {
      if (m_table && QFileInfo(path) == QFileInfo(m_table->path)) reloadTableQuietly();
    });
  }
  m_tableWindow->show();
  m_tableWindow->raise();
  return m_tableWindow;
}

void Form1::reloadTableQuietly() {
  if (!m_table) return;
  tf::ReadResult read = tf::readTableFile(toPath(m_table->path));
  m_table->tables = read.tables;
  m_table->source = std::move(read);
  m_table->codec = std::make_unique<tf::Codec>(m_table->tables);
  refreshPreviewColumn();
  emit tableChanged();
}

bool Form1::tableLoaded() const { return m_table != nullptr; }
QString Form1::loadedTablePath() const { return m_table ? m_table->path : QString(); }
const tf::TableSet* Form1::loadedTables() const { return m_table ? &m_table->tables : nullptr; }

QString Form1::decodeThroughTable(std::string_view bytes, bool firstString) const {
  if (!m_table) return {};
  tf::DecodeOptions options;
  options.placeholder = "#";  // as the value-decoded preview marks a byte it cannot show
  std::string decoded;
  if (firstString) {
    const auto strings = tf::decodeStrings(
        *m_table->codec, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0, options);
    if (!strings.empty()) decoded = strings.front().text;
  } else {
    decoded = tf::decodeText(*m_table->codec, bytes, options);
  }
  QString text = QString::fromStdString(decoded);
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

QString Form1::tablePreview(const QString& file, std::int64_t hit) const {
  QFile rom(file);
  if (!m_table || hit < 0 || !rom.open(QIODevice::ReadOnly)) return {};
  const std::int64_t start = std::max<std::int64_t>(0, hit - kPreviewReach);
  if (!rom.seek(start)) return {};
  const QByteArray bytes = rom.read(hit - start + kPreviewReach + 1);
  return decodeThroughTable(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString Form1::previewText(const QTreeWidgetItem* row) const {
  if (!m_table) return row->data(0, AnteprimaRole).toString();
  const std::optional<std::int64_t> hit = hitOffset(row);
  return hit ? tablePreview(row->data(0, TagRole).toString(), *hit) : row->data(0, AnteprimaRole).toString();
}

void Form1::refreshPreviewColumn() {
  // Only while the column shows the preview: the ASCII and hexadecimal views
  // stay as they are.
  if (viewHeader() != uiText(Ui::Preview)) return;
  flushRun(true);
  for (int i = 0; i < m_lstResults->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = m_lstResults->topLevelItem(i);
    row->setText(2, previewText(row));
  }
}

void Form1::attachTableDecoder(frmIndepthView* view) {
  // Asked at each fill: a table loaded or unloaded later counts from the next.
  QPointer<Form1> form(this);
  view->setPreviewDecoder([form](std::string_view bytes) -> std::optional<QString> {
    if (!form || !form->tableLoaded()) return std::nullopt;
    return form->decodeThroughTable(bytes);
  });
}

// ---- Create table into the loaded table -------------------------------------------

namespace {

// The entry as its table line reads: "/FF=<end>\n\n" for an end token.
QString entryShown(const tf::Entry& e) {
  if (e.kind == tf::EntryKind::End)
    return "/" + QString::fromStdString(tf::keyHex(e.key)) + "=" + QString::fromStdString(e.text);
  return QString::fromStdString(tf::keyHex(e.key)) + "=" + QString::fromStdString(tf::entryValueText(e));
}

}  // namespace

std::optional<std::vector<tf::Resolution>> Form1::askConflicts(const std::vector<tf::MergeConflict>& conflicts,
                                                               EntriesFrom from) {
  QDialog dialog(this);
  dialog.setObjectName("frmConflicts");
  dialog.setWindowTitle(tr("Table conflicts"));
  auto* layout = new QVBoxLayout(&dialog);
  const QString said = from == EntriesFrom::Words ? tr("The entries of the several words clash with the loaded table. "
                                                       "Choose, for each, what to keep.")
                       : from == EntriesFrom::Group
                           ? tr("The group's entries clash with the loaded table. Choose, for each, what to keep.")
                           : tr("The hit's entries clash with the loaded table. Choose, for each, what to keep.");
  auto* text = new QLabel(said, &dialog);
  text->setObjectName("lblConflicts");
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* grid = new QTableWidget(static_cast<int>(conflicts.size()), 4, &dialog);
  grid->setObjectName("grdConflicts");
  grid->setHorizontalHeaderLabels({tr("Key"), tr("In the table"),
                                   from == EntriesFrom::Words   ? tr("From the words")
                                   : from == EntriesFrom::Group ? tr("From the group")
                                                                : tr("From the hit"),
                                   tr("Keep")});
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  std::vector<QComboBox*> choices;
  for (int r = 0; r < grid->rowCount(); ++r) {
    const tf::MergeConflict& c = conflicts[static_cast<std::size_t>(r)];
    grid->setItem(r, 0, new QTableWidgetItem((c.incoming.kind == tf::EntryKind::End ? "/" : "") +
                                             QString::fromStdString(tf::keyHex(c.incoming.key))));
    // A key taken whose new text also stands under another key: the text
    // would stand twice if the new entry is kept, so that is said too.
    QString inTable = entryShown(c.existing);
    if (c.kind == tf::MergeConflict::Kind::KeyTaken && m_table && !c.incoming.text.empty() &&
        (c.incoming.kind == tf::EntryKind::Normal || c.incoming.kind == tf::EntryKind::End))
      for (const tf::Entry* other : m_table->tables.main().withText(c.incoming.text))
        if (other->key != c.incoming.key) inTable += "; " + tr("its text stands under %1").arg(entryShown(*other));
    grid->setItem(r, 1, new QTableWidgetItem(inTable));
    grid->setItem(r, 2, new QTableWidgetItem(entryShown(c.incoming)));
    auto* box = new QComboBox(grid);
    box->setObjectName(QString("cboConflict%1").arg(r));
    box->addItem(tr("the table's entry"), static_cast<int>(tf::Resolution::KeepExisting));
    box->addItem(from == EntriesFrom::Hit ? tr("the hit's entry") : tr("the new entry"),
                 static_cast<int>(tf::Resolution::TakeIncoming));
    // One text under two keys can stay so; one key holds one entry.
    if (c.kind == tf::MergeConflict::Kind::TextTaken)
      box->addItem(tr("both"), static_cast<int>(tf::Resolution::KeepBoth));
    grid->setCellWidget(r, 3, box);
    choices.push_back(box);
  }
  grid->resizeColumnsToContents();
  grid->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, 320);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<tf::Resolution> picked;
  for (QComboBox* box : choices) picked.push_back(static_cast<tf::Resolution>(box->currentData().toInt()));
  return picked;
}

bool Form1::createTableIntoLoaded(const QString& valuesText, const QString& rom) {
  // The hit's runs as entries; a run past FF has values no byte holds.
  const varezor::Table derived = varezor::TableFromValues(valuesText.toStdString());
  tf::Table incoming;
  for (const varezor::element& e : derived.Tabella()) {
    if (e.value().size() % 2 != 0) continue;
    std::string key;
    for (std::size_t i = 0; i < e.value().size(); i += 2)
      key += static_cast<char>(std::stoi(e.value().substr(i, 2), nullptr, 16));
    incoming.add(tf::Entry{key, tf::EntryKind::Normal, varezor::cp1252ToUtf8(e.word()), 0, 0});
  }
  return mergeIntoLoaded(incoming, rom);
}

bool Form1::mergeIntoLoaded(const tf::Table& incoming, const QString& rom, EntriesFrom from) {
  // Saved edits are merged too; the merged table then replaces the window's.
  if (m_tableWindow && !m_tableWindow->settleEdits()) return false;
  tf::TableSet merged = m_table->tables;
  const std::vector<tf::MergeConflict> conflicts = tf::mergeConflicts(merged.main(), incoming);
  std::vector<tf::Resolution> picked;
  if (!conflicts.empty()) {
    auto answer = askConflicts(conflicts, from);
    if (!answer) return false;
    picked = std::move(*answer);
  }
  // Each choice goes with its incoming key: a choice made earlier in the
  // merge may change what a later entry meets, and anything unforeseen keeps
  // what is there.
  std::map<std::string, tf::Resolution> byKey;
  for (std::size_t i = 0; i < picked.size(); ++i) byKey[conflicts[i].incoming.key] = picked[i];
  tf::merge(merged.main(), incoming, [&](const tf::MergeConflict& c) {
    const auto it = byKey.find(c.incoming.key);
    return it != byKey.end() ? it->second : tf::Resolution::KeepExisting;
  });
  const std::optional<QString> chosen =
      varezor::platform::services().saveFile(this, "Table file|*.tbl", m_table->path);
  if (!chosen || refusedAsRom(*chosen, rom)) return false;
  // The loaded file's lines stay as they are; the merge adds or replaces only its own.
  const tf::KeptText kept = tf::keptTableFileText(m_table->source, merged);
  if (!kept.ok()) {
    varezor::platform::services().critical(this, tr("Cannot write %1: %2").arg(*chosen, QString::fromStdString(kept.error)),
                                           uiText(Ui::ErrorTitle));
    return false;
  }
  const varezor::FileError error = varezor::replaceFileContents(toPath(*chosen), kept.bytes);
  reportWriteError(error, *chosen);
  if (error != varezor::FileError::None) return false;
  // The merged table is the one in use from now on.
  loadTable(*chosen);
  return true;
}

void Form1::createTableFromEntries(const tf::Table& entries, const QString& rom, EntriesFrom from) {
  if (tableLoaded()) {
    mergeIntoLoaded(entries, rom, from);
    return;
  }
  const std::optional<QString> chosen = varezor::platform::services().saveFile(this, "Table file|*.tbl", m_saveFileName);
  if (!chosen) return;
  m_saveFileName = *chosen;
  if (refusedAsRom(*chosen, rom)) return;
  tf::TableSet tables;
  tables.main() = entries;
  reportWriteError(tf::writeTableFile(toPath(*chosen), tables), *chosen);
}

bool Form1::refusedAsRom(const QString& chosen, const QString& rom) {
  for (const QString& searched : {rom, m_currentFile}) {
    if (!searched.isEmpty() && varezor::sameExistingFile(toPath(chosen), toPath(searched))) {
      varezor::platform::services().critical(
          this, tr("Cannot write the table to %1: it is the ROM file being searched.").arg(chosen),
          uiText(Ui::ErrorTitle));
      return true;
    }
  }
  return false;
}

QString Form1::previewColumn(std::int32_t hit, const QString& preview) const {
  return tableLoaded() ? tablePreview(m_currentFile, hit) : preview;
}
