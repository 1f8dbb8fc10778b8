// The offset fields when the extended search runs (another character set,
// whole values, or a file of 2 GiB or more): the same rules as the described
// fields (offsettext.h), over 64-bit offsets, so a range past 2 GiB can be
// typed, settled and shown in either base.
//
// Edge cases: values past 2^53 (where a field's number stops being exact) and
// past INT64_MAX are held at INT64_MAX; a negative start or end settles to 0;
// an empty end means the file's length when the end field is left.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "mainwindow/logic/offsettext.h"

namespace varezor {

// Decimal digits, or "&h" and upper-case hexadecimal digits.
std::string WriteWideOffsetText(std::int64_t value, OffsetBase base);
// A field's number, rounded, held within 0..INT64_MAX.
std::int64_t ReadWideOffsetText(std::string_view text, OffsetBase base);

struct WideRange {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::string startText;
  std::string endText;
};

// As SettleRangeFromStart and SettleRangeFromEnd (fileLength -1: the file
// cannot be measured, the end stays as typed).
WideRange SettleWideRangeFromStart(std::string_view startText, std::string_view endText, OffsetBase base);
WideRange SettleWideRangeFromEnd(std::string_view startText, std::string_view endText, OffsetBase base,
                                 std::int64_t fileLength);

// A field rewritten for the other base ("&h100000000" <-> "4294967296").
std::string WideBaseText(std::string_view text, OffsetBase to);

}  // namespace varezor
