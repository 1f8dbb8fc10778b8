// The extended search's choices kept between runs: the character set (a
// built-in name or a set file), the dakuten layout and the whole-value width
// and byte order. They live in varezor-search.ini beside varezor.ini, which
// never learns of them: plain UTF-8 "key=value" lines.
//
// Edge cases: a missing or unreadable file, an unknown key and a value that
// is not one of a key's words leave that choice at its default; "charset=file"
// without a "setfile" line reads as latin. The pointer mapping's line is
// written only once one other than auto was chosen.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "common/textfile.h"

namespace varezor::searchchoices {

// Whole values other than Off search every width and order through the
// extended search; Off keeps the tab's described 8- or 16-bit search.
enum class WholeValues { Off, Le16, Be16, Le32, Be32 };

struct SearchChoices {
  std::string charset = "latin";  // a built-in set's name, or "file"
  std::string setFile;            // UTF-8 path, read when charset is "file"
  std::string dakuten = "own";    // own, mark, ignore
  WholeValues wholeValues = WholeValues::Off;
  std::string pointerMap = "auto";  // the Find pointers window's last mapping
  bool operator==(const SearchChoices&) const = default;
};

inline constexpr const char* kFileName = "varezor-search.ini";

// "16le", "16be", "32le", "32be" or "off".
const char* wholeValuesName(WholeValues values);
int wholeValuesWidth(WholeValues values);  // 0 for Off
bool wholeValuesBigEndian(WholeValues values);

// The file's text (CR LF after each line) and back.
std::string choicesText(const SearchChoices& choices);
SearchChoices parseChoices(std::string_view text);

// The file in the program's folder.
std::filesystem::path choicesPath();
// Defaults when there is no file or it cannot be read.
SearchChoices loadChoices();
FileError saveChoices(const SearchChoices& choices);

}  // namespace varezor::searchchoices
