#include "engine/enginehost.h"

#include <cstdio>
#include <cstdlib>

namespace varezor {

MessageText engineMessageText(EngineMessage message, const std::string& detail) {
  switch (message) {
    case EngineMessage::LibraryMissing:
      return {"Cannot find file sirvane4.dll", "ERROR!"};
    case EngineMessage::LibraryWrongVersion:
      return {"Invalid version of sirvane4.dll", "ERROR!"};
    case EngineMessage::FileNotFound:
      return {"File non trovato", "Error!"};
    case EngineMessage::StartAfterEnd:
      return {"Punto di inizio ricerca maggiore di punto di fine ricerca", "Errore!"};
    case EngineMessage::WordTooLong:
      return {"The search word is too long: it must be shorter than 100,000 bytes "
              "(99,999 characters in an 8-bit search, 49,999 in a 16-bit search).",
              "Error!"};
    case EngineMessage::LibraryUnusable:
      return {"The search library cannot be used: " + detail + ". No search was made.", "ERROR!"};
    case EngineMessage::FileChanged:
      return {"The search stopped: " + detail +
                  " was moved, changed its size or could not be read while it was searched. "
                  "The hits found before are kept; the rest of the file was not searched.",
              "Error!"};
  }
  return {"Error!", "Error!"};
}

void ConsoleHost::showMessage(EngineMessage message, const std::string& detail) {
  const MessageText text = engineMessageText(message, detail);
  std::fprintf(stderr, "%s: %s\n", text.title.c_str(), text.text.c_str());
  std::fflush(stderr);
}

void ConsoleHost::endProgram() {
  std::fflush(nullptr);
  std::exit(1);
}

}  // namespace varezor
