#include "detailview/frmindepthview.h"

#include <QAction>
#include <QFile>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <array>
#include <utility>

#include "common/cp1252.h"
#include "detailview/linetext.h"
#include "engine/rompath.h"
#include "engine/searchcore.h"
#include "platform/platform.h"
#include "settings/languages.h"
#include "settings/uitext.h"

namespace lt = varezor::detailview;
namespace lang = varezor::languages;
using varezor::platform::twips;

namespace {

// Layout, in twips: the list and the scroll bar leave these margins of the
// outer window size; the scroll bar stands over the list's right edge.
constexpr int kRightMarginTwips = 185;
constexpr int kBottomMarginTwips = 1000;
constexpr int kScrollBarInsetTwips = 200;
constexpr int kScrollBarWidthTwips = 255;
// The least window frame (borders and caption) the layout counts on.
constexpr int kAssumedFrameWidthTwips = 120;
constexpr int kAssumedFrameHeightTwips = 465;
constexpr int kInitialRows = 24;
constexpr int kWheelLines = 3;

frmIndepthView::GotoDialogFactory& gotoFactory() {
  static frmIndepthView::GotoDialogFactory factory;
  return factory;
}

QString fromLibrary(const std::string& cp1252) {
  return QString::fromStdString(varezor::cp1252ToUtf8(cp1252));
}

using varezor::uiText;

}  // namespace

frmIndepthView::frmIndepthView(varezor::SearchCore& core) : QWidget(nullptr, Qt::Window), m_core(core) {
  setObjectName("frmIndepthView");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Filename");

  m_list = new QTreeWidget(this);
  m_list->setObjectName("lstInView");
  m_list->setColumnCount(3);
  m_list->setRootIsDecorated(false);
  m_list->setItemsExpandable(false);
  m_list->setUniformRowHeights(true);
  m_list->setAllColumnsShowFocus(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view shows one page; the file is scrolled with vscListview.
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setPointSizeF(9.75);
  m_list->setFont(fixed);
  m_list->header()->setSectionsClickable(true);
  m_list->header()->setSectionsMovable(false);
  m_list->header()->setStretchLastSection(true);
  const QFontMetrics fm(fixed);
  connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int c) { onColumnClick(c); });
  m_list->viewport()->installEventFilter(this);

  m_scrollBar = new QScrollBar(Qt::Vertical, this);
  m_scrollBar->setObjectName("vscListview");
  m_scrollBar->setMinimum(0);
  m_scrollBar->setMaximum(1);
  // Like a flat scroll bar: a drag reports its change when the thumb is let go.
  m_scrollBar->setTracking(false);
  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) { onScrollChange(v); });
  connect(m_scrollBar, &QScrollBar::sliderMoved, this,
          [this](int) { m_scrollBar->setToolTip(QString::number(m_offset)); });
  connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
    // A step against an end of the bar changes no value, yet the view may still
    // have lines to go when several lines share one bar unit.
    const bool atMin = m_scrollBar->value() == m_scrollBar->minimum();
    const bool atMax = m_scrollBar->value() == m_scrollBar->maximum();
    const std::int64_t lastLine = lt::lastTopLine(length(m_fileName));
    std::int64_t lines = 0;
    if (action == QAbstractSlider::SliderSingleStepSub && atMin) lines = -1;
    else if (action == QAbstractSlider::SliderPageStepSub && atMin) lines = -std::int64_t{m_pageRows};
    else if (action == QAbstractSlider::SliderSingleStepAdd && atMax) lines = 1;
    else if (action == QAbstractSlider::SliderPageStepAdd && atMax) lines = m_pageRows;
    else return;
    moveToLine(lt::moveTopLine(m_topLine, lines, lastLine));
  });

  applyLanguage();

  // Wide enough for the three columns and the scroll bar over the list's edge.
  int columns = 0;
  for (int c = 0; c < 3; ++c) columns += m_list->columnWidth(c);
  const int listWidth = columns + twips(kScrollBarInsetTwips) + 2 * m_list->frameWidth() + 2;
  const int rowHeight = fm.height() + 4;
  resize(listWidth + twips(kRightMarginTwips) - twips(kAssumedFrameWidthTwips),
         rowHeight * (kInitialRows + 2) + twips(kBottomMarginTwips) - twips(kAssumedFrameHeightTwips));

  varezor::platform::registerWindow(this);
}

