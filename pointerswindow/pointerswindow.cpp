// Before any Qt header: Qt's "emit" macro would spoil the codec's emit().
#include "pointers/tablestarts.h"
#include "pointerswindow/pointerswindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "finder/filesource.h"

namespace varezor::pointerswindow {
namespace {

namespace vp = varezor::pointers;

// Stored in column 0 of each pointer row, so pointerActivated gets the offset without parsing the
// row's text.
constexpr int ValueRole = Qt::UserRole;  // a pointer row's offset, as a number
// Pointers listed at most: a common value can be everywhere in a large file.
constexpr std::size_t kMostPointers = 10000;
// Tables need the whole file in memory; cartridge images are far smaller.
constexpr std::uint64_t kLargestForTables = std::uint64_t{64} << 20;
// Bytes of the target shown as text (or as hexadecimal without a table).
constexpr std::size_t kTextBytes = 48;
// Bytes each side of a pointer found that a table holding it may span.
constexpr std::uint64_t kTableReach = 0x10000;
// Only the first 16 of the kTextBytes bytes are shown in hexadecimal when nothing decodes them.
constexpr std::size_t kHexBytes = 16;

// Zero-padded, upper-case, and at least `digits` long; longer values are not cut.
QString hex(std::uint64_t v, int digits = 6) {
  return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper();
}

// QFile::encodeName turns the name into the local 8-bit encoding that a byte path needs.
std::optional<finder::FileSource> openFile(const QString& file) {
  return finder::FileSource::open(QFile::encodeName(file).toStdString());
}

}  // namespace

// Qt::Window makes this a top-level window even though it has a parent.
PointersWindow::PointersWindow(Hooks hooks, QWidget* parent) : QWidget(parent, Qt::Window), m_hooks(std::move(hooks)) {
  setObjectName("frmFindPointers");
  buildControls();
  applyTexts();
  resize(640, 520);
}

void PointersWindow::buildControls() {
  auto* layout = new QVBoxLayout(this);
  m_lblTarget = new QLabel(this);
  m_lblTarget->setObjectName("lblTarget");
  m_lblText = new QLabel(this);
  m_lblText->setObjectName("lblText");
  m_lblText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_lblText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_lblText->setWordWrap(true);
  layout->addWidget(m_lblTarget);
  layout->addWidget(m_lblText);

  auto* choices = new QHBoxLayout;
  // Making the box the label's buddy lets the label's & mnemonic move focus to the box.
  auto combo = [this, choices](QLabel*& label, QComboBox*& box, const char* name) {
    label = new QLabel(this);
    box = new QComboBox(this);
    box->setObjectName(name);
    label->setBuddy(box);
    choices->addWidget(label);
    choices->addWidget(box);
  };
  combo(m_lblMapping, m_cboMapping, "cboMapping");
  combo(m_lblWidth, m_cboWidth, "cboWidth");
  combo(m_lblOrder, m_cboOrder, "cboOrder");
  // "auto" is not a map name, so parseMapName gives nullopt and chosenKind falls back to
  // m_detected. Every other item carries the name mapName gives, which parseMapName reads back.
  m_cboMapping->addItem(QStringLiteral("auto"), QStringLiteral("auto"));
  for (vp::MapKind kind : vp::allMapKinds())
    m_cboMapping->addItem(QString::fromLatin1(vp::mapName(kind)), QString::fromLatin1(vp::mapName(kind)));
  // Item texts are left empty here and filled by applyTexts so that they follow a language change.
  // The data holds the bit count or the ByteOrder value.
  for (int bits : {16, 24, 32}) m_cboWidth->addItem(QString(), bits);
  m_cboOrder->addItem(QString(), static_cast<int>(vp::ByteOrder::Little));
  m_cboOrder->addItem(QString(), static_cast<int>(vp::ByteOrder::Big));
  choices->addStretch(1);
  m_cmdFind = new QPushButton(this);
  m_cmdFind->setObjectName("cmdFind");
  m_cmdFind->setDefault(true);
  choices->addWidget(m_cmdFind);
  layout->addLayout(choices);

  auto list = [this, layout](QLabel*& label, QTreeWidget*& tree, const char* name, int columns) {
    label = new QLabel(this);
    tree = new QTreeWidget(this);
    tree->setObjectName(name);
    tree->setColumnCount(columns);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setBuddy(tree);
    layout->addWidget(label);
    layout->addWidget(tree, 1);
  };
  list(m_lblPointers, m_lstPointers, "lstPointers", 3);
  list(m_lblTables, m_lstTables, "lstTables", 4);
  m_cmdExtract = new QPushButton(this);
  m_cmdExtract->setObjectName("cmdExtract");
  // Enabled only while a table row is current and an extractScript hook exists.
  m_cmdExtract->setEnabled(false);
  auto* extractRow = new QHBoxLayout;
  extractRow->addStretch(1);
  extractRow->addWidget(m_cmdExtract);
  layout->addLayout(extractRow);
  m_lblStatus = new QLabel(this);
  m_lblStatus->setObjectName("lblStatus");
  layout->addWidget(m_lblStatus);

  // setCurrentIndex in setTarget fires this too; m_filling keeps mappingChosen from being called
  // then.
  connect(m_cboMapping, &QComboBox::currentIndexChanged, this, [this] { mappingPicked(); });
  connect(m_cmdFind, &QPushButton::clicked, this, [this] { find(); });
  connect(m_lstPointers, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { pointerActivated(item); });
  connect(m_lstTables, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { m_cmdExtract->setEnabled(item != nullptr && m_hooks.extractScript); });
  connect(m_lstTables, &QTreeWidget::itemActivated, this, [this] { extractCurrentTable(); });
  connect(m_cmdExtract, &QPushButton::clicked, this, [this] { extractCurrentTable(); });
}

void PointersWindow::applyTexts() {
  setWindowTitle(tr("Find pointers"));
  m_lblMapping->setText(tr("&Mapping:"));
  m_lblWidth->setText(tr("&Width:"));
  for (int i = 0; i < m_cboWidth->count(); ++i)
    m_cboWidth->setItemText(i, tr("%1 bits").arg(m_cboWidth->itemData(i).toInt()));
  m_lblOrder->setText(tr("&Byte order:"));
  m_cboOrder->setItemText(0, tr("little-endian"));
  m_cboOrder->setItemText(1, tr("big-endian"));
  m_cmdFind->setText(tr("&Find"));
  m_cmdExtract->setText(tr("E&xtract script..."));
  m_lblPointers->setText(tr("&Pointers (double-click shows one in a detail view):"));
  m_lstPointers->setHeaderLabels({tr("Offset"), tr("Value"), tr("Machine address")});
  m_lblTables->setText(tr("Pointer &tables holding them:"));
  m_lstTables->setHeaderLabels({tr("At"), tr("Stride"), tr("Entries"), tr("Strings explained")});
  // The target label and its text appear only once setTarget has given a file.
  if (!m_file.isEmpty()) {
    m_lblTarget->setText(tr("Target: offset %1 of %2").arg(hex(m_target), m_file));
    showTargetText();
  }
  // The status shows only after a find has produced pointers or a note.
  if (!m_pointers.empty() || !m_status.isEmpty())
    m_lblStatus->setText(tr("%1 pointers, %2 tables").arg(m_pointers.size()).arg(m_tables.size()) + m_status);
}

void PointersWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) applyTexts();
  QWidget::changeEvent(event);
}

