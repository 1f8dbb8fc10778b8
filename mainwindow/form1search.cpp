// Form1: the search run, its progress, the word field and the offset fields.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <filesystem>
#include <limits>

#include "common/cp1252.h"
#include "engine/searchrun.h"
#include "hitsview/hitsview.h"
#include "common/showtime.h"
#include "mainwindow/extendedsearch.h"
#include "mainwindow/form1.h"
#include "common/offsettext.h"
#include "mainwindow/statuslabel.h"
#include "settings/iniloader.h"
#include "settings/languages.h"
#include "settings/uitext.h"

using varezor::OffsetBase;
using varezor::languages::Ui;
namespace ini = varezor::iniloader;

namespace {

using varezor::uiText;
QString timeText(float seconds) { return QString::fromStdString(varezor::showtime(seconds)); }

}  // namespace

void Form1::runSearch() {
  // Once the run is over (whichever way it ends) the hits view groups its rows.
  struct Ended {
    Form1& form;
    QString word;
    bool sixteen;
    ~Ended() {
      if (form.m_hitsView) form.m_hitsView->searchEnded(word, sixteen);
    }
  } ended{*this, m_txtWord->text(), runSixteen()};
  if (m_extended && m_extended->active()) {
    m_extended->run();
    return;
  }
  // One run at a time: the engine has a single set of fields, and a Start
  // pressed while the run yields would otherwise nest a second run.
  if (m_run.running() || !m_engine) return;
  m_run.setRunning(true);
  struct Reset {
    SearchRunner& run;
    ~Reset() { run.setRunning(false); }
  } reset{m_run};

  varezor::Orbisk& engine = *m_engine;
  if (ini::settings().HoldValues == 0) {
    m_lstResults->clear();
  } else {
    convertHeldRowsToDecimal();
  }
  m_lstResults->headerItem()->setText(0, uiText(Ui::OffsetDec));

  const QString word = m_txtWord->text();
  if (word.isEmpty()) {
    showError(uiText(Ui::SpecifyWord));
    return;
  }
  const std::string wordBytes = varezor::utf8ToCp1252(word.toStdString());

  setProgressRange(engine.StartPoint(), engine.EndPoint());
  m_lblIncorso->setText(uiText(Ui::SearchInProgress));
  // The first yield of the run lets events through (a Stop queued before the
  // run ends it after one piece); later ones at about screen rate.
  m_run.restart();
  // A monotonic clock: a run across midnight still shows its true duration.
  QElapsedTimer timer;
  timer.start();

  varezor::runSearch(engine, wordBytes, m_run);
  flushRun(true);

  const float elapsed = static_cast<float>(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  engine.setTerminate(false);
  // The time stays whole on its line; the caption may break before it.
  m_lblIncorso->setTextKeepingPhrase(uiText(Ui::SearchEndedIn), timeText(elapsed));
  m_prgRicerca->setToolTip(QString::number(m_prgRicerca->value()));
  for (QAction* item : {m_ppmnucopy, m_ppmnusave, m_ppmenucrea, m_ppmenudstry}) item->setEnabled(true);
  m_lstResults->viewport()->update();
}

void Form1::convertHeldRowsToDecimal() {
  // Held rows follow the title that the run is about to set, so that every
  // row of the list is in the base its first column names.
  if (m_lstResults->headerItem()->text(0) != uiText(Ui::OffsetHex)) return;
  for (int i = 0; i < m_lstResults->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = m_lstResults->topLevelItem(i);
    row->setText(0, QString::fromStdString(varezor::ToDecOffsetText(row->text(0).toStdString())));
  }
}

void Form1::stopSearch() {
  if (m_extended && m_extended->running()) {
    m_extended->stop();
    return;
  }
  // Only a run can be stopped: a request left standing while idle would make
  // the next run end before its first piece, listing nothing.
  if (m_engine && m_run.running()) m_engine->setTerminate(true);
}

void Form1::setProgressRange(std::int32_t start, std::int32_t end) {
  // The bar takes any range: a range before or after the last one is set in
  // one step, a reversed one is shown in order, and an empty one gets one
  // step of room (a bar with equal ends would show a busy indicator).
  int low = std::min(start, end);
  int high = std::max(start, end);
  if (low == high) {
    if (high < std::numeric_limits<int>::max()) {
      ++high;
    } else {
      --low;
    }
  }
  m_prgRicerca->setRange(low, high);
  m_prgRicerca->setValue(low);
}

void Form1::onLoopcomplete(std::int32_t position) { m_run.noteProgress(position); }

void Form1::flushRun(bool allRows) { m_run.flush(allRows); }

QString Form1::runFile() const { return m_currentFile; }

// The tab is read once per call: a switch during a run takes effect at the
// next call, and no hit is passed over.
bool Form1::runSixteen() const { return m_TabCommand->currentIndex() != 0; }

qsizetype Form1::runRowLimit() const { return ini::settings().MaxResults; }

QString Form1::runWord() const { return m_txtWord->text(); }

void Form1::showProgress(std::int32_t position) {
  // The end may have changed during the run: a position outside the bar's
  // range is shown at the nearer end.
  const int value = std::clamp<int>(position, m_prgRicerca->minimum(), m_prgRicerca->maximum());
  m_prgRicerca->setValue(value);
  const QString tip = QString::number(m_prgRicerca->value());
  if (m_prgRicerca->toolTip() != tip) m_prgRicerca->setToolTip(tip);
}

void Form1::onTabClicked() {
  m_txtWord->clear();
  m_txtWord->setFocus();
}

namespace {

OffsetBase baseOf(const QRadioButton* optHex) {
  return optHex->isChecked() ? OffsetBase::Hexadecimal : OffsetBase::Decimal;
}

}  // namespace

void Form1::settleFromStart() {
  if (m_extended && m_extended->active()) {
    m_extended->settleFromStart();
    return;
  }
  if (!m_engine) return;
  const varezor::SettledRange range = varezor::SettleRangeFromStart(
      m_txtOffset->text().toStdString(), m_txtEndoffset->text().toStdString(), baseOf(m_optHex));
  m_engine->setEndPoint(range.end);
  m_engine->setStartPoint(range.start);
  m_txtOffset->setText(QString::fromStdString(range.startText));
  m_txtEndoffset->setText(QString::fromStdString(range.endText));
  m_lblTime->setText(timeText(m_engine->GetTime()));
}

void Form1::settleFromEnd() {
  if (m_extended && m_extended->active()) {
    m_extended->settleFromEnd();
    return;
  }
  if (!m_engine) return;
  const varezor::SettledRange range = varezor::SettleRangeFromEnd(
      m_txtOffset->text().toStdString(), m_txtEndoffset->text().toStdString(), baseOf(m_optHex),
      currentFileLength());
  m_engine->setEndPoint(range.end);
  m_engine->setStartPoint(range.start);
  m_txtOffset->setText(QString::fromStdString(range.startText));
  m_txtEndoffset->setText(QString::fromStdString(range.endText));
  m_lblTime->setText(timeText(m_engine->GetTime()));
}

std::int64_t Form1::currentFileLength() const {
  // -1 when the file cannot be measured (gone since it was opened): the end
  // then stays as typed, and a search reports the missing file.
  std::error_code error;
  const std::filesystem::path path(m_currentFile.toStdU16String());
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  if (error) return -1;
  return varezor::searchableEnd(length);
}

void Form1::onOptDecClick() {
  if (m_extended && m_extended->active()) {
    m_extended->rewriteFields(false);
    return;
  }
  m_txtOffset->setText(QString::fromStdString(varezor::DecimalBaseText(m_txtOffset->text().toStdString())));
  m_txtEndoffset->setText(
      QString::fromStdString(varezor::DecimalBaseText(m_txtEndoffset->text().toStdString())));
}

void Form1::onOptHexClick() {
  if (m_extended && m_extended->active()) {
    m_extended->rewriteFields(true);
    return;
  }
  m_txtOffset->setText(QString::fromStdString(varezor::HexBaseText(m_txtOffset->text().toStdString())));
  m_txtEndoffset->setText(
      QString::fromStdString(varezor::HexBaseText(m_txtEndoffset->text().toStdString())));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      (watched == m_txtWord || watched == m_txtOffset || watched == m_txtEndoffset)) {
    // The menu's Ctrl+A (Open) wins over the field's select-all: the field
    // is not asked, so the shortcut goes to the menu.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (m_mnu11->shortcut().matches(QKeySequence(key->keyCombination())) == QKeySequence::ExactMatch) return true;
  }
  if (watched == m_inside && event->type() == QEvent::Resize) {
    // The inside can change without the window doing so (the menu bar wraps).
    relayout();
    return false;
  }
  if (watched == m_txtWord && event->type() == QEvent::KeyPress) {
    // Enter starts and Escape stops; the key itself goes on to the field.
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text == QChar(13)) runSearch();
    if (text == QChar(27)) stopSearch();
    return false;
  }
  if (watched == m_txtOffset || watched == m_txtEndoffset) {
    if (event->type() == QEvent::KeyPress) {
      // Keys that type nothing (arrows, Delete) are not characters and pass.
      const auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      if (!text.isEmpty() && key->key() != Qt::Key_Delete &&
          !varezor::FilterOffsetKey(text.at(0).unicode(), baseOf(m_optHex))) {
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Switching to another window or opening a menu is not leaving the field.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (watched == m_txtOffset) {
          settleFromStart();
        } else {
          settleFromEnd();
        }
      }
    }
    return false;
  }
  if (watched == m_lstResults->viewport()) {
    // While the options or About window blocks this window, the list drops
    // mouse events; they pass here first.
    if (!m_lstResults->isEnabled()) return false;
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) m_popuplistview->popup(mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      // The first click of the two has selected the row.
      openDetailView();
      return true;
    }
    return false;
  }
  return QMainWindow::eventFilter(watched, event);
}
