/*
 * Stores each table's entries in a map ordered by key bytes, and stamps each one with a rising
 * order number so the order they were added in can be rebuilt by sorting. add refuses a key that
 * is already taken, while put replaces it. merge walks the incoming table in key order. It counts
 * identical entries as unchanged and adds entries that meet no conflict. Every key or text
 * conflict goes through the decide callback and is recorded whatever is chosen. The file also
 * formats an entry's value and its key bytes for messages.
 */
#include "tablefile/table.h"

#include <algorithm>

namespace varezor::tablefile {
namespace {

bool validEntry(const Entry& entry) {
  // Entries of kind End and Linked may have empty text; only Normal and Switch entries need it.
  if (entry.key.empty() || entry.key.size() > kMaxKeyBytes || entry.count < 0) return false;
  if (entry.text.find_first_of("\r\n") != std::string::npos) return false;
  // A normal entry without text would make bytes vanish from the decoded text.
  if ((entry.kind == EntryKind::Switch || entry.kind == EntryKind::Normal) && entry.text.empty()) return false;
  return true;
}

// Only Normal and End entries write text, so only they can clash by text or be returned by
// withText.
bool holdsText(const Entry& entry) { return entry.kind == EntryKind::Normal || entry.kind == EntryKind::End; }

}  // namespace

AddResult Table::add(Entry entry) {
  if (!validEntry(entry)) return AddResult::BadEntry;
  const auto it = m_entries.find(entry.key);
  // Entry equality ignores line, so the same entry read again from another line gives Same, not
  // KeyTaken.
  if (it != m_entries.end()) return it->second.entry == entry ? AddResult::Same : AddResult::KeyTaken;
  // The key is copied first because entry is moved into the same call.
  std::string key = entry.key;
  m_entries.emplace(std::move(key), Stored{std::move(entry), m_nextOrder++});
  return AddResult::Added;
}

bool Table::put(Entry entry) {
  if (!validEntry(entry)) return false;
  std::string key = entry.key;
  // A replaced entry takes a fresh order number, so it moves to the end of entriesInOrder.
  m_entries.insert_or_assign(std::move(key), Stored{std::move(entry), m_nextOrder++});
  return true;
}

bool Table::remove(std::string_view key) {
  // The map's comparator is std::less<std::string>, so a std::string must be built for the lookup.
  const auto it = m_entries.find(std::string(key));
  if (it == m_entries.end()) return false;
  m_entries.erase(it);
  return true;
}

const Entry* Table::find(std::string_view key) const {
  const auto it = m_entries.find(std::string(key));
  return it == m_entries.end() ? nullptr : &it->second.entry;
}

std::vector<const Entry*> Table::withText(std::string_view text) const {
  // Scans every entry; sorting by order makes front() the earliest-added holder.
  std::vector<const Stored*> found;
  for (const auto& [key, stored] : m_entries)
    if (holdsText(stored.entry) && stored.entry.text == text) found.push_back(&stored);
  std::sort(found.begin(), found.end(), [](const Stored* a, const Stored* b) { return a->order < b->order; });
  std::vector<const Entry*> result;
  result.reserve(found.size());
  for (const Stored* s : found) result.push_back(&s->entry);
  return result;
}

std::vector<const Entry*> Table::entries() const {
  std::vector<const Entry*> result;
  result.reserve(m_entries.size());
  for (const auto& [key, stored] : m_entries) result.push_back(&stored.entry);
  return result;
}

std::vector<const Entry*> Table::entriesInOrder() const {
  std::vector<const Stored*> all;
  all.reserve(m_entries.size());
  for (const auto& [key, stored] : m_entries) all.push_back(&stored);
  std::sort(all.begin(), all.end(), [](const Stored* a, const Stored* b) { return a->order < b->order; });
  std::vector<const Entry*> result;
  result.reserve(all.size());
  for (const Stored* s : all) result.push_back(&s->entry);
  return result;
}

bool Table::operator==(const Table& other) const {
  // Compares entries pairwise in key order; order numbers and line are ignored, so the same
  // entries added in another order are equal.
  if (id != other.id || m_entries.size() != other.m_entries.size()) return false;
  return std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(),
                    [](const auto& a, const auto& b) { return a.second.entry == b.second.entry; });
}

