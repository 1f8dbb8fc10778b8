/*
 * Holds the first table of a file as a vector of entries that a Qt grid shows and edits, with the
 * file's other tables kept aside and written back unchanged. Each change from the grid (setData,
 * addRow, removeRowsAt) builds a QUndoCommand and pushes it; QUndoStack::push runs redo at once,
 * so the edit itself happens in replaceEntry, insertEntries or removeEntries, which Undo and Redo
 * call too. Each of those recomputes the conflict marks and tells the views. m_savedRows is the
 * snapshot that discardEdits goes back to.
 */
#include "tablewindow/tablemodel.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <map>

#include "tablefile/format.h"

namespace varezor::tablewindow {

using tablefile::Entry;
using tablefile::EntryKind;

// Spaces are dropped first, so "82 41" and "8241" both give the bytes 0x82 0x41; an empty or
// odd-length string ("824") gives nothing, and one pair toUInt cannot read as hex ("4G") fails the
// whole key.
std::optional<std::string> keyFromHex(const QString& digits) {
  QString clean = digits;
  clean.remove(QLatin1Char(' '));
  if (clean.isEmpty() || clean.size() % 2 != 0) return std::nullopt;
  std::string key;
  for (qsizetype i = 0; i < clean.size(); i += 2) {
    bool ok = false;
    const uint byte = clean.mid(i, 2).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    key += static_cast<char>(byte);
  }
  return key;
}

// Checks in the order empty, non-hex character, odd length, so "4G1" is reported for its G, not
// for its three digits; the message quotes the digits as typed, spaces included.
QString keyProblem(const QString& digits) {
  QString clean = digits;
  clean.remove(QLatin1Char(' '));
  if (clean.isEmpty()) return TableModel::tr("A key needs at least one byte: two hex digits.");
  for (const QChar c : clean)
    if (!c.isDigit() && !QStringLiteral("ABCDEFabcdef").contains(c))
      return TableModel::tr("The key \"%1\" holds a character that is not a hex digit (0-9, A-F).").arg(digits);
  if (clean.size() % 2 != 0)
    return TableModel::tr("The key \"%1\" has an odd number of hex digits: each byte takes two.").arg(digits);
  return {};
}

// setData matches a typed kind against these translated names, and the kind column's combo box
// lists them, so all three follow the current language.
QString TableModel::kindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::Normal: return tr("normal");
    case EntryKind::End: return tr("end");
    case EntryKind::Linked: return tr("linked");
    case EntryKind::Switch: return tr("switch");
  }
  return {};
}

// ---- undo steps ------------------------------------------------------------------

class TableModel::SetEntry : public QUndoCommand {
public:
  // Holds both versions of the row, so redo and undo only write one or the other back; the row
  // index stays right because the stack undoes every later step first.
  SetEntry(TableModel& model, int row, Entry before, Entry after)
      : m_model(model), m_row(row), m_before(std::move(before)), m_after(std::move(after)) {
    setText(tr("edit"));
  }
  void redo() override { m_model.replaceEntry(m_row, m_after); }
  void undo() override { m_model.replaceEntry(m_row, m_before); }

private:
  TableModel& m_model;
  int m_row;
  Entry m_before, m_after;
};

class TableModel::InsertRows : public QUndoCommand {
public:
  // Undo removes the rows at the positions they were inserted at, which needs m_rows in ascending
  // order.
  InsertRows(TableModel& model, std::vector<std::pair<int, Entry>> rows) : m_model(model), m_rows(std::move(rows)) {
    setText(tr("add row"));
  }
  void redo() override { m_model.insertEntries(m_rows); }
  void undo() override {
    std::vector<int> rows;
    for (const auto& r : m_rows) rows.push_back(r.first);
    m_model.removeEntries(rows);
  }

private:
  TableModel& m_model;
  std::vector<std::pair<int, Entry>> m_rows;
};

class TableModel::RemoveRows : public QUndoCommand {
public:
  // Keeps each removed entry with its row so that undo puts the same entries back where they
  // stood.
  RemoveRows(TableModel& model, std::vector<std::pair<int, Entry>> rows) : m_model(model), m_rows(std::move(rows)) {
    setText(tr("delete rows"));
  }
  void redo() override {
    std::vector<int> rows;
    for (const auto& r : m_rows) rows.push_back(r.first);
    m_model.removeEntries(rows);
  }
  void undo() override { m_model.insertEntries(m_rows); }

private:
  TableModel& m_model;
  std::vector<std::pair<int, Entry>> m_rows;
};

