#include "mainwindow/logic/hittable.h"

#include "tablefile/format.h"

namespace varezor {
namespace {

// The hit's entries as one table; add() refuses what cannot be a line (an
// empty text, a line end in the text).
tablefile::TableSet hitTableSet(const std::vector<finder::TableEntry>& entries) {
  tablefile::TableSet set;
  for (const finder::TableEntry& e : entries)
    (void)set.main().add(
        tablefile::Entry{std::string(e.key.begin(), e.key.end()), tablefile::EntryKind::Normal, e.text, 0, 0});
  return set;
}

}  // namespace

tablefile::Table hitTable(const std::vector<finder::TableEntry>& entries) { return hitTableSet(entries).main(); }

std::string hitTableText(const std::vector<finder::TableEntry>& entries) {
  return tablefile::tableFileText(hitTableSet(entries));
}

}  // namespace varezor
