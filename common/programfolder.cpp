#include "common/programfolder.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace varezor {
namespace {

std::filesystem::path& overrideFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path executableFolder() {
#if defined(_WIN32)
  wchar_t buf[32768];
  DWORD n = ::GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
  return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
#endif
}

}  // namespace

std::filesystem::path programFolder() {
  if (!overrideFolder().empty()) return overrideFolder();
  static const std::filesystem::path folder = executableFolder();
  return folder;
}

void setProgramFolder(const std::filesystem::path& folder) { overrideFolder() = folder; }

}  // namespace varezor
