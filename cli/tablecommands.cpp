/*
 * Runs the decode, find, dump --table and table --merge commands, and provides loadTable and
 * writeHitEntries to other commands. Table-reading choices live in the global g_reading, which
 * useTableReading sets before any table is loaded. decodeRange streams a byte range in blocks
 * through a Decoder into a DecodeSink. LinePrinter turns that stream into one line per string for
 * decode, and RowPrinter turns it into hex rows with texts for dump. runTableFileCommands runs the
 * first of the four that was parsed and applies.
 */
#include "cli/tablecommands.h"
#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "common/cp1252.h"
#include "common/offsettext.h"
#include "common/pagebuffer.h"
#include "common/printable.h"
#include "common/textfile.h"
#include "detailview/linetext.h"
#include "table/tablefromvalues.h"
#include "tablefile/blockfile.h"
#include "tablefile/codec.h"
#include "tablefile/format.h"
#include "tablefile/textfind.h"

namespace fs = std::filesystem;

namespace varezor::cli {
namespace {

using tablefile::BlockFile;
using tablefile::Codec;
using tablefile::Decoder;
using tablefile::DecodeSink;
using tablefile::Severity;
using tablefile::TableSet;

// Returns the path's UTF-8 bytes in a plain std::string for printing.
std::string pathText(const fs::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// How every command reads a table file: --table-encoding and --verbose.
struct TableReading {
  // Empty means the encoding is judged from the table file's own bytes.
  std::optional<tablefile::ForcedEncoding> encoding;
  bool verbose = false;
};
// Written by useTableReading and read by loadTable, so --table-encoding and --verbose take effect
// only if useTableReading runs first.
TableReading g_reading;

}  // namespace

// A missing path and a non-regular one get separate messages. Errors and bad UTF-8 are always
// printed; other warnings are counted and summed up in one line unless --verbose is given. Any
// error makes the load fail.
std::optional<LoadedTable> loadTable(const std::string& typed) {
  std::error_code ec;
  const fs::path path = utf8Path(typed);
  if (!fs::exists(path, ec)) {
    complain("cannot read the table %s: no such file", typed.c_str());
    return std::nullopt;
  }
  if (!fs::is_regular_file(path, ec)) {
    complain("cannot read the table %s: not a regular file", typed.c_str());
    return std::nullopt;
  }
  tablefile::ReadResult read = tablefile::readTableFile(path, g_reading.encoding);
  // A table read as anything other than UTF-8, with or without a BOM, is reported with the
  // encoding it was read as.
  if (read.encoding != tablefile::SourceEncoding::Utf8 && read.encoding != tablefile::SourceEncoding::Utf8WithBom)
    complain("%s: read as %s", typed.c_str(), tablefile::encodingText(read).c_str());
  std::size_t quiet = 0;
  for (const auto& d : read.diagnostics) {
    if (d.severity != Severity::Error && d.problem != tablefile::Problem::BadUtf8 && !g_reading.verbose) {
      ++quiet;
      continue;
    }
    complain("%s: %s", typed.c_str(), tablefile::diagnosticText(d).c_str());
  }
  // For example, three hidden warnings give the single line "3 warnings about the table's own
  // lines".
  if (quiet > 0)
    complain("%s: %zu %s about the table's own lines (keys or texts given twice, lines skipped); --verbose lists "
             "them",
             typed.c_str(), quiet, quiet == 1 ? "warning" : "warnings");
  if (!read.ok()) {
    const std::size_t errors = read.count(Severity::Error);
    complain("the table %s has %zu %s", typed.c_str(), errors, errors == 1 ? "error" : "errors");
    return std::nullopt;
  }
  // Brace initialization runs in order, so read.tables is copied before read is moved. The moved
  // ReadResult is kept as the source that keptTableFileText rewrites.
  LoadedTable loaded{read.tables, std::move(read)};
  return loaded;
}

// A table without one entry decodes every byte to a placeholder, and finds
// nothing: said once, the command goes on.
void warnIfEmpty(const LoadedTable& table, const std::string& typed) {
  // Returns at the first table with any entry; the warning comes only when every table is empty.
  for (const auto& t : table.tables.tables())
    if (t.size() > 0) return;
  complain("warning: the table %s has no entries: every byte decodes to a placeholder", typed.c_str());
}

namespace {

// Checks existence, then regular file, then opens, each failure with its own message.
bool openInput(const std::string& typed, BlockFile& file) {
  std::error_code ec;
  const fs::path path = utf8Path(typed);
  if (!fs::exists(path, ec)) {
    complain("cannot read %s: no such file", typed.c_str());
    return false;
  }
  if (!fs::is_regular_file(path, ec)) {
    complain("cannot read %s: not a regular file", typed.c_str());
    return false;
  }
  if (!file.open(path)) {
    complain("cannot read %s: the file cannot be opened for reading", typed.c_str());
    return false;
  }
  return true;
}

struct Range {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
};

// The range of --from/--to over a file of `length` bytes (64-bit), or a
// message and nothing.
std::optional<Range> readRange(const std::string& from, const std::string& to, std::uint64_t length) {
  // From defaults to 0 and to to the length. To is clamped to the length but from is not. With a
  // length of 0x1000, --from 0x2000 is refused whether --to is absent or 0x3000, since --to clamps
  // to 0x1000 too.
  Range range{0, length};
  if (!from.empty()) {
    const auto value = parseOffset(from);
    if (!value) {
      complain("--from: \"%s\" is not an offset (decimal, 0x... or &h...)", from.c_str());
      return std::nullopt;
    }
    range.from = static_cast<std::uint64_t>(*value);
  }
  if (!to.empty()) {
    const auto value = parseOffset(to);
    if (!value) {
      complain("--to: \"%s\" is not an offset (decimal, 0x... or &h...)", to.c_str());
      return std::nullopt;
    }
    range.to = std::min(static_cast<std::uint64_t>(*value), length);  // nothing lies past the end
  }
  if (range.from > range.to) {
    complain("--from (%llu) lies after the end of the range (%llu)", static_cast<unsigned long long>(range.from),
             static_cast<unsigned long long>(range.to));
    return std::nullopt;
  }
  return range;
}

std::string hexText(std::uint64_t value) {
  char text[24];
  // 0x followed by uppercase hex digits, e.g. 255 gives "0xFF". 24 chars hold 0x, 16 digits and
  // the terminator.
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// A JSON string's inside, without the quotes.
std::string jsonInside(std::string_view text) {
  // Serializing a JSON string escapes it. Invalid UTF-8 is replaced rather than thrown on,
  // non-ASCII stays as UTF-8, and the surrounding quotes are cut off.
  const std::string quoted =
      nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return quoted.substr(1, quoted.size() - 2);
}

// Reads [range) in blocks and feeds the decoder, carrying over what it leaves.
// `extra` more bytes after the range are read when the file has them, so that
// a match starting inside the range is whole. A read that comes back short
// means the file shrank since it was opened.
enum class RangeRead { Whole, Failed, Shrank };
RangeRead decodeRange(const BlockFile& file, Range range, std::uint64_t extra, Decoder& decoder, DecodeSink& sink) {
  // The read may run extra bytes past the range end, but never past the file's size.
  const std::uint64_t end = std::min(file.size(), range.to + extra);
  PageBytes buffer(tablefile::kBlockBytes);
  std::size_t carried = 0;
  std::uint64_t at = range.from;  // offset of buffer[0]
  while (true) {
    const std::uint64_t readAt = at + carried;
    // When less than half a block is free after the carried bytes, the buffer grows to the carried
    // bytes plus a whole block. Each read therefore asks for at least half a block, unless the end
    // is nearer.
    if (buffer.size() - carried < tablefile::kBlockBytes / 2) buffer.resize(carried + tablefile::kBlockBytes);
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - carried, end - readAt));
    const auto got = file.read(readAt, std::span<std::uint8_t>(buffer.data() + carried, want));
    if (!got) return RangeRead::Failed;
    const std::size_t have = carried + *got;
    // A short read is treated as the file having shrunk. It is still fed as the last block so the
    // decoder finishes its pending string.
    const bool shrank = *got < want;
    const bool last = readAt + *got >= end || shrank;
    // feed returns how many bytes it consumed; the rest of have is a partial match it needs more
    // bytes for.
    const std::size_t used = decoder.feed(std::span<const std::uint8_t>(buffer.data(), have), at, last, sink);
    // A sink that stopped the decoder (RowPrinter past its end, say) counts as a whole read.
    if (decoder.stopped()) return RangeRead::Whole;
    if (last) return shrank ? RangeRead::Shrank : RangeRead::Whole;
    // The unconsumed tail moves to the buffer's front, and at advances by used so it stays the
    // offset of buffer[0].
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(used), buffer.begin() + static_cast<std::ptrdiff_t>(have),
              buffer.begin());
    carried = have - used;
    at += used;
  }
}

// ---- decode ----------------------------------------------------------------------

// One string per line: offset, tab, text. Line breaks of an end token that
// ends the string are dropped, others are shown as "\n".
class LinePrinter : public DecodeSink {
public:
  // A string may arrive in several pieces; m_open marks that its line has begun, so the offset
  // prefix is printed only at the first piece.
  explicit LinePrinter(bool json) : m_json(json) {}
  bool piece(std::uint64_t start, std::string_view text, bool complete) override {
    if (!m_open) {
      if (m_json)
        std::printf("{\"offset\":%llu,\"text\":\"", static_cast<unsigned long long>(start));
      else
        std::printf("%08llX\t", static_cast<unsigned long long>(start));
      m_open = true;
    }
    if (m_json) {
      const std::string inside = jsonInside(text);
      std::fwrite(inside.data(), 1, inside.size(), stdout);
    } else {
      // In text mode the trailing line breaks of a string's final piece are dropped. In JSON mode
      // they stay and jsonInside escapes them.
      if (complete)
        while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
      // Every other line break is printed as the two characters \n, so a string stays on one line:
      // "A\nB" prints as A\nB.
      for (std::size_t i = 0; i < text.size();) {
        const std::size_t br = text.find('\n', i);
        const std::size_t stop = br == std::string_view::npos ? text.size() : br;
        std::fwrite(text.data() + i, 1, stop - i, stdout);
        if (br == std::string_view::npos) break;
        std::fputs("\\n", stdout);
        i = br + 1;
      }
    }
    // A complete piece closes the line, or the JSON object, and counts one string.
    if (complete) {
      std::fputs(m_json ? "\"}\n" : "\n", stdout);
      m_open = false;
      ++m_strings;
    }
    // Always true: decode never stops early.
    return true;
  }
  std::uint64_t strings() const { return m_strings; }

private:
  bool m_json;
  bool m_open = false;
  std::uint64_t m_strings = 0;
};

// --end KEY[,KEY...]: those entries end a string as an end token does; a
// key no table has becomes an end token without text.
bool applyEndKeys(const std::string& list, TableSet& tables) {
  // Each comma-separated key is parsed by the table parser as the line "/KEY", the form of an
  // end-token line. It must give exactly one entry and no text, otherwise the key is refused.
  std::size_t at = 0;
  while (at <= list.size()) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    const std::string digits = list.substr(at, comma - at);
    at = comma + 1;
    const tablefile::ReadResult parsed = tablefile::parseTableText("/" + digits + "\n");
    const auto& entries = parsed.tables.main().entries();
    if (!parsed.ok() || entries.size() != 1 || !entries.front()->text.empty()) {
      complain("--end: \"%s\" is not a key (hexadecimal digits, whole bytes)", tablefile::printable(digits).c_str());
      return false;
    }
    const std::string key = entries.front()->key;
    bool found = false;
    for (tablefile::Table& t : tables.tables()) {
      const tablefile::Entry* e = t.find(key);
      // Only Normal entries are turned into end tokens; a key already held in another kind is left
      // as it is.
      if (!e || e->kind != tablefile::EntryKind::Normal) continue;
      tablefile::Entry end = *e;
      end.kind = tablefile::EntryKind::End;
      // found stays true once any table's put reports success.
      found = t.put(std::move(end)) || found;
    }
    // When no table's entry was turned, the parsed textless end entry is added to the main table,
    // unless the main table already holds that key.
    if (!found && !tables.main().find(key)) tables.main().add(*entries.front());
  }
  return true;
}

