// The settings kept between runs in varezor.ini in the program's folder:
// hold-values switch, result limit, selected language and four recent files.
// The file is replaced through a temporary file and a rename, so it is never
// left half-written; a folder that cannot be written leaves the old file and
// reports false instead of failing.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace varezor::iniloader {

struct Settings {
  std::int16_t HoldValues = 0;           // true -1, false 0
  std::int32_t MaxResults = 100;
  std::string SelectedLanguage = "[English]";
  std::array<std::string, 6> RecentFiles{};  // slots 1..5 used as numbered; [0] unused
};

// The settings in force for the whole run.
Settings& settings();

bool SettingsFileExists();
void SetDefaultSettings();
// Fills settings() from the file, or writes the defaults when there is none.
void LoadSettings();
// Writes the eight-line file; false when it could not be written (the old
// file, if any, is left as it was).
bool SaveSettings();

}  // namespace varezor::iniloader
