#include "mainwindow/logic/tablefromvalues.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "mainwindow/logic/resultlogic.h"

namespace varezor {
namespace {

// A value field read whole as a hexadecimal number; "??" or a field that
// is not hexadecimal reads as nothing.
std::optional<std::int64_t> fieldValue(std::string_view field) {
  if (field.empty() || field.size() > 8) return std::nullopt;
  std::int64_t value = 0;
  for (char c : field) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    value = value * 16 + d;
  }
  return value;
}

void createRun(Table& table, std::optional<std::int64_t> first, std::string_view run) {
  if (!first || *first < 0 || *first > 255) return;
  table.create(static_cast<std::uint8_t>(*first), run);
}

}  // namespace

Table TableFromValues(std::string_view valuesText) {
  const HitValues values = ParseValuesText(valuesText);
  Table table;
  createRun(table, fieldValue(values.capital), "A");
  createRun(table, fieldValue(values.small), "a");
  // The row shows the value of the digit 1; the run starts at the digit 0.
  auto digitOne = fieldValue(values.digitOne);
  if (digitOne) *digitOne -= 1;
  createRun(table, digitOne, "0");
  return table;
}

}  // namespace varezor
