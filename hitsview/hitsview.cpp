/*
 * A window over the main result list (m_list) that lists its hits grouped by encoding. Picking a
 * group hides every other row of that list, and Create table passes the group's characters to a
 * hook. Rows come either as extended hits from a hook, or from plain runs whose rows searchEnded
 * tagged with word, width and offset; refresh rebuilds those from the file. refresh rebuilds
 * m_rows and m_grouping together, fill redraws the group list, and showGroup applies a pick;
 * m_rows[r] must stay paired with m_grouping.groupOfRow[r]. m_stale marks a grouping left out of
 * date while hidden or searching, and m_filling keeps selection signals the code raises itself
 * from acting as picks.
 */
#include "hitsview/hitsview.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

#include "charset/charset.h"
#include "platform/platform.h"

namespace varezor::hitsview {
namespace {

enum Column { ColEncoding, ColHits, ColScore, ColExample, ColWords, ColFile, ColumnCount };
constexpr int GroupRole = Qt::UserRole;  // on a line of lstGroups: its group, -1 for All hits

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// A count for tr()'s plural forms, which take an int.
int count(std::uint64_t n) { return static_cast<int>(std::min<std::uint64_t>(n, INT_MAX)); }

}  // namespace

// Qt::Window makes this a separate top-level window owned by the form. The model's about-to-remove
// and about-to-reset signals let listChanged drop the stored row pointers before the items go.
HitsView::HitsView(QWidget* form, QTreeWidget* list, Hooks hooks)
    : QWidget(form, Qt::Window), m_list(list), m_hooks(std::move(hooks)) {
  setObjectName("frmHitsByEncoding");
  buildControls();
  QAbstractItemModel* model = m_list->model();
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { listChanged(); });
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { listChanged(); });
}

HitsView::~HitsView() = default;