// Clears the previous results, reads up to kDetectBytes of the file's start and detects its
// mapping. It then selects `map` in the combo, falling back to index 0 ("auto") for an unknown
// name, and lets mappingPicked set the width and order.
void PointersWindow::setTarget(const QString& file, std::uint64_t target, const QString& map) {
  m_file = file;
  m_target = target;
  m_head.clear();
  m_size = 0;
  m_pointers.clear();
  m_tables.clear();
  m_status.clear();
  m_lstPointers->clear();
  m_lstTables->clear();
  m_lblStatus->clear();
  if (auto source = openFile(file)) {
    m_size = source->size();
    m_head.resize(static_cast<std::size_t>(std::min<std::uint64_t>(m_size, vp::kDetectBytes)));
    // readAt is not called with an empty buffer. A failed read leaves m_head empty.
    const auto got = m_head.empty() ? std::optional<std::size_t>(0) : source->readAt(0, m_head.data(), m_head.size());
    m_head.resize(got.value_or(0));
  }
  // If the file cannot be opened, detection sees size 0 and no bytes.
  m_detected = vp::detectMapping(m_head.data(), m_head.size(), m_size);
  m_filling = true;
  const int index = m_cboMapping->findData(map);
  m_cboMapping->setCurrentIndex(index < 0 ? 0 : index);
  mappingPicked();
  m_filling = false;
  applyTexts();
}

vp::MapKind PointersWindow::chosenKind() const {
  return vp::parseMapName(m_cboMapping->currentData().toString().toStdString()).value_or(m_detected);
}

