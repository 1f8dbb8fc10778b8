#include "common/fields.h"

#include <utility>

#include "common/cp1252.h"

namespace varezor {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

FieldReader::FieldReader(std::string bytes) : m_text(std::move(bytes)) {}

bool FieldReader::atLineEnd() const {
  if (m_pos >= m_text.size()) return true;
  if (m_text[m_pos] == '\n') return true;
  return m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n';
}

void FieldReader::skipLineEnd() {
  if (m_pos < m_text.size() && m_text[m_pos] == '\r') ++m_pos;
  if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
}

bool FieldReader::readField(std::string& out) {
  out.clear();
  if (atEnd()) return false;
  while (m_pos < m_text.size() && isBlank(m_text[m_pos])) ++m_pos;

  if (m_pos < m_text.size() && m_text[m_pos] == '"') {
    const std::size_t start = m_pos + 1;
    std::size_t close = m_text.find('"', start);
    if (close == std::string::npos) close = m_text.size();
    out.assign(m_text, start, close - start);
    m_pos = close < m_text.size() ? close + 1 : close;
    // Whatever follows the closing quote up to the delimiter is not part of the value.
    while (m_pos < m_text.size() && m_text[m_pos] != ',' && !atLineEnd()) ++m_pos;
  } else {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != ',' && !atLineEnd()) ++m_pos;
    std::size_t end = m_pos;
    while (end > start && isBlank(m_text[end - 1])) --end;
    out.assign(m_text, start, end - start);
  }

  if (m_pos < m_text.size()) {
    if (m_text[m_pos] == ',') {
      ++m_pos;
    } else {
      skipLineEnd();
    }
  }
  return true;
}

bool FieldReader::readLine(std::string& out) {
  out.clear();
  if (atEnd()) return false;
  const std::size_t start = m_pos;
  while (!atLineEnd()) ++m_pos;
  out.assign(m_text, start, m_pos - start);
  skipLineEnd();
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

namespace {

bool hasNonAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

bool readsAsCp1252(std::string_view bytes) {
  if (bytes.starts_with(kBom)) return false;
  return !(hasNonAscii(bytes) && isValidUtf8(bytes));
}

std::string decodeTextFile(std::string_view bytes) {
  if (bytes.starts_with(kBom)) {
    // A mark before text that is no UTF-8 was put there by an editor that
    // took a Windows-1252 file for UTF-8: the text is still Windows-1252.
    const std::string_view text = bytes.substr(kBom.size());
    if (isValidUtf8(text)) return std::string(text);
    return cp1252ToUtf8(text);
  }
  if (!readsAsCp1252(bytes)) return std::string(bytes);
  return cp1252ToUtf8(bytes);
}

}  // namespace varezor