// ---- the model -------------------------------------------------------------------

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent), m_undo(new QUndoStack(this)) {}
TableModel::~TableModel() = default;

// The first table becomes the rows in entriesInOrder's order; a copy of the set with its first
// table erased keeps the rest. The stack is cleared after the reset, so it is clean again.
void TableModel::setTables(const tablefile::TableSet& tables) {
  beginResetModel();
  m_rows.clear();
  m_mainId = tables.main().id;
  for (const Entry* e : tables.main().entriesInOrder()) m_rows.push_back(*e);
  m_others = tables;
  m_others.tables().erase(m_others.tables().begin());
  m_savedRows = m_rows;
  refreshConflicts();
  endResetModel();
  m_undo->clear();
}

void TableModel::discardEdits() {
  beginResetModel();
  m_rows = m_savedRows;
  refreshConflicts();
  endResetModel();
  m_undo->clear();
}

tablefile::TableSet TableModel::tables() const {
  tablefile::TableSet set;
  set.main().id = m_mainId;
  for (const Entry& e : m_rows) {
    Entry copy = e;
    copy.line = 0;
    set.main().add(std::move(copy));
  }
  for (const tablefile::Table& t : m_others.tables()) set.tables().push_back(t);
  return set;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}
int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The conflict role, background and tooltip are answered before the role check, so they hold in
// every column.
QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Entry& e = entry(index.row());
  if (role == ConflictRole) return isConflict(index.row());
  if (role == Qt::BackgroundRole) {
    return isConflict(index.row()) ? QVariant(QBrush(QColor(255, 200, 160))) : QVariant();
  }
  if (role == Qt::ToolTipRole && isConflict(index.row())) {
    return tr("Another row holds this key or this text.");
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case KeyColumn: return QString::fromStdString(tablefile::keyHex(e.key));
    case TextColumn: return QString::fromStdString(e.text);
    case KindColumn: return kindName(e.kind);
    // Other kinds show an empty cell but give an editor 0, so editing such a cell starts from 0.
    case CountColumn:
      if (e.kind == EntryKind::Linked || e.kind == EntryKind::Switch) return e.count;
      return role == Qt::EditRole ? QVariant(0) : QVariant();
    default: return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case KeyColumn: return tr("Key");
    case TextColumn: return tr("Text");
    case KindColumn: return tr("Kind");
    case CountColumn: return tr("Count");
    default: return {};
  }
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// A refused value returns false with the row untouched. A key another row holds is not refused:
// the row is kept and refreshConflicts marks it.
bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
  const Entry& before = entry(index.row());
  Entry after = before;
  switch (index.column()) {
    case KeyColumn: {
      const auto key = keyFromHex(value.toString());
      if (!key) return false;
      after.key = *key;
      break;
    }
    case TextColumn: {
      const QString text = value.toString();
      if (!whyRefused(index, text).isEmpty()) return false;
      after.text = text.toStdString();
      break;
    }
    case KindColumn: {
      const QString name = value.toString().trimmed();
      bool found = false;
      // A kind is matched by its translated name in any case, or by its numeric value when an int
      // is given.
      for (EntryKind k : {EntryKind::Normal, EntryKind::End, EntryKind::Linked, EntryKind::Switch}) {
        if (name.compare(kindName(k), Qt::CaseInsensitive) == 0 ||
            (value.userType() == QMetaType::Int && value.toInt() == static_cast<int>(k))) {
          after.kind = k;
          found = true;
        }
      }
      if (!found) return false;
      // An end entry may have an empty text, so making it normal is refused until it has one.
      if (after.kind == EntryKind::Normal && after.text.empty()) return false;
      break;
    }
    case CountColumn: {
      bool ok = false;
      const int count = value.toInt(&ok);
      if (!ok || count < 0 || count > 255) return false;
      after.count = count;
      break;
    }
    default: return false;
  }
  // An unchanged value counts as accepted but adds no undo step; the push runs SetEntry::redo,
  // which writes the row.
  if (after == before) return true;
  m_undo->push(new SetEntry(*this, index.row(), before, after));
  return true;
}

// Only key and text cells are checked; anything else gives empty, meaning accepted. An empty text
// is allowed only on end entries.
QString TableModel::whyRefused(const QModelIndex& index, const QString& value) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (index.column() == KeyColumn) return keyProblem(value);
  if (index.column() != TextColumn) return {};
  if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
    return tr("A text cannot hold a line break; an end text writes one as \\n.");
  if (value.isEmpty() && entry(index.row()).kind != EntryKind::End) return tr("This entry needs a text.");
  return {};
}

