// Field reading and text conversion: the reader always ends and loses or
// invents nothing, the two UTF-8 checkers of the program agree, and every
// Windows-1252 text survives a trip through UTF-8.
#include <string>
#include <vector>

#include "charset/charset.h"
#include "common/cp1252.h"
#include "common/fields.h"
#include "fuzz/fuzzcheck.h"

namespace {

using varezor::FieldReader;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && isBlank(s[begin])) ++begin;
  while (end > begin && isBlank(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

// Plain fields: no quotes and no carriage returns, so a field is whatever
// stands between two delimiters, blanks trimmed; a delimiter at the very end
// opens no further field.
std::vector<std::string> plainFields(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(",\n", start);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(trimmed(text.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

void checkFields(std::string_view text) {
  FieldReader reader{std::string(text)};
  std::vector<std::string> fields;
  std::string field;
  std::size_t total = 0;
  while (reader.readField(field)) {
    total += field.size();
    fields.push_back(field);
    FUZZ_CHECK(fields.size() <= text.size() + 1, "the reader does not move on");
  }
  FUZZ_CHECK(field.empty() && reader.atEnd(), "a failed read leaves a field or text behind");
  FUZZ_CHECK(total <= text.size(), "fields hold more than the text");
  if (text.find_first_of("\"\r") == std::string_view::npos)
    FUZZ_CHECK(fields == plainFields(text), "plain fields read differently");

  FieldReader lines{std::string(text)};
  std::string line;
  std::string joined;
  std::size_t count = 0;
  while (lines.readLine(line)) {
    FUZZ_CHECK(line.find('\n') == std::string::npos, "a line holds a line end");
    if (count++ > 0) joined += '\n';
    joined += line;
    FUZZ_CHECK(count <= text.size(), "the line reader does not move on");
  }
  if (text.find('\r') == std::string_view::npos) {
    std::string_view expected = text;
    if (expected.ends_with('\n')) expected.remove_suffix(1);
    FUZZ_CHECK(joined == expected, "lines do not join back into the text");
  }
}

std::size_t codePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void checkConversion(std::string_view bytes) {
  const std::string utf8 = varezor::cp1252ToUtf8(bytes);
  FUZZ_CHECK(varezor::isValidUtf8(utf8), "Windows-1252 converts to invalid UTF-8");
  FUZZ_CHECK(varezor::utf8ToCp1252(utf8) == bytes, "Windows-1252 does not survive UTF-8");

  const bool valid = varezor::isValidUtf8(bytes);
  FUZZ_CHECK(valid == varezor::charset::decodeUtf8(bytes).has_value(), "the two UTF-8 checkers disagree");
  if (valid) {
    FUZZ_CHECK(varezor::utf8ToCp1252(bytes).size() == codePoints(bytes), "not one byte per character");
    const auto decoded = varezor::charset::decodeUtf8(bytes);
    FUZZ_CHECK(varezor::charset::encodeUtf8(*decoded) == bytes, "UTF-8 does not encode back");
  }

  const std::string decoded = varezor::decodeTextFile(bytes);
  FUZZ_CHECK(varezor::isValidUtf8(decoded), "a file decodes to invalid UTF-8");
  if (varezor::readsAsCp1252(bytes)) FUZZ_CHECK(decoded == utf8, "a Windows-1252 file decodes otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkFields(bytes);
  checkConversion(bytes);
  return 0;
}
