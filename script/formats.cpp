/*
 * Converts a script to and from its file forms: JSON holding every field, Atlas text with one
 * pointer variable per block, and PO or CSV listing id, offset, original and translation. readJson
 * rebuilds a Script and rejects bad widths, orders or key digits. readPo and readCsv fill an
 * id-keyed map of Row, which applyTranslations checks against the script's strings before copying
 * translations in. Key bytes travel as hexadecimal digits through keyDigits and digitsToBytes in
 * both directions. Writers and readers share one rule: an empty translation means the text is
 * unchanged.
 */
#include "script/formats.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "common/offsettext.h"

namespace varezor::script {

namespace {

using nlohmann::json;

std::string hex(std::uint64_t value) { return "0x" + offsetDigits(value, OffsetBase::Hexadecimal); }

// Each byte becomes two hexadecimal digits; the char is taken as unsigned so bytes above 0x7F are
// not negative. Empty bytes give empty text, which is what a string with no end token gets.
std::string keyDigits(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) out += offsetDigits(static_cast<unsigned char>(c), OffsetBase::Hexadecimal, 2);
  return out;
}

// Reads pairs of digits in either letter case into one byte each, e.g. "ff0A" gives 0xFF then
// 0x0A. An odd count or any other character gives nothing, while empty digits give empty bytes.
std::optional<std::string> digitsToBytes(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    int value = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char c = digits[k];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return std::nullopt;
      value = value * 16 + d;
    }
    out += static_cast<char>(value);
  }
  return out;
}

// The translations of a PO or CSV file: id -> (original, translation).
struct Row {
  std::string original, translation;
  // The line the entry starts on (the msgctxt line in PO, the row's first line in CSV), used in
  // applyTranslations' errors.
  int line = 0;
};

// ---- PO ----------------------------------------------------------------------

std::string poQuoted(std::string_view text) {
  // Escapes quote, backslash, newline, tab and carriage return so the result is one PO line that
  // poUnquoted turns back into the same text; other bytes, UTF-8 included, pass through.
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// The value of a quoted PO string; nothing when it is not one.
std::optional<std::string> poUnquoted(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  // Trailing spaces and carriage returns were trimmed above, so a value must still start and end
  // with a quote and hold at least those two.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i + 1 > text.size() - 1) return std::nullopt;
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: out += text[i];
    }
  }
  return out;
}

// Each entry starts at msgctxt, which holds the string id; msgid and msgstr then fill the original
// and translation, and bare quoted lines append to whichever field came last. Blank lines and
// lines starting with #, the #: offset references included, are skipped.
bool readPo(std::string_view text, std::map<std::string, Row>& rows, std::string& error) {
  std::string id, field;
  Row row;
  std::string* target = nullptr;
  int lineNumber = 0;
  // Stores the entry gathered so far under its id. The header entry writePo emits has no msgctxt,
  // so it is dropped; a repeated id replaces the earlier row.
  auto flush = [&] {
    if (!id.empty()) rows[id] = row;
    id.clear();
    row = {};
    target = nullptr;
  };
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string_view rest;
    // Each prefix includes its trailing space, so the offsets 8, 6 and 7 skip both the keyword and
    // the space.
    if (line.starts_with("msgctxt ")) {
      flush();
      target = &id;
      row.line = lineNumber;
      rest = line.substr(8);
    } else if (line.starts_with("msgid ")) {
      target = &row.original;
      rest = line.substr(6);
    } else if (line.starts_with("msgstr ")) {
      target = &row.translation;
      rest = line.substr(7);
    } else if (line.front() == '"' && target) {
      rest = line;
    } else {
      error = "line " + std::to_string(lineNumber) + ": not a line of a PO file";
      return false;
    }
    const auto value = poUnquoted(rest);
    if (!value || !target) {
      error = "line " + std::to_string(lineNumber) + ": a quoted text was expected";
      return false;
    }
    *target += *value;
  }
  // The final entry has no following msgctxt to flush it.
  flush();
  return true;
}

// ---- CSV ---------------------------------------------------------------------

