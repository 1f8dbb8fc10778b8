// A word of the extended search as units: one unit per value the game stores,
// each in a class of the word (or none: any value). How voiced kana are
// stored is a layout:
//   Own    - が is a member of its own class, as the set says;
//   Mark   - が is stored as か followed by one mark unit; every ゛ of the word
//            is one value, every ゜ another (both are classes of one member);
//   Ignore - が is stored as か alone.
// The layout applies to any set; the built-in kana sets are the ones it is
// made for. A typed mark (゛ U+309B or combining U+3099, ゜ U+309C or U+309A)
// is a mark unit under Mark, joins the kana before it under Own, and is
// dropped under Ignore when combining (a spacing one stays a character).
//
// Edge cases: an empty word, invalid UTF-8 and a word without a character of
// any class are errors (such a word would match every position).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"

namespace varezor::charset {

enum class Dakuten { Own, Mark, Ignore };
std::optional<Dakuten> parseDakuten(std::string_view text);  // "own", "mark", "ignore"
const char* dakutenName(Dakuten layout);

inline constexpr char32_t kVoicedMark = U'\u309B';      // ゛
inline constexpr char32_t kSemiVoicedMark = U'\u309C';  // ゜

// A voiced or semi-voiced kana as its plain kana and its (spacing) mark.
struct Decomposed {
  char32_t plain;
  char32_t mark;
};
std::optional<Decomposed> decomposeKana(char32_t c);
// The reverse: か + ゛ gives が; nothing when no such kana exists.
std::optional<char32_t> composeKana(char32_t plain, char32_t mark);

inline constexpr std::size_t kMarkClass = static_cast<std::size_t>(-1);

struct WordClass {
  std::u32string members;  // members[0] names the class in a hit's bases
  std::size_t setClass;    // index in the set, or kMarkClass for ゛ and ゜
};

struct WordUnit {
  int cls;                // index into Word::classes, -1: any value
  std::size_t position;   // in its class
  char32_t character;     // as stored (か for が under Mark and Ignore, ゛ for a mark)
};

// Classes are listed in the set's order, then ゛, then ゜; only those the word uses.
struct Word {
  std::vector<WordUnit> units;
  std::vector<WordClass> classes;
  Dakuten layout = Dakuten::Own;
};

enum class WordError { None, Empty, InvalidUtf8, NoClassCharacter };

struct WordResult {
  std::optional<Word> word;
  WordError error = WordError::None;
};

WordResult compileWord(std::string_view utf8, const CharacterSet& set, Dakuten layout);
std::string wordErrorText(WordError error, std::string_view setName);

// A list of words as a file gives it: UTF-8 (a leading byte order mark
// skipped), one word a line (LF or CR LF), blank lines skipped, a word given
// twice kept once. Reading stops at the first line that is not UTF-8.
struct WordList {
  std::vector<std::string> words;  // in the list's order
  std::vector<std::size_t> lines;  // the 1-based line of each word
  std::size_t badLine = 0;         // the line that is not UTF-8; 0 when all are
};
WordList readWordList(std::string_view bytes);

}  // namespace varezor::charset
