/*
 * Reads table-file text into a TableSet with line-numbered diagnostics, and writes tables out
 * either fresh or by editing the lines of a file that was read. Each parse uses its own Parser:
 * run picks an encoding, splits the lines, converts each line to UTF-8 and dispatches on its first
 * character to handlers that all pass entries through add, which checks for repeated keys and
 * texts. The ReadResult keeps the raw lines, the first line end, the byte-order mark and each
 * table's start line. keptTableFileText uses these, through editTable, to replace, remove or
 * insert lines while copying every untouched line byte for byte.
 */
#include "tablefile/format.h"

#include <algorithm>
#include <unordered_map>


namespace varezor::tablefile {
namespace {

// The UTF-8 byte-order mark; chooseEncoding tests it before the two-byte UTF-16 marks.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Returns -1 for anything that is not a hex digit; callers test for >= 0 before using the value.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The three-digit limit keeps the sum from overflowing before the 255 check: "255" gives 255,
// while "256" and "0001" give nothing.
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

// Single-use: state such as m_sawEntry and m_idLines builds up over one run, and run moves
// m_result out.
class Parser {
public:
  ReadResult run(std::string_view bytes, std::optional<ForcedEncoding> forced) {
    m_result.encoding = chooseEncoding(bytes, forced);
    const auto lines = splitLines(bytes, m_result.encoding);
    m_result.rawLines.reserve(lines.size());
    // The first table has no "@" line of its own, so its start is 0; later entries line up by
    // index with the tables that tableId appends.
    m_result.tableLines.push_back(0);
    int lineNumber = 0;
    for (const RawLine& rawLine : lines) {
      ++lineNumber;
      // Every line is kept as it was read, undecodable lines included, so that keptTableFileText
      // can copy it back unchanged.
      m_result.rawLines.emplace_back(std::string(rawLine.content) + std::string(rawLine.ending));
      std::size_t badAt = 0;
      std::optional<std::string> text = toUtf8(rawLine.content, m_result.encoding, &badAt);
      if (!text) {
        // The rest of the file keeps its encoding; only this line is lost,
        // and a comment is no loss at all.
        const std::string_view content = rawLine.content;
        // The comment test works on the undecoded bytes, because the line could not be converted.
        const std::size_t lead = content.find_first_not_of(" \t");
        const bool comment = lead != std::string_view::npos && content[lead] == '#';
        report(comment ? Severity::Warning : Severity::Error, Problem::BadUtf8, lineNumber,
               printable(content.substr(0, 40)))
            .detail = encodingName(m_result.encoding);
        continue;
      }
      std::string_view raw = *text;
      // CR LF ends a line, and so does CR CR LF (a file converted twice): a
      // text cannot hold a CR, so none is lost.
      const bool cr = !raw.empty() && raw.back() == '\r';
      while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      // Only the first line that has an ending sets lineEnd; a final line with no ending never
      // decides it.
      if (!rawLine.ending.empty() && !m_sawEnding) {
        m_sawEnding = true;
        m_result.lineEnd = cr ? "\r\n" : "\n";
      }
      line(lineNumber, raw);
    }
    // Runs after all lines because a switch may name a table whose "@" line comes later.
    checkSwitches();
    // A stable sort keeps diagnostics on the same line in the order they were raised and moves the
    // switch errors added last into line order.
    std::stable_sort(m_result.diagnostics.begin(), m_result.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return std::move(m_result);
  }

private:
  // The returned reference lets callers fill detail or otherLine; it stays valid only until the
  // next report, since push_back may reallocate.
  Diagnostic& report(Severity severity, Problem problem, int lineNumber, std::string subject) {
    Diagnostic d;
    d.severity = severity;
    d.problem = problem;
    d.line = lineNumber;
    d.subject = std::move(subject);
    m_result.diagnostics.push_back(std::move(d));
    return m_result.diagnostics.back();
  }

  // The encoding the file is read in; a byte-order mark is taken off `bytes`.
  SourceEncoding chooseEncoding(std::string_view& bytes, std::optional<ForcedEncoding> forced) {
    // The marks are tried in order. A forced encoding that disagrees with a mark stops the search
    // without stripping it: forced Shift-JIS on bytes starting FF FE reads those two bytes as
    // text.
    struct Mark {
      std::string_view bytes;
      SourceEncoding encoding;
    };
    static constexpr Mark kMarks[] = {{kBom, SourceEncoding::Utf8WithBom},
                                      {std::string_view("\xFF\xFE", 2), SourceEncoding::Utf16Le},
                                      {std::string_view("\xFE\xFF", 2), SourceEncoding::Utf16Be}};
    for (const Mark& mark : kMarks) {
      if (bytes.substr(0, mark.bytes.size()) != mark.bytes) continue;
      const bool fits = !forced || (*forced == ForcedEncoding::Utf8 && mark.encoding == SourceEncoding::Utf8WithBom) ||
                        (*forced == ForcedEncoding::Utf16 && mark.encoding != SourceEncoding::Utf8WithBom);
      if (!fits) break;
      m_result.bom = std::string(mark.bytes);
      bytes.remove_prefix(mark.bytes.size());
      return mark.encoding;
    }
    if (!forced) return detectEncoding(bytes);
    switch (*forced) {
      case ForcedEncoding::Utf8:
        return SourceEncoding::Utf8;
      case ForcedEncoding::Utf16:
        // Forced UTF-16 without a mark uses detection only to choose the byte order; any result
        // other than big-endian gives little-endian.
        return detectEncoding(bytes) == SourceEncoding::Utf16Be ? SourceEncoding::Utf16Be : SourceEncoding::Utf16Le;
      case ForcedEncoding::ShiftJis:
        return SourceEncoding::ShiftJis;
      case ForcedEncoding::Windows1252:
        return SourceEncoding::Windows1252;
    }
    return SourceEncoding::Utf8;
  }

  void line(int n, std::string_view text) {
    // blank() is true for an empty line, so text.front() is never reached on empty input.
    if (blank(text) || text.front() == '#') return;
    switch (text.front()) {
      case '*':
        // "*XX": a line break written without text, as "XX=\n".
        if (const auto bytes = key(n, text.substr(1), false))
          add(n, Entry{*bytes, EntryKind::Normal, "\\n", 0, n});
        return;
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
    // A repeated ID makes no table, so the entries after it go on into the current table.
    if (const auto seen = m_idLines.find(std::string(id)); seen != m_idLines.end()) {
      report(Severity::Error, Problem::SameTableId, n, std::string(id)).otherLine = seen->second;
      return;
    }
    m_idLines.emplace(std::string(id), n);
    // An ID before any entry names the first table; later ones start a table.
    auto& tables = m_result.tables.tables();
    // The first table is named only while it is still the only table, unnamed, and no entry has
    // been kept in it.
    if (tables.size() == 1 && tables.front().id.empty() && !m_sawEntry) {
      tables.front().id = std::string(id);
    } else {
      m_result.tables.append(std::string(id));
      m_result.tableLines.push_back(n);
      // Repeated texts are checked only within one table, so the same text in two tables raises no
      // conflict.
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
    // Each pair of digits becomes one byte: "4A1b" gives 0x4A then 0x1B.
    std::string bytes(digits.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]));
    return bytes;
  }

  void normal(int n, std::string_view text) {
    // The checks run in order: no "=", then a bare "=", then the key, then empty text. So "=x"
    // fails as BadKey (empty key) and "41=" as EmptyText.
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
    // Without "=", substr(0, npos) makes the whole rest the key, and the end token gets empty
    // text.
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
    // Splitting at the last comma lets a label contain commas: "$12=a,b,3" gives label "a,b" and
    // count 3.
    const std::size_t comma = rest.rfind(',');
    const auto count = comma == std::string_view::npos ? std::nullopt : parseCount(rest.substr(comma + 1));
    if (!count) {
      report(Severity::Error, Problem::BadCount, n,
             std::string(comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1)));
      return;
    }
    // Only a comma right after "=" counts as an empty label; a missing or bad count was already
    // rejected above.
    if (comma == 0) {
      report(Severity::Error, Problem::EmptyLabel, n, {}).detail = kind == EntryKind::Linked ? "label" : "table ID";
      return;
    }
    add(n, Entry{*bytes, kind, std::string(rest.substr(0, comma)), *count, n});
  }

