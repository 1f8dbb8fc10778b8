#include "common/outputguard.h"

#include <system_error>

#include "common/printable.h"

namespace varezor {
namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path& path) {
  const std::u8string u8 = path.u8string();
  return printableText(std::string(u8.begin(), u8.end()));
}

}  // namespace

std::string outputGuardRefusal(const fs::path& output, const std::vector<GuardedInput>& inputs) {
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(output, ec);
  if (!ec && fs::is_symlink(own)) {
    std::error_code followed;
    (void)fs::status(output, followed);
    if (followed == std::errc::too_many_symbolic_link_levels)
      return "will not write " + shown(output) +
             ": it is a loop of symbolic links; nothing was written";
  }
  const fs::file_status target = fs::status(output, ec);
  if (ec || !fs::exists(target)) return {};  // a new file cannot be an input
  for (const GuardedInput& input : inputs) {
    if (input.path.empty()) continue;
    std::error_code same;
    if (fs::equivalent(output, input.path, same) && !same)
      return "will not write " + shown(output) + " over " + input.role + " " + shown(input.path) +
             " (the same file); nothing was written";
  }
  return {};
}

}  // namespace varezor
