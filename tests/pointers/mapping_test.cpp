// The address mappings against their published formulas: bank 0, bank 1 and
// the last bank of each, with and without copier headers; 16-bit pointers
// within their own bank; the choice from a file's header.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pointers/mapping.h"

namespace {

using varezor::pointers::ByteOrder;
using varezor::pointers::detectMapping;
using varezor::pointers::MapKind;
using varezor::pointers::Mapping;
using varezor::pointers::MapOptions;

// Writes v as four little-endian bytes, low byte first: 0x4000 at 0x20 becomes 00 40 00 00 at
// 0x20..0x23.
void put32(std::vector<unsigned char>& d, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A file head: iNES with 8 PRG units (and a trainer when asked), a DS
// header with an ARM9 binary at $4000 for $02000000, a PS-X EXE loaded at
// $80010000.
std::vector<unsigned char> headFor(MapKind kind, bool trainer = false) {
  // The 0x200 zero bytes hold every header field set below. Kinds other than the three handled
  // here get an all-zero head, which the tests use as a file with no header.
  std::vector<unsigned char> d(0x200, 0);
  if (kind == MapKind::Nes) {
    std::memcpy(d.data(), "NES\x1A", 4);
    // Eight 16 KiB PRG units, matching the test's nes = 16 + 8 * 0x4000.
    d[4] = 8;
    // Bit 2 of iNES byte 6 marks a 512-byte trainer before the PRG data. The "nes trainer" case
    // adds those 512 bytes to both the file size and the offset.
    if (trainer) d[6] = 0x04;
  } else if (kind == MapKind::Nds) {
    // ARM9 binary at file offset 0x4000, loaded at $02000000, 0x10000 bytes long. So the last
    // offset is 0x13FFF, which maps to $0200FFFF as the "nds arm9 end" case expects.
    put32(d, 0x20, 0x4000);
    put32(d, 0x28, 0x02000000);
    put32(d, 0x2C, 0x10000);
  } else if (kind == MapKind::PsxExe) {
    std::memcpy(d.data(), "PS-X EXE", 8);
    // Load address and text size. The cases place the text at file offset 0x800, so offset 0x207FF
    // = 0x800 + 0x20000 - 1 maps to $8002FFFF.
    put32(d, 0x18, 0x80010000);
    put32(d, 0x1C, 0x20000);
  }
  return d;
}

// One address round trip: a head built by headFor, the whole file's size, and an offset with the
// address expected first.
struct FormulaCase {
  const char* what;
  MapKind kind;
  std::uint64_t fileSize;
  bool trainer;
  // Brace triples given per case. The only evidence of their effect is the expected results, such
  // as linear offset 0x20 turning into 0x1020 with {0x1000, 0x8000, 0}.
  MapOptions options;
  std::uint64_t offset;
  std::uint64_t machine;  // the usual address of the offset
};

TEST(Mapping, FormulasBothWays) {
  // 16-byte iNES header plus eight 16 KiB banks, 0x20010 bytes.
  const std::uint64_t nes = 16 + 8 * 0x4000;
  // Worked examples: LoROM offset 0xF8123 is bank 0xF8123 >> 15 = $1F with low 0x0123 + 0x8000, so
  // $1F8123. GB offset 0xFFFFF is bank $3F at 0x3FFF + 0x4000, so $3F7FFF. A file size 0x200 above
  // a bank multiple means a copier header, so the offset drops by 0x200 first.
  const FormulaCase cases[] = {
      {"linear base", MapKind::Linear, 0x10000, false, {0x1000, 0x8000, 0}, 0x20, 0x1020},
      {"nes bank 0", MapKind::Nes, nes, false, {}, 16, 0x8000},
      {"nes bank 1", MapKind::Nes, nes, false, {}, 16 + 0x4000, 0x018000},
      {"nes last bank fixed at $C000", MapKind::Nes, nes, false, {}, 16 + 7 * 0x4000 + 5, 0x07C005},
      {"nes trainer", MapKind::Nes, nes + 512, true, {}, 16 + 512 + 0x4000, 0x018000},
      {"nes 8 KiB at $A000", MapKind::Nes, nes, false, {0, 0xA000, 8}, 16 + 0x2000, 0x01A000},
      {"nes 16 KiB at $C000, last bank", MapKind::Nes, nes, false, {0, 0xC000, 16}, 16 + 7 * 0x4000, 0x07C000},
      {"nrom 32 KiB", MapKind::Nes, 16 + 0x8000, false, {}, 16 + 0x4000, 0xC000},
      {"lorom bank 0", MapKind::SnesLoRom, 0x100000, false, {}, 0, 0x008000},
      {"lorom bank 1", MapKind::SnesLoRom, 0x100000, false, {}, 0x8000, 0x018000},
      {"lorom last bank", MapKind::SnesLoRom, 0x100000, false, {}, 0xF8123, 0x1F8123},
      {"lorom copier header", MapKind::SnesLoRom, 0x100200, false, {}, 0x8200, 0x018000},
      {"lorom80 bank 0", MapKind::SnesLoRom80, 0x100000, false, {}, 0, 0x808000},
      {"lorom80 bank 1, header", MapKind::SnesLoRom80, 0x100200, false, {}, 0x8200, 0x818000},
      {"lorom80 last bank", MapKind::SnesLoRom80, 0x400000, false, {}, 0x3F8000, 0xFF8000},
      {"hirom bank 0", MapKind::SnesHiRom, 0x400000, false, {}, 0, 0xC00000},
      {"hirom bank 1", MapKind::SnesHiRom, 0x400000, false, {}, 0x10000, 0xC10000},
      {"hirom last bank", MapKind::SnesHiRom, 0x400000, false, {}, 0x3FFFFF, 0xFFFFFF},
      {"hirom copier header", MapKind::SnesHiRom, 0x400200, false, {}, 0x10200, 0xC10000},
      {"exhirom bank 0", MapKind::SnesExHiRom, 0x800000, false, {}, 0, 0xC00000},
      {"exhirom bank 1", MapKind::SnesExHiRom, 0x800000, false, {}, 0x10000, 0xC10000},
      {"exhirom upper half at $40", MapKind::SnesExHiRom, 0x800000, false, {}, 0x400000, 0x400000},
      {"exhirom last bank", MapKind::SnesExHiRom, 0x800000, false, {}, 0x7F8000, 0x3F8000},
      {"exhirom copier header", MapKind::SnesExHiRom, 0x800200, false, {}, 0x410200, 0x410000},
      {"gb bank 0", MapKind::Gb, 0x100000, false, {}, 0x150, 0x0150},
      {"gb bank 1", MapKind::Gb, 0x100000, false, {}, 0x4000, 0x014000},
      {"gb last bank", MapKind::Gb, 0x100000, false, {}, 0xFFFFF, 0x3F7FFF},
      {"gba start", MapKind::Gba, 0x1000000, false, {}, 0, 0x08000000},
      {"gba end", MapKind::Gba, 0x1000000, false, {}, 0xFFFFFF, 0x08FFFFFF},
      {"nds arm9 start", MapKind::Nds, 0x20000, false, {}, 0x4000, 0x02000000},
      {"nds arm9 end", MapKind::Nds, 0x20000, false, {}, 0x13FFF, 0x0200FFFF},
      {"psx text start", MapKind::PsxExe, 0x20800, false, {}, 0x800, 0x80010000},
      {"psx text end", MapKind::PsxExe, 0x20800, false, {}, 0x207FF, 0x8002FFFF},
      {"genesis", MapKind::Genesis, 0x400000, false, {}, 0x3FFFFE, 0x3FFFFE},
  };
  // Every address toMachine returns must map back to the same offset. Only the first one has to
  // equal the expected address, since a place may have more than one address.
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto head = headFor(c.kind, c.trainer);
    // The head is only 0x200 bytes; fileSize gives the mapping the whole file's length separately.
    const Mapping m = Mapping::make(c.kind, head.data(), head.size(), c.fileSize, c.options);
    const auto machines = m.toMachine(c.offset);
    ASSERT_FALSE(machines.empty());
    EXPECT_EQ(machines.front(), c.machine);
    for (std::uint64_t each : machines) EXPECT_EQ(m.toOffset(each), c.offset);
  }
}

// Offsets that toMachine must turn into no address: header bytes, CHR data past the eight PRG
// banks, a copier header, bytes before the PS-X text or the ARM9 binary, and the first byte past
// the file.
TEST(Mapping, PlacesNoAddressReaches) {
  struct Case {
    const char* what;
    MapKind kind;
    std::uint64_t fileSize;
    std::uint64_t offset;
  } cases[] = {
      {"nes header", MapKind::Nes, 16 + 8 * 0x4000, 15},
      {"nes chr after prg", MapKind::Nes, 16 + 8 * 0x4000 + 0x2000, 16 + 8 * 0x4000},
      {"snes copier header", MapKind::SnesLoRom, 0x100200, 0x1FF},
      {"psx header", MapKind::PsxExe, 0x20800, 0x7FF},
      {"nds before arm9", MapKind::Nds, 0x20000, 0x3FFF},
      {"past the end", MapKind::Gba, 0x100, 0x100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto head = headFor(c.kind);
    EXPECT_TRUE(Mapping::make(c.kind, head.data(), head.size(), c.fileSize).toMachine(c.offset).empty());
  }
  // An all-zero head, so the LoROM mapping depends only on the file size.
  const auto none = headFor(MapKind::Linear);
  const Mapping lorom = Mapping::make(MapKind::SnesLoRom, none.data(), none.size(), 0x100000);
  EXPECT_FALSE(lorom.toOffset(0x7E8000));  // work RAM
  EXPECT_FALSE(lorom.toOffset(0x001234));  // below $8000 in a LoROM bank
  // Bank $20 at $8000 would be offset 0x20 * 0x8000 = 0x100000, which equals the file size.
  EXPECT_FALSE(lorom.toOffset(0x208000));  // past the file
}

// A 16-bit value carries no bank, so pointerTarget takes the bank from the pointer's own offset.
// In LoROM bank 2, a pointer at 0x10010 holding $9000 reaches 2 * 0x8000 + 0x1000 = 0x11000. GB
// bank 0 has no switchable bank of its own, so $4000 from there reaches bank 1.
TEST(Mapping, SixteenBitPointersReachTheirOwnBank) {
  struct Case {
    const char* what;
    MapKind kind;
    std::uint64_t fileSize;
    std::uint64_t pointerAt;
    std::uint64_t value;
    std::optional<std::uint64_t> target;
  } cases[] = {
      {"lorom bank 1", MapKind::SnesLoRom, 0x100000, 0x8010, 0x9000, 0x9000},
      {"lorom bank 2", MapKind::SnesLoRom, 0x100000, 0x10010, 0x9000, 0x11000},
      {"lorom low half", MapKind::SnesLoRom, 0x100000, 0x10010, 0x1000, std::nullopt},
      {"hirom bank 3", MapKind::SnesHiRom, 0x400000, 0x30000, 0x1234, 0x31234},
      {"gb bank 0 to $4000 is bank 1", MapKind::Gb, 0x40000, 0x100, 0x4000, 0x4000},
      {"gb bank 2 to $4000", MapKind::Gb, 0x40000, 0x8100, 0x4000, 0x8000},
      {"gb bank 2 to bank 0", MapKind::Gb, 0x40000, 0x8100, 0x0100, 0x0100},
      {"gb to ram", MapKind::Gb, 0x40000, 0x8100, 0xC000, std::nullopt},
      {"nes bank 2", MapKind::Nes, 16 + 8 * 0x4000, 16 + 0x8000, 0x8000, 16 + 0x8000},
      {"nes fixed bank", MapKind::Nes, 16 + 8 * 0x4000, 16 + 0x8000, 0xC000, 16 + 7 * 0x4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto head = headFor(c.kind);
    const Mapping m = Mapping::make(c.kind, head.data(), head.size(), c.fileSize);
    EXPECT_EQ(m.pointerTarget(c.value, 16, c.pointerAt), c.target);
    // Reverse direction: a value that reaches its target must appear among pointerValues for that
    // target.
    if (c.target) {
      const auto values = m.pointerValues(*c.target, 16);
      EXPECT_NE(std::find(values.begin(), values.end(), c.value), values.end());
    }
  }
  // A 24-bit pointer reaches any bank; a flat mapping's narrow pointer nothing.
  const auto none = headFor(MapKind::Linear);
  // 24 bits hold the bank too: $1F8000 is bank $1F at $8000, offset 0x1F * 0x8000 = 0xF8000,
  // wherever the pointer lies.
  EXPECT_EQ(Mapping::make(MapKind::SnesLoRom, none.data(), none.size(), 0x100000).pointerTarget(0x1F8000, 24, 0),
            0xF8000u);
  // GBA addresses start at $08000000, so no 16-bit value can reach offset 0x10.
  EXPECT_TRUE(Mapping::make(MapKind::Gba, none.data(), none.size(), 0x1000).pointerValues(0x10, 16).empty());
}

TEST(Mapping, DefaultsPerPlatform) {
  const auto none = headFor(MapKind::Linear);
  auto make = [&](MapKind k) { return Mapping::make(k, none.data(), none.size(), 0x10000); };
  EXPECT_EQ(make(MapKind::Nes).defaultWidth(), 16);
  EXPECT_EQ(make(MapKind::SnesHiRom).defaultWidth(), 16);
  EXPECT_EQ(make(MapKind::Gb).defaultOrder(), ByteOrder::Little);
  EXPECT_EQ(make(MapKind::Nds).defaultWidth(), 32);
  EXPECT_EQ(make(MapKind::Genesis).defaultOrder(), ByteOrder::Big);
  // Every kind's name parses back to that kind. "auto" names no kind.
  for (MapKind k : varezor::pointers::allMapKinds()) EXPECT_EQ(varezor::pointers::parseMapName(make(k).name()), k);
  EXPECT_FALSE(varezor::pointers::parseMapName("auto"));
}

// SNES internal header at h: a title, the map mode, checksum and its
// complement, a reset vector.
void snesHeader(std::vector<unsigned char>& d, std::size_t h, unsigned char mode) {
  // 21-byte title. The offsets below are relative to h, the header start, which the detection
  // cases set to 0x7FC0, 0xFFC0 or 0x40FFC0, moved 0x200 further with a copier header.
  std::memcpy(d.data() + h, "SAMPLE GAME          ", 21);
  d[h + 0x15] = mode;
  // Complement 0x1234 at +0x1C and checksum 0xEDCB at +0x1E, both little-endian; the two sum to
  // 0xFFFF.
  d[h + 0x1C] = 0x34;
  d[h + 0x1D] = 0x12;
  d[h + 0x1E] = 0xCB;
  d[h + 0x1F] = 0xED;
  // High byte of the reset vector at +0x3C, making it $8000.
  d[h + 0x3D] = 0x80;
}

TEST(Mapping, DetectsFromTheHeader) {
  struct Case {
    const char* what;
    std::size_t size;
    void (*fill)(std::vector<unsigned char>&);
    MapKind expected;
  } cases[] = {
      {"plain data", 0x10000, [](std::vector<unsigned char>&) {}, MapKind::Linear},
      {"ines", 0x8010, [](std::vector<unsigned char>& d) { std::memcpy(d.data(), "NES\x1A", 4); }, MapKind::Nes},
      {"ps-x exe", 0x1000, [](std::vector<unsigned char>& d) { std::memcpy(d.data(), "PS-X EXE", 8); },
       MapKind::PsxExe},
      {"nds", 0x1000, [](std::vector<unsigned char>& d) { d[0x15C] = 0x56, d[0x15D] = 0xCF; }, MapKind::Nds},
      {"gba", 0x1000,
       [](std::vector<unsigned char>& d) {
         // 0x96 at 0xB2, plus a complement byte at 0xBD. It makes the sum of 0xA0..0xBD plus 0x19
         // zero modulo 256.
         d[0xB2] = 0x96;
         unsigned sum = 0;
         for (std::size_t i = 0xA0; i <= 0xBC; ++i) sum += d[i];
         d[0xBD] = static_cast<unsigned char>(0u - sum - 0x19u);
       },
       MapKind::Gba},
      {"gb", 0x8000,
       [](std::vector<unsigned char>& d) {
         // The four bytes the detector compares at 0x104.
         std::memcpy(d.data() + 0x104, "\xCE\xED\x66\x66", 4);
         unsigned x = 0;
         // Header checksum over 0x134..0x14C: x -= byte + 1 for each byte. With these all zero
         // that gives -25 mod 256 = 0xE7.
         for (std::size_t i = 0x134; i <= 0x14C; ++i) x = x - d[i] - 1;
         d[0x14D] = static_cast<unsigned char>(x);
       },
       MapKind::Gb},
      {"gb with a wrong checksum", 0x8000,
       [](std::vector<unsigned char>& d) {
         std::memcpy(d.data() + 0x104, "\xCE\xED\x66\x66", 4);
         // 1 is not 0xE7, so detection falls back to Linear.
         d[0x14D] = 1;
       },
       MapKind::Linear},
      {"genesis", 0x1000, [](std::vector<unsigned char>& d) { std::memcpy(d.data() + 0x100, "SEGA GENESIS", 12); },
       MapKind::Genesis},
      {"lorom", 0x80000, [](std::vector<unsigned char>& d) { snesHeader(d, 0x7FC0, 0x20); }, MapKind::SnesLoRom},
      {"lorom fastrom", 0x80000, [](std::vector<unsigned char>& d) { snesHeader(d, 0x7FC0, 0x30); },
       MapKind::SnesLoRom80},
      {"lorom copier header", 0x80200, [](std::vector<unsigned char>& d) { snesHeader(d, 0x81C0, 0x20); },
       MapKind::SnesLoRom},
      {"hirom", 0x80000, [](std::vector<unsigned char>& d) { snesHeader(d, 0xFFC0, 0x21); }, MapKind::SnesHiRom},
      {"hirom copier header", 0x80200, [](std::vector<unsigned char>& d) { snesHeader(d, 0x101C0, 0x31); },
       MapKind::SnesHiRom},
      {"exhirom", 0x410000, [](std::vector<unsigned char>& d) { snesHeader(d, 0x40FFC0, 0x25); },
       MapKind::SnesExHiRom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A zero-filled file of the case's size, then its fill writes the header.
    std::vector<unsigned char> d(c.size, 0);
    c.fill(d);
    EXPECT_EQ(detectMapping(d.data(), d.size()), c.expected);
  }
}

}  // namespace
