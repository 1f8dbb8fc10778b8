#include "mainwindow/logic/hittable.h"

namespace varezor {

std::string hitTableText(const std::vector<finder::TableEntry>& entries) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const finder::TableEntry& e : entries) {
    if (e.text.empty() || e.text.find_first_of("\r\n") != std::string::npos) continue;
    std::string line;
    for (std::uint8_t b : e.key) {
      line += kDigits[b >> 4];
      line += kDigits[b & 15];
    }
    lines.push_back(line + "=" + e.text);
  }
  return joinCrlfLines(lines);
}

FileError writeHitTable(const std::filesystem::path& path, const std::vector<finder::TableEntry>& entries) {
  return replaceFileContents(path, hitTableText(entries));
}

}  // namespace varezor