  // Checks run in this order: stray CR, same key (the entry is dropped), same text (reported but
  // still kept), then the entry is stored.
  void add(int n, Entry entry) {
    // A lone CR that is not the line's end: the table cannot keep such a
    // text, so the line is refused by name rather than dropped unseen.
    if (entry.text.find('\r') != std::string::npos) {
      report(Severity::Error, Problem::CarriageReturn, n, keyHex(entry.key));
      return;
    }
    Table& table = m_result.tables.tables().back();
    // The first entry of a key stays; the conflict carries both texts so the message can show
    // which one is not used.
    if (const Entry* earlier = table.find(entry.key)) {
      Diagnostic& d = report(Severity::Conflict, Problem::SameKey, n, keyHex(entry.key));
      d.otherLine = earlier->line;
      d.detail = entryValueText(*earlier);
      d.newText = entryValueText(entry);
      return;
    }
    if (entry.kind == EntryKind::Normal || entry.kind == EntryKind::End) {
      // The "/" or "=" prefix keeps an end token and a normal entry with equal text from counting
      // as a repeat.
      const std::string textKey = (entry.kind == EntryKind::End ? "/" : "=") + entry.text;
      const auto [it, inserted] = m_texts.emplace(textKey, std::make_pair(entry.key, n));
      // There is no return here: both keys of a repeated text stay in the table.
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
    for (const auto& [id, n] : m_switches)
      if (!m_result.tables.find(id)) report(Severity::Error, Problem::UnknownTable, n, id);
  }

  // Gathers the tables, diagnostics and raw-line data that run returns.
  ReadResult m_result;
  bool m_sawEntry = false;
  bool m_sawEnding = false;
  // The first line of each table ID, for the SameTableId report.
  std::unordered_map<std::string, int> m_idLines;
  // Keyed by "=" or "/" plus the text, mapped to the first key and line that held it.
  std::unordered_map<std::string, std::pair<std::string, int>> m_texts;  // of the current table
  // Each switch's target ID and line, checked once every table is known.
  std::vector<std::pair<std::string, int>> m_switches;
};

// Wraps the printable form of the text in double quotes for messages.
std::string inQuotes(std::string_view text) { return '"' + printable(text) + '"'; }

}  // namespace

// A conversion to UTF-8 from UTF-8 succeeds only when the bytes are valid.
bool validUtf8(std::string_view bytes) { return toUtf8(bytes, SourceEncoding::Utf8).has_value(); }

// Warnings and conflicts do not make a result fail.
bool ReadResult::ok() const { return count(Severity::Error) == 0; }

std::size_t ReadResult::count(Severity severity) const {
  return static_cast<std::size_t>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                                [severity](const Diagnostic& d) { return d.severity == severity; }));
}