int runDecode(const TableFileOptions& options) {
  auto table = loadTable(options.table);
  if (!table) return kFailed;
  warnIfEmpty(*table, options.table);
  // --end changes the loaded tables before the codec is built from them.
  if (!options.end.empty() && !applyEndKeys(options.end, table->tables)) return kBadUsage;
  BlockFile file;
  if (!openInput(options.file, file)) return kFailed;
  const auto range = readRange(options.from, options.to, file.size());
  if (!range) return kBadUsage;
  const Codec codec(table->tables);
  tablefile::DecodeOptions decodeOptions;
  decodeOptions.placeholder = options.placeholder;
  Decoder decoder(codec, decodeOptions);
  LinePrinter printer(options.json);
  // An extra of 0 makes decoding stop at the range end; a string running past it is cut there.
  const RangeRead read = decodeRange(file, *range, 0, decoder, printer);
  if (read != RangeRead::Whole) {
    // Standard output is flushed before the message so the lines already decoded come first.
    std::fflush(stdout);
    if (read == RangeRead::Shrank) complainShrank(options.file, currentLength(utf8Path(options.file)));
    else complain("cannot read %s: a read failed", options.file.c_str());
    return kFailed;
  }
  std::fflush(stdout);
  return kOk;
}

// ---- find ------------------------------------------------------------------------

