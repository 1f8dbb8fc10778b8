#include "pointers/mapping.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace varezor::pointers {
namespace {

struct KindInfo {
  MapKind kind;
  const char* name;
  int width;
  ByteOrder order;
  bool banked;
};

// Widths and orders are what each platform's processor loads in one go:
// 6502, SM83 and 65816 read 16-bit little-endian words (the bank comes from
// the code), ARM and MIPS 32-bit little-endian words, the 68000 32-bit
// big-endian ones. A plain file gets 32-bit little-endian, the common case
// of a program on a PC.
constexpr std::array<KindInfo, 11> kKinds{{
    {MapKind::Linear, "linear", 32, ByteOrder::Little, false},
    {MapKind::Nes, "nes", 16, ByteOrder::Little, true},
    {MapKind::SnesLoRom, "snes-lorom", 16, ByteOrder::Little, true},
    {MapKind::SnesLoRom80, "snes-lorom80", 16, ByteOrder::Little, true},
    {MapKind::SnesHiRom, "snes-hirom", 16, ByteOrder::Little, true},
    {MapKind::SnesExHiRom, "snes-exhirom", 16, ByteOrder::Little, true},
    {MapKind::Gb, "gb", 16, ByteOrder::Little, true},
    {MapKind::Gba, "gba", 32, ByteOrder::Little, false},
    {MapKind::Nds, "nds", 32, ByteOrder::Little, false},
    {MapKind::PsxExe, "psx-exe", 32, ByteOrder::Little, false},
    {MapKind::Genesis, "genesis", 32, ByteOrder::Big, false},
}};

const KindInfo& info(MapKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}
unsigned le16(const unsigned char* p) { return static_cast<unsigned>(p[0] | p[1] << 8); }

bool isSnes(MapKind k) {
  return k == MapKind::SnesLoRom || k == MapKind::SnesLoRom80 || k == MapKind::SnesHiRom ||
         k == MapKind::SnesExHiRom;
}

// A 512-byte header that copiers put before a SNES image: the image itself
// is a multiple of 1 KiB, so a size 512 past one betrays it.
std::uint64_t snesCopierHeader(std::uint64_t fileSize) { return fileSize % 1024 == 512 ? 512 : 0; }

// How well the 64 bytes at h look like a SNES internal header of the given
// map mode (low nibble 0 LoROM, 1 HiROM, 5 ExHiROM): checksum and complement
// that add up to $FFFF, the map mode byte, a reset vector in ROM, a title in
// ASCII.
int snesHeaderScore(const unsigned char* h, unsigned mode) {
  int score = 0;
  if (((le16(h + 0x1C) + le16(h + 0x1E)) & 0xFFFF) == 0xFFFF) score += 4;
  if ((h[0x15] & 0xEF) == (0x20 | mode)) score += 2;
  if (le16(h + 0x3C) >= 0x8000) score += 1;
  if (std::all_of(h, h + 21, [](unsigned char c) { return c >= 0x20 && c < 0x7F; })) score += 1;
  return score;
}

}  // namespace

const std::vector<MapKind>& allMapKinds() {
  static const std::vector<MapKind> kinds = [] {
    std::vector<MapKind> v;
    for (const auto& k : kKinds) v.push_back(k.kind);
    return v;
  }();
  return kinds;
}

const char* mapName(MapKind kind) { return info(kind).name; }

std::optional<MapKind> parseMapName(std::string_view name) {
  for (const auto& k : kKinds)
    if (name == k.name) return k.kind;
  return std::nullopt;
}

const char* orderName(ByteOrder order) { return order == ByteOrder::Little ? "le" : "be"; }

