#include "script/pointervalue.h"

namespace varezor::script {

namespace {

std::uint64_t widthMask(int width) { return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1; }

// A relative value is a signed distance in the pointer's width.
std::int64_t signExtend(std::uint64_t value, int width) {
  const std::uint64_t sign = std::uint64_t{1} << (width - 1);
  value &= widthMask(width);
  return static_cast<std::int64_t>((value ^ sign) - sign);
}

}  // namespace

bool knownMap(const std::string& map) { return map == "linear"; }

std::uint64_t readValue(std::span<const std::uint8_t> bytes, int width, ByteOrder order) {
  const std::size_t n = static_cast<std::size_t>(width / 8);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t b = bytes[order == ByteOrder::Little ? i : n - 1 - i];
    value |= b << (8 * i);
  }
  return value;
}

void writeValue(std::span<std::uint8_t> bytes, int width, ByteOrder order, std::uint64_t value) {
  const std::size_t n = static_cast<std::size_t>(width / 8);
  for (std::size_t i = 0; i < n; ++i)
    bytes[order == ByteOrder::Little ? i : n - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::optional<std::uint64_t> pointerTarget(const PointerFormat& format, std::uint64_t value, std::uint64_t at,
                                           std::uint64_t fileSize) {
  std::uint64_t target = 0;
  if (format.relative) {
    const std::int64_t distance = signExtend(value, format.width);
    if (distance < 0 && static_cast<std::uint64_t>(-distance) > at) return std::nullopt;
    target = at + static_cast<std::uint64_t>(distance);
  } else {
    if (value < format.base) return std::nullopt;
    target = value - format.base;
  }
  if (target >= fileSize) return std::nullopt;
  return target;
}

std::optional<std::uint64_t> pointerValue(const PointerFormat& format, std::uint64_t target, std::uint64_t at,
                                          std::uint64_t fileSize) {
  if (target >= fileSize) return std::nullopt;
  const std::uint64_t mask = widthMask(format.width);
  if (format.relative) {
    const auto distance = static_cast<std::int64_t>(target - at);
    const std::int64_t limit = std::int64_t{1} << (format.width - 1);
    if (distance < -limit || distance >= limit) return std::nullopt;
    return static_cast<std::uint64_t>(distance) & mask;
  }
  const std::uint64_t value = target + format.base;
  if (value > mask) return std::nullopt;
  return value;
}

}  // namespace varezor::script
