#include "dialogs/dialoggoto.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <optional>

#include "detailview/frmindepthview.h"
#include "common/offsettext.h"
#include "detailview/linetext.h"
#include "platform/platform.h"
#include "settings/languages.h"
#include "settings/uitext.h"

namespace lang = varezor::languages;
using varezor::platform::placed;
using varezor::platform::twipsRect;

namespace {

using varezor::uiText;

}  // namespace

dialoggoto::dialoggoto(frmIndepthView* parentView)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_parentView(parentView) {
  setObjectName("dialoggoto");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Jump to...");

  m_lblGoto = placed<QLabel>(this, "lblGoto", twipsRect(120, 225, 840, 255), "Offset:");

  m_txtOffset = placed<QLineEdit>(this, "txtOffset", twipsRect(960, 165, 1800, 375));
  m_txtOffset->installEventFilter(this);
  m_lblGoto->setBuddy(m_txtOffset);

  // Option buttons that show only their circles, each with its label beside it.
  m_optHex = placed<QRadioButton>(this, "optHex", twipsRect(2880, 60, 285, 285));
  auto* label4 = placed<QLabel>(this, "Label4", twipsRect(3180, 75, 450, 255), "Hex");
  m_optDec = placed<QRadioButton>(this, "optDec", twipsRect(2880, 360, 285, 285));
  auto* label3 = placed<QLabel>(this, "Label3", twipsRect(3180, 375, 450, 255), "Dec");
  m_optDec->setChecked(true);
  // A click on a label picks its option, as the small circles are hard to hit.
  label4->installEventFilter(this);
  label3->installEventFilter(this);
  // The box is validated before an option changes, also where a click on an
  // option does not take the focus from it.
  connect(m_optDec, &QRadioButton::pressed, this, [this] { onValidate(); });
  connect(m_optHex, &QRadioButton::pressed, this, [this] { onValidate(); });
  connect(m_optDec, &QRadioButton::clicked, this, [this] { onOptDecClick(); });
  connect(m_optHex, &QRadioButton::clicked, this, [this] { onOptHexClick(); });

  m_cmdGoto = placed<QPushButton>(this, "cmdGoto", twipsRect(1320, 840, 1215, 375), "OK");
  m_cmdGoto->setDefault(true);
  connect(m_cmdGoto, &QPushButton::clicked, this, [this] { onCmdGoto(); });
  // Enter in the box works as the OK button.
  connect(m_txtOffset, &QLineEdit::returnPressed, this, [this] { onCmdGoto(); });

  setFixedSize(twipsRect(0, 0, 3780, 1380).size());

  if (m_parentView) {
    varezor::platform::blockOpenerUntilClosed(m_parentView, this);
    m_txtOffset->setText(QString::number(m_parentView->Offset()));
    const QRect view = m_parentView->frameGeometry();
    move(view.center() - rect().center());
  }
  m_txtOffset->selectAll();
  m_txtOffset->setFocus();
  varezor::platform::registerWindow(this);
}

dialoggoto::~dialoggoto() {
  // blockOpenerUntilClosed enables the view too; this covers a dialog that is
  // deleted without ever closing.
  if (m_parentView) m_parentView->setEnabled(true);
}

void dialoggoto::applyLanguage() {
  setWindowTitle(uiText(lang::Ui::JumpTo));
  m_cmdGoto->setText(uiText(lang::Ui::GotoOk));
  m_lblGoto->setText(uiText(lang::Ui::GotoOffset));
}

varezor::OffsetBase dialoggoto::base() const {
  return m_optHex->isChecked() ? varezor::OffsetBase::Hexadecimal : varezor::OffsetBase::Decimal;
}

bool dialoggoto::acceptsKey(int characterCode) const {
  return varezor::FilterOffsetKey(characterCode, base());
}

void dialoggoto::onOptDecClick() {
  m_txtOffset->setText(QString::fromStdString(varezor::wholeDecimalText(m_txtOffset->text().toStdString())));
}

void dialoggoto::onOptHexClick() {
  m_txtOffset->setText(QString::fromStdString(varezor::wholeHexText(m_txtOffset->text().toStdString())));
}

void dialoggoto::onValidate() {
  const std::string text = m_txtOffset->text().toStdString();
  const std::string checked = varezor::withHexPrefix(text, base());
  if (checked != text) m_txtOffset->setText(QString::fromStdString(checked));
}

void dialoggoto::onCmdGoto() {
  // The box is validated first, as leaving it for the button would.
  onValidate();
  if (!m_parentView) {
    close();
    return;
  }
  const std::filesystem::path file(m_parentView->FileName().toStdU16String());
  const bool wide = m_parentView->wideOffsets();
  const std::int64_t length =
      (wide ? varezor::detailview::wholeFileLength(file) : varezor::detailview::fileLength(file)).value_or(0);
  const std::string text = varezor::clampedToLength(m_txtOffset->text().toStdString(), length);
  m_txtOffset->setText(QString::fromStdString(text));
  const std::optional<std::int64_t> offset =
      wide ? varezor::readStrictWideOffset(text) : std::optional<std::int64_t>(varezor::readStrictOffset(text));
  if (!offset) {
    // Not a whole number (empty, or with ":"): nothing moves; the text stays
    // for the user to correct.
    QApplication::beep();
    m_txtOffset->selectAll();
    m_txtOffset->setFocus();
    return;
  }
  frmIndepthView* view = m_parentView;
  view->setOffset(*offset);
  view->setEnabled(true);
  close();
  // The view refills on activation; do it now as well, in case the window
  // system hands the activation elsewhere.
  view->activateWindow();
  view->raise();
  view->onActivated();
}

bool dialoggoto::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_txtOffset) {
    if (event->type() == QEvent::KeyPress) {
      // Delete types nothing, though X11 sends it with the character 127.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (varezor::platform::typesCharacter(*key) && !acceptsKey(key->text().at(0).unicode())) return true;
    } else if (event->type() == QEvent::FocusOut) {
      onValidate();
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    if (watched->objectName() == "Label4" || watched->objectName() == "Label3") {
      onValidate();
      (watched->objectName() == "Label4" ? m_optHex : m_optDec)->click();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void installGotoDialogFactory() {
  frmIndepthView::setGotoDialogFactory([](frmIndepthView* view) {
    auto* dialog = new dialoggoto(view);
    dialog->applyLanguage();
    dialog->show();
  });
}
