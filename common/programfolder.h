// The folder the program runs from: where sirvane4.dll, languages.dat,
// varezor.ini and varezor.hlp stand. Tests point it at a folder of their own.
#pragma once
#include <filesystem>

namespace varezor {

// The folder set by setProgramFolder, else the running executable's folder.
std::filesystem::path programFolder();

// Overrides the folder for the rest of the run (an empty path restores the
// executable's folder).
void setProgramFolder(const std::filesystem::path& folder);

}  // namespace varezor
