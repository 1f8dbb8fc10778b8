// Reading and writing table files in the Table File Standard: "XX=text"
// entries with keys of any even number of hex digits, end tokens "/XX=text",
// linked entries "$XX=label,N", switches "!XX=TableID,N" and "@TableID" lines
// that start (or name) a table. Read also: a byte-order mark, blank lines,
// "#" comment lines, CR LF line ends, "*XX" (a line break, as "XX=\n"), and
// files in UTF-8, UTF-16, Shift-JIS or Windows-1252 (see encoding.h).
//
// Nothing is dropped silently: a malformed line is an error naming its line;
// what a line of an older file cannot say (a value past FF, a bare "=") is a
// warning; a key given twice, or one text under two keys, is a conflict (the
// first entry of a key stays, both keys of a text stay).
//
// A new file is written in UTF-8 without a byte-order mark, LF line ends, each
// table's entries sorted by key bytes, keys in their stored byte order. A file
// that was read is written back line for line (keptTableFileText).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"
#include "tablefile/encoding.h"
#include "tablefile/table.h"

namespace varezor::tablefile {

enum class Severity { Error, Warning, Conflict };

enum class Problem {
  CannotRead,      // the file cannot be opened or read (line 0)
  BadUtf8,         // a line holds bytes its file's encoding (`detail`) does not
                   // have: an error, a warning for a comment; `subject` shows them
  NoEquals,        // no "=" after the key
  BadKey,          // the key is empty or holds a character that is not a hex digit
  OddKey,          // the key has an odd number of hex digits
  EmptyText,       // nothing after "=" in a normal entry
  BadCount,        // the ",N" of a linked entry or switch is missing or not a number (0..255)
  EmptyLabel,      // a linked entry without a label, a switch without a table ID
  EmptyTableId,    // "@" without an ID
  SameTableId,     // a second table with an ID already used
  UnknownTable,    // a switch to an ID that no table has
  PastFF,          // warning: a one-byte value past FF written by older versions; skipped
  BareEquals,      // warning: a line holding only "=" written by older versions; skipped
  SameKey,         // conflict: the key was given before (this line is not used)
  SameText,        // conflict: the text stands under another key too
  CarriageReturn,  // a carriage return inside the text: no table file can hold it on one line
};

struct Diagnostic {
  Severity severity = Severity::Error;
  Problem problem = Problem::CannotRead;
  int line = 0;          // 1-based; 0 for the whole file
  std::string subject;   // the key's digits, the text, the table ID or the count as written
  int otherLine = 0;     // SameKey/SameText/SameTableId: the earlier line
  std::string detail;    // SameKey: the earlier entry's text; SameText: the other key's digits;
                         // EmptyLabel: "label" or "table ID"
  std::string newText;   // SameKey: this line's text
};

// "line 7: the key \"4G\" holds a character that is not a hex digit", and so on.
// Every byte of the file in it is printable (see printable()).
std::string diagnosticText(const Diagnostic& diagnostic);

struct ReadResult {
  TableSet tables;
  std::vector<Diagnostic> diagnostics;  // in line order
  SourceEncoding encoding = SourceEncoding::Utf8;
  // The file as it was, for writing it back line for line: its byte-order
  // mark, each line's bytes with its own line end, the first line end (UTF-8),
  // and the line of each table's "@ID" (0 for a first table without one).
  std::string bom;
  std::vector<std::string> rawLines;
  std::string lineEnd = "\n";
  std::vector<int> tableLines;
  bool ok() const;                      // no Error
  std::size_t count(Severity severity) const;
};

// `encoding`: read in this encoding, whatever the bytes look like.
ReadResult parseTableText(std::string_view bytes, std::optional<ForcedEncoding> encoding = {});
ReadResult readTableFile(const std::filesystem::path& path, std::optional<ForcedEncoding> encoding = {});

// "UTF-16LE (no byte-order mark)": what the file was read as, for a message.
std::string encodingText(const ReadResult& read);

// The file's bytes; writeTableFile replaces the file through a temporary file.
std::string tableFileText(const TableSet& tables);
FileError writeTableFile(const std::filesystem::path& path, const TableSet& tables);

// A file that was read, written back with `tables` (its tables as the user
// changed them) in place of what it held: every line whose entry did not
// change stays as it was, in its place and encoding, and so do its byte-order
// mark, comments, blank lines, unreadable lines and the later lines of a key
// given twice. A changed entry replaces its own line; an entry whose text
// moved from a key that is gone takes that key's line; a removed entry's line
// goes; other new entries follow the table's last entry, new tables the end.
// Added lines end as the file's first line does. `error` names a character
// the file's encoding cannot hold (and `bytes` is empty).
struct KeptText {
  std::string bytes;
  std::string error;
  bool ok() const { return error.empty(); }
};
KeptText keptTableFileText(const ReadResult& source, const TableSet& tables);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool validUtf8(std::string_view bytes);

}  // namespace varezor::tablefile
