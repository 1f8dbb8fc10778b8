// Character sets of the extended search: a set is a list of classes, each an
// ordered list of characters. Two characters of one class stand for values
// that differ exactly as their positions in the class; characters of
// different classes are unrelated; a character in no class matches any value.
//
// Edge cases: a set may have classes of any length (a value difference past
// what a width can hold simply never matches); an empty file, or one of only
// comments, is an error; a character in two classes is an error naming both
// lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varezor::charset {

// Where a character stands in a set.
struct Member {
  std::size_t cls = 0;
  std::size_t position = 0;
};

class CharacterSet {
public:
  CharacterSet() = default;
  // Classes in order; a character that appears twice keeps its first place
  // (the file reader refuses such sets before they get here).
  CharacterSet(std::string name, std::vector<std::u32string> classes);

  const std::string& name() const { return m_name; }
  const std::vector<std::u32string>& classes() const { return m_classes; }
  std::optional<Member> find(char32_t c) const;

private:
  std::string m_name;
  std::vector<std::u32string> m_classes;
  std::unordered_map<char32_t, Member> m_members;
};

// The built-in sets: "latin", "hiragana", "katakana", "hiragana-unicode",
// "katakana-unicode", "cyrillic".
const std::vector<std::string>& builtinSetNames();
std::optional<CharacterSet> builtinSet(std::string_view name);

// ---- character-set files ---------------------------------------------------

enum class SetFileError {
  None,
  CannotOpen,       // missing, unreadable or not a regular file
  InvalidUtf8,      // at `line`
  TwoClasses,       // `character` stands on `line` and on `otherLine` (the same when twice in one line)
  NoClasses,        // nothing but blank lines and comments
};

struct SetFileResult {
  std::optional<CharacterSet> set;
  SetFileError error = SetFileError::None;
  std::size_t line = 0;       // 1-based
  std::size_t otherLine = 0;  // 1-based, the earlier of the two
  char32_t character = 0;
};

// The text of a set file: UTF-8 (a leading byte order mark is skipped), one
// class per line (LF or CR LF), every character of the line a member in
// order. Blank lines (nothing but spaces and tabs) and lines starting with '#'
// are skipped.
SetFileResult parseSetText(std::string_view text, std::string name);
SetFileResult readSetFile(const std::filesystem::path& path);

// A message for a failed read, naming the file as given.
std::string setFileErrorText(const SetFileResult& result, std::string_view file);

// ---- UTF-8 -----------------------------------------------------------------

// Strict decoding (no overlong forms, surrogates or values past U+10FFFF);
// nothing for invalid text.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);
std::string encodeUtf8(std::u32string_view text);

}  // namespace varezor::charset