frmIndepthView::~frmIndepthView() = default;

void frmIndepthView::setGotoDialogFactory(GotoDialogFactory factory) { gotoFactory() = std::move(factory); }

void frmIndepthView::applyLanguage() {
  m_textDec = uiText(lang::Ui::OffsetDec);
  m_textHex = uiText(lang::Ui::OffsetHex);
  m_textAscii = uiText(lang::Ui::Ascii);
  m_textPreview = uiText(lang::Ui::Preview);
  m_list->setHeaderLabels({m_textDec, uiText(lang::Ui::Hexadecimal), m_textAscii});
  fitColumns();
}

void frmIndepthView::fitColumns() {
  // Each column as wide as its widest cell or header text, whichever state it shows.
  const QFontMetrics cells(m_list->font());
  const QFontMetrics headers(m_list->header()->font());
  const int cellPadding = cells.horizontalAdvance(QStringLiteral("00"));
  const int headerPadding = 2 * m_list->header()->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
  auto widest = [&](int chars, std::initializer_list<QString> titles) {
    int width = cells.horizontalAdvance(QString(chars, '0')) + cellPadding;
    for (const QString& title : titles) width = std::max(width, headers.horizontalAdvance(title) + headerPadding);
    return width;
  };
  m_list->setColumnWidth(0, widest(10, {m_textDec, m_textHex}));
  m_list->setColumnWidth(1, widest(47, {uiText(lang::Ui::Hexadecimal)}));
  m_list->setColumnWidth(2, widest(16, {m_textAscii, m_textPreview}));
}

std::optional<varezor::OffsetBase> frmIndepthView::offsetBase() const {
  const QString header = m_list->headerItem()->text(0);
  if (header == m_textDec) return varezor::OffsetBase::Decimal;
  if (header == m_textHex) return varezor::OffsetBase::Hexadecimal;
  return std::nullopt;
}

bool frmIndepthView::asciiShown() const { return m_list->headerItem()->text(2) == m_textAscii; }

std::string frmIndepthView::libraryPath(const QString& fileName) const {
  // The library takes the system's narrow path text (UTF-8 on Linux).
  return QFile::encodeName(fileName).toStdString();
}

std::int32_t frmIndepthView::fitRows() const {
  int rowHeight = 0;
  if (QTreeWidgetItem* first = m_list->topLevelItem(0)) rowHeight = m_list->visualItemRect(first).height();
  if (rowHeight <= 0 && m_list->topLevelItemCount() > 0) rowHeight = m_list->sizeHintForRow(0);
  if (rowHeight <= 0) rowHeight = QFontMetrics(m_list->font()).height() + 4;
  return lt::fitRows(m_list->height(), rowHeight);
}

std::optional<std::int64_t> frmIndepthView::length(const QString& fileName) const {
  const std::filesystem::path path = varezor::romFilePath(libraryPath(fileName));
  return m_wide ? lt::wholeFileLength(path) : lt::fileLength(path);
}

QString frmIndepthView::HexLineText(std::int64_t rowOffset, const QString& fileName) {
  // The library names rows with 32-bit offsets; past them the row is read here.
  if (rowOffset > std::numeric_limits<std::int32_t>::max())
    return fromLibrary(lt::wideHexLine(varezor::romFilePath(libraryPath(fileName)), rowOffset));
  std::array<char, lt::kHexBufferSize + 1> buffer{};  // one NUL more than the library may fill
  m_core.hexline(libraryPath(fileName), buffer.data(), static_cast<std::int32_t>(rowOffset));
  return fromLibrary(lt::bufferText(buffer.data(), lt::kHexBufferSize));
}

QString frmIndepthView::AsciiLineText(std::int64_t rowOffset, const QString& fileName) {
  if (rowOffset > std::numeric_limits<std::int32_t>::max())
    return fromLibrary(lt::wideAsciiLine(varezor::romFilePath(libraryPath(fileName)), rowOffset));
  std::array<char, lt::kAsciiBufferSize + 1> buffer{};
  m_core.asciiline(libraryPath(fileName), buffer.data(), static_cast<std::int32_t>(rowOffset));
  return fromLibrary(lt::bufferText(buffer.data(), lt::kAsciiBufferSize));
}

