// Random files for one mapping, with a header the mapping reads and room to
// plant pointers and strings: shared by the pointer tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "pointers/mapping.h"
#include "pointers/scan.h"

namespace varezor::test {

// Random bytes with the header `kind` reads: iNES (PRG filling the file),
// DS (ARM9 binary from $4000 to the end at $02000000), PS-X EXE (loaded at
// $80010000).
inline std::vector<std::uint8_t> randomImage(pointers::MapKind kind, std::size_t size, std::mt19937_64& rng) {
  std::vector<std::uint8_t> d(size);
  for (auto& b : d) b = static_cast<std::uint8_t>(rng());
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  if (kind == pointers::MapKind::Nes) {
    std::memcpy(d.data(), "NES\x1A", 4);
    d[4] = static_cast<std::uint8_t>((size - 16) / 0x4000);
    d[6] = d[7] = d[9] = 0;
  } else if (kind == pointers::MapKind::Nds) {
    put32(0x20, 0x4000);
    put32(0x28, 0x02000000);
    put32(0x2C, static_cast<std::uint32_t>(size - 0x4000));
    put32(0x30, 0);
    put32(0x3C, 0);
  } else if (kind == pointers::MapKind::PsxExe) {
    std::memcpy(d.data(), "PS-X EXE", 8);
    put32(0x18, 0x80010000);
    put32(0x1C, static_cast<std::uint32_t>(size - 0x800));
  }
  return d;
}

inline pointers::Mapping mappingOf(pointers::MapKind kind, const std::vector<std::uint8_t>& d) {
  return pointers::Mapping::make(kind, d.data(), d.size(), d.size());
}

// Size of a test image: iNES needs a whole number of 16 KiB banks after its header.
inline std::size_t imageSize(pointers::MapKind kind, std::size_t size) {
  return kind == pointers::MapKind::Nes ? 16 + size : size;
}

}  // namespace varezor::test