MapKind detectMapping(const unsigned char* data, std::size_t size, std::uint64_t fileSize) {
  size = std::min(size, kDetectBytes);
  auto has = [&](std::size_t at, const char* text) {
    const std::size_t n = std::strlen(text);
    return at + n <= size && std::memcmp(data + at, text, n) == 0;
  };
  if (has(0, "NES\x1A")) return MapKind::Nes;
  if (has(0, "PS-X EXE")) return MapKind::PsxExe;
  // DS: the CRC of the logo in the header is the same on every cartridge.
  if (size >= 0x160 && le16(data + 0x15C) == 0xCF56) return MapKind::Nds;
  // GBA: the fixed byte $96 and the header's complement check.
  if (size >= 0xC0 && data[0xB2] == 0x96) {
    unsigned sum = 0;
    for (std::size_t i = 0xA0; i <= 0xBC; ++i) sum += data[i];
    if (((0u - sum - 0x19u) & 0xFF) == data[0xBD]) return MapKind::Gba;
  }
  // Game Boy: the logo's first bytes and the header checksum.
  if (size >= 0x150 && has(0x104, "\xCE\xED\x66\x66")) {
    unsigned x = 0;
    for (std::size_t i = 0x134; i <= 0x14C; ++i) x = x - data[i] - 1;
    if ((x & 0xFF) == data[0x14D]) return MapKind::Gb;
  }
  if (has(0x100, "SEGA") || has(0x101, "SEGA")) return MapKind::Genesis;

  const std::uint64_t skip = snesCopierHeader(fileSize);
  struct Candidate {
    std::uint64_t at;
    unsigned mode;
    MapKind kind;
  };
  const Candidate candidates[] = {{0x7FC0, 0, MapKind::SnesLoRom},
                                  {0xFFC0, 1, MapKind::SnesHiRom},
                                  {0x40FFC0, 5, MapKind::SnesExHiRom}};
  int best = 0;
  MapKind chosen = MapKind::Linear;
  for (const Candidate& c : candidates) {
    const std::uint64_t h = skip + c.at;
    if (h + 0x40 > size) continue;
    const int score = snesHeaderScore(data + h, c.mode);
    if (score >= 4 && score > best) {
      best = score;
      chosen = c.kind;
      // FastROM LoROM games run from banks $80 up and point there.
      if (c.kind == MapKind::SnesLoRom && (data[h + 0x15] & 0x10)) chosen = MapKind::SnesLoRom80;
    }
  }
  return chosen;
}

Mapping Mapping::make(MapKind kind, const unsigned char* head, std::size_t headSize, std::uint64_t fileSize,
                      const MapOptions& options) {
  Mapping m;
  m.m_kind = kind;
  m.m_fileSize = fileSize;
  switch (kind) {
    case MapKind::Linear:
      m.m_base = options.base;
      break;
    case MapKind::Nes: {
      // iNES: 16 bytes of header, a 512-byte trainer when flag 6 bit 2 says
      // so, then the PRG ROM in 16 KiB units (NES 2.0 adds a high nibble).
      m.m_skip = 16;
      std::uint64_t units = 0;
      if (headSize >= 16) {
        if (head[6] & 0x04) m.m_skip += 512;
        units = head[4];
        if ((head[7] & 0x0C) == 0x08 && (head[9] & 0x0F) != 0x0F) units |= std::uint64_t{head[9] & 0x0Fu} << 8;
      }
      const std::uint64_t rest = fileSize > m.m_skip ? fileSize - m.m_skip : 0;
      m.m_prgSize = units ? std::min(units * 0x4000, rest) : rest;
      std::uint64_t kib = options.nesBankKiB;
      if (kib == 0) kib = m.m_prgSize <= 0x8000 ? 32 : 16;
      m.m_bankSize = kib * 1024;
      m.m_window = kib == 32 ? 0x8000 : options.nesWindow;
      break;
    }
    case MapKind::SnesLoRom:
    case MapKind::SnesLoRom80:
    case MapKind::SnesHiRom:
    case MapKind::SnesExHiRom:
      m.m_skip = snesCopierHeader(fileSize);
      break;
    case MapKind::Nds:
      // ARM9 binary: rom_offset, entry, ram_address, size at $20; ARM7 the
      // same at $30.
      for (std::size_t at : {std::size_t{0x20}, std::size_t{0x30}}) {
        if (headSize < at + 16) break;
        const Segment s{le32(head + at), le32(head + at + 12), le32(head + at + 8)};
        if (s.size && s.offset < fileSize) m.m_segments.push_back(s);
      }
      break;
    case MapKind::PsxExe:
      // The text is loaded at t_addr ($18), t_size ($1C) bytes of it, from
      // the end of the 2 KiB header.
      m.m_skip = 0x800;
      if (headSize >= 0x20 && fileSize > 0x800) {
        std::uint64_t size = le32(head + 0x1C);
        if (size == 0 || size > fileSize - 0x800) size = fileSize - 0x800;
        m.m_segments.push_back({0x800, size, le32(head + 0x18)});
      }
      break;
    case MapKind::Gb:
    case MapKind::Gba:
    case MapKind::Genesis:
      break;
  }
  return m;
}

