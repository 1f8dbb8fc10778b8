// The first table of a loaded table file as rows of a grid: key (hex digits),
// text, kind and count. Every edit goes through an undo stack, so Undo and
// Redo give back exactly what was there. The other tables of the file (the
// targets of switches) are kept as they were and written back with it.
//
// Edge cases: a row may hold a key another row holds, or a text another row
// holds (the user is mid-edit, or the file had it): such rows are marked as
// conflicts; a row whose key an earlier row holds cannot be saved (a file
// holds one entry per key), so Save refuses until it is mended. A cell given
// a bad value (a key that is not an even number of hex digits, an empty text
// of a normal entry) is refused, with the reason, and nothing changes.
#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "common/textfile.h"
#include "tablefile/format.h"
#include "tablefile/table.h"

class QUndoStack;

namespace varezor::tablewindow {

class TableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { KeyColumn, TextColumn, KindColumn, CountColumn, ColumnCount };
  // True on rows in conflict with another row (Qt::UserRole).
  static constexpr int ConflictRole = Qt::UserRole;

  explicit TableModel(QObject* parent = nullptr);
  ~TableModel() override;

  // Replaces everything (the undo history too) with these tables.
  void setTables(const tablefile::TableSet& tables);
  // The tables as they would be saved: the rows as the first table (in row
  // order; a key given twice keeps its first row) and the others unchanged.
  // Save refuses while unwritableRows() names any row.
  tablefile::TableSet tables() const;
  const tablefile::Entry& entry(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Why setData would refuse this text in the key or text column (empty: taken).
  QString whyRefused(const QModelIndex& index, const QString& value) const;

  // Adds a row (an unused one-byte key, text "?") at `row`; returns its row.
  int addRow(int row);
  // Removes these rows (any order) as one undo step.
  void removeRowsAt(std::vector<int> rows);
  bool isConflict(int row) const;
  int conflictCount() const;

  QUndoStack* undoStack() const { return m_undo; }
  // Rows the file cannot hold beside the rows before them (a key taken
  // already, an incomplete entry), ascending.
  std::vector<int> unwritableRows() const;
  // Writes the rows into `source` (the file as read or saved last): every
  // line whose entry did not change stays as it was. The stack is marked
  // clean when it worked. Empty: written; else why not (nothing is written).
  // The caller checks unwritableRows() first.
  QString save(const QString& path, const tablefile::ReadResult& source);
  // Back to what was read or saved last, without undo history.
  void discardEdits();

  // The kind's name in the grid ("normal", "end", "linked", "switch").
  static QString kindName(tablefile::EntryKind kind);

private:
  class SetEntry;
  class InsertRows;
  class RemoveRows;
  friend class SetEntry;
  friend class InsertRows;
  friend class RemoveRows;

  void replaceEntry(int row, const tablefile::Entry& entry);
  void insertEntries(const std::vector<std::pair<int, tablefile::Entry>>& rows);  // ascending
  void removeEntries(const std::vector<int>& rows);                               // ascending
  void refreshConflicts();

  std::vector<tablefile::Entry> m_rows;
  std::vector<tablefile::Entry> m_savedRows;  // as read or saved last
  std::vector<char> m_conflict;
  tablefile::TableSet m_others;  // the tables after the first, as read
  std::string m_mainId;
  QUndoStack* m_undo = nullptr;
};

// "4G" -> nothing; "8241" -> the two bytes. Spaces between digits are allowed.
std::optional<std::string> keyFromHex(const QString& digits);
// Why keyFromHex gives nothing for these digits (empty when it gives a key).
QString keyProblem(const QString& digits);

}  // namespace varezor::tablewindow
