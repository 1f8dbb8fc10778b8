// What a ROM's header says and whether its checksums hold: NES (iNES), SNES
// (LoROM, HiROM, ExHiROM, with or without a copier header), Game Boy, GBA,
// Genesis, NDS and PS-X EXE. Files are read in blocks: memory stays flat
// whatever their size. A file of no known platform gives "unknown" and no
// checksums.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "patch/io.h"

namespace varezor::romheader {

struct Checksum {
  std::string name;        // "header checksum", "global checksum", ...
  std::uint32_t stored = 0;
  std::uint32_t computed = 0;
  bool valid = false;
  int digits = 4;          // hexadecimal digits to show
  // Where the value lives, so it can be written back.
  std::uint64_t offset = 0;
  int width = 2;           // bytes
  bool bigEndian = false;
};

struct RomInfo {
  std::string platform = "unknown";  // nes, snes, gb, gba, genesis, nds, psx-exe, unknown
  std::string map = "linear";        // the address mapping a pointer search would choose
  std::uint64_t copierHeader = 0;    // bytes before the ROM proper (a SNES copier's 512)
  std::string title;                 // printable ASCII, trailing blanks dropped
  std::vector<std::pair<std::string, std::string>> fields;  // the header's other facts, in order
  std::vector<Checksum> checksums;
  bool allValid() const;
};

RomInfo readRomInfo(const patch::Input& rom);

enum class FixError { None, CannotRead, CannotWrite, OutputIsInput, NoChecksums };

struct FixReport {
  FixError error = FixError::None;
  std::string detail;               // the refusal's sentence, the file
  std::vector<Checksum> changed;    // as they were before the fix (computed: the value written)
};

// The ROM's bytes with every checksum recomputed, written to `out` (never
// over `in`; through a temporary file and a rename). A ROM whose checksums
// all hold is copied as it is.
FixReport fixChecksums(const std::filesystem::path& in, const std::filesystem::path& out);

// The checksum values a fix would write, as (offset, byte) pairs, applied on
// top of the ROM until every checksum holds (a Game Boy's global checksum
// covers its header checksum).
std::vector<std::pair<std::uint64_t, std::uint8_t>> checksumFixes(const patch::Input& rom);

}  // namespace varezor::romheader
