// The progress bar of the long commands: drawn on standard error only when
// it is a terminal, so scripts reading the output never see it.
#pragma once
#include <cstdint>

namespace varezor::cli {

class ProgressBar {
public:
  // The search runs from `first` to `last`.
  ProgressBar(std::uint64_t first, std::uint64_t last);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws when the whole percentage changed.
  void update(std::uint64_t position);
  // Takes the bar off the screen before other output; the next update redraws it.
  void clear();

private:
  bool m_enabled;
  std::uint64_t m_first;
  std::uint64_t m_last;
  int m_percent = -1;
  bool m_drawn = false;
};

}  // namespace varezor::cli