bool Mapping::banked() const { return info(m_kind).banked; }
int Mapping::defaultWidth() const { return info(m_kind).width; }
ByteOrder Mapping::defaultOrder() const { return info(m_kind).order; }

std::vector<std::uint64_t> Mapping::toMachine(std::uint64_t offset) const {
  const Forms f = forms(offset);
  return std::vector<std::uint64_t>(f.begin(), f.end());
}

// toMachine without an allocation: the scans ask for a pointer's own bank
// at every position.
Mapping::Forms Mapping::forms(std::uint64_t offset) const {
  Forms out;
  if (offset < m_skip || offset >= m_fileSize) return out;
  const std::uint64_t p = offset - m_skip;
  const std::uint64_t low = p & 0xFFFF;
  switch (m_kind) {
    case MapKind::Linear:
      if (offset <= ~std::uint64_t{0} - m_base) out.push_back(offset + m_base);
      break;
    case MapKind::Nes: {
      if (p >= m_prgSize) break;
      const std::uint64_t bank = p / m_bankSize;
      const std::uint64_t addr = m_window + p % m_bankSize;
      // UxROM, MMC1's usual mode and MMC3 keep the last 16 KiB at $C000.
      const bool fixedTop = m_window + m_bankSize <= 0xC000 && m_prgSize >= 0x4000;
      if (fixedTop && p >= m_prgSize - 0x4000) out.push_back(bank << 16 | (0xC000 + (p - (m_prgSize - 0x4000))));
      out.push_back(bank << 16 | addr);
      break;
    }
    case MapKind::SnesLoRom:
    case MapKind::SnesLoRom80: {
      const std::uint64_t bank = p >> 15;
      const std::uint64_t m = bank << 16 | 0x8000 | (p & 0x7FFF);
      const bool low00 = bank < 0x7E, high80 = bank < 0x80;
      if (m_kind == MapKind::SnesLoRom80) {
        if (high80) out.push_back(m | 0x800000);
        if (low00) out.push_back(m);
      } else {
        if (low00) out.push_back(m);
        if (high80) out.push_back(m | 0x800000);
      }
      break;
    }
    case MapKind::SnesHiRom:
      if (p >= 0x400000) break;
      out.push_back(0xC00000 | p);
      if ((p >> 16) < 0x3E) out.push_back(0x400000 | p);
      if (low >= 0x8000) {
        out.push_back(p);
        out.push_back(0x800000 | p);
      }
      break;
    case MapKind::SnesExHiRom:
      if (p < 0x400000) {
        out.push_back(0xC00000 | p);
        if (low >= 0x8000) out.push_back(0x800000 | p);
      } else if (p < 0x800000) {
        const std::uint64_t q = p - 0x400000;
        if ((q >> 16) < 0x3E) out.push_back(p);
        if (low >= 0x8000) out.push_back(q);
      }
      break;
    case MapKind::Gb:
      if (p < 0x4000)
        out.push_back(p);
      else
        out.push_back((p / 0x4000) << 16 | (0x4000 + p % 0x4000));
      break;
    case MapKind::Gba:
      if (p < 0x2000000) out.push_back(0x08000000 + p);
      break;
    case MapKind::Nds:
    case MapKind::PsxExe:
      for (const Segment& s : m_segments)
        if (offset >= s.offset && offset - s.offset < s.size) out.push_back(s.address + (offset - s.offset));
      break;
    case MapKind::Genesis:
      if (p < 0x400000) out.push_back(p);
      break;
  }
  return out;
}

