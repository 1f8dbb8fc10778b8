// What the engine needs from whoever runs it: messages for the user, a yield
// to the message loop once per piece, and ending the program. The GUI shows
// message boxes and processes events; the command line writes to stderr;
// tests record the calls.
#pragma once
#include <string>

namespace varezor {

// The engine's messages. The host turns each into text: the library messages
// come from the UI string table, the others are fixed texts (engineMessageText).
enum class EngineMessage {
  LibraryMissing,       // "Cannot find file sirvane4.dll" (UI string), title "ERROR!" (UI string)
  LibraryWrongVersion,  // "Invalid version of sirvane4.dll" (UI string), title "ERROR!" (UI string)
  FileNotFound,         // "File non trovato", title "Error!"
  StartAfterEnd,        // "Punto di inizio ricerca maggiore di punto di fine ricerca", title "Errore!"
  WordTooLong,          // a word of 100,000 bytes or more cannot be searched in pieces, title "Error!"
  LibraryUnusable,      // the library cannot be loaded or lacks a function; detail: file and reason
  FileChanged,          // the ROM file vanished, changed size or became unreadable; detail: its path
};

struct MessageText {
  std::string text;   // UTF-8
  std::string title;  // UTF-8
};

// The fixed texts, and the built-in English texts of the two library messages.
// `detail` completes the messages that name a file (LibraryUnusable,
// FileChanged); the others ignore it.
MessageText engineMessageText(EngineMessage message, const std::string& detail = {});

class EngineHost {
public:
  virtual ~EngineHost() = default;
  // Shows a critical-error message with an OK button and waits for it.
  // `detail` is empty except for the messages that name a file.
  virtual void showMessage(EngineMessage message, const std::string& detail) = 0;
  // Lets pending user-interface events run (a Stop click sets Terminate).
  virtual void yield() = 0;
  // Ends the program at once, without closing handlers. Hosts that cannot
  // end the program (tests) return, and the engine then returns -1.
  virtual void endProgram() = 0;
};

// Writes messages to stderr ("title: text"), yields nothing, ends the program
// with exit(1).
class ConsoleHost : public EngineHost {
public:
  void showMessage(EngineMessage message, const std::string& detail) override;
  void yield() override {}
  void endProgram() override;
};

}  // namespace varezor
