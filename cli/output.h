// How every command of varezor-cli speaks: messages on standard error behind
// the program's name, and paths typed as UTF-8.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/offsettext.h"

#include "common/printable.h"

namespace varezor::cli {

// One line on standard error: "varezor-cli: " and the formatted message,
// with what is not printable escaped (a file's control bytes never reach the
// terminal). Texts that may hold a NUL are passed through printableText first.
template <typename... Args>
void complain(const char* format, Args... args) {
  std::string text;
  if constexpr (sizeof...(Args) == 0) {
    text = format;
  } else {
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n > 0) {
      text.resize(static_cast<std::size_t>(n) + 1);
      std::snprintf(text.data(), text.size(), format, args...);
      text.resize(static_cast<std::size_t>(n));
    }
  }
  std::fprintf(stderr, "varezor-cli: %s\n", printableText(text).c_str());
}

// A file that became shorter while a command read it: the command stops at
// the real end with this message and fails, as the searches do. `now` is
// the file's length when it was noticed.
inline void complainShrank(const std::string& file, std::uint64_t now) {
  complain("reading %s stopped at offset %llu: the file shrank", file.c_str(), static_cast<unsigned long long>(now));
}

// The file's length now; 0 when it is gone.
inline std::uint64_t currentLength(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::uint64_t>(size);
}

// The last line of a listing, on standard error: how many hits were shown,
// and whether the --max limit cut the list.
inline void printHitCount(std::uint64_t shown, bool limited) {
  const char* noun = shown == 1 ? "hit" : "hits";
  if (limited)
    std::fprintf(stderr, "%llu %s shown (the limit); --max 0 lists every hit\n", static_cast<unsigned long long>(shown),
                 noun);
  else
    std::fprintf(stderr, "%llu %s\n", static_cast<unsigned long long>(shown), noun);
}

// A path as typed on the command line (UTF-8 on every system).
inline std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A 64-bit offset as "0x" and upper-case hexadecimal digits.
inline std::string hexOffset(std::uint64_t offset) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
  return text;
}

// A value as `digits` upper-case hexadecimal digits at least ("00FF").
inline std::string hexValue(std::uint64_t value, int digits) {
  return offsetDigits(value, OffsetBase::Hexadecimal, static_cast<std::size_t>(digits));
}

// The raw bytes around a hit as the extended search shows them: printable
// ASCII with "." for the rest, and two hexadecimal digits and a space a byte.
inline std::string asciiView(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  for (std::uint8_t b : bytes) s += b >= 32 && b < 127 ? static_cast<char>(b) : '.';
  return s;
}

inline std::string hexView(const std::vector<std::uint8_t>& bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
    s += ' ';
  }
  return s;
}

}  // namespace varezor::cli