const Table* TableSet::find(std::string_view id) const {
  for (const Table& t : m_tables)
    if (!t.id.empty() && t.id == id) return &t;
  return nullptr;
}

Table* TableSet::find(std::string_view id) {
  for (Table& t : m_tables)
    if (!t.id.empty() && t.id == id) return &t;
  return nullptr;
}

Table& TableSet::append(std::string id) {
  // emplace_back may reallocate, which leaves pointers and references from earlier find, main or
  // append calls dangling.
  m_tables.emplace_back();
  m_tables.back().id = std::move(id);
  return m_tables.back();
}

// ---- merging -----------------------------------------------------------------

namespace {

// The conflict one incoming entry meets in base, if any.
std::optional<MergeConflict> conflictOf(const Table& base, const Entry& incoming) {
  if (const Entry* existing = base.find(incoming.key)) {
    // An identical entry under the same key is no conflict; a taken key is checked before a taken
    // text.
    if (*existing == incoming) return std::nullopt;
    return MergeConflict{MergeConflict::Kind::KeyTaken, *existing, incoming};
  }
  if (holdsText(incoming)) {
    const auto holders = base.withText(incoming.text);
    if (!holders.empty()) return MergeConflict{MergeConflict::Kind::TextTaken, *holders.front(), incoming};
  }
  return std::nullopt;
}

}  // namespace

std::vector<MergeConflict> mergeConflicts(const Table& base, const Table& incoming) {
  std::vector<MergeConflict> conflicts;
  for (const Entry* entry : incoming.entries())
    if (auto c = conflictOf(base, *entry)) conflicts.push_back(std::move(*c));
  return conflicts;
}

MergeReport merge(Table& base, const Table& incoming, const std::function<Resolution(const MergeConflict&)>& decide) {
  MergeReport report;
  for (const Entry* entry : incoming.entries()) {
    // Identical entries must be counted here, because conflictOf finds no conflict for them and
    // add would return Same without counting.
    if (const Entry* existing = base.find(entry->key); existing && *existing == *entry) {
      ++report.unchanged;
      continue;
    }
    auto conflict = conflictOf(base, *entry);
    if (!conflict) {
      if (base.add(*entry) == AddResult::Added) ++report.added;
      continue;
    }
    const Resolution choice = decide ? decide(*conflict) : Resolution::KeepExisting;
    if (conflict->kind == MergeConflict::Kind::KeyTaken) {
      // KeepBoth on a taken key does the same as KeepExisting.
      if (choice == Resolution::TakeIncoming && base.put(*entry)) ++report.added;
    } else if (choice == Resolution::TakeIncoming) {
      // Only the first holder reported is removed; other entries with the same text stay.
      base.remove(conflict->existing.key);
      if (base.add(*entry) == AddResult::Added) ++report.added;
    } else if (choice == Resolution::KeepBoth) {
      if (base.add(*entry) == AddResult::Added) ++report.added;
    }
    // The conflict is recorded even when nothing changed.
    report.conflicts.push_back(std::move(*conflict));
  }
  return report;
}

std::string entryValueText(const Entry& entry) {
  switch (entry.kind) {
    case EntryKind::Normal:
      return entry.text;
    case EntryKind::End:
      return "/" + entry.text;
    case EntryKind::Linked:
      // For example, label "Name" with count 2 gives "$Name,2".
      return "$" + entry.text + "," + std::to_string(entry.count);
    case EntryKind::Switch:
      return "!" + entry.text + "," + std::to_string(entry.count);
  }
  return entry.text;
}

std::string keyHex(std::string_view key) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(key.size() * 2);
  for (const char c : key) {
    const auto b = static_cast<unsigned char>(c);
    // For example, byte 0xA0 gives "A0", its high nibble first.
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0x0F];
  }
  return hex;
}

}  // namespace varezor::tablefile
