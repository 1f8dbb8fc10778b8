// How every command of varezor-cli speaks: messages on standard error behind
// the program's name, and paths typed as UTF-8.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

namespace varezor::cli {

// One line on standard error: "varezor-cli: " and the formatted message.
template <typename... Args>
void complain(const char* format, Args... args) {
  std::fputs("varezor-cli: ", stderr);
  if constexpr (sizeof...(Args) == 0) {
    std::fputs(format, stderr);
  } else {
    std::fprintf(stderr, format, args...);
  }
  std::fputc('\n', stderr);
}

// A path as typed on the command line (UTF-8 on every system).
inline std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace varezor::cli