vp::Mapping PointersWindow::makeMapping(vp::MapKind kind) const {
  return vp::Mapping::make(kind, m_head.data(), m_head.size(), m_size);
}

void PointersWindow::mappingPicked() {
  // Width and order follow the mapping; the user may change them after.
  const vp::Mapping map = makeMapping(chosenKind());
  // findData returns -1 when nothing matches; std::max(0, ...) then picks the first item.
  m_cboWidth->setCurrentIndex(std::max(0, m_cboWidth->findData(map.defaultWidth())));
  m_cboOrder->setCurrentIndex(std::max(0, m_cboOrder->findData(static_cast<int>(map.defaultOrder()))));
  m_cboMapping->setToolTip(m_cboMapping->currentIndex() == 0
                               ? tr("From the file's header: %1").arg(QString::fromLatin1(vp::mapName(m_detected)))
                               : QString());
  // Only a choice the user makes reaches the hook; one made by setTarget is skipped.
  if (!m_filling && m_hooks.mappingChosen) m_hooks.mappingChosen(m_cboMapping->currentData().toString());
}

void PointersWindow::showTargetText() {
  std::string bytes;
  // A target at or past the end of the file leaves bytes empty.
  if (auto source = openFile(m_file); source && m_target < source->size()) {
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kTextBytes, source->size() - m_target)));
    const auto got = source->readAt(m_target, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    bytes.resize(got.value_or(0));
  }
  // A decode hook that returns nullopt falls back to the hexadecimal display.
  if (m_hooks.decode) {
    if (const auto text = m_hooks.decode(bytes)) {
      m_lblText->setText(*text);
      return;
    }
  }
  QStringList pairs;
  for (std::size_t i = 0; i < std::min(bytes.size(), kHexBytes); ++i)
    pairs << hex(static_cast<unsigned char>(bytes[i]), 2);
  m_lblText->setText(pairs.join(QLatin1Char(' ')));
}

// Scans the whole file for absolute pointers to the single target. The take callback stops the
// scan once kMostPointers are kept. Tables are then looked for near those pointers when the file
// is small enough and reads in full.
void PointersWindow::find() {
  m_pointers.clear();
  m_tables.clear();
  m_status.clear();
  const vp::Mapping map = makeMapping(chosenKind());
  vp::Shape shape;
  shape.width = m_cboWidth->currentData().toInt();
  shape.order = static_cast<vp::ByteOrder>(m_cboOrder->currentData().toInt());
  auto source = openFile(m_file);
  if (!source) {
    m_status = QStringLiteral("; ") + tr("%1 cannot be opened").arg(m_file);
    fillLists(map, shape.width);
    return;
  }
  // A ROM takes a moment; a disc image longer.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const vp::PointerMatcher matcher(map, {m_target}, shape);
  vp::ScanRange range;
  // hardware_concurrency may return 0; the outer max keeps at least one thread, and the inner min
  // caps it at 8.
  range.threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  const auto result = vp::findPointers(*source, matcher, range, [this](const vp::Pointer& p) {
    m_pointers.push_back(p);
    return m_pointers.size() < kMostPointers;
  });
  // The truncation note takes the place of the read-failure note when both would apply.
  if (m_pointers.size() >= kMostPointers)
    m_status = QStringLiteral("; ") + tr("only the first %1 are listed").arg(kMostPointers);
  else if (result.status != finder::SearchStatus::Finished)
    m_status = QStringLiteral("; ") + tr("%1 could not be read to the end").arg(m_file);

  // The tables that hold one of the pointers found.
  if (!m_pointers.empty() && source->size() <= kLargestForTables) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source->size()));
    // Tables are looked for only when the whole file was read in full; otherwise none are listed
    // and no note is added.
    if (source->readAt(0, bytes.data(), bytes.size()) == std::optional<std::size_t>(bytes.size())) {
      vp::TableQuery query;
      query.shape = shape;
      std::optional<vp::TableStarts> starts;
      vp::StringStart startsString;
      if (const tablefile::TableSet* table = m_hooks.table ? m_hooks.table() : nullptr) {
        // A table without an end token marks no string start: the increasing rule serves.
        if (auto ends = vp::endTokens(*table); !ends.empty()) {
          // TableStarts keeps a reference to bytes, and startsString captures starts by reference;
          // both outlive every findTables call in this block.
          starts.emplace(*table, std::move(ends), bytes);
          startsString = [&starts](std::uint64_t t) { return (*starts)(t); };
        }
      }
      // Only near the pointers found: testing every candidate's string
      // start over a whole ROM takes seconds.
      for (std::size_t i = 0; i < m_pointers.size();) {
        // Each window starts kTableReach before a pointer, clamped at 0. The loop below stretches
        // it while the next pointer lies inside. Pointers at 0x1000, 0x8000 and 0x30000 give
        // windows [0, 0x18000) and [0x20000, 0x40000).
        query.from = m_pointers[i].at - std::min(m_pointers[i].at, kTableReach);
        query.to = m_pointers[i].at + kTableReach;
        while (i < m_pointers.size() && m_pointers[i].at < query.to) query.to = m_pointers[i++].at + kTableReach;
        // Only tables holding at least one listed pointer are kept; Pointer equality compares at,
        // value and target.
        for (vp::PointerTable& t : vp::findTables(bytes.data(), bytes.size(), map, query, startsString)) {
          const bool holds = std::any_of(t.pointers.begin(), t.pointers.end(), [this](const vp::Pointer& p) {
            return std::find(m_pointers.begin(), m_pointers.end(), p) != m_pointers.end();
          });
          if (holds) m_tables.push_back(std::move(t));
        }
      }
      // stable_sort keeps the window order among tables that explain equally many strings.
      std::stable_sort(m_tables.begin(), m_tables.end(), [](const vp::PointerTable& a, const vp::PointerTable& b) {
        return a.explains > b.explains;
      });
    }
  } else if (!m_pointers.empty()) {
    m_status = QStringLiteral("; ") + tr("tables are looked for in files up to 64 MiB");
  }
  // The early return above happens before the cursor is set, so each set cursor is restored
  // exactly once.
  QGuiApplication::restoreOverrideCursor();
  fillLists(map, shape.width);
}

