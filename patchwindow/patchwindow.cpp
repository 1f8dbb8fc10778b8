/*
 * Qt dialogs around the patch library and the ROM header reader. PatchWindow collects three paths
 * and, on run, calls createPatch or applyPatch once. It then shows either a success line or a
 * translated failure, in its label and in a critical message box. RomInfoWindow reads the named
 * file afresh on every refresh and lists what readRomInfo finds. PatchCommands puts three actions
 * into the File menu: each patch action opens a new self-deleting PatchWindow, and the info action
 * reuses a single RomInfoWindow while it exists. Visible texts are set in applyTexts or refresh,
 * which run again on LanguageChange.
 */
#include "patchwindow/patchwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "patch/patch.h"
#include "platform/platform.h"
#include "romheader/romheader.h"

namespace varezor::patchwindow {

namespace {

// The path is built from UTF-16, so non-ASCII characters reach the filesystem without passing
// through a local 8-bit encoding.
std::filesystem::path pathOf(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

// The value is padded with zeros to the given width and uppercased, e.g. hex(0x1234abcd, 8) gives
// "1234ABCD".
QString hex(std::uint32_t value, int digits) {
  return QString("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// ---- Create patch / Apply patch ----------------------------------------------

PatchWindow::PatchWindow(Mode mode, const QString& original, QWidget* parent) : QDialog(parent), m_mode(mode) {
  setObjectName(mode == Mode::Create ? "frmCreatePatch" : "frmApplyPatch");
  // The dialog deletes itself when closed, so its opener keeps no pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  // Index 0 is the original, 1 the second input (the modified file or the patch), and 2 the
  // output; browse, suggestOutput and run rely on this order.
  static const char* const kNames[3] = {"txtOriginal", "txtSecond", "txtOutput"};
  for (int i = 0; i < 3; ++i) {
    m_labels[i] = new QLabel(this);
    m_paths[i] = new QLineEdit(this);
    m_paths[i]->setObjectName(kNames[i]);
    m_paths[i]->setMinimumWidth(360);
    m_browse[i] = new QPushButton("...", this);
    m_browse[i]->setObjectName(QString("cmdBrowse%1").arg(i + 1));
    m_labels[i]->setBuddy(m_paths[i]);
    grid->addWidget(m_labels[i], i, 0);
    grid->addWidget(m_paths[i], i, 1);
    grid->addWidget(m_browse[i], i, 2);
    // i is captured by value so each button browses its own field.
    connect(m_browse[i], &QPushButton::clicked, this, [this, i] { browse(i); });
  }
  m_paths[0]->setText(original);
  connect(m_paths[1], &QLineEdit::editingFinished, this, [this] { suggestOutput(); });
  // Only one of m_format and m_ignore is created, depending on the mode; the other stays null.
  // applyTexts tests both, and run touches each only in its own mode.
  if (mode == Mode::Create) {
    m_formatLabel = new QLabel(this);
    m_format = new QComboBox(this);
    m_format->setObjectName("cboFormat");
    m_format->addItems({"BPS", "IPS", "UPS"});
    m_formatLabel->setBuddy(m_format);
    grid->addWidget(m_formatLabel, 3, 0);
    grid->addWidget(m_format, 3, 1, Qt::AlignLeft);
    // Switching the format rewrites the output's extension to match.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { suggestOutput(); });
  } else {
    m_ignore = new QCheckBox(this);
    m_ignore->setObjectName("chkIgnoreChecksums");
    grid->addWidget(m_ignore, 3, 1);
  }
  m_report = new QLabel(this);
  m_report->setObjectName("lblReport");
  m_report->setWordWrap(true);
  m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_report->setMinimumHeight(60);
  grid->addWidget(m_report, 4, 0, 1, 3);
  m_run = new QPushButton(this);
  m_run->setObjectName("cmdRun");
  m_run->setDefault(true);
  m_close = new QPushButton(this);
  m_close->setObjectName("cmdClose");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_run);
  buttons->addWidget(m_close);
  grid->addLayout(buttons, 5, 0, 1, 3);
  connect(m_run, &QPushButton::clicked, this, [this] { run(); });
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  // Texts are set last, because applyTexts needs every widget to exist.
  applyTexts();
}

void PatchWindow::applyTexts() {
  const bool create = m_mode == Mode::Create;
  setWindowTitle(create ? tr("Create patch") : tr("Apply patch"));
  m_labels[0]->setText(tr("&Original file:"));
  m_labels[1]->setText(create ? tr("&Modified file:") : tr("&Patch:"));
  m_labels[2]->setText(create ? tr("&Save patch as:") : tr("&Save result as:"));
  if (m_formatLabel) m_formatLabel->setText(tr("&Format:"));
  if (m_ignore) m_ignore->setText(tr("&Ignore checksums (apply to another version of the original)"));
  m_run->setText(create ? tr("&Create") : tr("&Apply"));
  m_close->setText(tr("Close"));
}

void PatchWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) applyTexts();
  QDialog::changeEvent(event);
}

void PatchWindow::browse(int field) {
  const QString current = m_paths[field]->text();
  // The dialog opens in the field's own folder, or in the original's folder when the field is
  // empty.
  const QString folder = QFileInfo(current.isEmpty() ? m_paths[0]->text() : current).absolutePath();
  std::optional<QString> chosen;
  // The output field gets a save dialog that starts at its current text. Only the patch field in
  // Apply mode offers the patch filter.
  if (field == 2)
    chosen = platform::services().saveFile(
        this, m_mode == Mode::Create ? tr("Patches|*.bps;*.ips;*.ups") : tr("All files|*.*"), current);
  else if (field == 1 && m_mode == Mode::Apply)
    chosen = platform::services().openFile(this, tr("Patches|*.bps;*.ips;*.ups|All files|*.*"), folder, current);
  else
    chosen = platform::services().openFile(this, tr("All files|*.*"), folder, current);
  if (!chosen) return;
  m_paths[field]->setText(*chosen);
  if (field == 1) suggestOutput();
}

// A name for the output beside the input, until the user types one.
void PatchWindow::suggestOutput() {
  // In Create mode the output always takes the chosen format's extension: a modified
  // /roms/hack.sfc with UPS gives /roms/hack.ups, and an existing /tmp/x.bps switched to IPS
  // becomes /tmp/x.ips. In Apply mode a name is suggested only while the output is empty, e.g.
  // /roms/game.sfc gives /roms/game-patched.sfc; with no suffix, no dot is added.
  const QFileInfo second(m_paths[1]->text());
  const QFileInfo original(m_paths[0]->text());
  if (m_mode == Mode::Create) {
    if (m_paths[1]->text().isEmpty()) return;
    const QString extension = m_format->currentText().toLower();
    QString out = m_paths[2]->text();
    if (out.isEmpty()) out = second.absolutePath() + "/" + second.completeBaseName() + "." + extension;
    else out = QFileInfo(out).absolutePath() + "/" + QFileInfo(out).completeBaseName() + "." + extension;
    m_paths[2]->setText(out);
  } else if (m_paths[2]->text().isEmpty() && !m_paths[0]->text().isEmpty()) {
    const QString suffix = original.suffix().isEmpty() ? QString() : "." + original.suffix();
    m_paths[2]->setText(original.absolutePath() + "/" + original.completeBaseName() + tr("-patched") + suffix);
  }
}

namespace {

// Problems the user can act on get their own sentence. Every other problem is shown as damage,
// with the library's own description inside the parentheses.
QString problemText(const patch::Failure& f) {
  using patch::Problem;
  switch (f.problem) {
    case Problem::SourceSize:
      return PatchWindow::tr("The original file is %1 bytes; the patch was made from a file of %2 bytes.")
          .arg(f.actual)
          .arg(f.expected);
    case Problem::SourceCrc:
      return PatchWindow::tr("The original file's CRC32 is %1; the patch was made from a file whose CRC32 is %2.")
          .arg(hex(static_cast<std::uint32_t>(f.actual), 8), hex(static_cast<std::uint32_t>(f.expected), 8));
    case Problem::BadMarker: return PatchWindow::tr("This is not a BPS, IPS or UPS patch.");
    case Problem::OutputIsInput: return PatchWindow::tr("The output would replace one of the input files. Choose another name.");
    case Problem::CannotReadOriginal:
    case Problem::CannotReadModified:
    case Problem::CannotReadPatch:
    case Problem::CannotReadMetadata: return PatchWindow::tr("A file cannot be read.");
    case Problem::CannotWrite: return PatchWindow::tr("The output cannot be written.");
    case Problem::IpsTooLarge: return PatchWindow::tr("IPS cannot hold a file larger than 16 MiB. Choose BPS or UPS.");
    default: return PatchWindow::tr("The patch is damaged (%1).").arg(QString::fromStdString(patch::describe(f)));
  }
}

}  // namespace

void PatchWindow::run() {
  // All three fields must be non-blank after trimming; focus moves to the first blank one.
  for (QLineEdit* path : m_paths)
    if (path->text().trimmed().isEmpty()) {
      m_report->setText(tr("Fill in the three files first."));
      path->setFocus();
      return;
    }
  const auto original = pathOf(m_paths[0]->text()), second = pathOf(m_paths[1]->text()),
             out = pathOf(m_paths[2]->text());
  // The work runs synchronously under a wait cursor, which is restored before any message box
  // appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  patch::Failure failure;
  QString done;
  if (m_mode == Mode::Create) {
    // The combo items are added in Format's enumerator order (BPS, IPS, UPS), so the index
    // converts directly to the enum.
    const auto format = static_cast<patch::Format>(m_format->currentIndex());
    // Default options are passed: no metadata and no progress callback.
    failure = patch::createPatch(original, second, out, format);
    // The non-throwing file_size overload keeps a failure to read the size from throwing out of
    // run.
    std::error_code ec;
    if (!failure)
      done = tr("%1 patch written: %2 (%3 bytes).")
                 .arg(m_format->currentText(), m_paths[2]->text())
                 .arg(static_cast<qulonglong>(std::filesystem::file_size(out, ec)));
  } else {
    patch::ApplyOptions options;
    options.ignoreChecksums = m_ignore->isChecked();
    patch::ApplyReport report;
    failure = patch::applyPatch(original, second, out, options, report);
    if (!failure) {
      done = tr("%1 patch applied: %2 written (%3 bytes, CRC32 %4).")
                 .arg(QString::fromLatin1(patch::formatName(report.format).data()).toUpper(), m_paths[2]->text())
                 .arg(static_cast<qulonglong>(report.targetSize))
                 .arg(hex(report.targetCrc, 8));
      // Warnings exist only when ignoreChecksums let a source or target mismatch through.
      if (!report.warnings.empty()) done += "\n" + tr("The checksums did not match; the result may not work.");
    }
  }
  QApplication::restoreOverrideCursor();
  if (failure) {
    // The same text goes to the label and the message box; the library writes no output when it
    // refuses.
    const QString text = problemText(failure) + "\n" + tr("Nothing was written.");
    m_report->setText(text);
    platform::services().critical(this, text, windowTitle());
    return;
  }
  m_report->setText(done);
}

// ---- ROM info ------------------------------------------------------------------

RomInfoWindow::RomInfoWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("frmRomInfo");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  m_text = new QLabel(this);
  m_text->setObjectName("lblRomInfo");
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_text->setMinimumWidth(320);
  layout->addWidget(m_text);
  m_close = new QPushButton(this);
  m_close->setObjectName("cmdClose");
  layout->addWidget(m_close, 0, Qt::AlignRight);
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  // With no path set yet, refresh shows "No file is open."
  refresh();
}

void RomInfoWindow::showFile(const QString& path) {
  m_path = path;
  refresh();
}

void RomInfoWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QDialog::changeEvent(event);
}

