// Offset and number texts: whatever is typed, reading never fails, values are
// held in range, settled ranges are in order and their texts read back as
// their values, and every number written reads back as itself.
#include <cmath>
#include <limits>
#include <string>

#include "common/numeric.h"
#include "fuzz/fuzzcheck.h"
#include "common/offsettext.h"
#include "settings/iniloader.h"

namespace {

using namespace varezor;

constexpr double kMin = std::numeric_limits<std::int32_t>::min();
constexpr double kMax = std::numeric_limits<std::int32_t>::max();

void checkRounding(double value) {
  const std::int32_t r = roundToInt32(value);
  if (std::isnan(value)) {
    FUZZ_CHECK(r == 0, "NaN rounds to something");
  } else if (value <= kMin) {
    FUZZ_CHECK(r == std::numeric_limits<std::int32_t>::min(), "not held at the lower limit");
  } else if (value >= kMax) {
    FUZZ_CHECK(r == std::numeric_limits<std::int32_t>::max(), "not held at the upper limit");
  } else {
    FUZZ_CHECK(std::fabs(static_cast<double>(r) - value) <= 0.5, "rounds to a far number");
  }
}

void checkWritten(std::uint32_t value) {
  const std::string hex = hexUpper(value);
  FUZZ_CHECK(!hex.empty() && (hex == "0" || hex[0] != '0'), "hexadecimal text with a leading zero");
  FUZZ_CHECK(parseHexPrefix(hex) == value, "hexadecimal text does not read back");
  FUZZ_CHECK(parseWholeNumber(hex, 16) == std::int64_t{value}, "whole-number reader disagrees");
  FUZZ_CHECK(parseWholeNumber(std::to_string(value), 10) == std::int64_t{value}, "decimal does not read back");
  const std::string hex2 = hexUpper2(value);
  FUZZ_CHECK(hex2.size() >= 2 && parseHexPrefix(hex2) == value, "two-digit text does not read back");
  FUZZ_CHECK(numericValue("&h" + hex) == static_cast<double>(value), "&h text does not read back");

  const auto signedValue = static_cast<std::int32_t>(value);
  FUZZ_CHECK(ReadOffsetText(WriteOffsetText(signedValue, OffsetBase::Decimal)) == signedValue,
             "decimal offset does not read back");
  FUZZ_CHECK(ReadOffsetText(WriteOffsetText(signedValue, OffsetBase::Hexadecimal)) == static_cast<double>(value),
             "hexadecimal offset does not read back");
}

void checkRange(const SettledRange& r, OffsetBase base) {
  FUZZ_CHECK(r.start >= 0 && r.end >= 0, "a settled offset below 0");
  FUZZ_CHECK(r.startText == WriteOffsetText(r.start, base), "start text is not the start");
  FUZZ_CHECK(r.endText == WriteOffsetText(r.end, base), "end text is not the end");
  FUZZ_CHECK(ReadOffsetText(r.startText) == r.start && ReadOffsetText(r.endText) == r.end,
             "settled texts do not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const OffsetBase base = in.flag() ? OffsetBase::Hexadecimal : OffsetBase::Decimal;
  const std::int64_t fileLength = static_cast<std::int64_t>(in.u32()) - 1;
  const std::string start = in.text(64);
  const std::string end = in.text(64);
  const std::string_view rest = in.rest();

  for (std::string_view text : {std::string_view(start), std::string_view(end), rest}) {
    const double value = numericValue(text);
    FUZZ_CHECK(ReadOffsetText(text) == value || (std::isnan(value) && std::isnan(ReadOffsetText(text))),
               "offset and number readers disagree");
    checkRounding(value);
    checkWritten(static_cast<std::uint32_t>(roundToInt32(value)));
    checkWritten(parseHexPrefix(text));
    if (const auto whole = parseWholeNumber(text, 10)) {
      FUZZ_CHECK(*whole >= 0 && text.find_first_not_of("0123456789") == std::string_view::npos,
                 "whole-number reader took a non-digit");
    }
    FUZZ_CHECK(iniloader::MaxResultsFromText(text) >= 0, "a negative result limit");

    const std::string hexText = HexBaseText(text);
    FUZZ_CHECK(hexText.starts_with("&h") &&
                   parseHexPrefix(std::string_view(hexText).substr(2)) ==
                       static_cast<std::uint32_t>(roundToInt32(value)),
               "base switch to hexadecimal changes the value");
    const std::string decimalText = DecimalBaseText(text);
    FUZZ_CHECK(!decimalText.empty(), "base switch to decimal gives nothing");
  }

  const SettledRange fromStart = SettleRangeFromStart(start, end, base);
  checkRange(fromStart, base);
  FUZZ_CHECK(fromStart.start <= fromStart.end, "leaving the start gives a reversed range");
  const SettledRange fromEnd = SettleRangeFromEnd(start, end, base, fileLength);
  checkRange(fromEnd, base);
  if (fileLength >= 0) FUZZ_CHECK(fromEnd.end <= fileLength, "the end lies past the file");
  return 0;
}
