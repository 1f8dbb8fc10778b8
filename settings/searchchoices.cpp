#include "settings/searchchoices.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/settingsfolder.h"

namespace varezor::searchchoices {
namespace {

constexpr std::array<const char*, 6> kSets = {"latin",           "hiragana",         "katakana",
                                              "hiragana-unicode", "katakana-unicode", "cyrillic"};
constexpr std::array<const char*, 3> kLayouts = {"own", "mark", "ignore"};
constexpr std::array<WholeValues, 5> kWholeValues = {WholeValues::Off, WholeValues::Le16, WholeValues::Be16,
                                                     WholeValues::Le32, WholeValues::Be32};

template <std::size_t N>
bool oneOf(std::string_view value, const std::array<const char*, N>& words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return value == w; });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A mapping's name as the pointers window spells it; the window itself
// falls back to auto for a name it does not know.
bool mapLike(std::string_view value) {
  return !value.empty() && value.size() <= 32 && std::all_of(value.begin(), value.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-';
  });
}

}  // namespace

const char* wholeValuesName(WholeValues values) {
  switch (values) {
    case WholeValues::Off: return "off";
    case WholeValues::Le16: return "16le";
    case WholeValues::Be16: return "16be";
    case WholeValues::Le32: return "32le";
    case WholeValues::Be32: return "32be";
  }
  return "off";
}

int wholeValuesWidth(WholeValues values) {
  switch (values) {
    case WholeValues::Off: return 0;
    case WholeValues::Le16:
    case WholeValues::Be16: return 16;
    case WholeValues::Le32:
    case WholeValues::Be32: return 32;
  }
  return 0;
}

bool wholeValuesBigEndian(WholeValues values) { return values == WholeValues::Be16 || values == WholeValues::Be32; }

std::string choicesText(const SearchChoices& c) {
  std::vector<std::string> lines = {"charset=" + c.charset};
  if (!c.setFile.empty()) lines.push_back("setfile=" + c.setFile);
  lines.push_back("dakuten=" + c.dakuten);
  lines.push_back(std::string("values=") + wholeValuesName(c.wholeValues));
  if (c.pointerMap != "auto") lines.push_back("pointermap=" + c.pointerMap);
  return joinCrlfLines(lines);
}

SearchChoices parseChoices(std::string_view text) {
  SearchChoices c;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t eq = line.find('=');
    if (line.empty() || line.front() == '#' || eq == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, eq));
    // A path keeps its spaces; only the line end is dropped.
    const std::string_view value = key == "setfile" ? line.substr(eq + 1) : trimmed(line.substr(eq + 1));
    if (key == "charset" && (oneOf(value, kSets) || value == "file")) c.charset = value;
    else if (key == "setfile") c.setFile = value;
    else if (key == "dakuten" && oneOf(value, kLayouts)) c.dakuten = value;
    else if (key == "pointermap" && mapLike(value)) c.pointerMap = value;
    else if (key == "values")
      for (WholeValues v : kWholeValues)
        if (value == wholeValuesName(v)) c.wholeValues = v;
  }
  if (c.charset == "file" && c.setFile.empty()) c.charset = "latin";
  return c;
}

// Where every settings file lives: beside a portable program, in the user's
// folder for an installed one.
std::filesystem::path choicesPath() { return settingsFolder() / kFileName; }

SearchChoices loadChoices() {
  std::string bytes;
  if (!readFileBytes(choicesPath(), bytes)) return {};
  return parseChoices(bytes);
}

FileError saveChoices(const SearchChoices& choices) { return replaceFileContents(choicesPath(), choicesText(choices)); }

}  // namespace varezor::searchchoices
