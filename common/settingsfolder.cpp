#include "common/settingsfolder.h"

#include <system_error>

#include "common/programfolder.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varezor {
namespace {

std::filesystem::path& userFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

bool folderIsWritable(const std::filesystem::path& folder) {
#if defined(_WIN32)
  // Folder attributes say nothing about the rights to write into it: try.
  const std::filesystem::path probe = folder / L"varezor-write-probe.tmp";
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
  ::CloseHandle(file);
  return true;
#else
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

std::filesystem::path settingsFolder() {
  const std::filesystem::path program = programFolder();
  if (userFolder().empty() || folderIsWritable(program)) return program;
  std::error_code error;
  std::filesystem::create_directories(userFolder(), error);
  if (!std::filesystem::is_directory(userFolder(), error)) return program;
  return userFolder();
}

void setUserSettingsFolder(const std::filesystem::path& folder) { userFolder() = folder; }

}  // namespace varezor
