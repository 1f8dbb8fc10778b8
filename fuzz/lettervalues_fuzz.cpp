// Values texts: any text reads without failing, and every value a result row
// can show reads back as itself, alone and inside a whole Values text.
#include <limits>
#include <optional>
#include <string>

#include "common/lettervalues.h"
#include "fuzz/fuzzcheck.h"

namespace {

using namespace varezor;

// Values whose text reads back as themselves: the texts 8000..FFFF stand for
// the negative 16-bit numbers, so the positive ones there cannot be shown.
bool showable(std::optional<std::int32_t> v) { return !v || (*v >= -0x8000 && *v <= 0x7FFF) || *v >= 0x10000; }

// The digit 1 is shown as 0 + 1 in up to eight digits; its sum follows the
// same rule, and the largest value has no 1 to show.
bool showableDigit(std::optional<std::int32_t> v) {
  if (!v) return true;
  const std::int64_t one = std::int64_t{*v} + 1;
  return one <= std::numeric_limits<std::int32_t>::max() && (one < 0x8000 || one >= 0x10000);
}

bool hexDigits(std::string_view text) {
  return !text.empty() && text.size() <= 8 && text.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

void checkValue(std::optional<std::int32_t> v) {
  if (showable(v)) FUZZ_CHECK(readValueText(valueText(v)) == v, "a value text does not read back");
  if (showableDigit(v)) FUZZ_CHECK(readDigitOneText(digitOneText(v)) == v, "a digit text does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto single = readValueText(text);
  FUZZ_CHECK(single.has_value() == hexDigits(text), "value text accepted or refused wrongly");
  checkValue(single);
  checkValue(readDigitOneText(text));

  const LetterValues read = readValuesText(text);
  checkValue(read.capital);
  checkValue(read.small);
  checkValue(read.digit);
  if (showable(read.capital) && showable(read.small) && showableDigit(read.digit))
    FUZZ_CHECK(readValuesText(valuesText(read)) == read, "a Values text does not read back");

  // The input's first twelve bytes as three values, for values no text reaches.
  fuzz::Input in(data, size);
  LetterValues made;
  made.capital = static_cast<std::int32_t>(in.u32());
  made.small = in.flag() ? std::nullopt : std::optional<std::int32_t>(static_cast<std::int32_t>(in.u32()));
  made.digit = static_cast<std::int32_t>(in.u32());
  checkValue(made.capital);
  checkValue(made.small);
  checkValue(made.digit);
  if (showable(made.capital) && showable(made.small) && showableDigit(made.digit))
    FUZZ_CHECK(readValuesText(valuesText(made)) == made, "made values do not read back");
  return 0;
}