int runFind(const TableFileOptions& options) {
  // --max is checked here rather than by CLI11, to give a plain message.
  if (options.max < 0) {
    complain("--max must be 0 or more");
    return kBadUsage;
  }
  if (options.text.empty()) {
    complain("the text must not be empty");
    return kBadUsage;
  }
  const auto table = loadTable(options.table);
  if (!table) return kFailed;
  warnIfEmpty(*table, options.table);
  const tablefile::TextFinder finder(table->tables, options.text);
  // The text must be writable with the table; otherwise no search runs and the reason is printed.
  if (!finder.unwritten().ok) {
    complain("cannot find \"%s\" with %s: %s", options.text.c_str(), options.table.c_str(),
             tablefile::encodeErrorText(finder.unwritten()).c_str());
    return kBadUsage;
  }
  BlockFile file;
  if (!openInput(options.file, file)) return kFailed;
  const auto range = readRange(options.from, options.to, file.size());
  if (!range) return kBadUsage;

  std::uint64_t hits = 0;
  // The callback returns false to stop. With --max 2, the second hit gives hits < 2 false, so the
  // search stops after two lines.
  const auto status = tablefile::findText(file, finder, range->from, range->to, [&](std::uint64_t at) {
    ++hits;
    if (options.json)
      std::printf("{\"offset\":%llu,\"hex\":\"%s\"}\n", static_cast<unsigned long long>(at), hexText(at).c_str());
    else
      std::printf("%10llu  %s\n", static_cast<unsigned long long>(at), hexText(at).c_str());
    return options.max == 0 || hits < static_cast<std::uint64_t>(options.max);
  });
  std::fflush(stdout);
  if (status == tablefile::FindStatus::ReadFailed) {
    complain("cannot read %s: a read failed", options.file.c_str());
    return kFailed;
  }
  // The search ends quietly at a short read: a file now shorter than the range
  // was not searched whole.
  if (const std::uint64_t now = currentLength(utf8Path(options.file));
      status == tablefile::FindStatus::Done && now < std::min(range->to, file.size())) {
    complainShrank(options.file, now);
    return kFailed;
  }
  // Stopped means --max cut the list short, which the hit count line is told.
  printHitCount(hits, status == tablefile::FindStatus::Stopped);
  return kOk;
}

