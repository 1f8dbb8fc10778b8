// Conversion between UTF-8 text and the Windows-1252 bytes that the files and
// the search-core library use. Characters Windows-1252 cannot hold become '?'.
#pragma once
#include <string>
#include <string_view>

namespace varezor {

// UTF-8 -> Windows-1252. Invalid UTF-8 sequences and characters outside the
// code page each give one '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Windows-1252 -> UTF-8. The five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) map to the C1 control characters of the same value.
std::string cp1252ToUtf8(std::string_view bytes);

// The Unicode code point of one Windows-1252 byte (same rule as above).
char32_t cp1252ToUnicode(unsigned char byte);

// True for the five bytes that have no character in Windows-1252.
bool cp1252Undefined(unsigned char byte);

}  // namespace varezor
