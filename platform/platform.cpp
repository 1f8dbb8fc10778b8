/*
 * Qt implementation of the platform layer. QtServices wraps message boxes, file dialogs, the
 * clipboard and a help window, and services() returns it unless setServices installed a
 * replacement. Filters written as "Caption|*.a;*.b|..." are turned into Qt's form by toQtFilter,
 * and filterExtension takes a default suffix from one Qt entry. A list of QPointers tracks
 * registered windows so closeAllRegisteredWindows can close whichever still exist.
 * blockOpenerUntilClosed disables an opener until its child closes or is destroyed. The twips
 * helpers use 15 twips per pixel.
 */
#include "platform/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <vector>

namespace varezor::platform {
namespace {

// Shows the help file as text in a window of its own. Lines starting with
// "# " are headings; everything else is shown as written.
class HelpViewer : public QWidget {
public:
  // The viewer has no parent, so it lives on independently of the caller and deletes itself on
  // close.
  explicit HelpViewer(const QString& helpFile) : QWidget(nullptr, Qt::Window) {
    setObjectName("helpViewer");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(helpFile).fileName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new QTextBrowser(this);
    browser->setObjectName("helpText");
    layout->addWidget(browser);
    QFile file(helpFile);
    if (file.open(QIODevice::ReadOnly)) {
      // The text is rendered as Markdown. A file that cannot be opened leaves the browser empty.
      browser->setMarkdown(QString::fromUtf8(file.readAll()));
    }
    resize(560, 480);
  }
};

class QtServices : public Services {
public:
  void critical(QWidget* parent, const QString& text, const QString& title) override {
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
  }
  Unsaved askUnsaved(QWidget* parent, const QString& text, const QString& title) override {
    // Save is the default button; any answer other than Save or Discard, such as closing the box,
    // counts as Cancel.
    switch (QMessageBox::warning(parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save)) {
      case QMessageBox::Save: return Unsaved::Save;
      case QMessageBox::Discard: return Unsaved::Discard;
      default: return Unsaved::Cancel;
    }
  }
  std::optional<QString> openFile(QWidget* parent, const QString& filter, const QString& folder,
                                  const QString& fileName) override {
    // A given file name takes precedence over the folder as the dialog's starting point.
    QString start = fileName.isEmpty() ? folder : fileName;
    QString chosen = QFileDialog::getOpenFileName(parent, QString(), start, toQtFilter(filter));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  }
  std::optional<QString> saveFile(QWidget* parent, const QString& filter,
                                  const QString& fileName) override {
    // A name typed without an extension gets the one of the chosen filter.
    QFileDialog dialog(parent, QString(), fileName, toQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix follows the filter selected at start and is updated whenever the user picks
    // another filter.
    dialog.setDefaultSuffix(filterExtension(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& entry) { dialog.setDefaultSuffix(filterExtension(entry)); });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first();
  }
  void setClipboardText(const QString& text) override {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
  }
  QString clipboardText() override { return QApplication::clipboard()->text(); }
  void showHelp(QWidget* /*parent*/, const QString& helpFile) override {
    auto* viewer = new HelpViewer(helpFile);
    // The viewer is registered so closeAllRegisteredWindows also closes it; the parent argument is
    // ignored.
    registerWindow(viewer);
    viewer->show();
  }
};

// While this is null, services() returns the Qt implementation.
Services* g_replacement = nullptr;

std::vector<QPointer<QWidget>>& windows() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}

// Enables the opener again when the child closes or goes away.
class OpenerReleaser : public QObject {
public:
  // Parenting to the child ties the releaser's life to the child. Its destructor re-enables the
  // opener even if the child is deleted without a Close or Hide event.
  OpenerReleaser(QWidget* opener, QWidget* child) : QObject(child), m_opener(opener) {
    child->installEventFilter(this);
  }
  ~OpenerReleaser() override { release(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
      // A close that is refused leaves the child visible; only release when it
      // goes. A hide from the window system (minimised) is no going.
      const bool gone = event->type() == QEvent::Hide ? !event->spontaneous() : event->isAccepted();
      if (gone) release();
    } else if (event->type() == QEvent::Show && m_opener && !m_released) {
      m_opener->setEnabled(false);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void release() {
    // m_released makes release run only once, whether from an event or the destructor.
    if (m_released) return;
    m_released = true;
    if (m_opener) m_opener->setEnabled(true);
  }
  QPointer<QWidget> m_opener;
  bool m_released = false;
};

}  // namespace

// The base implementation answers Cancel without asking.
Services::Unsaved Services::askUnsaved(QWidget*, const QString&, const QString&) { return Unsaved::Cancel; }

Services& services() {
  static QtServices qtServices;
  return g_replacement != nullptr ? *g_replacement : qtServices;
}

void setServices(Services* replacement) { g_replacement = replacement; }

// Example: "Patches|*.bps;*.ips;*.ups" becomes "Patches (*.bps *.ips *.ups)", and "All files
// (*.*)|*.*" becomes "All files (*.*)" because its caption already ends with the patterns. Entries
// are joined with ";;". An unpaired trailing piece is dropped.
QString toQtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // Qt reads the last parenthesised group as the patterns, separated by
    // blanks: a caption that names them already gives them up to the group.
    QString caption = parts[i];
    for (const QString& named : {"(" + parts[i + 1] + ")", "(" + patterns + ")"}) {
      if (caption.endsWith(named)) {
        caption.chop(named.size());
        break;
      }
    }
    while (caption.endsWith(' ')) caption.chop(1);
    out << (caption.isEmpty() ? QString("(%1)").arg(patterns) : QString("%1 (%2)").arg(caption, patterns));
  }
  return out.join(";;");
}

// Example: "Patches (*.bps *.ips)" gives "bps", while "All files (*.*)" gives an empty string
// because the extension contains a wildcard, so no default suffix is added.
QString filterExtension(const QString& qtFilterEntry) {
  const qsizetype open = qtFilterEntry.lastIndexOf('(');
  if (open < 0 || !qtFilterEntry.endsWith(')')) return {};
  const QString patterns = qtFilterEntry.mid(open + 1, qtFilterEntry.size() - open - 2);
  const QString first = patterns.split(' ', Qt::SkipEmptyParts).value(0);
  if (!first.startsWith("*.")) return {};
  const QString extension = first.mid(2);
  for (const QChar wildcard : {u'*', u'?', u'['}) {
    if (extension.contains(wildcard)) return {};
  }
  return extension;
}

bool typesCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  // Text consisting of the DEL character (0x7f) does not count as typing.
  return !text.isEmpty() && text != QChar(0x7f);
}

// Twips are converted to pixels at 15 per pixel, rounded to the nearest: 1440 twips gives 96.
int twips(double value) { return static_cast<int>(std::lround(value / 15.0)); }

QRect twipsRect(double left, double top, double width, double height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

int toTwips(int pixels) { return pixels * 15; }

void blockOpenerUntilClosed(QWidget* opener, QWidget* child) {
  if (opener == nullptr || child == nullptr) return;
  // The opener is disabled at once; the releaser enables it again.
  opener->setEnabled(false);
  new OpenerReleaser(opener, child);
}

void registerWindow(QWidget* window) {
  auto& list = windows();
  // Entries whose windows were destroyed are pruned before the new one is added.
  std::erase_if(list, [](const QPointer<QWidget>& w) { return w.isNull(); });
  list.emplace_back(window);
}

void closeAllRegisteredWindows() {
  // Copy first: closing a window may delete it and register others.
  auto list = windows();
  // Clearing the global list lets windows registered while others close start a fresh list.
  windows().clear();
  for (auto& w : list) {
    if (w) w->close();
  }
}

}  // namespace varezor::platform