// ---- dump --table ----------------------------------------------------------------

// Rows of 16 bytes: offset, hex, and the texts of the entries that start in
// the row (an entry that runs into the next row is shown where it starts).
class RowPrinter : public DecodeSink {
public:
  // m_row is the offset of the row being gathered and m_end the offset where printing stops.
  RowPrinter(const BlockFile& file, std::uint64_t first, std::uint64_t end) : m_file(file), m_row(first), m_end(end) {}

  bool piece(std::uint64_t start, std::string_view text, bool) override {
    // Returning false for a piece at or past the end stops the decoder, which decodeRange reports
    // as a whole read.
    if (start >= m_end) return false;
    while (start >= m_row + detailview::kBytesPerRow) printRow();
    for (const char c : text)
      if (c != '\n') m_text += c;
    return true;
  }
  // Prints the rows left (up to the end, or where the file now ends).
  bool finish() {
    while (m_row < m_end) printRow();
    return m_ok;
  }
  bool shrank() const { return m_shrank; }

private:
  void printRow() {
    std::uint8_t bytes[detailview::kBytesPerRow] = {};
    // The last row may be shorter than 16 bytes when the end falls inside it.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(detailview::kBytesPerRow, m_end - m_row));
    const auto got = m_file.read(m_row, std::span<std::uint8_t>(bytes, want));
    // A failed read still prints the row, with no hex, and makes finish return false.
    if (!got) m_ok = false;
    if (got && *got < want) {
      m_shrank = true;
      m_end = m_row;  // the rest is gone: no empty rows up to the old length
      // If the row still had some bytes, they are printed before stopping.
      if (*got == 0) return;
    }
    std::string hex;
    for (std::size_t i = 0; i < (got ? *got : 0); ++i) {
      char two[4];
      std::snprintf(two, sizeof two, "%02X", bytes[i]);
      if (i) hex += ' ';
      hex += two;
    }
    // %-47s pads the hex to 47 chars, 16 bytes of two digits with 15 spaces between them, so the
    // text column lines up.
    std::printf("%s  %-47s  %s\n", offsetColumnText(static_cast<std::int64_t>(m_row), OffsetBase::Hexadecimal).c_str(), hex.c_str(),
                m_text.c_str());
    m_text.clear();
    m_row += detailview::kBytesPerRow;
  }