// The file is reopened and parsed on every call, including each language change.
void RomInfoWindow::refresh() {
  setWindowTitle(tr("ROM info"));
  m_close->setText(tr("Close"));
  if (m_path.isEmpty()) {
    m_text->setText(tr("No file is open."));
    return;
  }
  const auto rom = patch::FileInput::open(pathOf(m_path));
  if (!rom) {
    m_text->setText(tr("%1 cannot be read.").arg(m_path));
    return;
  }
  const auto info = romheader::readRomInfo(*rom);
  QStringList lines;
  lines << tr("File: %1").arg(QFileInfo(m_path).fileName());
  // Only the "unknown" platform is translated; other platform names are shown as readRomInfo
  // returns them.
  lines << tr("Platform: %1").arg(info.platform == "unknown" ? tr("unknown") : QString::fromStdString(info.platform));
  lines << tr("Mapping: %1").arg(QString::fromStdString(info.map));
  if (info.copierHeader) lines << tr("Copier header: %1 bytes").arg(static_cast<qulonglong>(info.copierHeader));
  if (!info.title.empty()) lines << tr("Title: %1").arg(QString::fromStdString(info.title));
  for (const auto& [name, value] : info.fields)
    lines << QString::fromStdString(name) + ": " + QString::fromStdString(value);
  // A valid checksum shows only its stored value. A wrong one shows both the stored and the
  // computed value, each at its own digit width.
  for (const auto& c : info.checksums)
    lines << (c.valid ? tr("%1: %2 (valid)") : tr("%1: stored %2, should be %3 (wrong)"))
                 .arg(QString::fromStdString(c.name), hex(c.stored, c.digits), hex(c.computed, c.digits));
  m_text->setText(lines.join('\n'));
}

