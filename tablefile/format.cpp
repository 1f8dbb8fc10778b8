#include "tablefile/format.h"

#include <algorithm>
#include <unordered_map>

#include "common/cp1252.h"

namespace varezor::tablefile {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<int> parseCount(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

class Parser {
public:
  ReadResult run(std::string_view bytes) {
    bool bom = false;
    if (bytes.substr(0, kBom.size()) == kBom) {
      bytes.remove_prefix(kBom.size());
      bom = true;
      m_result.encoding = SourceEncoding::Utf8WithBom;
    } else if (!validUtf8(bytes)) {
      m_result.encoding = SourceEncoding::Windows1252;
    }
    int lineNumber = 0;
    while (!bytes.empty()) {
      ++lineNumber;
      const std::size_t end = bytes.find('\n');
      std::string_view raw = bytes.substr(0, end);
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
      // CR LF ends a line, and so does CR CR LF (a file converted twice): a
      // text cannot hold a CR, so none is lost.
      while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      if (m_result.encoding == SourceEncoding::Windows1252) {
        const std::string converted = cp1252ToUtf8(raw);
        line(lineNumber, converted);
      } else if (bom && !validUtf8(raw)) {
        report(Severity::Error, Problem::BadUtf8, lineNumber, {});
      } else {
        line(lineNumber, raw);
      }
    }
    checkSwitches();
    std::stable_sort(m_result.diagnostics.begin(), m_result.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return std::move(m_result);
  }

private:
  Diagnostic& report(Severity severity, Problem problem, int lineNumber, std::string subject) {
    Diagnostic d;
    d.severity = severity;
    d.problem = problem;
    d.line = lineNumber;
    d.subject = std::move(subject);
    m_result.diagnostics.push_back(std::move(d));
    return m_result.diagnostics.back();
  }

  void line(int n, std::string_view text) {
    if (blank(text) || text.front() == '#') return;
    switch (text.front()) {
      case '@':
        tableId(n, text.substr(1));
        return;
      case '/':
        endToken(n, text.substr(1));
        return;
      case '$':
        counted(n, text.substr(1), EntryKind::Linked);
        return;
      case '!':
        counted(n, text.substr(1), EntryKind::Switch);
        return;
      default:
        normal(n, text);
    }
  }

  void tableId(int n, std::string_view id) {
    // A carriage return left before the line end (CR CR LF) goes with the
    // blanks: the written "@ID" line could not give it back.
    while (!id.empty() && (id.back() == ' ' || id.back() == '\t' || id.back() == '\r')) id.remove_suffix(1);
    if (id.empty()) {
      report(Severity::Error, Problem::EmptyTableId, n, {});
      return;
    }
    if (const auto seen = m_idLines.find(std::string(id)); seen != m_idLines.end()) {
      report(Severity::Error, Problem::SameTableId, n, std::string(id)).otherLine = seen->second;
      return;
    }
    m_idLines.emplace(std::string(id), n);
    // An ID before any entry names the first table; later ones start a table.
    auto& tables = m_result.tables.tables();
    if (tables.size() == 1 && tables.front().id.empty() && !m_sawEntry) {
      tables.front().id = std::string(id);
    } else {
      m_result.tables.append(std::string(id));
      m_texts.clear();
    }
  }

  // The key's bytes, or a report and nothing.
  std::optional<std::string> key(int n, std::string_view digits, bool oldValue) {
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; })) {
      report(Severity::Error, Problem::BadKey, n, std::string(digits));
      return std::nullopt;
    }
    if (digits.size() % 2 != 0) {
      // Older versions wrote runs of letters past FF as 100, 101, ...: no byte
      // holds those values.
      if (oldValue && digits.size() == 3 && digits.front() == '1')
        report(Severity::Warning, Problem::PastFF, n, std::string(digits));
      else
        report(Severity::Error, Problem::OddKey, n, std::string(digits));
      return std::nullopt;
    }
    if (digits.size() / 2 > kMaxKeyBytes) {
      // Named by its start: the key itself may be megabytes long.
      report(Severity::Error, Problem::LongKey, n, std::string(digits.substr(0, 16)) + "...").detail =
          std::to_string(digits.size() / 2);
      return std::nullopt;
    }
    std::string bytes(digits.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]));
    return bytes;
  }

  void normal(int n, std::string_view text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
      report(Severity::Error, Problem::NoEquals, n, std::string(text));
      return;
    }
    if (text == "=") {
      report(Severity::Warning, Problem::BareEquals, n, {});
      return;
    }
    const auto bytes = key(n, text.substr(0, eq), true);
    if (!bytes) return;
    if (eq + 1 == text.size()) {
      report(Severity::Error, Problem::EmptyText, n, std::string(text.substr(0, eq)));
      return;
    }
    add(n, Entry{*bytes, EntryKind::Normal, std::string(text.substr(eq + 1)), 0, n});
  }

  void endToken(int n, std::string_view text) {
    const std::size_t eq = text.find('=');
    const auto bytes = key(n, text.substr(0, eq), false);
    if (!bytes) return;
    add(n, Entry{*bytes, EntryKind::End, eq == std::string_view::npos ? std::string() : std::string(text.substr(eq + 1)),
                 0, n});
  }

  void counted(int n, std::string_view text, EntryKind kind) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
      report(Severity::Error, Problem::NoEquals, n, std::string(text));
      return;
    }
    const auto bytes = key(n, text.substr(0, eq), false);
    if (!bytes) return;
    const std::string_view rest = text.substr(eq + 1);
    const std::size_t comma = rest.rfind(',');
    const auto count = comma == std::string_view::npos ? std::nullopt : parseCount(rest.substr(comma + 1));
    if (!count) {
      report(Severity::Error, Problem::BadCount, n,
             std::string(comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1)));
      return;
    }
    if (comma == 0) {
      report(Severity::Error, Problem::EmptyLabel, n, {}).detail = kind == EntryKind::Linked ? "label" : "table ID";
      return;
    }
    add(n, Entry{*bytes, kind, std::string(rest.substr(0, comma)), *count, n});
  }

  void add(int n, Entry entry) {
    // A lone CR that is not the line's end: the table cannot keep such a
    // text, so the line is refused by name rather than dropped unseen.
    if (entry.text.find('\r') != std::string::npos) {
      report(Severity::Error, Problem::CarriageReturn, n, keyHex(entry.key));
      return;
    }
    Table& table = m_result.tables.tables().back();
    if (const Entry* earlier = table.find(entry.key)) {
      Diagnostic& d = report(Severity::Conflict, Problem::SameKey, n, keyHex(entry.key));
      d.otherLine = earlier->line;
      d.detail = entryValueText(*earlier);
      d.newText = entryValueText(entry);
      return;
    }
    if (entry.kind == EntryKind::Normal || entry.kind == EntryKind::End) {
      const std::string textKey = (entry.kind == EntryKind::End ? "/" : "=") + entry.text;
      const auto [it, inserted] = m_texts.emplace(textKey, std::make_pair(entry.key, n));
      if (!inserted) {
        Diagnostic& d = report(Severity::Conflict, Problem::SameText, n, entry.text);
        d.otherLine = it->second.second;
        d.detail = keyHex(it->second.first);
      }
    }
    if (entry.kind == EntryKind::Switch) m_switches.push_back({entry.text, n});
    // Only an entry the table keeps counts: after lines that gave none, an
    // "@ID" still names the first table, as it does in the file written back.
    if (table.add(std::move(entry)) == AddResult::Added) m_sawEntry = true;
  }

  void checkSwitches() {
    // Every table's ID is among m_idLines: a look-up per switch, not a pass
    // over the tables.
    for (const auto& [id, n] : m_switches)
      if (!m_idLines.contains(id)) report(Severity::Error, Problem::UnknownTable, n, id);
  }

  ReadResult m_result;
  bool m_sawEntry = false;
  std::unordered_map<std::string, int> m_idLines;
  std::unordered_map<std::string, std::pair<std::string, int>> m_texts;  // of the current table
  std::vector<std::pair<std::string, int>> m_switches;
};