  const BlockFile& m_file;
  std::uint64_t m_row;
  std::uint64_t m_end;
  std::string m_text;
  bool m_ok = true;
  bool m_shrank = false;
};

int runDumpWithTable(const TableFileOptions& options, const DumpOptions& dump) {
  const auto offset = parseOffset(dump.offset);
  if (!offset) {
    complain("\"%s\" is not an offset (decimal, 0x... or &h...)", dump.offset.c_str());
    return kBadUsage;
  }
  const auto table = loadTable(options.dumpTable);
  if (!table) return kFailed;
  warnIfEmpty(*table, options.dumpTable);
  BlockFile file;
  if (!openInput(dump.file, file)) return kFailed;
  const auto start = static_cast<std::uint64_t>(*offset);
  if (start >= file.size()) {
    complain("offset %s lies at or past the end of %s (%llu bytes)", dump.offset.c_str(), dump.file.c_str(),
             static_cast<unsigned long long>(file.size()));
    return kFailed;
  }
  // First is the start rounded down to its row: 0x123 gives 0x120. End is the given number of rows
  // past first, clamped to the file; 0 rows runs to the file's end.
  const std::uint64_t first = start - start % detailview::kBytesPerRow;
  const std::uint64_t end =
      dump.rows == 0 ? file.size()
                     : std::min(file.size(), first + static_cast<std::uint64_t>(dump.rows) * detailview::kBytesPerRow);
  const Codec codec(table->tables);
  tablefile::DecodeOptions decodeOptions;
  decodeOptions.placeholder = options.dumpPlaceholder;
  decodeOptions.perToken = true;
  Decoder decoder(codec, decodeOptions);
  RowPrinter rows(file, first, end);
  // The extra of longestMatch lets a token starting before the end but running past it be matched
  // whole.
  const RangeRead read = decodeRange(file, Range{first, end}, codec.longestMatch(), decoder, rows);
  // finish runs even after a failed read, so the rows read so far are printed.
  const bool printed = rows.finish();
  std::fflush(stdout);
  // A shrinking file is reported before a read failure, since a short read also marks the rows as
  // failed.
  if (read == RangeRead::Shrank || rows.shrank()) {
    complainShrank(dump.file, currentLength(utf8Path(dump.file)));
    return kFailed;
  }
  if (read == RangeRead::Failed || !printed) {
    complain("cannot read %s: a read failed", dump.file.c_str());
    return kFailed;
  }
  return kOk;
}

// ---- table --merge ---------------------------------------------------------------