ReadResult parseTableText(std::string_view bytes, std::optional<ForcedEncoding> encoding) {
  // A fresh Parser per call, since a Parser carries state from its run.
  return Parser().run(bytes, encoding);
}

ReadResult readTableFile(const std::filesystem::path& path, std::optional<ForcedEncoding> encoding) {
  std::string bytes;
  if (!readFileBytes(path, bytes)) {
    ReadResult result;
    // The default severity is Error and the line is 0, so ok() is false and the message has no
    // line prefix.
    Diagnostic d;
    d.problem = Problem::CannotRead;
    result.diagnostics.push_back(d);
    return result;
  }
  return parseTableText(bytes, encoding);
}

std::string encodingText(const ReadResult& read) {
  const bool wide = read.encoding == SourceEncoding::Utf16Le || read.encoding == SourceEncoding::Utf16Be;
  // The missing-mark note is added only for UTF-16, whose byte order would otherwise be a guess.
  return encodingName(read.encoding) + (wide && read.bom.empty() ? " (no byte-order mark)" : "");
}

std::string diagnosticText(const Diagnostic& d) {
  // Errors get no tag; only warnings and conflicts are marked after the optional line prefix.
  std::string text = d.line > 0 ? "line " + std::to_string(d.line) + ": " : std::string();
  if (d.severity == Severity::Warning) text += "warning: ";
  if (d.severity == Severity::Conflict) text += "conflict: ";
  switch (d.problem) {
    case Problem::CannotRead:
      return text + "the file cannot be read";
    case Problem::BadUtf8:
      return text + "the line holds bytes that are not " + (d.detail.empty() ? "UTF-8" : d.detail) +
             (d.subject.empty() ? "" : " (" + inQuotes(d.subject) + ")") +
             (d.severity == Severity::Warning ? "; the comment is kept as it is" : "");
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
  }
  return text;
}

