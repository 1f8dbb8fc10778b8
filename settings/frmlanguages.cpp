#include "settings/frmlanguages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "platform/platform.h"
#include "settings/iniloader.h"
#include "settings/languages.h"
#include "settings/uitext.h"

namespace {

using varezor::platform::placed;
using varezor::platform::twipsRect;
namespace languages = varezor::languages;
namespace iniloader = varezor::iniloader;
using languages::Ui;

QPointer<frmLanguages>& instancePointer() {
  static QPointer<frmLanguages> window;
  return window;
}

using varezor::uiText;

// Only "0" to "9" and ":" may be typed; every other character, backspace
// included, is dropped. Keys that produce no character (Delete, arrows) pass.
bool acceptedResultsText(const QString& typed) {
  for (QChar c : typed) {
    if (c.unicode() < u'0' || c.unicode() > u':') return false;
  }
  return true;
}

// A guard that keeps activation from refilling the controls while a handler
// runs (a message box shown by the language load reactivates the window).
class HandlerScope {
public:
  explicit HandlerScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~HandlerScope() { m_flag = m_old; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

private:
  bool& m_flag;
  bool m_old;
};

}  // namespace

frmLanguages* frmLanguages::instance() {
  auto& window = instancePointer();
  if (window.isNull()) window = new frmLanguages();
  return window.data();
}

frmLanguages* frmLanguages::existingInstance() { return instancePointer().data(); }

void frmLanguages::destroyInstance() { delete instancePointer().data(); }

frmLanguages::frmLanguages() : QWidget(nullptr, Qt::Dialog) {
  setObjectName("frmLanguages");
  setWindowTitle("Options");
  setFixedSize(twipsRect(0, 0, 6600, 2730).size());

  m_frmGeneral = placed<QGroupBox>(this, "frmGeneral", twipsRect(120, 60, 3195, 2010), "General");

  m_lblMaxres = placed<QLabel>(m_frmGeneral, "lblMaxres", twipsRect(180, 435, 1650, 285), "Max results:");

  m_txtResults = placed<QLineEdit>(m_frmGeneral, "txtResults", twipsRect(1875, 405, 1140, 345));
  m_txtResults->setAttribute(Qt::WA_InputMethodEnabled, false);
  m_txtResults->installEventFilter(this);

  m_lblHold = placed<QLabel>(m_frmGeneral, "lblHold", twipsRect(180, 1035, 1650, 285), "Hold values:");

  // Sized to show only its box; the label beside it says what it is.
  m_chkHold = placed<QCheckBox>(m_frmGeneral, "chkHold", twipsRect(1875, 1050, 270, 270), "Check1");

  m_frmLang = placed<QGroupBox>(this, "frmLang", twipsRect(3435, 60, 3045, 2010), "Language");

  m_lblChooseLang =
      placed<QLabel>(m_frmLang, "lblChooseLang", twipsRect(180, 435, 2685, 285), "Choose your language:");

  // Editable, so that it can show the loaded language even when the file
  // does not list it (built-in English after a fallback).
  m_cmbLang = new QComboBox(m_frmLang);
  m_cmbLang->setObjectName("cmbLang");
  m_cmbLang->setEditable(true);
  m_cmbLang->setInsertPolicy(QComboBox::NoInsert);
  m_cmbLang->setGeometry(twipsRect(180, 795, 2685, 345));

  m_cmdDefualt = placed<QPushButton>(this, "cmdDefualt", twipsRect(2235, 2205, 1335, 405), "Ok");

  m_cmdCancel = placed<QPushButton>(this, "cmdCancel", twipsRect(3690, 2205, 1335, 405), "Cancel");

  m_cmdSetlang = placed<QPushButton>(this, "cmdSetlang", twipsRect(5145, 2205, 1335, 405), "Apply");

  connect(m_cmdDefualt, &QPushButton::clicked, this, &frmLanguages::onOk);
  connect(m_cmdCancel, &QPushButton::clicked, this, &frmLanguages::onCancel);
  connect(m_cmdSetlang, &QPushButton::clicked, this, &frmLanguages::onApply);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &frmLanguages::onCancel);

