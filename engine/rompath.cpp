#include "engine/rompath.h"

#include "common/nativepath.h"

namespace varezor {

std::filesystem::path romFilePath(std::string_view nativePath) { return pathFromNative(nativePath); }

}  // namespace varezor
