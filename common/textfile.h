// The one writer for the text files the program produces (table files, the
// results report, the settings file): Windows-1252 lines ending in CR LF.
// A file is replaced through a temporary file in the same folder and a
// rename, so a failed write never leaves a half-written file behind: either
// the new content is complete or the old file is untouched.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varezor {

enum class FileError { None, CannotCreate, WriteFailed, CannotReplace };

// Each line followed by CR LF; no lines gives an empty text.
std::string joinCrlfLines(const std::vector<std::string>& lines);

// Writes the bytes to a temporary file beside `path`, flushes it and renames
// it over `path`. On failure the temporary file is removed and `path` keeps
// its old content (or stays absent).
FileError replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; false when it cannot be opened or read.
bool readFileBytes(const std::filesystem::path& path, std::string& out);

}  // namespace varezor
