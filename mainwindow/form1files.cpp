// Form1: the File, Option and Help menus, the recent files and preparing the
// panel for a chosen file.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

#include "common/programfolder.h"
#include "common/showtime.h"
#include "dialogs/frmsplash.h"
#include "mainwindow/extendedsearch.h"
#include "mainwindow/form1.h"
#include "mainwindow/logic/recentfiles.h"
#include "patchwindow/patchwindow.h"
#include "platform/platform.h"
#include "settings/frmlanguages.h"
#include "settings/iniloader.h"
#include "settings/languages.h"
#include "settings/uitext.h"

using varezor::languages::Ui;
namespace ini = varezor::iniloader;

namespace {

const QString kOpenFilter =
    "All files|*.*|Nes Rom|*.nes|Snes Rom|*.smc|Genesis Rom|*.smd|Bin file|*.bin|Iso file|*.iso";

using varezor::uiText;

bool isFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

void Form1::showError(const QString& text) {
  varezor::platform::services().critical(this, text, uiText(Ui::ErrorTitle));
}

void Form1::fillRecentMenu() {
  const varezor::RecentSlots& recent = ini::settings().RecentFiles;
  for (int i = 1; i <= 4 && !recent[static_cast<std::size_t>(i)].empty(); ++i) {
    m_mnuRecent->menuAction()->setEnabled(true);
    showRecentEntry(i, QString::fromStdString(recent[static_cast<std::size_t>(i)]));
  }
}

void Form1::showRecentEntry(int index, const QString& path) {
  QAction* entry = m_recent[static_cast<std::size_t>(index)];
  // The caption is the path; "&" in it is a character, not a mnemonic.
  entry->setText(QString(path).replace("&", "&&"));
  entry->setData(path);
  entry->setVisible(true);
}

void Form1::openCommand() {
  const std::optional<QString> chosen =
      varezor::platform::services().openFile(this, kOpenFilter, m_openFolder, m_currentFile);
  if (chosen) openFile(*chosen);
}

void Form1::openFile(const QString& path) {
  // The dialog keeps the chosen name, and starts next time where it ended.
  m_currentFile = path;
  m_openFolder = QFileInfo(path).absolutePath();
  m_txtWord->clear();
  if (!isFile(path)) {
    showError(uiText(Ui::CannotOpenFile));
    return;
  }
  m_mnuRecent->menuAction()->setEnabled(true);
  varezor::RecentSlots& recent = ini::settings().RecentFiles;
  varezor::ShiftInRecentFile(recent, path.toStdString());
  const int count = varezor::RecentCount(recent);
  for (int i = 1; i <= count; ++i) {
    showRecentEntry(i, QString::fromStdString(recent[static_cast<std::size_t>(i)]));
  }
  PrepareForFile(path);
  m_txtWord->setFocus();
}

namespace {

// The first local file a drag carries; empty when it carries none.
QString droppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  const QString path = droppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  openFile(path);
}

void Form1::openRecent(int index) {
  if (index < 1 || index > 4) return;
  const QString path = m_recent[static_cast<std::size_t>(index)]->data().toString();
  if (!isFile(path)) {
    // The entry stays: the file may come back (a drive plugged in again).
    showError(uiText(Ui::CannotOpenFile));
    return;
  }
  m_currentFile = path;
  PrepareForFile(path);
  m_txtWord->clear();
  m_txtWord->setFocus();
}

void Form1::PrepareForFile(const QString& path) {
  m_currentFile = path;
  m_frmGeneral->setEnabled(true);
  m_lstResults->setEnabled(true);
  if (ini::settings().HoldValues == 0) {
    // Rows of the last file still waiting to be listed go with the others.
    m_run.dropWaitingRows();
    m_lstResults->clear();
  }
  m_optDec->setChecked(true);
  onOptDecClick();

  std::error_code error;
  const std::uintmax_t length =
      std::filesystem::file_size(std::filesystem::path(path.toStdU16String()), error);
  // Positions are signed 32-bit: a file of 2 GiB or more is searched up to
  // the last position they can name.
  const std::int32_t end = varezor::searchableEnd(error ? 0 : length);
  if (m_engine) {
    m_engine->setEndPoint(end);
    m_txtEndoffset->setText(QString::number(end));
    m_lblTime->setText(QString::fromStdString(varezor::showtime(m_engine->GetTime())));
  }
  if (m_extended) m_extended->prepareForFile();
  if (m_patches) m_patches->fileOpened(path);
}

void Form1::optionsCommand() {
  frmLanguages* options = frmLanguages::instance();
  // Apply and Ok may change Hold Values: keep the hidden menu's mark in step.
  if (m_connectedOptions != options) {
    m_connectedOptions = options;
    connect(options, &frmLanguages::settingsApplied, this,
            [this] { m_mnuHold->setChecked(ini::settings().HoldValues != 0); });
  }
  options->openFor(this);
}

void Form1::aboutCommand() { frmSplash::openFor(this); }

void Form1::holdValuesCommand() {
  std::int16_t& hold = ini::settings().HoldValues;
  m_mnuHold->setChecked(hold == 0);
  hold = hold != 0 ? 0 : -1;
}

void Form1::helpCommand() {
  const std::filesystem::path help = varezor::programFolder() / "varezor.hlp";
  std::error_code error;
  if (!std::filesystem::exists(help, error)) showError(uiText(Ui::CannotFindHelp));
  varezor::platform::services().showHelp(this, QString::fromStdU16String(help.u16string()));
}
