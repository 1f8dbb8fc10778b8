/*
 * Draws a 40-column text progress bar on standard error, and only when standard error was a
 * terminal at construction. update turns a position between first and last into a whole percentage
 * and redraws over the same line with a carriage return only when that percentage changes. clear
 * erases the line and forgets the percentage so the next update draws again; the destructor
 * clears.
 */
#include "cli/progress.h"

#include <algorithm>
#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <io.h>
#define VAREZOR_ISATTY(fd) ::_isatty(fd)
#define VAREZOR_FILENO(f) ::_fileno(f)
#else
#include <unistd.h>
#define VAREZOR_ISATTY(fd) ::isatty(fd)
#define VAREZOR_FILENO(f) ::fileno(f)
#endif

namespace varezor::cli {

ProgressBar::ProgressBar(std::uint64_t first, std::uint64_t last)
    : m_enabled(VAREZOR_ISATTY(VAREZOR_FILENO(stderr)) != 0), m_first(first), m_last(last) {}

ProgressBar::~ProgressBar() { clear(); }

void ProgressBar::update(std::uint64_t position) {
  if (!m_enabled || m_last <= m_first) return;
  const double done =
      static_cast<double>(position - std::min(position, m_first)) / static_cast<double>(m_last - m_first);
  const int percent = std::clamp(static_cast<int>(done * 100), 0, 100);
  if (percent == m_percent) return;
  m_percent = percent;
  constexpr int kWidth = 40;
  const int filled = percent * kWidth / 100;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), percent);
  std::fflush(stderr);
  m_drawn = true;
}

void ProgressBar::clear() {
  if (!m_drawn) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  m_drawn = false;
  m_percent = -1;
}

}  // namespace varezor::cli