int runTableMerge(const TableFileOptions& options, const TableOptions& tableOptions) {
  TableHit hit;
  // findTableHit's non-ok status is returned unchanged.
  if (const int status = findTableHit(tableOptions, hit); status != kOk) return status;

  // The hit's runs as entries; a run past FF has values no byte holds.
  const Table derived = TableFromValues(hit.values);
  tablefile::Table incoming;
  for (const element& e : derived.Tabella()) {
    // Values are hex pairs; an odd length means a value past FF, which is skipped with a message.
    // "4142" becomes the two-byte key 41 42.
    if (e.value().size() % 2 != 0) {
      complain("%s=%s is not added: the value lies past FF", e.value().c_str(), cp1252ToUtf8(e.word()).c_str());
      continue;
    }
    std::string key;
    for (std::size_t i = 0; i < e.value().size(); i += 2)
      key += static_cast<char>(std::stoi(e.value().substr(i, 2), nullptr, 16));
    // The word is converted from Windows-1252 to UTF-8 for the table file.
    incoming.add(tablefile::Entry{key, tablefile::EntryKind::Normal, cp1252ToUtf8(e.word()), 0, 0});
  }
  // Describes the hit for the summary line: its number, decimal and hex offset, and its values.
  const std::string what = "hit " + std::to_string(tableOptions.hit) + " at " + std::to_string(hit.offset) + " (" +
                           hexText(static_cast<std::uint64_t>(hit.offset)) + "), " + hit.values;
  return writeHitEntries(incoming, options.merge, tableOptions.out, what);
}

}  // namespace

int writeHitEntries(const tablefile::Table& incoming, const std::string& merge, const std::string& out,
                    const std::string& hit) {
  // Read and written back under one lock: a second merge into the same table
  // waits for this one and then reads what it wrote.
  const UpdateLock lock(utf8Path(out), [&] {
    std::fprintf(stderr, "varezor-cli: waiting for another program writing beside %s\n",
                 printableText(out).c_str());
  });
  // A killed earlier write may have left a table's whole text beside it: put
  // back before the table is read.
  if (!merge.empty()) removeStaleTemporaries(utf8Path(merge));
  // Without --merge the merge starts from an empty table, so OUT gets only the hit's entries.
  LoadedTable loaded;
  if (!merge.empty()) {
    auto read = loadTable(merge);
    if (!read) return kFailed;
    loaded = std::move(*read);
  }
  // Incoming entries are merged into the main table only.
  tablefile::Table& base = loaded.tables.main();
  const tablefile::MergeReport report = tablefile::merge(base, incoming);
  for (const auto& c : report.conflicts) {
    const std::string key = tablefile::keyHex(c.incoming.key);
    const std::string existing = tablefile::printable(tablefile::entryValueText(c.existing));
    const std::string text = tablefile::printable(c.incoming.text);
    if (c.kind == tablefile::MergeConflict::Kind::KeyTaken) {
      complain("conflict at %s: %s has \"%s\", the hit gives \"%s\"; \"%s\" is kept", key.c_str(), merge.c_str(),
               existing.c_str(), text.c_str(), existing.c_str());
    } else {
      // An end token reads as its line does: "/FF=<end>".
      const char* slash = c.incoming.kind == tablefile::EntryKind::End ? "/" : "";
      complain("conflict at %s: %s has no entry there but holds \"%s\" under %s; %s%s=%s is not added", key.c_str(),
               merge.c_str(), text.c_str(), tablefile::keyHex(c.existing.key).c_str(), slash, key.c_str(), text.c_str());
    }
  }
  // Merged into a file: its lines stay as they are, new entries follow.
  std::string bytes = tablefile::tableFileText(loaded.tables);
  // With --merge, keptTableFileText rewrites the source's own lines. If it fails, nothing is
  // written.
  if (!merge.empty()) {
    tablefile::KeptText kept = tablefile::keptTableFileText(loaded.source, loaded.tables);
    if (!kept.ok()) {
      complain("cannot write the table file %s: %s; nothing was written", out.c_str(), kept.error.c_str());
      return kFailed;
    }
    bytes = std::move(kept.bytes);
  }
  if (const FileError error = replaceFileContents(utf8Path(out), bytes); error != FileError::None) {
    complain("cannot write the table file %s: %s", out.c_str(), fileErrorReason(error).c_str());
    return kFailed;
  }
  std::error_code ec;
  // The absolute path is printed, or the path as given when making it absolute fails.
  const fs::path written = fs::absolute(utf8Path(out), ec);
  std::size_t entries = 0;
  // Counts entries over every table after the merge.
  for (const auto& t : loaded.tables.tables()) entries += t.size();
  // Only clashes of this merge count: the table's own duplicates were warnings.
  const std::size_t conflicts = report.conflicts.size();
  std::printf("Wrote %zu entries to %s: %d added from %s; %zu %s\n", entries,
              pathText(ec ? utf8Path(out) : written).c_str(), report.added, hit.c_str(), conflicts,
              conflicts == 1 ? "conflict" : "conflicts");
  // Status kConflicts when any incoming entry clashed; the file is still written.
  return conflicts == 0 ? kOk : kConflicts;
}

