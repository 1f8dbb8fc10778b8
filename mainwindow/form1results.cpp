// Form1: the result list's column switches, its popup commands and the
// detail view of a hit.
#include <QAction>
#include <QTreeWidget>
#include <filesystem>
#include <vector>

#include "detailview/frmindepthview.h"
#include "mainwindow/applylanguage.h"
#include "mainwindow/extendedsearch.h"
#include "mainwindow/form1.h"
#include "common/offsettext.h"
#include "mainwindow/logic/resultlogic.h"
#include "table/tablefromvalues.h"
#include "platform/platform.h"
#include "settings/languages.h"
#include "settings/uitext.h"

using varezor::languages::Ui;

namespace {

using varezor::uiText;

// Built from the UTF-16 form of the name.
std::filesystem::path toPath(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

}  // namespace

// The column titles are the only record of the state of columns 0 and 2. Callers compare them with
// the current uiText captions to learn the offset base and the view shown.
QString Form1::offsetHeader() const { return m_lstResults->headerItem()->text(0); }
QString Form1::viewHeader() const { return m_lstResults->headerItem()->text(2); }

// Only the first selected row counts. Null when nothing is selected, and every command that uses
// it then returns without acting.
QTreeWidgetItem* Form1::selectedRow() const {
  const QList<QTreeWidgetItem*> selected = m_lstResults->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

// Column 0 toggles the offset base and rewrites every row's text. Column 2 steps the view one
// state forward. Any other column changes nothing. When a title matches none of the current
// captions, nothing is switched, but waiting rows have still been flushed.
void Form1::onColumnClick(int column) {
  flushRun(true);  // rows found during a run and still waiting switch too
  if (column == 0) {
    // The title tells the base the rows are in.
    std::string (*convert)(std::string_view) = nullptr;
    if (offsetHeader() == uiText(Ui::OffsetDec)) {
      m_lstResults->headerItem()->setText(0, uiText(Ui::OffsetHex));
      convert = &varezor::ToHexOffsetText;
    } else if (offsetHeader() == uiText(Ui::OffsetHex)) {
      m_lstResults->headerItem()->setText(0, uiText(Ui::OffsetDec));
      convert = &varezor::ToDecOffsetText;
    } else {
      return;
    }
    for (int i = 0; i < m_lstResults->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = m_lstResults->topLevelItem(i);
      // Each row is converted through std::string with the function the current title selected,
      // e.g. decimal "496" to its hex text.
      row->setText(0, QString::fromStdString(convert(row->text(0).toStdString())));
    }
  } else if (column == 2) {
    // Preview -> ASCII -> Hexadecimal -> Preview.
    int role = 0;
    QString title;
    if (viewHeader() == uiText(Ui::Preview)) {
      title = uiText(Ui::Ascii);
      role = AsciiRole;
    } else if (viewHeader() == uiText(Ui::Ascii)) {
      title = uiText(Ui::Hexadecimal);
      role = NumericRole;
    } else if (viewHeader() == uiText(Ui::Hexadecimal)) {
      title = uiText(Ui::Preview);
      role = AnteprimaRole;
    } else {
      return;
    }
    m_lstResults->headerItem()->setText(2, title);
    for (int i = 0; i < m_lstResults->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = m_lstResults->topLevelItem(i);
      // Preview is computed again for each row, so a table loaded since the rows were made decodes
      // it. ASCII and Hexadecimal are the texts stored in the row's column 0 roles.
      row->setText(2, role == AnteprimaRole ? previewText(row) : row->data(0, role).toString());
    }
  }
}

// Rows of the extended search open their view through the extended search. For other rows the
// start comes from column 0 in the base its title names. When the title matches neither caption,
// the view starts at 0. The letter values are read back from column 1.
frmIndepthView* Form1::openDetailView() {
  QTreeWidgetItem* row = selectedRow();
  if (row == nullptr || !m_core) return nullptr;
  if (ExtendedRow* extended = ExtendedRow::of(row)) return m_extended->openDetailView(*extended);
  std::int32_t offset = 0;
  if (offsetHeader() == uiText(Ui::OffsetDec)) {
    offset = varezor::DetailStartOffset(row->text(0).toStdString(), varezor::OffsetBase::Decimal);
  } else if (offsetHeader() == uiText(Ui::OffsetHex)) {
    offset = varezor::DetailStartOffset(row->text(0).toStdString(), varezor::OffsetBase::Hexadecimal);
  }
  const varezor::LetterValues values = varezor::readValuesText(row->text(1).toStdString());
  const QString file = row->data(0, TagRole).toString();

  auto* view = new frmIndepthView(*m_core);
  ApplyLanguage(nullptr, view, nullptr, nullptr);
  view->setOffset(offset);
  view->setFileName(file);
  view->setWindowTitle(file);
  view->setValues(values);
  attachTableDecoder(view);  // form1tables.cpp
  attachFindPointers(view);  // form1pointers.cpp
  view->show();
  return view;
}

void Form1::copyCommand() {
  // Copies the offset as shown, in the base the list currently uses.
  if (QTreeWidgetItem* row = selectedRow()) varezor::platform::services().setClipboardText(row->text(0));
}

// Deleting a QTreeWidgetItem takes it out of the list. With no selection this deletes a null
// pointer, which does nothing.
void Form1::deleteCommand() { delete selectedRow(); }

void Form1::saveResultsCommand() {
  const std::optional<QString> chosen =
      varezor::platform::services().saveFile(this, "Text file (*.txt)|*.txt", m_saveFileName);
  if (!chosen) return;
  // The name is kept for the next dialog even when writing fails.
  m_saveFileName = *chosen;
  flushRun(true);  // the report holds every row found so far
  std::vector<varezor::ReportRow> rows;
  const int count = m_lstResults->topLevelItemCount();
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* row = m_lstResults->topLevelItem(i);
    // By row number: asking the row looks it up from the list's end.
    if (m_lstResults->isRowHidden(i, {})) continue;  // the hits view shows one group: the report holds what is shown
    rows.push_back({row->text(0).toStdString(), row->text(1).toStdString(), row->text(2).toStdString()});
  }
  // The file is replaced whole or not at all; a refusal or failure is said.
  reportWriteError(varezor::WriteResultsReport(toPath(*chosen), rows), *chosen);
}

void Form1::reportWriteError(varezor::FileError error, const QString& file) {
  using varezor::FileError;
  QString why;
  switch (error) {
    case FileError::None: return;
    case FileError::CannotCreate: why = tr("a file cannot be created in its folder."); break;
    case FileError::WriteFailed: why = tr("writing failed (is the disk full?); the file is unchanged."); break;
    case FileError::CannotReplace: why = tr("the old file cannot be replaced; it is unchanged."); break;
    case FileError::NotRegularFile:
      why = tr("it is not a regular file (a folder, a device or a pipe); nothing was changed.");
      break;
    case FileError::ReadOnly: why = tr("the file is read-only; nothing was changed."); break;
  }
  varezor::platform::services().critical(this, tr("Cannot write %1: %2").arg(file, why), uiText(Ui::ErrorTitle));
}

// Three paths are possible. Extended rows go to the extended search. With a table loaded, the
// row's values are merged into it. Otherwise a new table file is written from the values in column
// 1.
void Form1::createTableCommand() {
  QTreeWidgetItem* row = selectedRow();
  if (row == nullptr) return;
  if (ExtendedRow* extended = ExtendedRow::of(row)) {
    m_extended->createTable(*extended);
    return;
  }
  if (tableLoaded()) {  // form1tables.cpp
    createTableIntoLoaded(row->text(1), row->data(0, TagRole).toString());
    return;
  }
  const QString values = row->text(1);
  const std::optional<QString> chosen =
      varezor::platform::services().saveFile(this, "Table file|*.tbl", m_saveFileName);
  if (!chosen) return;
  m_saveFileName = *chosen;
  // Never over the ROM file the hit comes from, whatever name leads to it.
  if (refusedAsRom(*chosen, row->data(0, TagRole).toString())) return;  // form1tables.cpp
  // A failed save is reported through reportWriteError, and a successful one says nothing.
  reportWriteError(varezor::TableFromValues(values.toStdString()).save(toPath(*chosen)), *chosen);
}
