#include "charset/charset.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace varezor::charset {

CharacterSet::CharacterSet(std::string name, std::vector<std::u32string> classes)
    : m_name(std::move(name)), m_classes(std::move(classes)) {
  for (std::size_t c = 0; c < m_classes.size(); ++c)
    for (std::size_t p = 0; p < m_classes[c].size(); ++p) m_members.try_emplace(m_classes[c][p], Member{c, p});
}

std::optional<Member> CharacterSet::find(char32_t c) const {
  const auto it = m_members.find(c);
  if (it == m_members.end()) return std::nullopt;
  return it->second;
}

// ---- built-in sets ---------------------------------------------------------

namespace {

std::u32string range(char32_t first, char32_t last) {
  std::u32string s;
  for (char32_t c = first; c <= last; ++c) s.push_back(c);
  return s;
}

// Hiragana to katakana: the two blocks are laid out alike, 0x60 apart.
std::u32string toKatakana(std::u32string_view hiragana) {
  std::u32string s;
  for (char32_t c : hiragana) s.push_back(c + 0x60);
  return s;
}

const std::u32string kGojuon =
    U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
const std::u32string kVoiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
const std::u32string kSemiVoiced = U"ぱぴぷぺぽ";
const std::u32string kSmall = U"ぁぃぅぇぉっゃゅょ";

}  // namespace

const std::vector<std::string>& builtinSetNames() {
  static const std::vector<std::string> names = {"latin",           "hiragana",         "katakana",
                                                 "hiragana-unicode", "katakana-unicode", "cyrillic"};
  return names;
}

std::optional<CharacterSet> builtinSet(std::string_view name) {
  if (name == "latin") return CharacterSet("latin", {range(U'A', U'Z'), range(U'a', U'z'), range(U'0', U'9')});
  if (name == "hiragana") return CharacterSet("hiragana", {kGojuon, kVoiced, kSemiVoiced, kSmall});
  if (name == "katakana")
    return CharacterSet("katakana",
                        {toKatakana(kGojuon), toKatakana(kVoiced), toKatakana(kSemiVoiced), toKatakana(kSmall)});
  if (name == "hiragana-unicode") return CharacterSet("hiragana-unicode", {range(0x3041, 0x3093)});
  if (name == "katakana-unicode") return CharacterSet("katakana-unicode", {range(0x30A1, 0x30F3)});
  if (name == "cyrillic")
    return CharacterSet("cyrillic", {range(0x0410, 0x042F), range(0x0430, 0x044F), range(U'0', U'9')});
  return std::nullopt;
}

// ---- set files -------------------------------------------------------------

SetFileResult parseSetText(std::string_view text, std::string name) {
  SetFileResult result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::u32string> classes;
  std::unordered_map<char32_t, std::size_t> seenOn;
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    const auto decoded = decodeUtf8(line);
    if (!decoded) {
      result.error = SetFileError::InvalidUtf8;
      result.line = lineNumber;
      return result;
    }
    for (char32_t c : *decoded) {
      const auto [it, fresh] = seenOn.try_emplace(c, lineNumber);
      if (!fresh) {
        result.error = SetFileError::TwoClasses;
        result.line = lineNumber;
        result.otherLine = it->second;
        result.character = c;
        return result;
      }
    }
    classes.push_back(*decoded);
  }
  if (classes.empty()) {
    result.error = SetFileError::NoClasses;
    return result;
  }
  result.set = CharacterSet(std::move(name), std::move(classes));
  return result;
}

SetFileResult readSetFile(const std::filesystem::path& path) {
  std::error_code ec;
  SetFileResult failed;
  failed.error = SetFileError::CannotOpen;
  if (!std::filesystem::is_regular_file(path, ec)) return failed;
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failed;
  const std::u8string u8 = path.filename().u8string();
  return parseSetText(text, std::string(u8.begin(), u8.end()));
}

std::string setFileErrorText(const SetFileResult& result, std::string_view file) {
  const std::string name(file);
  switch (result.error) {
    case SetFileError::None: return {};
    case SetFileError::CannotOpen: return "cannot read the character-set file " + name;
    case SetFileError::InvalidUtf8:
      return name + ", line " + std::to_string(result.line) + ": not UTF-8 text";
    case SetFileError::TwoClasses:
      if (result.line == result.otherLine)
        return name + ", line " + std::to_string(result.line) + ": \"" + encodeUtf8(result.character) +
               "\" stands twice in the class";
      return name + ": \"" + encodeUtf8(result.character) + "\" stands in two classes, on lines " +
             std::to_string(result.otherLine) + " and " + std::to_string(result.line);
    case SetFileError::NoClasses: return name + ": no classes (only blank lines and comments)";
  }
  return {};
}

// ---- UTF-8 -----------------------------------------------------------------

std::optional<std::u32string> decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, c = b0 & 0x1Fu, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, c = b0 & 0x0Fu, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, c = b0 & 0x07u, least = 0x10000;
    else return std::nullopt;
    if (i + extra >= text.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (b & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::string encodeUtf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (c >> 18)));
    s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return s;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string s;
  for (char32_t c : text) s += encodeUtf8(c);
  return s;
}

}  // namespace varezor::charset
