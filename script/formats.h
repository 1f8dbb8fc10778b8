// The files a script is kept in. JSON is the whole script (what insert
// reads); Atlas is for an Atlas-style inserter; PO and CSV carry id, offset,
// original and translation for translators' own tools, and are read back
// over a JSON script by id.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script.h"

namespace varezor::script {

enum class Format { Json, Atlas, Po, Csv };

// By name ("json", "atlas", "po", "csv"), or by a file name's extension.
std::optional<Format> formatNamed(std::string_view name);
std::optional<Format> formatOfPath(std::string_view path);

// The bytes of a key written as hexadecimal digits ("FF00"); nothing for an
// empty text or one that is not whole bytes of hexadecimal digits.
std::optional<std::string> keyBytes(std::string_view digits);
// The script's end keys (--end at extraction) as key bytes.
std::vector<std::string> endKeyBytes(const Script& script);

std::string writeJson(const Script& script);
std::string writeAtlas(const Script& script);
std::string writePo(const Script& script);
std::string writeCsv(const Script& script);
std::string writeScript(const Script& script, Format format);

// A JSON script; nothing, with the reason in `error`, when it is not one.
std::optional<Script> readJson(std::string_view text, std::string& error);

// Sets the text of each string that the PO or CSV file translates (matched by
// id). A row whose original differs from the script's, or whose id the script
// lacks, is an error naming it; an empty translation leaves the text as it is.
// The script's table: as written in it when that file exists, else the file
// of that name beside the script.
std::filesystem::path scriptTablePath(const Script& script, const std::filesystem::path& scriptPath);

bool applyTranslations(Script& script, std::string_view text, Format format, std::string& error);

}  // namespace varezor::script