// ---- the File menu's entries ---------------------------------------------------

PatchCommands::PatchCommands(QWidget* window, QMenu* fileMenu, QAction* before, std::function<QString()> currentFile)
    : QObject(window), m_window(window), m_currentFile(std::move(currentFile)) {
  m_create = new QAction(this);
  m_create->setObjectName("mnuCreatePatch");
  m_apply = new QAction(this);
  m_apply->setObjectName("mnuApplyPatch");
  m_info = new QAction(this);
  m_info->setObjectName("mnuRomInfo");
  // The separator is also inserted before `before`, so it falls between the new entries and
  // `before`.
  fileMenu->insertActions(before, {m_create, m_apply, m_info});
  fileMenu->insertSeparator(before);
  auto open = [this](PatchWindow::Mode mode) {
    // Each trigger creates a new window, prefilled with the currently open file as the original.
    auto* w = new PatchWindow(mode, m_currentFile(), m_window);
    w->show();
  };
  connect(m_create, &QAction::triggered, this, [open] { open(PatchWindow::Mode::Create); });
  connect(m_apply, &QAction::triggered, this, [open] { open(PatchWindow::Mode::Apply); });
  connect(m_info, &QAction::triggered, this, [this] {
    // m_infoWindow is a QPointer that becomes null once the self-deleting window closes, so the
    // next trigger creates a fresh one.
    if (!m_infoWindow) m_infoWindow = new RomInfoWindow(m_window);
    m_infoWindow->showFile(m_currentFile());
    m_infoWindow->show();
    m_infoWindow->raise();
  });
  applyTexts();
}

void PatchCommands::applyTexts() {
  m_create->setText(tr("Create &patch..."));
  m_apply->setText(tr("Appl&y patch..."));
  m_info->setText(tr("ROM &info..."));
}

void PatchCommands::fileOpened(const QString& path) {
  // No window is created here; only an info window that is already open follows the newly opened
  // file.
  if (m_infoWindow) m_infoWindow->showFile(path);
}

}  // namespace varezor::patchwindow
