// The settings kept between runs in varezor.ini in the settings folder (the
// program's folder, or the user's when that one is read-only):
// hold-values switch, result limit, selected language and four recent files.
// The file is replaced through a temporary file and a rename, so it is never
// left half-written; a folder that cannot be written leaves the old file and
// reports false instead of failing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varezor::iniloader {

// Texts are UTF-8 in memory. The file is written in Windows-1252 when every
// text fits that code page, else as UTF-8 with a byte order mark, so that no
// path is ever lost; reading accepts both. A text holding a double quote
// cannot be stored in a quoted field: such a recent file is left out of the
// file (the later ones move up) and such a language is stored as "[English]".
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
// No "[Variables]" field or fewer than seven values after it: all defaults.
// A HoldValues field other than #TRUE#/#FALSE#, a MaxResults field that is
// not a decimal number within the signed 32-bit range, or an empty language
// field gives that setting alone its default.
void LoadSettings();
// Writes the eight-line file; false when it could not be written (the old
// file, if any, is left as it was), with the message for the user in
// `message` when given.
bool SaveSettings(std::string* message = nullptr);

// The result limit typed into the options window: the number formed by the
// text's leading digits (none: 0), held at the largest signed 32-bit value
// instead of wrapping.
std::int32_t MaxResultsFromText(std::string_view text);

}  // namespace varezor::iniloader
