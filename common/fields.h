// Field reading for the language file and the settings file: fields are
// separated by commas or line ends (CR LF or a lone LF). A field that begins
// with a double quote runs to the next double quote, may hold commas and line
// ends, and loses its quotes; any other field runs to the next comma or line
// end. An empty line is one empty field.
//
// Blanks: spaces and tabs before a field are skipped (so `  "x"` is a quoted
// field); an unquoted field also loses its trailing blanks; a quoted field
// keeps everything between its quotes. Text after a closing quote up to the
// next comma or line end is dropped. A quote that is never closed runs to the
// end of the file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace varezor {

class FieldReader {
public:
  explicit FieldReader(std::string bytes);

  // Reads the next field and the comma or line end after it. False, with
  // `out` emptied, when the end of the text was reached before the field.
  bool readField(std::string& out);

  // Reads the rest of the current line, without its line end, and moves to
  // the next line. False, with `out` emptied, at the end of the text.
  bool readLine(std::string& out);

  // True when nothing is left to read.
  bool atEnd() const { return m_pos >= m_text.size(); }

private:
  bool atLineEnd() const;
  void skipLineEnd();

  std::string m_text;
  std::size_t m_pos = 0;
};

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

// The text of a language or settings file as UTF-8: a file that is valid
// UTF-8 after the UTF-8 byte order mark, or that is valid UTF-8 without the
// mark and holds at least one non-ASCII character, is taken as UTF-8; any
// other file is Windows-1252 and converted. The mark is always dropped.
std::string decodeTextFile(std::string_view bytes);

// True when decodeTextFile would take all these bytes as Windows-1252 (a
// leading mark would be dropped); a writer that chose Windows-1252 uses it to
// make sure the file reads back the same.
[[nodiscard]] bool readsAsCp1252(std::string_view bytes);

}  // namespace varezor
