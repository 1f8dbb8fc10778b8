#include "common/showtime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace varezor {

std::string showtime(float seconds) {
  double s = seconds;
  if (!std::isfinite(s) || s < 0) s = 0;
  auto whole = static_cast<std::int64_t>(std::trunc(s));
  std::int64_t minutes = whole / 60;
  double rest = s - 60.0 * static_cast<double>(minutes);
  // Thousandths, ties to even, so 0.0625 gives 0.062.
  auto thousandths = static_cast<std::int64_t>(std::nearbyint(rest * 1000.0));
  std::string secs = std::to_string(thousandths / 1000);
  std::int64_t frac = thousandths % 1000;
  if (frac != 0) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(frac));
    std::string f = buf;
    while (!f.empty() && f.back() == '0') f.pop_back();
    secs += "." + f;
  }
  return std::to_string(minutes) + " min. " + secs + " sec.";
}

}  // namespace varezor