void HitsView::buildControls() {
  auto* layout = new QVBoxLayout(this);
  m_lstGroups = new QTreeWidget(this);
  m_lstGroups->setObjectName("lstGroups");
  m_lstGroups->setColumnCount(ColumnCount);
  m_lstGroups->setRootIsDecorated(false);
  m_lstGroups->setUniformRowHeights(true);
  m_lstGroups->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lstGroups->setAllColumnsShowFocus(true);
  m_lstGroups->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(m_lstGroups);
  m_lblSummary = new QLabel(this);
  m_lblSummary->setObjectName("lblSummary");
  m_lblSummary->setWordWrap(true);
  layout->addWidget(m_lblSummary);
  auto* buttons = new QHBoxLayout;
  m_chkInconsistent = new QCheckBox(this);
  m_chkInconsistent->setObjectName("chkInconsistent");
  buttons->addWidget(m_chkInconsistent);
  buttons->addStretch();
  m_cmdShowAll = new QPushButton(this);
  m_cmdShowAll->setObjectName("cmdShowAll");
  m_cmdCreateTable = new QPushButton(this);
  m_cmdCreateTable->setObjectName("cmdCreateTable");
  m_cmdClose = new QPushButton(this);
  m_cmdClose->setObjectName("cmdClose");
  for (QPushButton* b : {m_cmdShowAll, m_cmdCreateTable, m_cmdClose}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  connect(m_lstGroups, &QTreeWidget::itemSelectionChanged, this, [this] { onGroupPicked(); });
  // Showing or hiding inconsistent hits regroups the list, keeping the picked group when it still
  // exists.
  connect(m_chkInconsistent, &QCheckBox::toggled, this, [this] { refresh(true); });
  connect(m_cmdShowAll, &QPushButton::clicked, this, [this] { showGroup(-1); });
  connect(m_cmdCreateTable, &QPushButton::clicked, this, [this] { createTableCommand(); });
  connect(m_cmdClose, &QPushButton::clicked, this, [this] { close(); });
  resize(640, 340);
  // Texts come last because applyTexts also calls fill, which needs every control built.
  applyTexts();
}

// Runs once at build and again on every language change.
void HitsView::applyTexts() {
  setWindowTitle(tr("Hits by encoding"));
  m_lstGroups->setHeaderLabels({tr("Encoding"), tr("Hits"), tr("Score"), tr("Example"), tr("Words"), tr("File")});
  m_lstGroups->headerItem()->setToolTip(ColScore, tr("How much the bytes around the hits read as text (0-100)"));
  m_chkInconsistent->setText(tr("Show &inconsistent hits"));
  m_chkInconsistent->setToolTip(tr("Hits whose characters would share values"));
  m_cmdShowAll->setText(tr("Show &all hits"));
  m_cmdCreateTable->setText(tr("Create &table..."));
  m_cmdCreateTable->setToolTip(tr("Every character of the group's classes, into the loaded table or a new one"));
  m_cmdClose->setText(tr("&Close"));
  if (m_menuEntry) m_menuEntry->setText(tr("&Hits by encoding..."));
  // The lines' own texts ("All hits", the widths, the summary), keeping the pick.
  const int shown = m_shown;
  fill();
  if (shown >= 0) showGroup(shown);
}

void HitsView::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window, as it would a dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HitsView::changeEvent(QEvent* event) {
  // LanguageChange arrives when a new translator is installed; the texts are set again in the new
  // language.
  if (event->type() == QEvent::LanguageChange) applyTexts();
  QWidget::changeEvent(event);
}

QAction* HitsView::addMenuEntry(QMenu* menu) {
  // The menu ends with a group of its windows; the entry joins it.
  m_menuEntry = menu->addAction(tr("&Hits by encoding..."));
  m_menuEntry->setObjectName("mnuHitsByEncoding");
  connect(m_menuEntry, &QAction::triggered, this, [this] { showView(); });
  return m_menuEntry;
}

void HitsView::showView() {
  // Placed only on the first show; later shows leave the window where it was moved.
  if (!m_placed) {
    // Beside the main window (else below it), so the list it narrows stays in
    // sight; where neither fits, at the screen's right edge.
    m_placed = true;
    const QWidget* form = parentWidget();
    const QScreen* screen = form ? form->screen() : nullptr;
    if (form && screen) {
      const QRect room = screen->availableGeometry();
      const QRect outer = form->frameGeometry();
      // With the form's frame ending at x 1000 and 1920 pixels of room, a 640-wide window fits to
      // the right: 1640 <= 1919, so it goes to x 1001.
      if (outer.right() + width() <= room.right()) move(outer.right() + 1, outer.top());
      else if (outer.left() - width() >= room.left()) move(outer.left() - width(), outer.top());
      else if (outer.bottom() + height() <= room.bottom()) move(outer.left(), outer.bottom() + 1);
      else move(std::max(room.left(), room.right() + 1 - width()), outer.top());  // over the Preview column
    }
  }
  show();
  raise();
  activateWindow();
  // A grouping left stale while hidden is rebuilt on showing.
  if (m_stale) refresh();
}

void HitsView::searchEnded(const QString& word, bool sixteen) {
  // A Start refused while a run goes on ends at once: the run's rows are
  // not its rows.
  if (m_hooks.searching()) return;
  // The run has just written its offsets in decimal. The tags are no
  // column's text, so no view is told: telling it makes the list look each
  // new row up from its end, which grows with the rows already listed.
  const QSignalBlocker quiet(m_list->model());
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = m_list->topLevelItem(i);
    // Rows already tagged keep their tag, so each row remembers the run that found it. Extended
    // hits carry their own word and hit and need no tag.
    if (row->data(0, RunTagRole).isValid() || m_hooks.extendedHit(row)) continue;
    // The offset is parsed from the first column's decimal text.
    row->setData(0, RunTagRole, QVariant::fromValue(RunTag{word, sixteen, row->text(0).toULongLong()}));
  }
  m_stale = true;
  if (isVisible()) refresh();
}

