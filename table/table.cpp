#include "table/table.h"

#include <cctype>

#include "common/numeric.h"

namespace varezor {
namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Values of one character get a leading 0 so that 0..F read as two digits.
std::string padValue(std::string_view value) {
  std::string padded(value);
  if (padded.size() < 2) padded.insert(padded.begin(), '0');
  return padded;
}

}  // namespace

void element::SetItem(std::string_view value, std::string_view data) {
  // The value must read as hexadecimal. A value of 00 is as good as any
  // other: the byte 0 can stand for a character as well.
  if (data.empty() || value.empty() || !isHexDigit(value.front())) return;
  m_value.assign(value);
  m_word.assign(data);
}

std::string_view tableErrorText(TableError error) {
  switch (error) {
    case TableError::None:
      return {};
    case TableError::BadCreateArgument:
      return "Create argument is not A, a, or 0";
  }
  return {};
}

bool Table::HasKey(const std::vector<element>& collection, std::string_view key) {
  for (const auto& entry : collection) {
    if (sameKey(entry.value(), key)) return true;
  }
  return false;
}

void Table::add(std::string_view value, std::string_view word) {
  const std::string key = padValue(value);
  if (HasKey(m_entries, key)) return;
  element entry;
  entry.SetItem(key, word);
  // An entry that could not be filled would only write a bare "=" line.
  if (!entry.filled()) return;
  m_entries.push_back(std::move(entry));
}

TableError Table::create(std::uint8_t hexvalue, std::string_view data) {
  if (data.empty()) return TableError::BadCreateArgument;
  int first = 0;
  int count = 0;
  switch (data.front()) {
    case 'A':
      first = 'A', count = 26;
      break;
    case 'a':
      first = 'a', count = 26;
      break;
    case '0':
      first = '0', count = 10;
      break;
    default:
      return TableError::BadCreateArgument;
  }
  for (int i = 0; i < count; ++i) {
    const auto value = static_cast<std::uint32_t>(hexvalue + i);
    add(hexUpper(value), std::string(1, static_cast<char>(first + i)));
  }
  return TableError::None;
}

std::string Table::fileText() const {
  std::vector<std::string> lines;
  lines.reserve(m_entries.size());
  for (const auto& entry : m_entries) lines.push_back(entry.value() + "=" + entry.word());
  return joinCrlfLines(lines);
}

FileError Table::save(const std::filesystem::path& filename) const {
  return replaceFileContents(filename, fileText());
}

void Table::clear() { m_entries.clear(); }

std::optional<std::string> Table::RetrieveWord(std::string_view esa) const {
  const std::string key = padValue(esa);
  for (const auto& entry : m_entries) {
    if (sameKey(entry.value(), key)) return entry.word();
  }
  return std::nullopt;
}

std::optional<std::string> Table::Retrievebyte(std::string_view word) const {
  for (const auto& entry : m_entries) {
    if (entry.word() == word) return entry.value();
  }
  return std::nullopt;
}

}  // namespace varezor
