// ROM paths reach the engine as the system's narrow text (common/nativepath.h);
// this turns one into a path the standard library can open.
#pragma once
#include <filesystem>
#include <string_view>

namespace varezor {

std::filesystem::path romFilePath(std::string_view nativePath);

}  // namespace varezor