// Row pointers are kept only for the current grouping; once rows may be removed they are dropped
// together with groupOfRow, so showGroup sees no stale pointer.
void HitsView::listChanged() {
  // The rows kept may go: nothing points at them from now on.
  m_rows.clear();
  m_grouping.groupOfRow.clear();
  m_stale = true;
  // While hidden, the grouping is only marked stale and showView rebuilds it. While shown, a
  // single zero-time timer turns many removals in one pass of the event loop into one refresh.
  if (!isVisible() || m_regroupDue) return;
  m_regroupDue = true;
  QTimer::singleShot(0, this, [this] {
    m_regroupDue = false;
    if (isVisible()) refresh(true);
  });
}

// The pick is remembered by file path, encoding text, width and byte order, since group indices
// change when the rows are regrouped.
void HitsView::refresh(bool keepPick) {
  std::optional<std::tuple<std::string, std::string, int, int>> picked;
  if (keepPick && m_shown >= 0 && m_shown < static_cast<int>(m_grouping.groups.size())) {
    const EncodingGroup& g = m_grouping.groups[static_cast<std::size_t>(m_shown)];
    picked = std::tuple(m_grouping.files[g.file].path, g.encoding, g.group.width, static_cast<int>(g.group.order));
  }
  // The main list shows all its rows again before the old grouping is thrown away.
  showGroup(-1);
  m_rows.clear();
  m_grouping = {};
  m_unreadable = 0;
  // During a search the list is only redrawn, with the running notice; the run's end calls
  // searchEnded, which regroups.
  if (m_hooks.searching()) {
    // The run's end groups its rows.
    m_stale = true;
    fill();
    return;
  }
  // A plain run's word is compiled again from its text, with the latin set and its own dakuten.
  const charset::CharacterSet latin = *charset::builtinSet("latin");
  // Compiled words are cached by text, so rows of one word share one Word. Opened files are cached
  // by path, a failed open included, so each file is opened once per refresh.
  std::map<QString, std::shared_ptr<const charset::Word>> described;
  std::map<QString, std::optional<finder::FileSource>> files;
  std::vector<RowHit> hits;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = m_list->topLevelItem(i);
    const QString file = row->data(0, FileRole).toString();
    RowHit hit{file.toStdString(), nullptr, {}};
    if (auto extended = m_hooks.extendedHit(row)) {
      hit.word = std::move(extended->word);
      hit.hit = std::move(extended->hit);
    } else {
      const QVariant tagged = row->data(0, RunTagRole);
      // Untagged rows are skipped without being counted as unreadable.
      if (!tagged.isValid()) continue;  // a run's row before its end
      const RunTag tag = tagged.value<RunTag>();
      const QString& text = tag.word;
      auto& word = described[text];
      if (!word) {
        auto compiled = charset::compileWord(text.toStdString(), latin, charset::Dakuten::Own);
        if (!compiled.word) continue;
        word = std::make_shared<const charset::Word>(std::move(*compiled.word));
      }
      auto found = files.find(file);
      if (found == files.end()) found = files.emplace(file, finder::FileSource::open(toPath(file))).first;
      const auto rebuilt = found->second ? describedHit(*found->second, *word, tag.offset, tag.sixteen)
                                         : std::nullopt;
      // A file that could not be opened, or bytes that can no longer be read in full at the tagged
      // offset, count the row as unreadable.
      if (!rebuilt) {
        ++m_unreadable;
        continue;
      }
      hit.word = word;
      hit.hit = *rebuilt;
    }
    // m_rows and hits grow together, so index r of one is row r of the other and of groupOfRow.
    m_rows.push_back(row);
    hits.push_back(std::move(hit));
  }
  m_grouping = groupRows(hits, m_chkInconsistent->isChecked());
  m_stale = false;
  fill();
  // After regrouping, the old pick is shown again if a group with the same file, encoding, width
  // and order still exists; otherwise All hits stays.
  for (std::size_t k = 0; picked && k < m_grouping.groups.size(); ++k) {
    const EncodingGroup& g = m_grouping.groups[k];
    if (std::tuple(m_grouping.files[g.file].path, g.encoding, g.group.width, static_cast<int>(g.group.order)) == *picked) {
      showGroup(static_cast<int>(k));
      break;
    }
  }
}

