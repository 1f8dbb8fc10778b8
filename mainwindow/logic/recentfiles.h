// The recent-file list of the File menu: slot 1 is the file opened last,
// slots 1..4 are shown, an empty slot ends the list.
#pragma once
#include <array>
#include <string>

namespace varezor {

// Slots 1..5 as numbered; [0] is unused (the settings keep the same layout).
using RecentSlots = std::array<std::string, 6>;

// Puts the path into slot 1 and moves slots 1..3 down one place; what was in
// slot 4 is dropped. No duplicate check: a file opened twice stands twice.
// Slot 5 is never written.
void ShiftInRecentFile(RecentSlots& slots, const std::string& path);

// How many entries the menu shows: the leading non-empty slots among 1..4.
int RecentCount(const RecentSlots& slots);

}  // namespace varezor
