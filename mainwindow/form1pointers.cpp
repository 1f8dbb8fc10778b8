// Find pointers from the main window: the result list's context menu (the
// selected hit is the target) and the detail views' rows both open the one
// Find pointers window, which shows a pointer in a detail view of its own.
#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "detailview/frmindepthview.h"
#include "mainwindow/applylanguage.h"
#include "mainwindow/extendedsearch.h"
#include "mainwindow/form1.h"
#include "pointerswindow/pointerswindow.h"
#include "settings/uitext.h"

using varezor::uiText;
using varezor::languages::Ui;
using varezor::pointerswindow::PointersWindow;

// The entry is added without a caption and applyPointersTexts names it; that method can run again
// later, and it does nothing while the entry does not exist yet.
void Form1::buildPointersEntry() {
  m_ppmnuFindPointers = m_popuplistview->addAction(QString());
  m_ppmnuFindPointers->setObjectName("ppmnuFindPointers");
  connect(m_ppmnuFindPointers, &QAction::triggered, this, [this] { findPointersCommand(); });
  applyPointersTexts();
}

void Form1::applyPointersTexts() {
  if (m_ppmnuFindPointers) m_ppmnuFindPointers->setText(tr("Find pointers..."));
}

// Rows of the extended search carry their hit, so their offset column is not parsed. Other rows
// are read in the base that the column 0 title names. Hex text loses "&H" first, so "&H1F0" gives
// 496. Any other title reads decimal. Text that does not parse, or a negative value, gives
// nothing.
std::optional<std::int64_t> Form1::hitOffset(const QTreeWidgetItem* row) const {
  if (const auto* extended = dynamic_cast<const ExtendedRow*>(row))
    return static_cast<std::int64_t>(extended->hit().offset);
  bool ok = false;
  const QString offset = row->text(0);
  const std::int64_t hit = offsetHeader() == uiText(Ui::OffsetHex)
                               ? QString(offset).remove(QLatin1String("&H")).toLongLong(&ok, 16)
                               : offset.toLongLong(&ok, 10);
  return ok && hit >= 0 ? std::optional<std::int64_t>(hit) : std::nullopt;
}

void Form1::findPointersCommand() {
  QTreeWidgetItem* row = selectedRow();
  if (row == nullptr) return;
  // The target file is the row's own ROM path from TagRole, not the current file. A row whose
  // offset cannot be read opens nothing.
  if (const auto offset = hitOffset(row))
    openPointersWindow(row->data(0, TagRole).toString(), static_cast<std::uint64_t>(*offset));
}

// The window is built once, with hooks bound to this form. Later calls only give it a new target.
// Because m_pointersWindow is a QPointer, a destroyed window is built anew on the next call.
PointersWindow* Form1::openPointersWindow(const QString& file, std::uint64_t target) {
  if (!m_pointersWindow) {
    PointersWindow::Hooks hooks;
    hooks.showDetail = [this](const QString& rom, std::uint64_t offset) { openDetailViewAt(rom, offset); };
    // Asked at each target: a table loaded later counts from the next.
    hooks.decode = [this](std::string_view bytes) -> std::optional<QString> {
      if (!tableLoaded()) return std::nullopt;
      return decodeThroughTable(bytes, true);
    };
    // Null while no table is loaded.
    hooks.table = [this] { return loadedTables(); };
    // The chosen mapping is kept in the extended search and handed back at each setTarget below,
    // so it carries over from one target to the next.
    hooks.mappingChosen = [this](const QString& map) { m_extended->setPointerMap(map); };
    hooks.extractScript = [this](const QString& rom, const varezor::pointers::PointerTable& table, const QString& map,
                                 int width, bool bigEndian) {
      // The count passed on is the number of pointers the table holds.
      extractScriptCommand(rom, table.at, table.pointers.size(), table.stride, map, width, bigEndian);
    };
    m_pointersWindow = new PointersWindow(std::move(hooks), this);
  }
  m_pointersWindow->setTarget(file, target, m_extended->pointerMap());
  m_pointersWindow->show();
  m_pointersWindow->raise();
  m_pointersWindow->activateWindow();
  return m_pointersWindow;
}

// Gives null when there is no search core, as openDetailView does.
frmIndepthView* Form1::openDetailViewAt(const QString& file, std::uint64_t offset) {
  if (!m_core) return nullptr;
  auto* view = new frmIndepthView(*m_core);
  ApplyLanguage(nullptr, view, nullptr, nullptr);
  // The whole file, as the pointer scan took it.
  view->setWideOffsets(true);
  // The first row starts on a multiple of 16: offset 4660 (0x1234) gives 4656 (0x1230).
  view->setOffset(static_cast<std::int64_t>(offset - offset % 16));
  view->setFileName(file);
  view->setWindowTitle(file);
  attachTableDecoder(view);  // form1tables.cpp
  attachFindPointers(view);
  view->show();
  return view;
}

void Form1::attachFindPointers(frmIndepthView* view) {
  // The view can outlive this form: through the QPointer the callback does nothing once the form
  // is gone, and it ignores negative offsets.
  QPointer<Form1> form(this);
  view->setFindPointers([form](const QString& file, std::int64_t offset) {
    if (form && offset >= 0) form->openPointersWindow(file, static_cast<std::uint64_t>(offset));
  });
}