std::string inQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

}  // namespace

bool validUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2, cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, cp = b & 0x07u;
    } else {
      return false;
    }
    if (i + length > n) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

bool ReadResult::ok() const { return count(Severity::Error) == 0; }

std::size_t ReadResult::count(Severity severity) const {
  return static_cast<std::size_t>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                                [severity](const Diagnostic& d) { return d.severity == severity; }));
}

ReadResult parseTableText(std::string_view bytes) { return Parser().run(bytes); }

ReadResult readTableFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!readFileBytes(path, bytes)) {
    ReadResult result;
    Diagnostic d;
    d.problem = Problem::CannotRead;
    result.diagnostics.push_back(d);
    return result;
  }
  return parseTableText(bytes);
}

std::string diagnosticText(const Diagnostic& d) {
  std::string text = d.line > 0 ? "line " + std::to_string(d.line) + ": " : std::string();
  if (d.severity == Severity::Warning) text += "warning: ";
  if (d.severity == Severity::Conflict) text += "conflict: ";
  switch (d.problem) {
    case Problem::CannotRead:
      return text + "the file cannot be read";
    case Problem::BadUtf8:
      return text + "the line holds bytes that are not UTF-8";
    case Problem::NoEquals:
      return text + "no \"=\" after the key in " + inQuotes(d.subject);
    case Problem::BadKey:
      if (d.subject.empty()) return text + "no key before \"=\"";
      return text + "the key " + inQuotes(d.subject) + " is not hexadecimal digits";
    case Problem::OddKey:
      return text + "the key " + inQuotes(d.subject) + " has an odd number of hex digits (a key is whole bytes)";
    case Problem::EmptyText:
      return text + "no text after \"" + d.subject + "=\"";
    case Problem::BadCount:
      return text + "the count after the last comma" + (d.subject.empty() ? "" : " (" + inQuotes(d.subject) + ")") +
             " is missing or not a number from 0 to 255";
    case Problem::EmptyLabel:
      return text + "no " + d.detail + " before the comma";
    case Problem::EmptyTableId:
      return text + "no table ID after \"@\"";
    case Problem::SameTableId:
      return text + "the table ID " + inQuotes(d.subject) + " is taken already (line " + std::to_string(d.otherLine) +
             ")";
    case Problem::UnknownTable:
      return text + "no table has the ID " + inQuotes(d.subject);
    case Problem::PastFF:
      return text + "the value " + d.subject + " lies past FF, which no byte holds; the line is skipped";
    case Problem::BareEquals:
      return text + "a line holding only \"=\" (an entry without value or text); the line is skipped";
    case Problem::SameKey:
      return text + "the key " + d.subject + " is given on line " + std::to_string(d.otherLine) + " already (" +
             inQuotes(d.detail) + "); " + inQuotes(d.newText) + " is not used";
    case Problem::SameText:
      return text + "the text " + inQuotes(d.subject) + " stands under " + d.detail + " (line " +
             std::to_string(d.otherLine) + ") as well";
    case Problem::CarriageReturn:
      return text + "the text of " + d.subject + " holds a carriage return that does not end the line";
    case Problem::LongKey:
      return text + "the key " + inQuotes(d.subject) + " is " + d.detail + " bytes long; a key may have at most " +
             std::to_string(kMaxKeyBytes);
  }
  return text;
}

std::string tableFileText(const TableSet& tables) {
  std::string out;
  bool first = true;
  for (const Table& table : tables.tables()) {
    if (table.empty() && table.id.empty()) continue;
    if (!first) out += '\n';
    first = false;
    if (!table.id.empty()) out += "@" + table.id + "\n";
    for (const Entry* e : table.entries()) {
      const std::string hex = keyHex(e->key);
      switch (e->kind) {
        case EntryKind::Normal:
          out += hex + "=" + e->text;
          break;
        case EntryKind::End:
          out += "/" + hex + (e->text.empty() ? std::string() : "=" + e->text);
          break;
        case EntryKind::Linked:
          out += "$" + hex + "=" + e->text + "," + std::to_string(e->count);
          break;
        case EntryKind::Switch:
          out += "!" + hex + "=" + e->text + "," + std::to_string(e->count);
          break;
      }
      out += '\n';
    }
  }
  return out;
}

FileError writeTableFile(const std::filesystem::path& path, const TableSet& tables) {
  return replaceFileContents(path, tableFileText(tables));
}

}  // namespace varezor::tablefile
