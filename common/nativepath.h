// ROM paths travel through the engine and the search-core library as the
// system's own narrow text: UTF-8 bytes on Linux (so any file name works,
// Japanese ones included), the ANSI code page on Windows. Words are a
// different matter: they are Windows-1252 bytes, because matching works on
// character codes.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varezor {

// A path as the library receives it; empty optional when the system's
// narrow text cannot hold it (only possible on Windows).
[[nodiscard]] std::optional<std::string> nativePathText(const std::filesystem::path& path);

// The reverse: narrow text -> a path the standard library opens.
std::filesystem::path pathFromNative(std::string_view text);

}  // namespace varezor
