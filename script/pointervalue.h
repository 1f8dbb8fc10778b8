// Pointer values and the file offsets they reach, under a block's pointer
// format: reading and writing a value of 16, 24 or 32 bits in either byte
// order, and the address mapping that turns an offset into the value the
// game's code uses.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "script/script.h"

namespace varezor::script {

// Whether the map's name is one this program knows.
bool knownMap(const std::string& map);

std::uint64_t readValue(std::span<const std::uint8_t> bytes, int width, ByteOrder order);
void writeValue(std::span<std::uint8_t> bytes, int width, ByteOrder order, std::uint64_t value);

// The offset a pointer at `at` holding `value` reaches in a file of
// `fileSize` bytes; none when it reaches outside the file.
std::optional<std::uint64_t> pointerTarget(const PointerFormat& format, std::uint64_t value, std::uint64_t at,
                                           std::uint64_t fileSize);
// The value a pointer at `at` must hold to reach `target`; none when no
// value of the pointer's width reaches it (another bank, too far).
std::optional<std::uint64_t> pointerValue(const PointerFormat& format, std::uint64_t target, std::uint64_t at,
                                          std::uint64_t fileSize);

}  // namespace varezor::script
