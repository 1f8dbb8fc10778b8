#include "settings/iniloader.h"

#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "common/cp1252.h"
#include "common/fields.h"
#include "common/settingsfolder.h"
#include "common/textfile.h"

namespace varezor::iniloader {
namespace {

constexpr int kStoredRecentFiles = 4;
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32MinMagnitude = std::int64_t{kInt32Max} + 1;
const std::string kHeader = "[Variables]";
const std::string kTrue = "#TRUE#";
const std::string kFalse = "#FALSE#";

std::filesystem::path settingsPath() { return settingsFolder() / "varezor.ini"; }

// Optional minus sign and decimal digits, nothing else, within the signed
// 32-bit range.
bool parseInt32(const std::string& text, std::int32_t& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  if (i >= text.size()) return false;
  const std::int64_t limit = negative ? kInt32MinMagnitude : kInt32Max;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > limit) return false;
  }
  out = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool storable(const std::string& text) { return text.find('"') == std::string::npos; }

// Windows-1252 when the whole text fits and reads back unchanged, else UTF-8
// with a byte order mark.
std::string encodeForFile(const std::string& utf8) {
  std::string bytes = utf8ToCp1252(utf8);
  if (cp1252ToUtf8(bytes) == utf8 && readsAsCp1252(bytes)) return bytes;
  return "\xEF\xBB\xBF" + utf8;
}

}  // namespace

Settings& settings() {
  static Settings s;
  return s;
}

bool SettingsFileExists() {
  std::error_code ec;
  return std::filesystem::exists(settingsPath(), ec);
}

void SetDefaultSettings() { settings() = Settings{}; }

void LoadSettings() {
  // A run killed while saving may have left its temporary file beside ours.
  removeStaleTemporaries(settingsPath());
  if (!SettingsFileExists()) {
    SetDefaultSettings();
    SaveSettings();
    return;
  }
  std::string bytes;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(settingsPath(), ec) || !readFileBytes(settingsPath(), bytes)) {
    // Unreadable (locked, a folder of that name): run with the defaults.
    SetDefaultSettings();
    return;
  }
  FieldReader reader(decodeTextFile(bytes));
  std::string field;
  bool header = false;
  while (reader.readField(field)) {
    if (field == kHeader) {
      header = true;
      break;
    }
  }
  std::vector<std::string> values(3 + kStoredRecentFiles);
  bool complete = header;
  for (auto& value : values) {
    if (complete && !reader.readField(value)) complete = false;
  }
  SetDefaultSettings();
  if (!complete) return;

  Settings& s = settings();
  if (values[0] == kTrue) s.HoldValues = -1;  // anything but #TRUE# keeps the default, false
  std::int32_t limit = 0;
  if (parseInt32(values[1], limit)) s.MaxResults = limit;
  if (!values[2].empty()) s.SelectedLanguage = values[2];
  for (int slot = 1; slot <= kStoredRecentFiles; ++slot) s.RecentFiles[slot] = values[2 + slot];
}

bool SaveSettings(std::string* message) {
  const Settings& s = settings();
  std::vector<std::string> lines;
  lines.push_back(quoted(kHeader));
  lines.push_back(s.HoldValues != 0 ? kTrue : kFalse);
  lines.push_back(std::to_string(s.MaxResults));
  lines.push_back(quoted(storable(s.SelectedLanguage) ? s.SelectedLanguage : Settings{}.SelectedLanguage));
  int written = 0;
  for (int slot = 1; slot <= kStoredRecentFiles; ++slot) {
    if (storable(s.RecentFiles[slot])) {
      lines.push_back(quoted(s.RecentFiles[slot]));
      ++written;
    }
  }
  for (; written < kStoredRecentFiles; ++written) lines.push_back(quoted(""));
  const FileError error = replaceFileContents(settingsPath(), encodeForFile(joinCrlfLines(lines)));
  if (error != FileError::None && message) *message = fileErrorText(error, settingsPath());
  return error == FileError::None;
}

std::int32_t MaxResultsFromText(std::string_view text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > kInt32Max) return kInt32Max;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace varezor::iniloader