namespace {

// An entry's line without its line end.
std::string entryLine(const Entry& e) {
  const std::string hex = keyHex(e.key);
  switch (e.kind) {
    case EntryKind::Normal:
      return hex + "=" + e.text;
    case EntryKind::End:
      return "/" + hex + (e.text.empty() ? std::string() : "=" + e.text);
    case EntryKind::Linked:
      return "$" + hex + "=" + e.text + "," + std::to_string(e.count);
    case EntryKind::Switch:
      return "!" + hex + "=" + e.text + "," + std::to_string(e.count);
  }
  return hex;
}

bool holdsText(const Entry& e) { return e.kind == EntryKind::Normal || e.kind == EntryKind::End; }

// What changes in the lines of one table of the file.
struct LineEdits {
  // Index 0 of replaced and removed is unused, since file lines count from 1.
  std::vector<std::optional<std::string>> replaced;  // by line number; UTF-8 without line end
  std::vector<bool> removed;
  // Insertions after each line; index 0 goes before the first line.
  std::vector<std::vector<std::string>> addedAfter;  // [0]: before the first line
};

// Compares one table as read (old) with its state now: changed entries rewrite their own line, new
// ones may take the line of a removed entry with the same text, removed lines are marked, and the
// rest go after the table's last line.
void editTable(const ReadResult& source, const Table& old, std::size_t oldIndex, const Table& now, LineEdits& edits) {
  const auto lines = static_cast<int>(source.rawLines.size());
  // An entry whose line is 0 or past the file's end has no line to edit and is treated as new.
  auto inFile = [&](const Entry* e) { return e->line > 0 && e->line <= lines; };
  std::vector<const Entry*> fresh;
  for (const Entry* e : now.entries()) {
    const Entry* was = old.find(e->key);
    if (!was || !inFile(was)) {
      fresh.push_back(e);
    } else if (!(*was == *e)) {
      edits.replaced[static_cast<std::size_t>(was->line)] = entryLine(*e);  // the user chose the new entry
    }
  }
  std::vector<const Entry*> gone;
  // The greatest line among the table's entries in the file, the place where new entries go.
  int last = 0;
  for (const Entry* e : old.entriesInOrder()) {
    if (!inFile(e)) continue;
    last = std::max(last, e->line);
    if (!now.find(e->key)) gone.push_back(e);
  }
  // A text that moved to a new key takes the line that held it.
  std::vector<std::string> added;
  for (const Entry* e : fresh) {
    // Pairs a new entry with a removed one of the same kind and text. The matched slot is set to
    // null so each line is taken once: old "41=A" removed and new "42=A" puts "42=A" on the old
    // line.
    const auto moved = std::find_if(gone.begin(), gone.end(), [&](const Entry* g) {
      return g && holdsText(*e) && g->kind == e->kind && g->text == e->text;
    });
    if (moved != gone.end()) {
      edits.replaced[static_cast<std::size_t>((*moved)->line)] = entryLine(*e);
      *moved = nullptr;
    } else {
      added.push_back(entryLine(*e));
    }
  }
  for (const Entry* g : gone)
    if (g) edits.removed[static_cast<std::size_t>(g->line)] = true;
  if (last == 0) {
    // No entry yet: at the end of the table's part of the file.
    const auto next = oldIndex + 1 < source.tableLines.size() ? source.tableLines[oldIndex + 1] - 1 : lines;
    last = std::max(next, source.tableLines[oldIndex]);
  }
  auto& after = edits.addedAfter[static_cast<std::size_t>(last)];
  after.insert(after.end(), added.begin(), added.end());
}

}  // namespace

