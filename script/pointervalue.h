// Pointer values and the file offsets they reach, under a block's pointer
// format: reading and writing a value of 16, 24 or 32 bits in either byte
// order, through the address mapping that turns an offset into the value the
// game's code uses (or as a distance from the pointer itself).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pointers/mapping.h"
#include "script/script.h"

namespace varezor::script {

std::uint64_t readValue(std::span<const std::uint8_t> bytes, int width, ByteOrder order);
void writeValue(std::span<std::uint8_t> bytes, int width, ByteOrder order, std::uint64_t value);

// The format a user's choices give over this file: "auto" becomes the
// mapping the file's header names, a width or order of 0/none the mapping's
// own. Nothing, with the reason in `error`, for a mapping this program does
// not know.
std::optional<PointerFormat> resolveFormat(const std::string& map, int width, std::optional<ByteOrder> order,
                                           std::uint64_t base, bool relative, std::span<const std::uint8_t> rom,
                                           std::string& error);

// A block's pointers over one file.
class PointerCodec {
public:
  // Nothing, with the reason in `error`, when the format's map is unknown.
  static std::optional<PointerCodec> make(const PointerFormat& format, std::span<const std::uint8_t> rom,
                                          std::string& error);

  std::uint64_t bytes() const { return static_cast<std::uint64_t>(m_format.width / 8); }
  // The value of the pointer at `at`; `at` + bytes() must lie in the file.
  std::uint64_t read(std::uint64_t at) const;
  std::string encoded(std::uint64_t value) const;
  // The offset a pointer at `at` holding `value` reaches; none outside the file.
  std::optional<std::uint64_t> target(std::uint64_t value, std::uint64_t at) const;
  // The value a pointer at `at` must hold to reach `target`; none when no
  // value of its width does (another bank, too far).
  std::optional<std::uint64_t> value(std::uint64_t target, std::uint64_t at) const;

private:
  PointerCodec(const PointerFormat& format, pointers::Mapping mapping, std::span<const std::uint8_t> rom)
      : m_format(format), m_mapping(std::move(mapping)), m_rom(rom) {}

  PointerFormat m_format;
  pointers::Mapping m_mapping;
  std::span<const std::uint8_t> m_rom;
};

}  // namespace varezor::script
