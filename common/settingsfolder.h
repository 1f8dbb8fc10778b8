// Where the settings files live. A program folder that can be written holds
// them beside the program (portable use); an installed program's folder is
// read-only, so they go to the user's own settings folder instead. Every
// settings file is placed through settingsFolder(); languages.dat and the
// help stay in the program folder.
#pragma once
#include <filesystem>

namespace varezor {

// The program folder when it can be written, else the user's settings folder
// (created when missing). With no user folder set, or when it cannot be
// created, the program folder all the same: writes there then fail quietly.
std::filesystem::path settingsFolder();

// The user's settings folder, chosen by the windowed program at start (the
// platform's configuration folder). Empty: none.
void setUserSettingsFolder(const std::filesystem::path& folder);

// True when new files can be created in `folder`. On POSIX a folder without
// any write permission bit counts as read-only even for root, who could
// write into it anyway: an installed program's folder made read-only stays
// clean when the program is run as root.
bool folderIsWritable(const std::filesystem::path& folder);

}  // namespace varezor
