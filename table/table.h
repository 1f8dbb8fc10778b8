// The character table: which byte value of a game's own text encoding stands
// for which character, and the table file (".tbl") written from it.
//
// Edge cases: a value added twice keeps its first character (keys compare
// without regard to case); values of one digit get a leading 0; an entry
// without a character or without a readable hexadecimal value is not added;
// an empty table writes an empty file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"

namespace varezor {

// One entry: the value as upper-case hexadecimal digits (at least two) and
// the character (or characters) it stands for.
class element {
public:
  // Stores both texts when `data` is not empty and `value` starts with a
  // hexadecimal digit; otherwise leaves the entry as it was.
  void SetItem(std::string_view value, std::string_view data);
  const std::string& value() const { return m_value; }
  const std::string& word() const { return m_word; }
  bool filled() const { return !m_value.empty(); }

private:
  std::string m_value;
  std::string m_word;
};

// What `create` reports. The number is the error code the table has always
// used for a bad argument.
enum class TableError : std::uint32_t {
  None = 0,
  BadCreateArgument = 0x800403E8,
};

// "Create argument is not A, a, or 0" for BadCreateArgument, empty for None.
std::string_view tableErrorText(TableError error);

class Table {
public:
  // The entries in the order they were added.
  const std::vector<element>& Tabella() const { return m_entries; }

  // Adds one entry; a one-character value gets a leading 0 ("A" -> "0A").
  // A value already present (ignoring case) is dropped silently, and so is an
  // entry whose value or character cannot be stored.
  void add(std::string_view value, std::string_view word);

  // Adds the run A..Z, a..z or 0..9, chosen by the first character of `data`,
  // from `hexvalue` on (values past FF get three digits: 100, 101, ...).
  // Any other first character (or an empty `data`) adds nothing and gives
  // BadCreateArgument.
  TableError create(std::uint8_t hexvalue, std::string_view data);

  // Writes "value=word" CR LF per entry, Windows-1252, nothing else. The file
  // is replaced as a whole: a failed save leaves the old file untouched.
  FileError save(const std::filesystem::path& filename) const;

  // The bytes `save` writes.
  std::string fileText() const;

  void clear();

  // The character stored under a value text (padded and compared like `add`
  // does), or nothing.
  [[nodiscard]] std::optional<std::string> RetrieveWord(std::string_view esa) const;

  // The value text of the first entry whose character equals `word` exactly,
  // or nothing.
  [[nodiscard]] std::optional<std::string> Retrievebyte(std::string_view word) const;

private:
  static bool HasKey(const std::vector<element>& collection, std::string_view key);

  std::vector<element> m_entries;
};

}  // namespace varezor
