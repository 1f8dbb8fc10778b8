// The engine's host in the windowed program: its messages become critical
// message boxes (the two library messages in the chosen language), its yield
// hands over to the window's search run (which paces the events and the
// rows), and ending the program ends it at once.
#pragma once
#include <QPointer>
#include <functional>

#include "engine/enginehost.h"

class QWidget;

class GuiEngineHost : public varezor::EngineHost {
public:
  // `window` is the parent of the message boxes (may be null).
  explicit GuiEngineHost(QWidget* window = nullptr);

  void showMessage(varezor::EngineMessage message, const std::string& detail) override;
  void yield() override;

  // What a yield does: the window's run decides when events run. Without a
  // handler pending events run at every yield.
  void setYield(std::function<void()> handler) { m_yield = std::move(handler); }
  // Called right before a message box lets events run (the main window
  // shows the rows and progress found so far). An empty handler removes it.
  void setBeforeMessage(std::function<void()> handler) { m_beforeMessage = std::move(handler); }
  // Ends the program without running any closing handler (the settings are
  // not saved): the engine calls it when the library is of another version.
  void endProgram() override;

  // Replaces what endProgram does; tests record the call instead of ending.
  // An empty handler restores the default.
  void setEndProgramHandler(std::function<void()> handler);

  // The text and title the user sees for a message (UTF-8).
  static varezor::MessageText messageText(varezor::EngineMessage message, const std::string& detail = {});

private:
  QPointer<QWidget> m_window;
  std::function<void()> m_endProgram;
  std::function<void()> m_yield;
  std::function<void()> m_beforeMessage;
};