  // Created after a language was loaded: show it at once.
  if (!languages::CurrentLanguage().empty()) applyLanguage();
  varezor::platform::registerWindow(this);
}

void frmLanguages::openFor(QWidget* opener) {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  varezor::platform::blockOpenerUntilClosed(opener, this);
  show();
  raise();
  activateWindow();
  // The activation event may come later or not at all (no window manager):
  // fill the controls now.
  onActivate();
}

void frmLanguages::applyLanguage() {
  setWindowTitle(uiText(Ui::Options));
  m_cmdSetlang->setText(uiText(Ui::Apply));
  m_cmdCancel->setText(uiText(Ui::Cancel));
  m_cmdDefualt->setText(uiText(Ui::OptionsOk));
  m_lblChooseLang->setText(uiText(Ui::ChooseLanguage));
  m_lblMaxres->setText(uiText(Ui::MaxResults));
  m_chkHold->setText(uiText(Ui::HoldValues));
  m_frmGeneral->setTitle(uiText(Ui::General));
  m_frmLang->setTitle(uiText(Ui::Language));
}

void frmLanguages::onActivate() {
  applyLanguage();
  const auto& s = iniloader::settings();
  m_txtResults->setText(QString::number(s.MaxResults));
  m_chkHold->setChecked(s.HoldValues != 0);

  languages::BuildLanguageList();
  // Emptied first: every activation would otherwise list each language again.
  m_cmbLang->clear();
  for (int slot = 0; slot < languages::kLanguageSlots; ++slot) {
    const std::string& name = languages::LanguageList(slot);
    if (name.empty()) break;
    m_cmbLang->addItem(QString::fromStdString(name));
  }
  const QString current = QString::fromStdString(languages::CurrentLanguage());
  const int listed = m_cmbLang->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (listed >= 0) {
    m_cmbLang->setCurrentIndex(listed);
  } else {
    m_cmbLang->setEditText(current);
  }
}

void frmLanguages::storeControls(bool hold, const QString& limitText) {
  auto& s = iniloader::settings();
  s.HoldValues = hold ? -1 : 0;
  s.MaxResults = iniloader::MaxResultsFromText(limitText.toStdString());
}

void frmLanguages::onApply() {
  HandlerScope scope(m_inHandler);
  const bool hold = m_chkHold->checkState() != Qt::Unchecked;
  const QString limit = m_txtResults->text();
  const std::string language = m_cmbLang->currentText().toStdString();
  storeControls(hold, limit);
  emit settingsApplied();
  languages::LoadLanguage(language);
  applyLanguage();
}

void frmLanguages::onOk() {
  HandlerScope scope(m_inHandler);
  // Read before the language load: its message box would reactivate the window.
  const bool hold = m_chkHold->checkState() != Qt::Unchecked;
  const QString limit = m_txtResults->text();
  const std::string language = m_cmbLang->currentText().toStdString();
  languages::LoadLanguage(language);
  applyLanguage();
  storeControls(hold, limit);
  iniloader::settings().SelectedLanguage = language;
  // Settings that cannot be written still hold for this run; the user is
  // told so rather than finding them gone at the next start.
  std::string why;
  const bool saved = iniloader::SaveSettings(&why);
  emit settingsApplied();
  close();
  if (!saved)
    varezor::platform::services().critical(
        nullptr,
        tr("%1\nThe settings apply until the program ends.").arg(QString::fromStdString(why)),
        uiText(Ui::ErrorTitle));
}

void frmLanguages::onCancel() { close(); }

bool frmLanguages::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !m_inHandler && isVisible()) onActivate();
  return QWidget::event(e);
}

bool frmLanguages::eventFilter(QObject* watched, QEvent* e) {
  if (watched == m_txtResults) {
    if (e->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(e);
      // Tab moves the focus; it is no character of the box.
      const bool focusKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
      if (!focusKey && varezor::platform::typesCharacter(*key) && !acceptedResultsText(key->text())) return true;
    } else if (e->type() == QEvent::FocusOut) {
      if (iniloader::MaxResultsFromText(m_txtResults->text().toStdString()) == 0) {
        m_txtResults->setText("0");
      }
    }
  }
  return QWidget::eventFilter(watched, e);
}
