#include "mainwindow/searchrunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QTreeWidget>
#include <algorithm>

#include "common/cp1252.h"
#include "hitsview/hitsview.h"
#include "mainwindow/form1.h"

namespace {

QString fromCp1252(const std::string& bytes) {
  // Every Windows-1252 character lies in the 16-bit range: one unit per byte.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(static_cast<char16_t>(b < 0x80 ? b : varezor::cp1252ToUnicode(b)));
  }
  return text;
}

// A row of lstResults as a search run builds it. The tag and the three views
// live in members of their own: the item's general storage would allocate
// and copy its per-role list once per value, and every hit pays for a row.
// The ASCII and numeric views stay the engine's Windows-1252 bytes until a
// column switch or a caller asks for them. The hits view's tag of the run is
// made when asked for: set on every row at the run's end, it cost a time in
// proportion to the rows listed.
class ResultRow : public QTreeWidgetItem {
public:
  using RunTag = varezor::hitsview::HitsView::RunTag;
  ResultRow(QString tag, QString anteprima, std::string ascii, std::string numeric, RunTag run)
      : m_tag(std::move(tag)),
        m_anteprima(std::move(anteprima)),
        m_ascii(std::move(ascii)),
        m_numeric(std::move(numeric)),
        m_run(std::move(run)) {}

  QVariant data(int column, int role) const override {
    // The third column's views are often wider than the column: the tip
    // shows all of the cell.
    if (column == 2 && role == Qt::ToolTipRole) return QTreeWidgetItem::data(2, Qt::DisplayRole);
    if (column == 0) {
      switch (role) {
        case Form1::TagRole: return m_tag;
        case Form1::AnteprimaRole: return m_anteprima;
        case Form1::AsciiRole: return fromCp1252(m_ascii);
        case Form1::NumericRole: return fromCp1252(m_numeric);
        case varezor::hitsview::HitsView::RunTagRole:
          if (!m_run.word.isEmpty()) return QVariant::fromValue(m_run);
          break;
        default: break;
      }
    }
    return QTreeWidgetItem::data(column, role);
  }
  void setData(int column, int role, const QVariant& value) override {
    // Not shown in any column: no view needs telling.
    if (column == 0) {
      switch (role) {
        case Form1::TagRole: m_tag = value.toString(); return;
        case Form1::AnteprimaRole: m_anteprima = value.toString(); return;
        case Form1::AsciiRole: m_ascii = toCp1252(value.toString()); return;
        case Form1::NumericRole: m_numeric = toCp1252(value.toString()); return;
        default: break;
      }
    }
    QTreeWidgetItem::setData(column, role, value);
  }

private:
  static std::string toCp1252(const QString& text) { return varezor::utf8ToCp1252(text.toStdString()); }

  QString m_tag, m_anteprima;
  std::string m_ascii, m_numeric;
  RunTag m_run;
};

}  // namespace

void SearchRunner::attach(Window* window, QTreeWidget* list) {
  m_window = window;
  m_list = list;
}

void SearchRunner::dropWaitingRows() {
  qDeleteAll(m_pendingRows);
  m_pendingRows.clear();
}

void SearchRunner::restart() {
  m_progressPending = false;
  m_rowsClock.start();
  m_nextRows = 0;
  m_eventsDue = true;
  m_runWord = m_window->runWord();
  m_runSixteen = m_window->runSixteen();
}

void SearchRunner::yield() {
  if (!m_rowsClock.isValid()) m_rowsClock.start();
  if (!m_eventsDue && m_rowsClock.nsecsElapsed() < m_nextEvents) return;
  m_eventsDue = false;
  flush(false);
  const qint64 started = m_rowsClock.nsecsElapsed();
  QCoreApplication::processEvents();
  const qint64 ended = m_rowsClock.nsecsElapsed();
  m_nextEvents = ended + std::clamp((ended - started) * kSliceFactor, kMinSlice, kMaxSlice);
}

std::optional<varezor::SearchCall> SearchRunner::nextCall() {
  // Rows held from earlier runs count against the limit too.
  if (m_list->topLevelItemCount() + m_pendingRows.size() >= m_window->runRowLimit()) return std::nullopt;
  // The library opens the system's narrow path text (UTF-8 on Linux).
  return varezor::SearchCall{QFile::encodeName(m_window->runFile()).toStdString(), m_window->runSixteen()};
}

bool SearchRunner::take(const varezor::SearchHit& hit) {
  const QString preview = fromCp1252(hit.preview);
  auto* item = new ResultRow(m_window->runFile(), preview, hit.ascii, hit.numeric,
                             {m_runWord, m_runSixteen, static_cast<quint64>(hit.offset)});
  // A flat list: telling the view so spares it a look at each row's children
  // whenever it lays the list out again.
  item->setFlags(item->flags() | Qt::ItemNeverHasChildren);
  // The last column first: the row's column storage is then sized once.
  if (hit.viewsRead) item->setText(2, m_window->previewColumn(hit.offset, preview));
  item->setText(0, QString::number(hit.offset));
  if (hit.viewsRead) item->setText(1, QString::fromLatin1(varezor::valuesText(hit.values)));
  m_pendingRows.append(item);
  return true;
}

void SearchRunner::noteProgress(std::int32_t position) {
  // During a run the bar follows at the host's yields, when the window can
  // repaint anyway: moving it after every piece or hit (a repaint whenever it
  // grows by a pixel, a tool-tip event each time) costs more than the search.
  if (m_running) {
    m_pendingProgress = position;
    m_progressPending = true;
    return;
  }
  m_window->showProgress(position);
}

void SearchRunner::flush(bool allRows) {
  flushProgress();
  if (m_pendingRows.isEmpty()) return;
  if (!allRows && m_rowsClock.nsecsElapsed() < m_nextRows) return;
  const qint64 started = m_rowsClock.nsecsElapsed();
  m_list->addTopLevelItems(m_pendingRows);
  m_pendingRows.clear();
  // The list lays out all its rows again after an insertion; done here
  // rather than when events run, so that its cost sets the next batch's time.
  m_list->doItemsLayout();
  const qint64 ended = m_rowsClock.nsecsElapsed();
  m_nextRows = ended + std::max((ended - started) * kRowsSliceFactor, kRowsInterval);
}

void SearchRunner::flushProgress() {
  if (!m_progressPending) return;
  m_progressPending = false;
  m_window->showProgress(m_pendingProgress);
}
