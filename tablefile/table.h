// Character tables in the Table File Standard's terms: entries that map byte
// sequences of a game's own encoding to text, control codes (end tokens,
// linked entries, table switches), several tables that switch among each other,
// and the merging of one table into another without overwriting anything.
//
// Edge cases: a key is never empty; an existing entry is never replaced by
// add() (the caller learns why it was refused); texts are UTF-8 and hold no
// line break (an entry writes one as the two characters "\n").
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varezor::tablefile {

enum class EntryKind : std::uint8_t {
  Normal,  // XX=text; "\n" in the text is a line break
  End,     // /XX=text: ends a string; "\n" in the text is a line break
  Linked,  // $XX=label,N: the code and its N parameter bytes shown together
  Switch,  // !XX=TableID,N: the next N matches come from another table
};

struct Entry {
  std::string key;   // the bytes as they stand in the ROM, never empty
  EntryKind kind = EntryKind::Normal;
  std::string text;  // Normal/End: the text as written; Linked: the label; Switch: the table's ID
  int count = 0;     // Linked: parameter bytes; Switch: matches (0: until a byte sequence does not match)
  int line = 0;      // where it was read (0: made in code); not part of equality

  bool operator==(const Entry& other) const {
    return key == other.key && kind == other.kind && text == other.text && count == other.count;
  }
};

// Why add() refused an entry.
enum class AddResult { Added, Same, KeyTaken, BadEntry };

// One table: entries kept sorted by key bytes, one per key.
class Table {
public:
  std::string id;  // from an "@ID" line; empty for an unnamed table

  // Adds the entry unless its key is taken. Same: the key holds this very
  // entry already. BadEntry: an empty key, a text with a line break, a
  // negative count, a normal entry without text or a switch without target.
  AddResult add(Entry entry);
  // Replaces (or adds) the entry under its key; false for a BadEntry.
  bool put(Entry entry);
  bool remove(std::string_view key);

  const Entry* find(std::string_view key) const;
  // The entries holding this text (Normal and End entries), in the order they
  // were added.
  std::vector<const Entry*> withText(std::string_view text) const;

  // Sorted by key bytes.
  std::vector<const Entry*> entries() const;
  // In the order they were added (the order of the file's lines after a read).
  std::vector<const Entry*> entriesInOrder() const;
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

  bool operator==(const Table& other) const;

private:
  struct Stored {
    Entry entry;
    std::uint64_t order = 0;
  };
  std::map<std::string, Stored> m_entries;
  std::uint64_t m_nextOrder = 0;
};

// The tables of one file (or session). The first is where decoding starts;
// switches name the others by ID.
class TableSet {
public:
  TableSet() : m_tables(1) {}

  Table& main() { return m_tables.front(); }
  const Table& main() const { return m_tables.front(); }
  std::vector<Table>& tables() { return m_tables; }
  const std::vector<Table>& tables() const { return m_tables; }
  // The table with this ID, or nullptr.
  const Table* find(std::string_view id) const;
  Table* find(std::string_view id);
  Table& append(std::string id);

  bool operator==(const TableSet& other) const { return m_tables == other.m_tables; }

private:
  std::vector<Table> m_tables;
};

// ---- merging -----------------------------------------------------------------

struct MergeConflict {
  enum class Kind {
    KeyTaken,   // the key already holds something else
    TextTaken,  // the text already stands under another key
  };
  Kind kind = Kind::KeyTaken;
  Entry existing;  // KeyTaken: the entry under the key; TextTaken: the entry holding the text
  Entry incoming;
};

// What to do with one conflict. The window asks the user per conflict; the
// command line keeps what is there.
enum class Resolution {
  KeepExisting,  // the incoming entry is not added
  TakeIncoming,  // KeyTaken: the key gets the incoming entry; TextTaken: the
                 // text moves to the incoming key
  KeepBoth,      // TextTaken only: both keys hold the text (KeyTaken: as KeepExisting)
};

struct MergeReport {
  int added = 0;      // entries added or replaced
  int unchanged = 0;  // incoming entries that were there already, the same
  std::vector<MergeConflict> conflicts;  // every conflict met, whatever was decided
};

// The conflicts merging `incoming` into `base` would meet, without changing
// anything: the list a window shows before the user decides.
std::vector<MergeConflict> mergeConflicts(const Table& base, const Table& incoming);

// Adds incoming's entries to base in key order. An entry that conflicts goes
// through `decide`; without one, the existing entry stays.
MergeReport merge(Table& base, const Table& incoming,
                  const std::function<Resolution(const MergeConflict&)>& decide = {});

// The right-hand side of an entry's line, for messages: the text of a Normal
// entry, "/text" for an end token, "$label,N", "!ID,N".
std::string entryValueText(const Entry& entry);

// Upper-case hexadecimal digits of the key bytes, in their stored order.
std::string keyHex(std::string_view key);

}  // namespace varezor::tablefile
