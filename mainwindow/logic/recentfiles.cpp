#include "mainwindow/logic/recentfiles.h"

namespace varezor {

void ShiftInRecentFile(RecentSlots& slots, const std::string& path) {
  // Only a filled slot moves down; an empty one leaves the slot below it as
  // it was, like the menu entries it mirrors.
  for (int i = 4; i >= 2; --i) {
    if (!slots[i - 1].empty()) slots[i] = slots[i - 1];
  }
  slots[1] = path;
}

int RecentCount(const RecentSlots& slots) {
  int count = 0;
  while (count < 4 && !slots[count + 1].empty()) ++count;
  return count;
}

}  // namespace varezor
