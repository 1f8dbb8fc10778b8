// Text from files (word lists, tables, set files, paths) on its way to a
// terminal or a message: every byte that is not printable is shown as an
// escape, so a control sequence in a file never reaches the terminal and a
// NUL never cuts a message short.
#pragma once
#include <string>
#include <string_view>

namespace varezor {

// Valid UTF-8 printable characters stay; C0 and C1 controls, DEL and bytes
// that are not valid UTF-8 become "\xNN" (a backslash itself stays as is).
std::string printableText(std::string_view utf8);

}  // namespace varezor
