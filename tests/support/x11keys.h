// Key presses as an X11 keyboard sends them: each event carries the text the
// window system puts in it (Delete "\x7f", Backspace "\b", Ctrl+A "\x01"), so
// that the key filters meet what a user's keys bring. QTest::keyClick alone
// leaves some of these texts out.
#pragma once
#include <QString>
#include <QTest>
#include <QWidget>

namespace x11keys {

// The text of a key press that types no letter or digit; empty for keys that
// type nothing (arrows, Home, End, function keys).
inline QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
    return {};
  }
  switch (key) {
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    default: return {};
  }
}

// Presses and releases `key` on `widget` with the text X11 gives it.
inline void click(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Click, widget, key, textOf(key, modifiers), modifiers);
}

}  // namespace x11keys
