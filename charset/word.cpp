#include "charset/word.h"

#include <algorithm>
#include <map>
#include <set>

namespace varezor::charset {

namespace {

constexpr char32_t kCombiningVoiced = 0x3099;
constexpr char32_t kCombiningSemiVoiced = 0x309A;

struct KanaPair {
  char32_t composed;
  char32_t plain;
  char32_t mark;
};

// Every hiragana with a mark, and (0x60 further on) its katakana twin, plus
// the katakana that have no hiragana twin.
const std::vector<KanaPair>& kanaPairs() {
  static const std::vector<KanaPair> pairs = [] {
    const std::u32string voiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼゔゞ";
    const std::u32string voicedPlain = U"かきくけこさしすせそたちつてとはひふへほうゝ";
    const std::u32string semi = U"ぱぴぷぺぽ";
    const std::u32string semiPlain = U"はひふへほ";
    std::vector<KanaPair> v;
    for (std::size_t i = 0; i < voiced.size(); ++i) {
      v.push_back({voiced[i], voicedPlain[i], kVoicedMark});
      v.push_back({voiced[i] + 0x60, voicedPlain[i] + 0x60, kVoicedMark});
    }
    for (std::size_t i = 0; i < semi.size(); ++i) {
      v.push_back({semi[i], semiPlain[i], kSemiVoicedMark});
      v.push_back({semi[i] + 0x60, semiPlain[i] + 0x60, kSemiVoicedMark});
    }
    const std::u32string kata = U"ヷヸヹヺ";
    const std::u32string kataPlain = U"ワヰヱヲ";
    for (std::size_t i = 0; i < kata.size(); ++i) v.push_back({kata[i], kataPlain[i], kVoicedMark});
    return v;
  }();
  return pairs;
}

bool isMark(char32_t c) { return c == kVoicedMark || c == kSemiVoicedMark; }

char32_t spacingMark(char32_t combining) {
  return combining == kCombiningVoiced ? kVoicedMark : kSemiVoicedMark;
}

}  // namespace

std::optional<Dakuten> parseDakuten(std::string_view text) {
  if (text == "own") return Dakuten::Own;
  if (text == "mark") return Dakuten::Mark;
  if (text == "ignore") return Dakuten::Ignore;
  return std::nullopt;
}

const char* dakutenName(Dakuten layout) {
  switch (layout) {
    case Dakuten::Own: return "own";
    case Dakuten::Mark: return "mark";
    case Dakuten::Ignore: return "ignore";
  }
  return "?";
}

std::optional<Decomposed> decomposeKana(char32_t c) {
  for (const KanaPair& p : kanaPairs())
    if (p.composed == c) return Decomposed{p.plain, p.mark};
  return std::nullopt;
}

std::optional<char32_t> composeKana(char32_t plain, char32_t mark) {
  for (const KanaPair& p : kanaPairs())
    if (p.plain == plain && p.mark == mark) return p.composed;
  return std::nullopt;
}

WordResult compileWord(std::string_view utf8, const CharacterSet& set, Dakuten layout) {
  WordResult result;
  const auto text = decodeUtf8(utf8);
  if (!text) {
    result.error = WordError::InvalidUtf8;
    return result;
  }
  if (text->empty()) {
    result.error = WordError::Empty;
    return result;
  }

  // The characters as the game stores them, each flagged when it is a mark unit.
  std::vector<std::pair<char32_t, bool>> stored;
  for (char32_t c : *text) {
    if (c == kCombiningVoiced || c == kCombiningSemiVoiced) {
      const char32_t mark = spacingMark(c);
      if (layout == Dakuten::Mark) {
        stored.push_back({mark, true});
      } else if (layout == Dakuten::Own) {
        const auto composed = stored.empty() || stored.back().second
                                  ? std::nullopt
                                  : composeKana(stored.back().first, mark);
        if (composed) stored.back().first = *composed;
        else stored.push_back({mark, false});
      }
      continue;  // Ignore: a combining mark belongs to its kana and goes with it
    }
    if (layout == Dakuten::Mark && isMark(c)) {
      stored.push_back({c, true});
      continue;
    }
    if (layout != Dakuten::Own) {
      if (const auto d = decomposeKana(c)) {
        stored.push_back({d->plain, false});
        if (layout == Dakuten::Mark) stored.push_back({d->mark, true});
        continue;
      }
    }
    stored.push_back({c, false});
  }

  // Classes in the set's order, then ゛ and ゜.
  constexpr std::size_t kVoicedKey = static_cast<std::size_t>(-2);
  constexpr std::size_t kSemiKey = static_cast<std::size_t>(-1);
  std::map<std::size_t, int> used;  // set class (or mark key) -> word class
  struct Pending {
    std::size_t key;
    std::size_t position;
    char32_t character;
    bool any;
  };
  std::vector<Pending> pending;
  for (const auto& [c, mark] : stored) {
    if (mark) {
      const std::size_t key = c == kVoicedMark ? kVoicedKey : kSemiKey;
      used.emplace(key, 0);
      pending.push_back({key, 0, c, false});
    } else if (const auto m = set.find(c)) {
      used.emplace(m->cls, 0);
      pending.push_back({m->cls, m->position, c, false});
    } else {
      pending.push_back({0, 0, c, true});
    }
  }
  if (used.empty()) {
    result.error = WordError::NoClassCharacter;
    return result;
  }

  Word word;
  word.layout = layout;
  for (auto& [key, index] : used) {
    index = static_cast<int>(word.classes.size());
    if (key == kVoicedKey) word.classes.push_back({std::u32string(1, kVoicedMark), kMarkClass});
    else if (key == kSemiKey) word.classes.push_back({std::u32string(1, kSemiVoicedMark), kMarkClass});
    else word.classes.push_back({set.classes()[key], key});
  }
  for (const Pending& p : pending)
    word.units.push_back({p.any ? -1 : used.at(p.key), p.position, p.character});
  result.word = std::move(word);
  return result;
}

std::string wordErrorText(WordError error, std::string_view setName) {
  switch (error) {
    case WordError::None: return {};
    case WordError::Empty: return "the word must not be empty";
    case WordError::InvalidUtf8: return "the word is not UTF-8 text";
    case WordError::NoClassCharacter:
      return "the word has no character of the set \"" + std::string(setName) +
             "\", so it would match everywhere";
  }
  return {};
}

WordList readWordList(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  WordList list;
  std::set<std::string, std::less<>> seen;
  std::size_t line = 0;
  for (std::size_t at = 0; at <= bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(at, end - at);
    at = end + 1;
    ++line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (!decodeUtf8(text)) {
      list.badLine = line;
      return list;
    }
    if (seen.insert(std::string(text)).second) {
      list.words.emplace_back(text);
      list.lines.push_back(line);
    }
  }
  return list;
}

}  // namespace varezor::charset
