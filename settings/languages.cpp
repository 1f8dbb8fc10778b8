#include "settings/languages.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <utility>

#include "common/fields.h"
#include "common/programfolder.h"
#include "common/textfile.h"

namespace varezor::languages {
namespace {

constexpr int kSectionValues = 50;
constexpr int kMaxLanguages = kLanguageSlots - 1;  // the last slot always ends the list
const std::string kEnglish = "[English]";

// Index 0 is unused so that entries keep their numbers.
const std::array<std::string, kEntryCount + 1> kBuiltIn = {
    "",
    "Start",
    "Stop",
    "Find:",
    "From:",
    "To:",
    "Minimum Time:",
    "Search in progress",
    "Search ended",
    "Search ended in",
    "Relative Search",
    "16bit Search",
    "Offset [dec]",
    "Offset [hex]",
    "Values",
    "Preview",
    "ASCII",
    "Hexadecimal",
    "Jump to...",
    "Offset",
    "Ok",
    "Options",
    "Apply",
    "Cancel",
    "Ok",
    "Choose your language:",
    "Max results",
    "Hold Values",
    "General",
    "Language",
    "&File",
    "&Open...",
    "Recent files",
    "&Close",
    "&Option",
    "&Language",
    "&Hold Values",
    "&Help",
    "&Contents",
    "&About",
    "&Copy",
    "&Delete",
    "Create &table",
    "&Save results",
    "ERROR!",
    "Specify a word first!",
    "Cannot find file sirvane4.dll",
    "Cannot open the specified file",
    "Cannot find file varezor.hlp",
    "Invalid version of sirvane4.dll",
    "Cannot find the chosen language",
    "Error while reading the chosen language",
};

struct State {
  std::array<std::string, kEntryCount + 1> table;
  std::string currentLanguage;
  std::array<std::string, kLanguageSlots> languageList;
  std::function<void()> applyHook;
  std::function<void(const std::string&, const std::string&)> messageHook;
};

State& state() {
  static State s;
  return s;
}

int index(Ui entry) { return static_cast<int>(entry); }

void showMessage(const std::string& text) {
  const std::string& title = state().table[index(Ui::ErrorTitle)];
  if (state().messageHook) {
    state().messageHook(text, title);
  } else {
    std::cerr << title << (title.empty() ? "" : ": ") << text << '\n';
  }
}

// Section position 1..50 to table entry: entry 36 has no place in a section.
int entryOfSectionValue(int position) { return position <= 35 ? position : position + 1; }

bool isHeaderField(const std::string& field) {
  return field.size() >= 2 && field.front() == '[' && field.back() == ']';
}

// The decoded file, or nothing when it is missing, unreadable or empty.
bool readLanguageFile(std::string& text) {
  const auto path = programFolder() / "languages.dat";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::string bytes;
  if (!readFileBytes(path, bytes) || bytes.empty()) return false;
  text = decodeTextFile(bytes);
  return true;
}

}  // namespace

const std::string& text(Ui entry) { return state().table[index(entry)]; }

const std::string& builtInText(Ui entry) { return kBuiltIn[index(entry)]; }

std::string textOrBuiltIn(Ui entry) {
  const std::string& current = text(entry);
  return current.empty() ? builtInText(entry) : current;
}

const std::string& CurrentLanguage() { return state().currentLanguage; }

const std::string& LanguageList(int slot) {
  static const std::string empty;
  if (slot < 0 || slot >= kLanguageSlots) return empty;
  return state().languageList[slot];
}

void BuildLanguageList() {
  std::string text;
  if (!readLanguageFile(text)) return;
  auto& list = state().languageList;
  list.fill(std::string());
  FieldReader reader(std::move(text));
  std::string field;
  int count = 0;
  // Every field is tested, values included; a file with more than 100
  // sections lists the first 100.
  while (count < kMaxLanguages && reader.readField(field)) {
    if (isHeaderField(field)) list[count++] = field;
  }
}

bool ReadLanguageSection(FieldReader& reader) {
  std::string value;
  for (int position = 1; position <= kSectionValues; ++position) {
    if (!reader.readField(value)) {
      showMessage("Errore nella lettura della lingua " + state().currentLanguage);
      SetBuiltInStrings();
      return false;
    }
    state().table[entryOfSectionValue(position)] = value;
  }
  return true;
}

void LoadLanguage(const std::string& name) {
  std::string text;
  const bool haveFile = readLanguageFile(text);
  bool found = false;
  if (haveFile) {
    FieldReader reader(std::move(text));
    std::string line;
    while (reader.readLine(line)) {
      if (line == name) {
        found = true;
        state().currentLanguage = line;
        // A read error has already told the user and set the built-in strings.
        ReadLanguageSection(reader);
        break;
      }
    }
  }
  if (!found) {
    // Without a language file the built-in strings are English: asking for
    // English then is no error worth a message.
    if (haveFile || name != kEnglish) showMessage("Impossibile trovare la lingua specificata");
    SetBuiltInStrings();
  }
  if (state().applyHook) state().applyHook();
}

void SetBuiltInStrings() {
  state().currentLanguage = kEnglish;
  state().table = kBuiltIn;
}

void setApplyLanguageHook(std::function<void()> hook) { state().applyHook = std::move(hook); }

void setMessageHook(std::function<void(const std::string& text, const std::string& title)> hook) {
  state().messageHook = std::move(hook);
}

void resetForTesting() {
  state().table.fill(std::string());
  state().currentLanguage.clear();
  state().languageList.fill(std::string());
}

}  // namespace varezor::languages
