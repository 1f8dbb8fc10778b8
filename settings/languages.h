// The UI string table: the 51 captions and messages that follow the chosen
// language, filled from a section of languages.dat in the program's folder or
// from the built-in English texts. Plain data and procedures; the windows
// apply the strings through the hook set with setApplyLanguageHook.
//
// Edge cases: a missing or empty language file never fails (the built-in
// strings are used); section headers compare case-sensitively.
#pragma once
#include <functional>
#include <string>

namespace varezor {
class FieldReader;
}

namespace varezor::languages {

// Entries of the table, numbered as in the table (1 to 51).
enum class Ui : int {
  Start = 1,
  Stop,
  Find,
  From,
  To,
  MinimumTime,
  SearchInProgress,
  SearchEnded,
  SearchEndedIn,
  RelativeSearch,
  Search16,
  OffsetDec,
  OffsetHex,
  Values,
  Preview,
  Ascii,
  Hexadecimal,
  JumpTo,
  GotoOffset,
  GotoOk,
  Options,
  Apply,
  Cancel,
  OptionsOk,
  ChooseLanguage,
  MaxResults,
  HoldValues,
  General,
  Language,
  MenuFile,
  MenuOpen,
  MenuRecentFiles,
  MenuClose,
  MenuOption,
  MenuLanguage,
  MenuHoldValues,  // 36: set only by SetBuiltInStrings
  MenuHelp,
  MenuContents,
  MenuAbout,
  MenuCopy,
  MenuDelete,
  MenuCreateTable,
  MenuSaveResults,
  ErrorTitle,
  SpecifyWord,
  CannotFindLibrary,
  CannotOpenFile,
  CannotFindHelp,
  InvalidLibraryVersion,
  CannotFindLanguage,
  ErrorReadingLanguage,  // 51
};

constexpr int kEntryCount = 51;
constexpr int kLanguageSlots = 101;

// The current text of an entry, UTF-8 (empty until the first load).
const std::string& text(Ui entry);
// The built-in English text of an entry.
const std::string& builtInText(Ui entry);
// The text of an entry, or its built-in text while that entry is empty: before
// the first load (messages shown at start-up still need words) and for entry 36,
// which no language section fills.
std::string textOrBuiltIn(Ui entry);

// Header line of the loaded language, brackets included ("[English]").
const std::string& CurrentLanguage();
// Slot i (0..100) of the language list; an empty slot ends the list.
const std::string& LanguageList(int slot);

// Lists the header lines ("[...]" fields) of languages.dat, at most 100. With
// no readable file the list keeps its previous contents.
void BuildLanguageList();
// Loads the section whose header line equals `name` (case-sensitive, whole
// line), else shows "Impossibile trovare la lingua specificata" and sets the
// built-in strings; then calls the apply hook. A missing or empty file gives
// the built-in strings, with that message only when `name` is not "[English]".
void LoadLanguage(const std::string& name);
// Reads the 50 values of the section at the reader's position into the
// table. False (after the read-error message and the built-in strings) when
// the file ends before the 50th value.
bool ReadLanguageSection(FieldReader& reader);
void SetBuiltInStrings();

// The windows' side of a load: called at the end of every LoadLanguage to write
// the captions of the main window and the options window and place the labels.
void setApplyLanguageHook(std::function<void()> hook);
// How the module shows its two fixed error messages (text, title; UTF-8).
// Without a hook they go to stderr.
void setMessageHook(std::function<void(const std::string& text, const std::string& title)> hook);

// Back to the state of program start (empty table, empty list); for tests.
// The two hooks are left as they are.
void resetForTesting();

}  // namespace varezor::languages