QString frmIndepthView::DecodeLineText(std::int64_t rowOffset, const QString& fileName) {
  // A loaded table decodes first, whichever search the view was opened from.
  if (m_previewDecoder) {
    QFile file(QString::fromStdU16String(varezor::romFilePath(libraryPath(fileName)).u16string()));
    if (file.open(QIODevice::ReadOnly) && file.seek(rowOffset)) {
      const QByteArray bytes = file.read(lt::kBytesPerRow);
      if (auto text = m_previewDecoder(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return *text;
    }
  }
  if (m_lineDecoder) return m_lineDecoder(rowOffset, fileName);
  return fromLibrary(lt::DecodeLineText(varezor::romFilePath(libraryPath(fileName)), rowOffset, m_values));
}

void frmIndepthView::setFindPointers(FindPointers hook) {
  m_findPointers = std::move(hook);
  if (m_findPointersAction || !m_findPointers) return;
  m_findPointersAction = new QAction(tr("Find pointers..."), m_list);
  m_findPointersAction->setObjectName("mnuFindPointers");
  // A right-click makes the row under the mouse current first.
  m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_list->addAction(m_findPointersAction);
  connect(m_findPointersAction, &QAction::triggered, this, [this] {
    if (m_findPointers) m_findPointers(m_fileName, caretOffset());
  });
}

std::int64_t frmIndepthView::caretOffset() const {
  QTreeWidgetItem* current = m_list->currentItem();
  const int row = current ? m_list->indexOfTopLevelItem(current) : 0;
  return m_offset + std::int64_t{lt::kBytesPerRow} * std::max(0, row);
}

void frmIndepthView::FillView(std::int64_t& start, const QString& fileName) {
  m_list->clear();
  const std::optional<std::int64_t> length = this->length(fileName);
  if (start < 0) start = 0;
  if (length && start > *length) start = static_cast<std::int32_t>(*length);
  const std::optional<varezor::OffsetBase> base = offsetBase();
  if (!base) return;
  const bool ascii = asciiShown();

  auto makeRow = [&](std::int64_t rowOffset) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(varezor::offsetColumnText(rowOffset, *base)));
    // A file that cannot be read gives empty cells rather than whatever the
    // library makes of a missing file.
    if (length) {
      item->setText(1, HexLineText(rowOffset, fileName));
      item->setText(2, ascii ? AsciiLineText(rowOffset, fileName) : DecodeLineText(rowOffset, fileName));
    }
    return item;
  };

  m_list->addTopLevelItem(makeRow(start));
  const std::int32_t rows = lt::rowsToShow(start, length, fitRows());
  QList<QTreeWidgetItem*> more;
  for (std::int32_t i = 1; i < rows; ++i) more.append(makeRow(start + std::int64_t{lt::kBytesPerRow} * i));
  m_list->addTopLevelItems(more);
}

void frmIndepthView::onActivated() {
  std::int64_t offset = m_offset;
  FillView(offset, m_fileName);
  m_offset = offset;
  m_topLine = m_offset / lt::kBytesPerRow;

  const std::optional<std::int64_t> length = this->length(m_fileName);
  m_scrollScale = length ? lt::scrollScale(*length) : 0;
  const std::int32_t scale = lt::effectiveScale(m_scrollScale);
  m_lastScrollValue = static_cast<std::int32_t>(m_topLine / scale);
  m_pageRows = lt::pageRows(fitRows());
  const std::int32_t maximum = std::max(lt::scrollMaximum(length.value_or(0), m_scrollScale), m_lastScrollValue);

  const QSignalBlocker block(m_scrollBar);
  m_scrollBar->setMaximum(maximum);
  m_scrollBar->setSingleStep(1);
  m_scrollBar->setPageStep(m_pageRows);
  m_scrollBar->setValue(m_lastScrollValue);
  m_scrollBar->setToolTip(QString::number(m_offset));
}

void frmIndepthView::onScrollChange(int position) {
  const std::int64_t lastLine = lt::lastTopLine(length(m_fileName));
  moveToLine(lt::nextTopLine(m_topLine, position, m_lastScrollValue, m_pageRows, m_scrollScale, lastLine));
}