// Where an address leads, bank numbers taken as they come: a 16-bit
// pointer's own bank joined to its value need not be the address the
// offset's usual form gives (a NES bank that reaches the fixed bank).
std::optional<std::uint64_t> Mapping::resolve(std::uint64_t machine) const {
  std::optional<std::uint64_t> p;  // position after the skipped header
  std::optional<std::uint64_t> offset;
  const std::uint64_t bank = machine >> 16;
  const std::uint64_t addr = machine & 0xFFFF;
  const bool snes = isSnes(m_kind);
  if (snes && (machine >= 0x1000000 || bank == 0x7E || bank == 0x7F)) return std::nullopt;  // WRAM
  switch (m_kind) {
    case MapKind::Linear:
      if (machine >= m_base) offset = machine - m_base;
      break;
    case MapKind::Nes: {
      const bool fixedTop = m_window + m_bankSize <= 0xC000 && m_prgSize >= 0x4000;
      if (machine >= 0x1000000) break;
      if (fixedTop && addr >= 0xC000)
        p = m_prgSize - 0x4000 + (addr - 0xC000);
      else if (addr >= m_window && addr - m_window < m_bankSize)
        p = bank * m_bankSize + (addr - m_window);
      if (p && *p >= m_prgSize) p.reset();
      break;
    }
    case MapKind::SnesLoRom:
    case MapKind::SnesLoRom80:
      if (addr >= 0x8000) p = (bank & 0x7F) << 15 | (addr - 0x8000);
      break;
    case MapKind::SnesHiRom:
      if (bank >= 0x40 && bank < 0x7E)
        p = machine - 0x400000;
      else if (bank >= 0xC0)
        p = machine - 0xC00000;
      else if (addr >= 0x8000)
        p = (bank & 0x3F) << 16 | addr;
      break;
    case MapKind::SnesExHiRom:
      if (bank >= 0xC0)
        p = machine - 0xC00000;
      else if (bank >= 0x40 && bank < 0x7E)
        p = machine;
      else if (addr >= 0x8000)
        p = bank >= 0x80 ? machine - 0x800000 : machine + 0x400000;
      break;
    case MapKind::Gb:
      if (bank >= 0x10000) break;
      if (addr < 0x4000)
        p = addr;
      else if (addr < 0x8000)
        p = std::max<std::uint64_t>(bank, 1) * 0x4000 + (addr - 0x4000);  // bank 0 there means 1
      break;
    case MapKind::Gba:
      if (machine >= 0x08000000 && machine < 0x0A000000) p = machine - 0x08000000;
      break;
    case MapKind::Nds:
    case MapKind::PsxExe:
      for (const Segment& s : m_segments)
        if (machine >= s.address && machine - s.address < s.size) {
          offset = s.offset + (machine - s.address);
          break;
        }
      break;
    case MapKind::Genesis:
      if (machine < 0x400000) p = machine;
      break;
  }
  if (p) {
    if (*p > ~std::uint64_t{0} - m_skip) return std::nullopt;
    offset = *p + m_skip;
  }
  if (!offset || *offset < m_skip || *offset >= m_fileSize) return std::nullopt;
  return offset;
}

// Only the forms toMachine gives, so that a full-width pointer has one
// value per place (and mirrors) and the scan's list of values is complete.
std::optional<std::uint64_t> Mapping::toOffset(std::uint64_t machine) const {
  const auto offset = resolve(machine);
  if (!offset) return std::nullopt;
  const Forms f = forms(*offset);
  if (std::find(f.begin(), f.end(), machine) == f.end()) return std::nullopt;
  return offset;
}

std::optional<std::uint64_t> Mapping::pointerTarget(std::uint64_t value, int widthBits,
                                                    std::uint64_t pointerAt) const {
  if (banked() && widthBits == 16) {
    const Forms own = forms(pointerAt);
    if (own.n == 0) return std::nullopt;
    return resolve((own.v[0] & ~std::uint64_t{0xFFFF}) | value);
  }
  return toOffset(value);
}

std::vector<std::uint64_t> Mapping::pointerValues(std::uint64_t offset, int widthBits) const {
  std::vector<std::uint64_t> out;
  for (std::uint64_t m : toMachine(offset)) {
    const std::uint64_t v = banked() && widthBits == 16 ? (m & 0xFFFF) : m;
    if (widthBits < 64 && (v >> widthBits) != 0) continue;
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

std::string Mapping::formatMachine(std::uint64_t machine) const {
  char text[40];
  if (banked())
    std::snprintf(text, sizeof text, "%02llX:%04llX", static_cast<unsigned long long>(machine >> 16),
                  static_cast<unsigned long long>(machine & 0xFFFF));
  else
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(machine));
  return text;
}

}  // namespace varezor::pointers