void PointersWindow::fillLists(const vp::Mapping& map, int width) {
  m_lstPointers->clear();
  m_lstTables->clear();
  // The combo offers only 16, 24 or 32 bits, so the shift branch is the one used.
  const std::uint64_t mask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
  QList<QTreeWidgetItem*> rows;
  for (const vp::Pointer& p : m_pointers) {
    // The address the value stands for: the form of the target it holds.
    const auto forms = map.toMachine(p.target);
    // toMachine lists the usual form first. The shown form is the one whose low `width` bits equal
    // the value read: a 16-bit value 0x8123 with target form 0x018123 shows as "01:8123". If none
    // matches, the first form is shown.
    const auto form = std::find_if(forms.begin(), forms.end(), [&](std::uint64_t m) { return (m & mask) == p.value; });
    auto* row = new QTreeWidgetItem({hex(p.at), hex(p.value, width / 4),
                                     forms.empty() ? QString() : QString::fromStdString(map.formatMachine(
                                                                     form != forms.end() ? *form : forms.front()))});
    row->setData(0, ValueRole, QVariant::fromValue<qulonglong>(p.at));
    rows << row;
  }
  m_lstPointers->addTopLevelItems(rows);
  rows.clear();
  for (const vp::PointerTable& t : m_tables)
    rows << new QTreeWidgetItem({hex(t.at), QString::number(t.stride), QString::number(t.pointers.size()),
                                 QString::number(t.explains)});
  m_lstTables->addTopLevelItems(rows);
  for (QTreeWidget* list : {m_lstPointers, m_lstTables})
    for (int c = 0; c < list->columnCount(); ++c) list->resizeColumnToContents(c);
  m_lblStatus->setText(tr("%1 pointers, %2 tables").arg(m_pointers.size()).arg(m_tables.size()) + m_status);
}

void PointersWindow::extractCurrentTable() {
  const int row = m_lstTables->indexOfTopLevelItem(m_lstTables->currentItem());
  // List rows and m_tables are filled in the same order, so a row index is a table index.
  if (row < 0 || static_cast<std::size_t>(row) >= m_tables.size() || !m_hooks.extractScript) return;
  // The last argument is true for big-endian.
  m_hooks.extractScript(m_file, m_tables[static_cast<std::size_t>(row)],
                        QString::fromLatin1(vp::mapName(chosenKind())), m_cboWidth->currentData().toInt(),
                        static_cast<vp::ByteOrder>(m_cboOrder->currentData().toInt()) == vp::ByteOrder::Big);
}

void PointersWindow::pointerActivated(QTreeWidgetItem* item) {
  // The offset comes from ValueRole, stored by fillLists.
  if (item && m_hooks.showDetail) m_hooks.showDetail(m_file, item->data(0, ValueRole).toULongLong());
}

}  // namespace varezor::pointerswindow
