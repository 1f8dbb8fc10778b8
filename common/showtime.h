// Durations as the status line shows them: "1 min. 15.25 sec.".
#pragma once
#include <string>

namespace varezor {

// Whole minutes, then the remaining seconds rounded to three decimals (ties to
// even) in their shortest form. The decimal separator is always ".". Negative
// or non-finite durations show as "0 min. 0 sec.".
std::string showtime(float seconds);

}  // namespace varezor
