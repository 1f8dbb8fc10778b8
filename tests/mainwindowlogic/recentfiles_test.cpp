#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/logic/recentfiles.h"

namespace varezor {
namespace {

TEST(RecentFiles, ShiftInRecentFile) {
  struct Case {
    RecentSlots before;
    std::vector<std::string> opened;
    RecentSlots after;
    int count;
  } cases[] = {
      {{}, {"P", "Q", "R", "S", "T"}, {"", "T", "S", "R", "Q", ""}, 4},
      {{}, {"P", "Q", "P"}, {"", "P", "Q", "P", "", ""}, 3},
      {{}, {"P"}, {"", "P", "", "", "", ""}, 1},
      // Slot 5 is never written, whatever it holds.
      {{"", "A", "B", "C", "D", "E"}, {"F"}, {"", "F", "A", "B", "C", "E"}, 4},
      // An empty slot does not move: the slot below it keeps its path.
      {{"", "A", "", "C", "", ""}, {"F"}, {"", "F", "A", "C", "C", ""}, 4},
  };
  for (auto& c : cases) {
    RecentSlots slots = c.before;
    for (const auto& path : c.opened) ShiftInRecentFile(slots, path);
    EXPECT_EQ(slots, c.after);
    EXPECT_EQ(RecentCount(slots), c.count);
  }
}

TEST(RecentFiles, RecentCountStopsAtTheFirstEmptySlot) {
  EXPECT_EQ(RecentCount({}), 0);
  EXPECT_EQ(RecentCount({"ignored", "", "B", "C", "D", "E"}), 0);
  EXPECT_EQ(RecentCount({"", "A", "B", "", "D", ""}), 2);
  EXPECT_EQ(RecentCount({"", "A", "B", "C", "D", "E"}), 4);
}

}  // namespace
}  // namespace varezor