void frmIndepthView::moveToLine(std::int64_t topLine) {
  m_topLine = topLine;
  m_lastScrollValue = static_cast<std::int32_t>(m_topLine / lt::effectiveScale(m_scrollScale));
  {
    const QSignalBlocker block(m_scrollBar);
    if (m_lastScrollValue > m_scrollBar->maximum()) m_scrollBar->setMaximum(m_lastScrollValue);
    m_scrollBar->setValue(m_lastScrollValue);
  }
  std::int64_t start = m_topLine * lt::kBytesPerRow;
  FillView(start, m_fileName);
  m_offset = m_topLine * lt::kBytesPerRow;
  m_scrollBar->setToolTip(QString::number(m_offset));
}

void frmIndepthView::onColumnClick(int column) {
  QTreeWidgetItem* header = m_list->headerItem();
  if (column == 0) {
    const std::optional<varezor::OffsetBase> base = offsetBase();
    if (!base) return;
    const varezor::OffsetBase to =
        *base == varezor::OffsetBase::Decimal ? varezor::OffsetBase::Hexadecimal : varezor::OffsetBase::Decimal;
    header->setText(0, to == varezor::OffsetBase::Hexadecimal ? m_textHex : m_textDec);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = m_list->topLevelItem(i);
      item->setText(0, QString::fromStdString(varezor::switchOffsetColumnText(item->text(0).toStdString(), to)));
    }
  } else if (column == 2) {
    const QString now = header->text(2);
    if (now == m_textPreview) header->setText(2, m_textAscii);
    else if (now == m_textAscii) header->setText(2, m_textPreview);
    else return;
    FillView(m_offset, m_fileName);
  }
}

void frmIndepthView::onDoubleClick() {
  if (gotoFactory()) gotoFactory()(this);
}

void frmIndepthView::onResize() {
  // The margins are of the outer window size: add the frame the platform
  // reports, but at least a usual one (some report none, or no caption).
  const QSize reported = frameGeometry().size() - geometry().size();
  const QSize frame(std::max(reported.width(), twips(kAssumedFrameWidthTwips)),
                    std::max(reported.height(), twips(kAssumedFrameHeightTwips)));
  const int outerWidth = varezor::platform::toTwips(width() + frame.width());
  const int outerHeight = varezor::platform::toTwips(height() + frame.height());
  const int listWidth = std::max(outerWidth - kRightMarginTwips, 0);
  const int listHeight = std::max(outerHeight - kBottomMarginTwips, 0);
  m_list->setGeometry(varezor::platform::twipsRect(0, 0, listWidth, listHeight));
  m_scrollBar->setGeometry(varezor::platform::twipsRect(std::max(listWidth - kScrollBarInsetTwips, 0), 0,
                                                        kScrollBarWidthTwips, listHeight));
  FillView(m_offset, m_fileName);
}

bool frmIndepthView::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) onActivated();
  if (event->type() == QEvent::LanguageChange) followLanguage();
  return QWidget::event(event);
}

void frmIndepthView::followLanguage() {
  // The headers are the view's state: each keeps its state in the new words.
  const bool hexadecimal = offsetBase() == varezor::OffsetBase::Hexadecimal;
  const bool preview = m_list->headerItem()->text(2) == m_textPreview;
  applyLanguage();
  if (hexadecimal) m_list->headerItem()->setText(0, m_textHex);
  if (preview) m_list->headerItem()->setText(2, m_textPreview);
  fitColumns();
}

void frmIndepthView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first showing counts as an activation even where the window system
  // does not activate the window.
  if (!event->spontaneous()) onActivated();
}

void frmIndepthView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  onResize();
}

bool frmIndepthView::eventFilter(QObject* watched, QEvent* event) {
  // A view blocked by its go-to dialog is disabled; its list then drops
  // these events, which pass here first.
  if (watched == m_list->viewport() && isEnabled()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      onDoubleClick();
      return true;
    }
    if (event->type() == QEvent::Wheel) {
      const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
      if (steps != 0) {
        const std::int64_t lastLine = lt::lastTopLine(length(m_fileName));
        moveToLine(lt::moveTopLine(m_topLine, -std::int64_t{steps} * kWheelLines, lastLine));
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
