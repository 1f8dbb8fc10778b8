// Address mappings: how a file offset becomes the address a game's code uses
// (its "machine" address), and back, for the common cartridge and executable
// layouts. Each mapping also says the pointer width and byte order its
// platform uses most.
//
// Banked mappings (nes, gb, snes-*) give a machine address as bank << 16 |
// the 16-bit address the processor sees; a 16-bit pointer holds only the low
// 16 bits and reaches the bank of the pointer itself. Flat mappings (linear,
// gba, nds, psx-exe, genesis) give the address itself; a pointer narrower
// than the address reaches nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varezor::pointers {

enum class MapKind {
  Linear,
  Nes,
  SnesLoRom,
  SnesLoRom80,
  SnesHiRom,
  SnesExHiRom,
  Gb,
  Gba,
  Nds,
  PsxExe,
  Genesis,
};

enum class ByteOrder { Little, Big };

// Every kind, in the order a user is offered them (after "auto").
const std::vector<MapKind>& allMapKinds();
// "linear", "nes", "snes-lorom", ... as the command line spells them.
const char* mapName(MapKind kind);
// The kind a name spells; nullopt for an unknown name (and for "auto",
// which callers resolve with detectMapping).
std::optional<MapKind> parseMapName(std::string_view name);
const char* orderName(ByteOrder order);  // "le" or "be"

// The bytes detectMapping wants to see: enough for the SNES ExHiROM header
// at $40FFC0 behind a 512-byte copier header.
inline constexpr std::size_t kDetectBytes = 0x410000 + 0x200;

// The mapping a file's header names: iNES, PS-X EXE, NDS, GBA, Game Boy,
// Genesis, SNES (internal header at $7FC0, $FFC0 or $40FFC0, with or without
// a copier header); Linear when none fits. `data` holds the file's first
// `size` bytes (up to kDetectBytes are read); `fileSize` is the whole
// file's size, which decides whether a SNES copier header is there.
MapKind detectMapping(const unsigned char* data, std::size_t size, std::uint64_t fileSize);
inline MapKind detectMapping(const unsigned char* data, std::size_t size) {
  return detectMapping(data, size, size);
}

// What the user chose beside the kind.
struct MapOptions {
  std::uint64_t base = 0;             // linear: value = offset + base
  std::uint32_t nesWindow = 0x8000;   // nes: where a switched bank is seen
  std::uint32_t nesBankKiB = 0;       // nes: 8 or 16; 0 chooses (32 for a PRG of 32 KiB or less, else 16)
};

class Mapping {
public:
  // `head` is the file's first bytes (the header fields nes, nds and psx-exe
  // read; up to a few hundred bytes are used), `fileSize` the whole file's.
  static Mapping make(MapKind kind, const unsigned char* head, std::size_t headSize, std::uint64_t fileSize,
                      const MapOptions& options = {});

  MapKind kind() const { return m_kind; }
  const char* name() const { return mapName(m_kind); }
  bool banked() const;
  int defaultWidth() const;  // in bits: 16, 24 or 32
  ByteOrder defaultOrder() const;
  // Bytes at the start of the file no address reaches (iNES header and
  // trainer, SNES copier header, PS-X EXE header).
  std::uint64_t skipped() const { return m_skip; }

  // The machine addresses of a file offset, the usual one first (mirrors
  // after); empty when no address reaches it.
  std::vector<std::uint64_t> toMachine(std::uint64_t offset) const;
  // The file offset a machine address reaches, if any: the address must be
  // one of those toMachine gives that offset (mirrors the list leaves out,
  // such as the GBA's $0A000000 or the PlayStation's KUSEG, reach nothing).
  std::optional<std::uint64_t> toOffset(std::uint64_t machine) const;
  // The file offset a pointer of `widthBits` holding `value` at file offset
  // `pointerAt` reaches: a 16-bit pointer of a banked mapping within the
  // pointer's own bank, any other the full address.
  std::optional<std::uint64_t> pointerTarget(std::uint64_t value, int widthBits, std::uint64_t pointerAt) const;
  // The values a pointer of `widthBits` may hold to reach `offset` (from
  // wherever in its own bank for a banked 16-bit pointer); duplicates removed.
  std::vector<std::uint64_t> pointerValues(std::uint64_t offset, int widthBits) const;

  // "01:8000" for a banked mapping, "08000123" style hex for a flat one.
  std::string formatMachine(std::uint64_t machine) const;

private:
  struct Forms {
    std::uint64_t v[4] = {};
    int n = 0;
    void push_back(std::uint64_t x) {
      if (n < 4) v[n++] = x;
    }
    const std::uint64_t* begin() const { return v; }
    const std::uint64_t* end() const { return v + n; }
  };
  Forms forms(std::uint64_t offset) const;
  std::optional<std::uint64_t> resolve(std::uint64_t machine) const;

  MapKind m_kind = MapKind::Linear;
  std::uint64_t m_fileSize = 0;
  std::uint64_t m_skip = 0;
  std::uint64_t m_base = 0;      // linear base, or the load address of nds/psx-exe
  std::uint64_t m_bankSize = 0;  // nes
  std::uint64_t m_window = 0;    // nes
  std::uint64_t m_prgSize = 0;   // nes: PRG ROM bytes after the header
  // nds: the ARM9 and ARM7 binaries as (file offset, size, RAM address).
  struct Segment {
    std::uint64_t offset, size, address;
  };
  std::vector<Segment> m_segments;
};

// Reads a pointer of `widthBits` at data[0..].
inline std::uint64_t readValue(const unsigned char* p, int widthBits, ByteOrder order) {
  const int n = widthBits / 8;
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) {
    const int k = order == ByteOrder::Little ? n - 1 - i : i;
    v = (v << 8) | p[k];
  }
  return v;
}

}  // namespace varezor::pointers