void HitsView::fill() {
  // m_filling makes onGroupPicked ignore the selection changes that clearing and refilling raise.
  m_filling = true;
  m_lstGroups->clear();
  auto* all = new QTreeWidgetItem(m_lstGroups);
  all->setText(ColEncoding, tr("All hits"));
  // The All hits line counts every row of the main list, including those left out of every group.
  all->setText(ColHits, QString::number(m_list->topLevelItemCount()));
  all->setData(0, GroupRole, -1);
  bool severalWords = false;
  QList<QTreeWidgetItem*> lines;
  for (std::size_t g = 0; g < m_grouping.groups.size(); ++g) {
    const EncodingGroup& group = m_grouping.groups[g];
    const GroupedFile& file = m_grouping.files[group.file];
    QString encoding = fromUtf8(group.encoding);
    // 8-bit groups show no width or byte order, since a single byte has no order.
    if (group.group.width != 8)
      encoding = group.group.order == finder::ByteOrder::Little
                     ? tr("%1 (%2-bit, little-endian)").arg(encoding).arg(group.group.width)
                     : tr("%1 (%2-bit, big-endian)").arg(encoding).arg(group.group.width);
    if (!group.group.consistent) encoding = tr("%1 (inconsistent)").arg(encoding);
    QStringList words;
    for (const std::size_t w : group.group.words) words << fromUtf8(wordText(file.words[w]));
    // The Words column shows only when some file has more than one word, and the File column only
    // when there are several files.
    severalWords = severalWords || file.words.size() > 1;
    auto* line = new QTreeWidgetItem;
    line->setText(ColEncoding, encoding);
    line->setText(ColHits, QString::number(static_cast<qulonglong>(group.group.count)));
    line->setText(ColScore, QString::number(group.group.score));
    line->setText(ColExample, fromUtf8(group.example));
    line->setText(ColWords, words.join(", "));
    line->setText(ColFile, QFileInfo(fromUtf8(file.path)).fileName());
    line->setToolTip(ColFile, fromUtf8(file.path));
    line->setToolTip(ColExample, fromUtf8(group.example));
    line->setData(0, GroupRole, static_cast<int>(g));
    for (const int c : {ColHits, ColScore}) line->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    lines.append(line);
  }
  m_lstGroups->addTopLevelItems(lines);
  all->setTextAlignment(ColHits, Qt::AlignRight | Qt::AlignVCenter);
  m_lstGroups->setColumnHidden(ColWords, !severalWords);
  m_lstGroups->setColumnHidden(ColFile, m_grouping.files.size() < 2);
  // Only the columns before Example are sized to their contents.
  for (int c = 0; c < ColExample; ++c) m_lstGroups->resizeColumnToContents(c);

  QStringList summary;
  if (m_hooks.searching()) {
    summary << tr("A search is running: its hits are grouped when it ends.");
  } else {
    // Two counts in one sentence: each takes its own plural form.
    summary << tr("%n hits grouped in %1.", nullptr, count(m_rows.size()))
                   .arg(tr("%n encodings", nullptr, count(m_grouping.groups.size())));
    if (m_grouping.inconsistent > 0 && !m_chkInconsistent->isChecked())
      summary << tr("%n inconsistent hits left out.", nullptr, count(m_grouping.inconsistent));
    if (m_grouping.ungrouped > 0)
      summary << tr("%n hits of further encodings not grouped.", nullptr, count(m_grouping.ungrouped));
    if (m_unreadable > 0) summary << tr("%n hits whose file cannot be read left out.", nullptr, count(m_unreadable));
  }
  m_lblSummary->setText(summary.join(' '));
  // fill always ends on All hits with Create table off, but it does not change which rows the main
  // list hides; callers call showGroup for that.
  all->setSelected(true);
  m_lstGroups->setCurrentItem(all);
  m_cmdCreateTable->setEnabled(false);
  m_filling = false;
}

