// Stand-ins for the Windows facilities the windows use: message boxes, the
// open and save dialogs, the clipboard, the help viewer, twips, and "modal by
// hand". Windows reach them through services(), which tests replace so that
// no test ever waits on a modal dialog.
#pragma once
#include <utility>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

namespace varezor::platform {

class Services {
public:
  virtual ~Services() = default;

  // A critical-error message box with an OK button; returns when dismissed.
  virtual void critical(QWidget* parent, const QString& text, const QString& title) = 0;

  // Save / Discard / Cancel, asked before unsaved edits would be dropped.
  // Stand-ins that do not answer cancel, so that nothing is lost.
  enum class Unsaved { Save, Discard, Cancel };
  virtual Unsaved askUnsaved(QWidget* parent, const QString& text, const QString& title);

  // Filters in the "Caption|*.ext|Caption|*.ext" form. Empty optional: the
  // user cancelled. `fileName` is the dialog's current file name and
  // `folder` the folder it starts in (either may be empty).
  virtual std::optional<QString> openFile(QWidget* parent, const QString& filter,
                                          const QString& folder, const QString& fileName) = 0;
  virtual std::optional<QString> saveFile(QWidget* parent, const QString& filter,
                                          const QString& fileName) = 0;

  // Empties the clipboard and puts plain text on it.
  virtual void setClipboardText(const QString& text) = 0;
  virtual QString clipboardText() = 0;

  // Opens the help file in the help viewer at its contents page.
  virtual void showHelp(QWidget* parent, const QString& helpFile) = 0;
};

// The services in force; the Qt ones unless replaced.
Services& services();
// Replaces the services (tests); nullptr restores the Qt ones. Not owned.
void setServices(Services* replacement);

// Converts the "Caption|*.ext|..." filter form to Qt's "Caption (*.ext);;...".
// A caption that already ends with its patterns ("Text file (*.txt)") keeps
// them once.
QString toQtFilter(const QString& filter);

// The extension that one entry of a Qt filter gives a name typed without one:
// "txt" for "Text file (*.txt)", the first for several patterns, empty for
// "*.*" or an entry without patterns.
QString filterExtension(const QString& qtFilterEntry);

// True when a key press types a character that a key filter should judge.
// Keys that type nothing have no text; Delete arrives with the character 127
// on X11, but it edits the text rather than typing into it.
bool typesCharacter(const QKeyEvent& event);

// Twips to logical pixels: 15 twips per pixel, rounded to the nearest pixel.
int twips(double value);
QRect twipsRect(double left, double top, double width, double height);
// Logical pixels back to twips.
int toTwips(int pixels);

// A child of `parent` made from `args` (the parent comes last, as Qt's
// widgets take it), named `name` and placed at `left, top, width, height` in
// twips: how the fixed-layout forms lay out their controls.
template <class Widget, class... Args>
Widget* placed(QWidget* parent, const char* name, const QRect& rect, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(name);
  widget->setGeometry(rect);
  return widget;
}

// Modal by hand: disables `opener` until `child` closes or is destroyed,
// whichever comes first, then enables it again. Minimising `child` is not
// closing it: the opener stays disabled. `child` should be a top-level
// window without a parent, so that disabling the opener leaves it usable.
void blockOpenerUntilClosed(QWidget* opener, QWidget* child);

// Every top-level window the program opened that is still alive, so that the
// closing sequence can close them all.
void registerWindow(QWidget* window);
void closeAllRegisteredWindows();

}  // namespace varezor::platform