void useTableReading(const TableFileOptions& options) {
  // Must run before any loadTable for the options to apply.
  g_reading.encoding = tablefile::parseForcedEncoding(options.tableEncoding);
  g_reading.verbose = options.verbose;
}

void addTableFileCommands(CLI::App& app, CLI::App* tableCommand, CLI::App* dumpCommand, TableFileOptions& options) {
  const char* const offsetHelp = " (decimal, or hexadecimal after 0x or &h)";
  auto* decode = app.add_subcommand("decode", "Decode bytes through a table file, one string per line");
  decode->add_option("FILE", options.file, "ROM file")->required();
  decode->add_option("--table", options.table, "table file (.tbl)")->required();
  decode->add_option("--from", options.from, std::string("first offset (default 0)") + offsetHelp);
  decode->add_option("--to", options.to, std::string("end of the range (default: the file's length)") + offsetHelp);
  decode->add_option("--placeholder", options.placeholder, "shown for a byte the table lacks; XX becomes its hex")
      ->default_val("[XX]");
  decode->add_flag("--json", options.json, "one JSON object (offset, text) per string and line");
  decode->add_option("--end", options.end,
                     "end a string after the entries of these keys too, as after an end token (e.g. 00 or 00,FF)");

  auto* find = app.add_subcommand("find", "List every offset from which decoding with a table file gives a text");
  find->add_option("FILE", options.file, "ROM file")->required();
  find->add_option("TEXT", options.text, "text to look for; [41] or <$41> is the byte 41, \\n a line break")
      ->required();
  find->add_option("--table", options.table, "table file (.tbl)")->required();
  find->add_option("--from", options.from, std::string("first offset (default 0)") + offsetHelp);
  find->add_option("--to", options.to, std::string("end of the range (default: the file's length)") + offsetHelp);
  // Checked after parsing, with a plain message.
  find->add_option("--max", options.max, "stop after N hits; 0 lists every hit")->default_val(0);
  find->add_flag("--json", options.json, "one JSON object (offset, hex) per hit and line");

  // --merge is added to the table command that the caller built.
  tableCommand->add_option("--merge", options.merge,
                           "add the hit's entries to this table file's and write both to OUT, every line of "
                           "IN kept as it was (encoding, line ends, comments); exit status 3 when new entries "
                           "conflict with IN's");
  auto* dumpTable = dumpCommand->add_option("--table", options.dumpTable, "decode the rows through this table file");
  dumpCommand->add_option("--placeholder", options.dumpPlaceholder,
                          "with --table: shown for a byte the table lacks; XX becomes its hex")
      ->default_val("[XX]");
  // --table and --values exclude each other when the dump command has --values.
  if (auto* values = dumpCommand->get_option_no_throw("--values")) dumpTable->excludes(values);

  for (CLI::App* command : {decode, find, tableCommand, dumpCommand}) {
    // Values are checked case-insensitively.
    command
        ->add_option("--table-encoding", options.tableEncoding,
                     "read the table file in this encoding (utf-8, utf-16, shift-jis, windows-1252) instead of "
                     "the one its bytes show")
        ->check(CLI::IsMember({"utf-8", "utf-16", "shift-jis", "windows-1252"}, CLI::ignore_case));
    command->add_flag("--verbose", options.verbose, "list each warning about the table file's own lines");
  }
  options.decodeCommand = decode;
  options.findCommand = find;
  options.tableCommand = tableCommand;
  options.dumpCommand = dumpCommand;
}

std::optional<int> runTableFileCommands(const TableFileOptions& options, const TableOptions& table,
                                        const DumpOptions& dump) {
  // Table runs only with --merge and dump only with --table. Otherwise nothing is returned.
  if (options.decodeCommand && options.decodeCommand->parsed()) return runDecode(options);
  if (options.findCommand && options.findCommand->parsed()) return runFind(options);
  if (options.tableCommand && options.tableCommand->parsed() && !options.merge.empty())
    return runTableMerge(options, table);
  if (options.dumpCommand && options.dumpCommand->parsed() && !options.dumpTable.empty())
    return runDumpWithTable(options, dump);
  return std::nullopt;
}

}  // namespace varezor::cli