int HitsView::pickedGroup() const {
  const QList<QTreeWidgetItem*> picked = m_lstGroups->selectedItems();
  // -1 when nothing is selected and for the All hits line.
  return picked.isEmpty() ? -1 : picked.first()->data(0, GroupRole).toInt();
}

void HitsView::onGroupPicked() {
  if (m_filling) return;
  const int group = pickedGroup();
  m_cmdCreateTable->setEnabled(group >= 0);
  showGroup(group);
}

void HitsView::showGroup(int index) {
  // A pick falls back to all rows when it lies past the groups, or when groupOfRow no longer pairs
  // with m_rows.
  if (index >= static_cast<int>(m_grouping.groups.size()) || m_grouping.groupOfRow.size() != m_rows.size()) index = -1;
  m_shown = index;
  // Each kept row's item is mapped to its group, so the loop below can look a row up by its item.
  QHash<const QTreeWidgetItem*, int> groupOf;
  if (index >= 0)
    for (std::size_t r = 0; r < m_rows.size(); ++r) groupOf.insert(m_rows[r], m_grouping.groupOfRow[r]);
  // By row number: asking a row itself looks it up from the list's end.
  QItemSelectionModel* selection = m_list->selectionModel();
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    const bool hidden = index >= 0 && groupOf.value(m_list->topLevelItem(i), -1) != index;
    // A row's hidden state is set only when it changes.
    if (m_list->isRowHidden(i, {}) != hidden) m_list->setRowHidden(i, {}, hidden);
    // The list's commands act on the selected row: never on one out of sight.
    if (hidden && selection->isRowSelected(i, {}))
      selection->select(m_list->model()->index(i, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
  // When a pick comes from code, the matching line of the group list is selected too. m_filling
  // keeps that selection from reaching onGroupPicked again.
  if (!m_filling) {
    m_filling = true;
    for (int i = 0; i < m_lstGroups->topLevelItemCount(); ++i) {
      QTreeWidgetItem* line = m_lstGroups->topLevelItem(i);
      if (line->data(0, GroupRole).toInt() == index) {
        m_lstGroups->setCurrentItem(line);
        line->setSelected(true);
      }
    }
    m_cmdCreateTable->setEnabled(index >= 0);
    m_filling = false;
  }
}

// Acts on the selected line's group; with All hits selected it does nothing.
void HitsView::createTableCommand() {
  const int group = pickedGroup();
  if (group < 0) return;
  // An inconsistent encoding gives some values to two characters: those are
  // left out, and said, rather than one of them written at random.
  std::vector<std::string> leftOut;
  // withoutClashes returns the lines without the characters that share a value and names those
  // characters in leftOut.
  const std::vector<hits::TableLine> lines = hits::withoutClashes(groupLines(m_grouping, static_cast<std::size_t>(group)), leftOut);
  if (!leftOut.empty()) {
    QStringList characters;
    for (const std::string& c : leftOut) characters << fromUtf8(c);
    platform::services().critical(
        this,
        tr("The group is inconsistent: %n characters share their values with others and are left out of the table: %1.",
           nullptr, static_cast<int>(characters.size()))
            .arg(characters.join(' ')),
        tr("Hits by encoding"));
  }
  // Once the clashes are out, nothing may be left, and then no table is offered.
  if (lines.empty()) return;
  tablefile::Table entries;
  for (const hits::TableLine& line : lines)
    entries.add({std::string(line.key.begin(), line.key.end()),
                 line.end ? tablefile::EntryKind::End : tablefile::EntryKind::Normal, line.text});
  const EncodingGroup& g = m_grouping.groups[static_cast<std::size_t>(group)];
  m_hooks.createTable(entries, fromUtf8(m_grouping.files[g.file].path));
}

void HitsView::closeEvent(QCloseEvent* event) {
  // The list shows all its rows again once the window is gone.
  showGroup(-1);
  QWidget::closeEvent(event);
}

}  // namespace varezor::hitsview