std::string csvField(std::string_view text) {
  // Only fields holding a comma, quote, CR or LF are quoted, with inner quotes doubled: a"b
  // becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Works as a character-by-character state machine. A quote opens a quoted field only at a field's
// start, and a doubled quote inside stands for one. A comma splits fields and a newline outside
// quotes ends the row. CRs outside quotes are dropped, so CRLF and LF files read alike, while
// newlines inside quotes stay in the field.
bool readCsv(std::string_view text, std::map<std::string, Row>& rows, std::string& error) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  // line counts the lines reached so far; rowLine is where the current row began, used in errors.
  int line = 1, rowLine = 1;
  bool header = true;
  auto endRow = [&]() -> bool {
    // A blank line (one empty field) is skipped; any other row needs at least four fields. The
    // first such row is the header and is discarded. Later rows keep id, original and translation,
    // ignoring the offset column and any extra columns, and a repeated id replaces the earlier
    // row.
    if (!(fields.size() == 1 && fields[0].empty())) {
      if (fields.size() < 4) {
        error = "line " + std::to_string(rowLine) + ": a row needs id, offset, original and translation";
        return false;
      }
      if (!header) rows[fields[0]] = Row{fields[2], fields[3], rowLine};
      header = false;
    }
    fields.assign(1, {});
    rowLine = line;
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        fields.back() += c;
      }
    } else if (c == '"' && fields.back().empty()) {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      ++line;
      if (!endRow()) return false;
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  if (quoted) {
    error = "line " + std::to_string(rowLine) + ": a quoted field is not closed";
    return false;
  }
  // The last row needs no trailing newline; after a final newline, the leftover empty field is
  // taken as a blank line.
  return endRow();
}

const char* orderName(ByteOrder order) { return order == ByteOrder::Little ? "le" : "be"; }

}  // namespace

// Unlike digitsToBytes, empty digits are refused, so an end key always has at least one byte.
std::optional<std::string> keyBytes(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  return digitsToBytes(digits);
}

// Keys whose digits are not valid are left out without an error; readJson refuses such keys when
// it reads a script.
std::vector<std::string> endKeyBytes(const Script& script) {
  std::vector<std::string> keys;
  for (const auto& digits : script.endKeys)
    if (const auto key = keyBytes(digits)) keys.push_back(*key);
  return keys;
}

std::optional<Format> formatNamed(std::string_view name) {
  if (name == "json") return Format::Json;
  if (name == "atlas") return Format::Atlas;
  if (name == "po") return Format::Po;
  if (name == "csv") return Format::Csv;
  return std::nullopt;
}

// Lowercases the text after the last dot, so "out.PO" gives Po and "out.txt" gives Atlas; a path
// with no dot gives nothing.
std::optional<Format> formatOfPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "txt") return Format::Atlas;
  return formatNamed(ext);
}

