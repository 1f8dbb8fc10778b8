// ROM paths travel through the program as Windows-1252 bytes (the form the
// search-core library receives); this turns one into a path the standard
// library can open on this system.
#pragma once
#include <filesystem>
#include <string_view>

namespace varezor {

// Windows-1252 bytes -> a filesystem path (wide on Windows, UTF-8 elsewhere).
std::filesystem::path romFilePath(std::string_view cp1252Path);

}  // namespace varezor
