#include "engine/rompath.h"

#include <string>

#include "common/cp1252.h"

namespace varezor {

std::filesystem::path romFilePath(std::string_view cp1252Path) {
  const std::string utf8 = cp1252ToUtf8(cp1252Path);
  // From char8_t text the path converts to the native encoding itself
  // (UTF-16 on Windows, unchanged bytes elsewhere).
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace varezor