KeptText keptTableFileText(const ReadResult& source, const TableSet& tables) {
  const std::size_t lines = source.rawLines.size();
  LineEdits edits{std::vector<std::optional<std::string>>(lines + 1), std::vector<bool>(lines + 1, false),
                  std::vector<std::vector<std::string>>(lines + 1)};
  std::vector<std::string> newTables;
  for (std::size_t t = 0; t < tables.tables().size(); ++t) {
    const Table& now = tables.tables()[t];
    // Table 0 is matched to the main table as read; the others are matched by ID.
    const Table* old = t == 0 ? &source.tables.main() : source.tables.find(now.id);
    if (old) {
      // Pointer subtraction gives the table's index, which matches its entry in tableLines.
      const auto oldIndex = static_cast<std::size_t>(old - source.tables.tables().data());
      editTable(source, *old, oldIndex, now, edits);
      continue;
    }
    if (now.empty() && now.id.empty()) continue;
    // The empty string becomes a blank line that separates the new table from what comes before
    // it.
    newTables.emplace_back();
    if (!now.id.empty()) newTables.push_back("@" + now.id);
    for (const Entry* e : now.entries()) newTables.push_back(entryLine(*e));
  }

  KeptText kept;
  const SourceEncoding encoding = source.encoding;
  // A line feed in the file's own encoding (two bytes in UTF-16), used to see whether the output
  // ends a line.
  const std::string feed = *fromUtf8("\n", encoding);
  std::string& out = kept.bytes;
  out = source.bom;
  // Records only the first character that cannot be encoded and keeps going; the output is cleared
  // at the end if any failed.
  auto put = [&](const std::string& text, bool ending) {
    std::string bad;
    const auto bytes = fromUtf8(ending ? text + source.lineEnd : text, encoding, &bad);
    if (!bytes) {
      if (kept.error.empty())
        kept.error = "the character \"" + printable(bad) + "\" (" + codePointText(bad) + ") in \"" + printable(text) +
                     "\" cannot be written in " + encodingName(encoding);
      return;
    }
    out += *bytes;
  };
  auto addLines = [&](const std::vector<std::string>& added) {
    if (added.empty()) return;
    // If the output so far ends without a line feed, a line end is added before appending new
    // lines.
    if (!out.empty() && !std::string_view(out).ends_with(feed)) put({}, true);
    for (const std::string& text : added) put(text, true);
  };
  addLines(edits.addedAfter[0]);
  for (std::size_t i = 1; i <= lines; ++i) {
    const std::string& raw = source.rawLines[i - 1];
    if (edits.replaced[i])
      put(*edits.replaced[i], std::string_view(raw).ends_with(feed));
    else if (!edits.removed[i])
      out += raw;
    addLines(edits.addedAfter[i]);
  }
  addLines(newTables);
  // On any encoding failure, bytes is emptied and only error is returned.
  if (!kept.error.empty()) out.clear();
  return kept;
}

// Writes a fresh file in UTF-8 with LF line ends, a blank line between tables, and the first
// table's "@" line only if it has an ID.
std::string tableFileText(const TableSet& tables) {
  std::string out;
  bool first = true;
  for (const Table& table : tables.tables()) {
    if (table.empty() && table.id.empty()) continue;
    // A table that is empty and unnamed is skipped above, so it does not add a separator.
    if (!first) out += '\n';
    first = false;
    if (!table.id.empty()) out += "@" + table.id + "\n";
    for (const Entry* e : table.entries()) out += entryLine(*e) + '\n';
  }
  return out;
}

FileError writeTableFile(const std::filesystem::path& path, const TableSet& tables) {
  // The fresh text is always written; none of the source's layout or encoding is kept.
  return replaceFileContents(path, tableFileText(tables));
}

}  // namespace varezor::tablefile