// Example: with keys 00 and 01 in use the new row gets 02. With all 256 one-byte keys in use it
// gets 00 00 whether or not a row holds it, and refreshConflicts marks it if one does. Clamping
// keeps the insert position within 0..rowCount().
int TableModel::addRow(int row) {
  row = std::clamp(row, 0, rowCount());
  // The first one-byte key no row holds; two bytes when all are taken.
  std::string key;
  for (int b = 0; b < 256 && key.empty(); ++b) {
    const std::string candidate(1, static_cast<char>(b));
    if (std::none_of(m_rows.begin(), m_rows.end(), [&](const Entry& e) { return e.key == candidate; }))
      key = candidate;
  }
  if (key.empty()) key = std::string(2, '\0');
  m_undo->push(new InsertRows(*this, {{row, Entry{key, EntryKind::Normal, "?", 0, 0}}}));
  return row;
}

void TableModel::removeRowsAt(std::vector<int> rows) {
  // Sorting and dropping duplicates gives the ascending, distinct rows that removeEntries and
  // insertEntries need; rows out of range are dropped, and with none left no undo step is pushed.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::pair<int, Entry>> removed;
  for (int r : rows)
    if (r >= 0 && r < rowCount()) removed.emplace_back(r, entry(r));
  if (removed.empty()) return;
  m_undo->push(new RemoveRows(*this, std::move(removed)));
}

void TableModel::replaceEntry(int row, const Entry& e) {
  m_rows.at(static_cast<std::size_t>(row)) = e;
  refreshConflicts();
  // Conflict marks may move on any row.
  emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void TableModel::insertEntries(const std::vector<std::pair<int, Entry>>& rows) {
  // Ascending final positions: each goes in where it stood.
  for (const auto& [row, e] : rows) {
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, e);
    endInsertRows();
  }
  refreshConflicts();
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void TableModel::removeEntries(const std::vector<int>& rows) {
  // From the highest row down, so each erase leaves the indices still to remove unchanged.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    beginRemoveRows({}, *it, *it);
    m_rows.erase(m_rows.begin() + *it);
    endRemoveRows();
  }
  refreshConflicts();
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// Both rows of a pair are marked when they share a key, and, for normal and end entries, a
// non-empty text; linked and switch entries conflict only by key. Example: rows 0 and 3 with key
// 41 both get 1.
void TableModel::refreshConflicts() {
  m_conflict.assign(m_rows.size(), 0);
  std::map<std::string, std::size_t> byKey, byText;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const Entry& e = m_rows[i];
    if (auto [it, fresh] = byKey.emplace(e.key, i); !fresh) m_conflict[i] = m_conflict[it->second] = 1;
    if (e.kind == EntryKind::Normal || e.kind == EntryKind::End) {
      if (e.text.empty()) continue;
      if (auto [it, fresh] = byText.emplace(e.text, i); !fresh) m_conflict[i] = m_conflict[it->second] = 1;
    }
  }
}

bool TableModel::isConflict(int row) const {
  return row >= 0 && row < rowCount() && m_conflict[static_cast<std::size_t>(row)] != 0;
}

int TableModel::conflictCount() const {
  return static_cast<int>(std::count(m_conflict.begin(), m_conflict.end(), 1));
}

// Adds the rows in order to an empty table; each row add does not accept is listed, so of two rows
// sharing a key only the later is named.
std::vector<int> TableModel::unwritableRows() const {
  tablefile::Table written;
  std::vector<int> rows;
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (written.add(m_rows[i]) != tablefile::AddResult::Added) rows.push_back(static_cast<int>(i));
  return rows;
}

// On an error its reason is returned and the snapshot and clean state stay as they were; setClean
// emits cleanChanged, which the window's title follows.
QString TableModel::save(const QString& path, const tablefile::ReadResult& source) {
  const tablefile::KeptText text = tablefile::keptTableFileText(source, tables());
  if (!text.ok()) return QString::fromStdString(text.error);
  const FileError error = replaceFileContents(std::filesystem::path(QFile::encodeName(path).toStdString()), text.bytes);
  if (error != FileError::None) return QString::fromStdString(fileErrorReason(error));
  m_savedRows = m_rows;
  m_undo->setClean();
  return {};
}

}  // namespace varezor::tablewindow
