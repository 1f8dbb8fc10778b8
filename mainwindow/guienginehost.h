// The engine's host in the windowed program: its messages become critical
// message boxes (the two library messages in the chosen language), its yield
// lets pending window events run, and ending the program ends it at once.
//
// The yield comes once per piece of 100,000 positions, or once per hit where
// hits are dense, far more often than a screen can show. It lets events run
// on the first yield after restartYieldClock() (the start of a run, so that a
// Stop queued before it takes effect after the first piece), and then only
// once the engine has had a time slice since they last ran: kMinSlice, or
// kSliceFactor times as long as they took when that is longer, at most
// kMaxSlice. A Stop click thus takes effect within a slice and a piece, and
// the window repaints at about screen rate.
#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <functional>

#include "engine/enginehost.h"

class QWidget;

class GuiEngineHost : public varezor::EngineHost {
public:
  // `window` is the parent of the message boxes (may be null).
  explicit GuiEngineHost(QWidget* window = nullptr);

  static constexpr qint64 kMinSlice = 12'000'000;   // nanoseconds
  static constexpr qint64 kMaxSlice = 100'000'000;  // nanoseconds
  static constexpr qint64 kSliceFactor = 8;

  void showMessage(varezor::EngineMessage message, const std::string& detail) override;
  void yield() override;

  // The next yield lets pending events run whatever the time.
  void restartYieldClock() { m_eventsDue = true; }
  // Called right before pending events run, in a yield or under a message
  // box (the main window shows the rows and progress found so far). An
  // empty handler removes it.
  void setBeforeEvents(std::function<void()> handler) { m_beforeEvents = std::move(handler); }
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
  std::function<void()> m_beforeEvents;
  QElapsedTimer m_clock;
  qint64 m_nextEvents = 0;  // on m_clock
  bool m_eventsDue = true;
};
