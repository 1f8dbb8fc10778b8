#include "table/tablefromvalues.h"

#include <cstdint>
#include <optional>

#include "common/lettervalues.h"

namespace varezor {
namespace {

void createRun(Table& table, std::optional<std::int32_t> first, std::string_view run) {
  if (!first || *first < 0 || *first > 255) return;
  table.create(static_cast<std::uint8_t>(*first), run);
}

}  // namespace

Table TableFromValues(std::string_view valuesText) {
  // The row shows the value of the digit 1; the reader gives that of 0,
  // where the run starts.
  const LetterValues values = readValuesText(valuesText);
  Table table;
  createRun(table, values.capital, "A");
  createRun(table, values.small, "a");
  createRun(table, values.digit, "0");
  return table;
}

}  // namespace varezor
