#include "mainwindow/guienginehost.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "settings/languages.h"

using varezor::EngineMessage;
using varezor::languages::Ui;

GuiEngineHost::GuiEngineHost(QWidget* window) : m_window(window) {}

varezor::MessageText GuiEngineHost::messageText(EngineMessage message, const std::string& detail) {
  namespace lang = varezor::languages;
  // The library messages follow the language; the table may still be empty
  // when the first search check runs, so fall back to the built-in words.
  switch (message) {
    case EngineMessage::LibraryMissing:
      return {lang::textOrBuiltIn(Ui::CannotFindLibrary), lang::textOrBuiltIn(Ui::ErrorTitle)};
    case EngineMessage::LibraryWrongVersion:
      return {lang::textOrBuiltIn(Ui::InvalidLibraryVersion), lang::textOrBuiltIn(Ui::ErrorTitle)};
    case EngineMessage::LibraryUnusable:
      return {QCoreApplication::translate("GuiEngineHost",
                                          "The search library cannot be used: %1. No search was made.")
                  .arg(QString::fromLocal8Bit(detail))
                  .toStdString(),
              lang::textOrBuiltIn(Ui::ErrorTitle)};
    case EngineMessage::FileChanged:
      return {QCoreApplication::translate("GuiEngineHost",
                                          "The search stopped: %1 was moved, changed its size or could not "
                                          "be read while it was searched. The hits found before are kept; "
                                          "the rest of the file was not searched.")
                  .arg(QString::fromLocal8Bit(detail))
                  .toStdString(),
              "Error!"};
    default:
      return varezor::engineMessageText(message, detail);
  }
}

void GuiEngineHost::showMessage(EngineMessage message, const std::string& detail) {
  // A message box lets events run as well.
  if (m_beforeMessage) m_beforeMessage();
  const varezor::MessageText text = messageText(message, detail);
  varezor::platform::services().critical(m_window.data(), QString::fromStdString(text.text),
                                          QString::fromStdString(text.title));
}

void GuiEngineHost::yield() {
  if (m_yield)
    m_yield();
  else
    QCoreApplication::processEvents();
}

void GuiEngineHost::endProgram() {
  if (m_endProgram) {
    m_endProgram();
    return;
  }
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

void GuiEngineHost::setEndProgramHandler(std::function<void()> handler) {
  m_endProgram = std::move(handler);
}
