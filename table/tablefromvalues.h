// The character table built from one hit: the runs A..Z, a..z and 0..9
// starting at the values a row's Values text shows.
//
// Edge cases: a "??" value adds no run; a value outside 0..255 (a four-digit
// negative value, a digit value of 100 or more after subtracting 1) skips its
// run; where runs overlap the earlier run keeps the value.
#pragma once
#include <string_view>

#include "table/table.h"

namespace varezor {

Table TableFromValues(std::string_view valuesText);

}  // namespace varezor
