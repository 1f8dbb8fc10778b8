/*
 * Converts between a pointer's raw bytes, its numeric value and the file offset that value
 * reaches. readValue and writeValue handle widths and byte orders, resolveFormat fills a user's
 * partial choices from the chosen address mapping, and PointerCodec binds a format, its mapping
 * and the file bytes so that target() and value() translate in both directions. Absolute values go
 * through the mapping; relative ones are a signed distance from the pointer's own offset. kindOf,
 * shared by resolveFormat and make, turns a map name, or "auto" detected from the file, into a
 * mapping kind.
 */
#include "script/pointervalue.h"

namespace varezor::script {

namespace {

// Shifting a 64-bit one by 64 is undefined, so widths of 64 or more return all ones directly;
// width 16 gives 0xFFFF.
std::uint64_t widthMask(int width) { return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1; }

// A relative value is a signed distance in the pointer's width.
std::int64_t signExtend(std::uint64_t value, int width) {
  const std::uint64_t sign = std::uint64_t{1} << (width - 1);
  value &= widthMask(width);
  // Flipping the sign bit and subtracting it extends the sign: width 16, value 0xFFFE gives 0x7FFE
  // - 0x8000 = -2, while 0x0010 gives 0x8010 - 0x8000 = 16.
  return static_cast<std::int64_t>((value ^ sign) - sign);
}

// Returns the parser's result unchanged, so an unknown name yields nothing while `error` lists
// every known name plus "auto".
std::optional<pointers::MapKind> kindOf(const std::string& map, std::span<const std::uint8_t> rom, std::string& error) {
  if (map == "auto") return pointers::detectMapping(rom.data(), rom.size(), rom.size());
  const auto kind = pointers::parseMapName(map);
  if (!kind) {
    error = "\"" + map + "\" is not a mapping this program knows (";
    for (const auto k : pointers::allMapKinds()) error += std::string(pointers::mapName(k)) + ", ";
    error += "auto)";
  }
  return kind;
}

}  // namespace

std::uint64_t readValue(std::span<const std::uint8_t> bytes, int width, ByteOrder order) {
  return pointers::readValue(bytes.data(), width,
                             order == ByteOrder::Little ? pointers::ByteOrder::Little : pointers::ByteOrder::Big);
}

void writeValue(std::span<std::uint8_t> bytes, int width, ByteOrder order, std::uint64_t value) {
  // Byte i of the result holds bits 8i to 8i+7 of the value; little order puts it at index i, big
  // order at n-1-i. Width 16 big, 0x1234: 0x34 lands at index 1, 0x12 at index 0.
  const std::size_t n = static_cast<std::size_t>(width / 8);
  for (std::size_t i = 0; i < n; ++i)
    bytes[order == ByteOrder::Little ? i : n - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::optional<PointerFormat> resolveFormat(const std::string& map, int width, std::optional<ByteOrder> order,
                                           std::uint64_t base, bool relative, std::span<const std::uint8_t> rom,
                                           std::string& error) {
  const auto kind = kindOf(map, rom, error);
  if (!kind) return std::nullopt;
  const auto mapping = pointers::Mapping::make(*kind, rom.data(), rom.size(), rom.size(), {base});
  PointerFormat format;
  format.map = pointers::mapName(*kind);
  // A width of 0 or no order means the mapping's default; the width is not checked here, only in
  // PointerCodec::make.
  format.width = width != 0 ? width : mapping.defaultWidth();
  format.order = order ? *order
                       : (mapping.defaultOrder() == pointers::ByteOrder::Little ? ByteOrder::Little : ByteOrder::Big);
  format.base = base;
  format.relative = relative;
  return format;
}

std::optional<PointerCodec> PointerCodec::make(const PointerFormat& format, std::span<const std::uint8_t> rom,
                                               std::string& error) {
  const auto kind = kindOf(format.map, rom, error);
  if (!kind) return std::nullopt;
  if (format.width != 16 && format.width != 24 && format.width != 32) {
    error = "a pointer's width must be 16, 24 or 32 bits";
    return std::nullopt;
  }
  return PointerCodec(format, pointers::Mapping::make(*kind, rom.data(), rom.size(), rom.size(), {format.base}), rom);
}

std::uint64_t PointerCodec::read(std::uint64_t at) const {
  // Reads bytes() bytes of the file starting at `at`.
  return readValue(m_rom.subspan(at, bytes()), m_format.width, m_format.order);
}

std::string PointerCodec::encoded(std::uint64_t value) const {
  // A zero-filled buffer of the pointer's size, filled in the format's byte order.
  std::string out(bytes(), '\0');
  writeValue({reinterpret_cast<std::uint8_t*>(out.data()), out.size()}, m_format.width, m_format.order, value);
  return out;
}

std::optional<std::uint64_t> PointerCodec::target(std::uint64_t value, std::uint64_t at) const {
  // An absolute value goes to the mapping together with the pointer's offset.
  if (!m_format.relative) return m_mapping.pointerTarget(value, m_format.width, at);
  const std::int64_t distance = signExtend(value, m_format.width);
  // Rejects a backward distance that would go below offset 0: at 0x100, width 16, value 0xFF00 is
  // -0x100 and reaches 0; -0x101 gives nothing.
  if (distance < 0 && static_cast<std::uint64_t>(-distance) > at) return std::nullopt;
  const std::uint64_t target = at + static_cast<std::uint64_t>(distance);
  if (target >= m_rom.size()) return std::nullopt;
  return target;
}

std::optional<std::uint64_t> PointerCodec::value(std::uint64_t target, std::uint64_t at) const {
  if (target >= m_rom.size()) return std::nullopt;
  if (m_format.relative) {
    // The unsigned difference wraps, and the cast turns it back into a negative distance when the
    // target lies before the pointer.
    const auto distance = static_cast<std::int64_t>(target - at);
    const std::int64_t limit = std::int64_t{1} << (m_format.width - 1);
    // Width 16 allows distances from -0x8000 to 0x7FFF; the result is masked to the width, so -2
    // is stored as 0xFFFE.
    if (distance < -limit || distance >= limit) return std::nullopt;
    return static_cast<std::uint64_t>(distance) & widthMask(m_format.width);
  }
  // pointerTarget also takes the pointer's offset, so each candidate the mapping offers is mapped
  // back from `at`; the first that returns the target is used.
  for (const std::uint64_t v : m_mapping.pointerValues(target, m_format.width))
    if (m_mapping.pointerTarget(v, m_format.width, at) == target) return v;
  return std::nullopt;
}

}  // namespace varezor::script