// Writes every field insert needs. End keys become digit text, a block without a pointer table
// gets null, and the range is a two-element array.
std::string writeJson(const Script& script) {
  json blocks = json::array();
  for (const auto& b : script.blocks) {
    json strings = json::array();
    for (const auto& s : b.strings)
      strings.push_back({{"id", s.id},
                         {"offset", s.offset},
                         {"length", s.length},
                         {"pointers", s.pointers},
                         {"original", s.original},
                         {"text", s.text},
                         {"end", keyDigits(s.end)}});
    json table = nullptr;
    if (b.pointerTable)
      table = {{"at", b.pointerTable->at}, {"count", b.pointerTable->count}, {"stride", b.pointerTable->stride}};
    blocks.push_back({{"map", b.format.map},
                      {"width", b.format.width},
                      {"order", orderName(b.format.order)},
                      {"relative", b.format.relative},
                      {"base", b.format.base},
                      {"pointer_table", table},
                      {"range", {b.from, b.to}},
                      {"strings", strings}});
  }
  json end = json::array();
  for (const auto& k : script.endKeys) end.push_back(k);
  const json doc = {{"file", script.file}, {"size", script.size},     {"crc32", script.crc32},
                    {"table", script.table}, {"end", end}, {"blocks", blocks}};
  // Texts decoded through a table are UTF-8; a byte that is not is replaced
  // rather than making the whole script unwritable.
  return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// Any missing member, wrong JSON type or failed check throws, and the single catch turns it into
// the error, so no half-built script is returned. The members end, relative, base and each
// string's end may be absent; pointer_table must be present but may be null.
std::optional<Script> readJson(std::string_view text, std::string& error) {
  try {
    const json doc = json::parse(text);
    Script script;
    script.file = doc.at("file").get<std::string>();
    script.size = doc.at("size").get<std::uint64_t>();
    script.crc32 = doc.at("crc32").get<std::uint32_t>();
    script.table = doc.at("table").get<std::string>();
    if (doc.contains("end"))
      for (const auto& k : doc.at("end")) {
        script.endKeys.push_back(k.get<std::string>());
        // keyBytes refuses empty digits, so an end key of "" fails here, although a string's end
        // of "" is allowed below.
        if (!keyBytes(script.endKeys.back())) throw std::runtime_error("an end key is not hexadecimal digits");
      }
    for (const auto& b : doc.at("blocks")) {
      Block block;
      block.format.map = b.at("map").get<std::string>();
      block.format.width = b.at("width").get<int>();
      if (block.format.width != 16 && block.format.width != 24 && block.format.width != 32)
        throw std::runtime_error("a block's width must be 16, 24 or 32");
      const std::string order = b.at("order").get<std::string>();
      if (order != "le" && order != "be") throw std::runtime_error("a block's order must be le or be");
      block.format.order = order == "le" ? ByteOrder::Little : ByteOrder::Big;
      block.format.relative = b.value("relative", false);
      block.format.base = b.value("base", std::uint64_t{0});
      if (const auto& t = b.at("pointer_table"); !t.is_null())
        block.pointerTable = PointerTable{t.at("at").get<std::uint64_t>(), t.at("count").get<std::uint64_t>(),
                                          t.at("stride").get<std::uint64_t>()};
      const auto& range = b.at("range");
      block.from = range.at(0).get<std::uint64_t>();
      block.to = range.at(1).get<std::uint64_t>();
      for (const auto& s : b.at("strings")) {
        ScriptString str;
        str.id = s.at("id").get<std::string>();
        str.offset = s.at("offset").get<std::uint64_t>();
        str.length = s.at("length").get<std::uint64_t>();
        str.pointers = s.at("pointers").get<std::vector<std::uint64_t>>();
        str.original = s.at("original").get<std::string>();
        str.text = s.at("text").get<std::string>();
        // An absent end reads as empty digits and gives empty bytes, as for a string that stopped
        // at its limit rather than at an end token.
        const auto end = digitsToBytes(s.value("end", std::string{}));
        if (!end) throw std::runtime_error("the end of string " + str.id + " is not hexadecimal digits");
        str.end = *end;
        block.strings.push_back(std::move(str));
      }
      script.blocks.push_back(std::move(block));
    }
    return script;
  } catch (const std::exception& e) {
    error = std::string("not a script: ") + e.what();
    return std::nullopt;
  }
}

// Writes a table header, then for each block a pointer variable named Ptr0, Ptr1 and so on plus a
// #JMP over its range. Each string follows as its original in // lines, one #WRITE per pointer
// address, and its text followed by its end key as a <$..> tag.
std::string writeAtlas(const Script& script) {
  // Maps the script's map names to Atlas address types; other names fall back to LINEAR when the
  // pointer is created.
  static const std::map<std::string, std::string> kAddressTypes = {
      {"linear", "LINEAR"}, {"snes-lorom", "LOROM00"}, {"snes-lorom80", "LOROM80"}, {"snes-hirom", "HIROM"}, {"gb", "GB"}};
  std::string out = "// Script of " + script.file + "\n#VAR(Table, TABLE)\n#ADDTBL(\"" + script.table +
                    "\", Table)\n#ACTIVETBL(Table)\n";
  int n = 0;
  for (const auto& b : script.blocks) {
    const std::string ptr = "Ptr" + std::to_string(n++);
    const auto type = kAddressTypes.find(b.format.map);
    out += "\n// Block " + hex(b.from) + "-" + hex(b.to) + "\n";
    // An unknown map, relative pointers or big-endian order get a comment line ahead of the
    // pointer definition.
    if (type == kAddressTypes.end() || b.format.relative || b.format.order == ByteOrder::Big)
      out += "// The pointers (" + b.format.map + ", " + orderName(b.format.order) + (b.format.relative ? ", relative" : "") +
             ") have no Atlas address type; they are written as linear.\n";
    out += "#VAR(" + ptr + ", CUSTOMPOINTER)\n#CREATEPTR(" + ptr + ", \"" +
           (type == kAddressTypes.end() ? std::string("LINEAR") : type->second) + "\", $" +
           offsetDigits(b.format.base, OffsetBase::Hexadecimal) + ", " + std::to_string(b.format.width) + ")\n";
    // The #JMP end is inclusive, hence to - 1: a block [0x1000, 0x1200) ends at 0x11FF. A to of 0
    // is written as 0 rather than wrapping below zero.
    out += "#JMP($" + offsetDigits(b.from, OffsetBase::Hexadecimal) + ", $" +
           offsetDigits(b.to == 0 ? 0 : b.to - 1, OffsetBase::Hexadecimal) + ")\n";
    for (const auto& s : b.strings) {
      out += "\n// String " + s.id + " at " + hex(s.offset) + "\n";
      std::string_view original = s.original;
      // Each line of a multi-line original gets its own // so no part of it is read as script
      // text; a trailing newline leaves a final empty // line.
      while (true) {
        const std::size_t nl = original.find('\n');
        out += "// " + std::string(original.substr(0, nl)) + "\n";
        if (nl == std::string_view::npos) break;
        original.remove_prefix(nl + 1);
      }
      for (const auto p : s.pointers) out += "#WRITE(" + ptr + ", $" + offsetDigits(p, OffsetBase::Hexadecimal) + ")\n";
      out += s.text;
      if (!s.end.empty()) out += "<$" + keyDigits(s.end) + ">";
      out += "\n";
    }
  }
  return out;
}

// A header entry with an empty msgid declares UTF-8. Each string then gets a #: offset reference,
// its id as msgctxt, its original, and as msgstr the text, or empty when untranslated, which
// applyTranslations reads as leaving the text unchanged.
std::string writePo(const Script& script) {
  std::string out = "# Script of " + script.file + "\nmsgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  for (const auto& b : script.blocks)
    for (const auto& s : b.strings)
      out += "\n#: " + hex(s.offset) + "\nmsgctxt " + poQuoted(s.id) + "\nmsgid " + poQuoted(s.original) + "\nmsgstr " +
             poQuoted(s.text == s.original ? std::string{} : s.text) + "\n";
  return out;
}

// The columns match the header readCsv skips; the offset column is for translators only and is
// ignored when read back. Rows end with CRLF.
std::string writeCsv(const Script& script) {
  std::string out = "id,offset,original,translation\r\n";
  for (const auto& b : script.blocks)
    for (const auto& s : b.strings)
      out += csvField(s.id) + "," + hex(s.offset) + "," + csvField(s.original) + "," +
             csvField(s.text == s.original ? std::string{} : s.text) + "\r\n";
  return out;
}

// Json is handled after the switch, so any value the switch does not list is also written as JSON.
std::string writeScript(const Script& script, Format format) {
  switch (format) {
    case Format::Atlas: return writeAtlas(script);
    case Format::Po: return writePo(script);
    case Format::Csv: return writeCsv(script);
    case Format::Json: break;
  }
  return writeJson(script);
}

// The table name's bytes are taken as UTF-8 for the path. It is tried as written, with relative
// names resolved against the current directory, then by its file name in the script's directory.
// When neither exists the written path is returned, and errors from exists count as not existing.
std::filesystem::path scriptTablePath(const Script& script, const std::filesystem::path& scriptPath) {
  const std::filesystem::path written(std::u8string(script.table.begin(), script.table.end()));
  std::error_code ec;
  if (std::filesystem::exists(written, ec)) return written;
  const std::filesystem::path beside = scriptPath.parent_path() / written.filename();
  return std::filesystem::exists(beside, ec) ? beside : written;
}

// Rows are checked in id order, as the map sorts them, and each passing row is applied at once, so
// on an error the rows before it have already changed the script.
bool applyTranslations(Script& script, std::string_view text, Format format, std::string& error) {
  std::map<std::string, Row> rows;
  // Every format other than Po is parsed as CSV.
  if (format == Format::Po ? !readPo(text, rows, error) : !readCsv(text, rows, error)) return false;
  std::map<std::string, ScriptString*> byId;
  for (auto& b : script.blocks)
    for (auto& s : b.strings) byId[s.id] = &s;
  for (const auto& [id, row] : rows) {
    const auto it = byId.find(id);
    if (it == byId.end()) {
      error = "line " + std::to_string(row.line) + ": the script has no string " + id;
      return false;
    }
    // Comparing originals catches a file made for another script or one whose original column was
    // edited.
    if (row.original != it->second->original) {
      error = "line " + std::to_string(row.line) + ": the original of string " + id + " is not the script's";
      return false;
    }
    if (!row.translation.empty()) it->second->text = row.translation;
  }
  return true;
}

}  // namespace varezor::script
