/*
 * Reads a ROM's header by platform, checks its checksums, and works out the bytes that would make
 * them hold. readFrom takes the platform from platformKind, then hands the first 0x200 bytes (or,
 * for SNES, Game Boy and Genesis, the whole ROM through an Overlay) to one parser per platform,
 * which fills a RomInfo's title, fields and checksums. An Overlay reads the ROM as if some bytes
 * were already replaced, so checksumFixes and fixChecksums rerun the same parsers on the mended
 * ROM without copying the file. fixChecksums streams that overlaid ROM to the output, then reads
 * it again to report the values written.
 */
#include "romheader/romheader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "common/outputguard.h"
#include "pointers/mapping.h"

namespace varezor::romheader {

namespace {

// The ROM as read, with some bytes replaced (the checksums a fix writes).
class Overlay {
public:
  // Keeps a reference to the input, so the Overlay must not outlive it; `changes` maps file
  // offsets to replacement bytes.
  Overlay(const patch::Input& rom, std::map<std::uint64_t, std::uint8_t> changes)
      : m_rom(rom), m_changes(std::move(changes)) {}
  // The same ROM with more bytes replaced.
  Overlay with(const std::map<std::uint64_t, std::uint8_t>& more) const {
    // The changes are copied, so this Overlay stays as it was; a byte in `more` wins over one
    // already replaced at the same offset.
    auto changes = m_changes;
    for (const auto& [at, b] : more) changes[at] = b;
    return Overlay(m_rom, std::move(changes));
  }
  std::uint64_t size() const { return m_rom.size(); }
  // Calls `take` with the bytes of [from, to) in blocks.
  template <typename Take>
  bool blocks(std::uint64_t from, std::uint64_t to, Take take) const {
    std::vector<std::uint8_t> buffer(patch::kBlock);
    for (std::uint64_t at = from; at < to;) {
      // The last block may be short: for [0, kBlock + 10) the second read takes 10 bytes.
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), to - at));
      // A failed read ends the walk with false; blocks already handed to `take` stay taken.
      if (!m_rom.readAt(at, buffer.data(), n)) return false;
      // Only the changes inside the block just read are applied, found through lower_bound;
      // changes at or past the file's end are never reached.
      for (auto it = m_changes.lower_bound(at); it != m_changes.end() && it->first < at + n; ++it)
        buffer[static_cast<std::size_t>(it->first - at)] = it->second;
      take(buffer.data(), n, at);
      at += n;
    }
    return true;
  }
  std::vector<std::uint8_t> bytes(std::uint64_t from, std::size_t n) const {
    std::vector<std::uint8_t> out;
    if (from >= size()) return out;
    // Clamped to the file: asking 0x200 bytes of a 0x150-byte file gives 0x150, and a start at or
    // past the end gives none.
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size() - from));
    out.reserve(n);
    blocks(from, from + n, [&](const std::uint8_t* p, std::size_t k, std::uint64_t) { out.insert(out.end(), p, p + k); });
    return out;
  }

private:
  const patch::Input& m_rom;
  std::map<std::uint64_t, std::uint8_t> m_changes;
};

// Lowest byte first: 34 12 with width 2 gives 0x1234; the caller keeps at + width inside `b` and
// width at most 4.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}
// Highest byte first: 12 34 with width 2 gives 0x1234.
std::uint32_t be(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = 0; i < width; ++i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

std::string text(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t n) {
  std::string s;
  // Unprintable bytes become blanks, which the trim below drops only at the end; reading stops at
  // the buffer's end.
  for (std::size_t i = at; i < at + n && i < b.size(); ++i) s += b[i] >= 0x20 && b[i] < 0x7F ? static_cast<char>(b[i]) : ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string hex(std::uint64_t v) {
  char t[24];
  std::snprintf(t, sizeof t, "0x%llX", static_cast<unsigned long long>(v));
  return t;
}

std::string kib(std::uint64_t bytes) { return std::to_string(bytes / 1024) + " KiB"; }

Checksum checksum(std::string name, std::uint32_t stored, std::uint32_t computed, std::uint64_t offset, int width,
                  bool bigEndian) {
  Checksum c;
  c.name = std::move(name);
  c.stored = stored;
  c.computed = computed;
  c.valid = stored == computed;
  // Two hexadecimal digits per byte, so a 2-byte checksum shows as four.
  c.digits = width * 2;
  c.offset = offset;
  c.width = width;
  c.bigEndian = bigEndian;
  return c;
}

// CRC-16 with the reflected polynomial 0xA001 and start 0xFFFF (the DS header's).
std::uint16_t crc16(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return static_cast<std::uint16_t>(crc);
}

void nes(const std::vector<std::uint8_t>& h, RomInfo& info) {
  info.platform = "nes";
  // High nibble of byte 6 as the low nibble, byte 7's high nibble kept in place: 0x41 and 0x10
  // give 0x14, mapper 20.
  const unsigned mapper = (h[6] >> 4) | (h[7] & 0xF0);
  // NES 2.0 when bits 2 and 3 of byte 7 read 10; the four-screen bit wins over the vertical one.
  info.fields = {{"format", (h[7] & 0x0C) == 0x08 ? "NES 2.0" : "iNES"},
                 {"PRG ROM", kib(std::uint64_t{h[4]} * 16384)},
                 {"CHR ROM", kib(std::uint64_t{h[5]} * 8192)},
                 {"mapper", std::to_string(mapper)},
                 {"mirroring", (h[6] & 8) ? "four-screen" : (h[6] & 1) ? "vertical" : "horizontal"},
                 {"battery", (h[6] & 2) ? "yes" : "no"},
                 {"trainer", (h[6] & 4) ? "yes" : "no"}};
}

// The sum of the SNES ROM's bytes as the console's checks count it: a size
// that is no power of two has its last part repeated up to the next one.
std::uint32_t snesSum(const Overlay& rom, std::uint64_t skip) {
  const std::uint64_t size = rom.size() - skip;
  std::uint64_t power = 1;
  while (power * 2 <= size) power *= 2;
  std::uint64_t low = 0, high = 0;
  const auto add = [](std::uint64_t& sum) {
    return [&sum](const std::uint8_t* p, std::size_t n, std::uint64_t) {
      for (std::size_t i = 0; i < n; ++i) sum += p[i];
    };
  };
  rom.blocks(skip, skip + power, add(low));
  rom.blocks(skip + power, rom.size(), add(high));
  const std::uint64_t rest = size - power;
  // The part past the power is counted as often as it fits into it: 0x180000 bytes leave 0x80000,
  // which fits twice, so `high` counts twice; a remainder that does not divide the power counts
  // once, and a power-of-two size has none.
  const std::uint64_t repeat = rest && power % rest == 0 ? power / rest : 1;
  // Only the low 16 bits are kept, the width the checksum is stored in.
  return static_cast<std::uint32_t>((low + high * repeat) & 0xFFFF);
}

void snes(const Overlay& rom, pointers::MapKind kind, RomInfo& info) {
  info.platform = "snes";
  // A size 512 over a multiple of 1024, e.g. 0x100200, marks a copier header; it moves the
  // header's file offset and is skipped by the sum.
  info.copierHeader = rom.size() % 1024 == 512 ? 512 : 0;
  // The internal header sits at 0x40FFC0 for ExHiROM, 0xFFC0 for HiROM and 0x7FC0 for both LoROM
  // kinds, after any copier header.
  const std::uint64_t base = info.copierHeader + (kind == pointers::MapKind::SnesExHiRom ? 0x40FFC0
                                                  : kind == pointers::MapKind::SnesHiRom ? 0xFFC0
                                                                                         : 0x7FC0);
  const auto h = rom.bytes(base, 0x40);
  // A file too short for the header keeps only platform and copier header, with no checksums, so
  // fixChecksums refuses it.
  if (h.size() < 0x40) return;
  info.title = text(h, 0, 21);
  static const char* const kRegions[] = {"Japan", "USA", "Europe", "Sweden", "Finland", "Denmark", "France",
                                         "Netherlands", "Spain", "Germany", "Italy", "China", "Indonesia", "Korea"};
  info.fields = {{"map mode", hex(h[0x15])},
                 {"ROM type", hex(h[0x16])},
                 {"ROM size", h[0x17] < 16 ? kib(std::uint64_t{1024} << h[0x17]) : hex(h[0x17])},
                 {"SRAM size", h[0x18] && h[0x18] < 16 ? kib(std::uint64_t{1024} << h[0x18]) : "none"},
                 {"region", h[0x19] < 14 ? kRegions[h[0x19]] : hex(h[0x19])},
                 {"version", "1." + std::to_string(h[0x1B])}};
  // A consistent checksum and complement add bytes worth 0x1FE whatever
  // their values; the sum counts them as FF FF 00 00 so that it holds
  // before and after a fix.
  const std::uint32_t sum =
      snesSum(rom.with({{base + 0x1C, 0xFF}, {base + 0x1D, 0xFF}, {base + 0x1E, 0}, {base + 0x1F, 0}}),
              info.copierHeader);
  // Offsets are file offsets, copier header included, so a fix writes the bytes in place.
  info.checksums.push_back(checksum("checksum", le(h, 0x1E, 2), sum, base + 0x1E, 2, false));
  info.checksums.push_back(checksum("complement", le(h, 0x1C, 2), sum ^ 0xFFFF, base + 0x1C, 2, false));
}

void gameBoy(const Overlay& rom, const std::vector<std::uint8_t>& h, RomInfo& info) {
  info.platform = "gb";
  const bool color = h[0x143] == 0x80 || h[0x143] == 0xC0;
  // A colour flag at 0x143 takes the title's last byte, leaving 15.
  info.title = text(h, 0x134, color ? 15 : 16);
  info.fields = {{"color", h[0x143] == 0xC0 ? "only" : color ? "yes" : "no"},
                 {"cartridge type", hex(h[0x147])},
                 {"ROM size", h[0x148] < 9 ? kib(std::uint64_t{32768} << h[0x148]) : hex(h[0x148])},
                 {"RAM size code", hex(h[0x149])},
                 {"region", h[0x14A] == 0 ? "Japan" : "overseas"},
                 {"version", std::to_string(h[0x14C])}};
  std::uint8_t x = 0;
  // Each header byte from 0x134 to 0x14C is subtracted along with 1, wrapping at 256.
  for (std::size_t i = 0x134; i <= 0x14C; ++i) x = static_cast<std::uint8_t>(x - h[i] - 1);
  info.checksums.push_back(checksum("header checksum", h[0x14D], x, 0x14D, 1, false));
  std::uint32_t sum = 0;
  // Every byte counts but the two holding this sum, 0x14D included, so mending the header checksum
  // changes the global one.
  rom.blocks(0, rom.size(), [&](const std::uint8_t* p, std::size_t n, std::uint64_t at) {
    for (std::size_t i = 0; i < n; ++i)
      if (at + i != 0x14E && at + i != 0x14F) sum += p[i];
  });
  info.checksums.push_back(checksum("global checksum", be(h, 0x14E, 2), sum & 0xFFFF, 0x14E, 2, true));
}

void gba(const std::vector<std::uint8_t>& h, RomInfo& info) {
  info.platform = "gba";
  info.title = text(h, 0xA0, 12);
  info.fields = {{"game code", text(h, 0xAC, 4)}, {"maker", text(h, 0xB0, 2)}, {"version", std::to_string(h[0xBC])}};
  std::uint8_t c = 0;
  for (std::size_t i = 0xA0; i <= 0xBC; ++i) c = static_cast<std::uint8_t>(c - h[i]);
  // The negated byte sum of 0xA0 to 0xBC, less 0x19, wrapping at 256.
  info.checksums.push_back(checksum("complement", h[0xBD], static_cast<std::uint8_t>(c - 0x19), 0xBD, 1, false));
}

void genesis(const Overlay& rom, const std::vector<std::uint8_t>& h, RomInfo& info) {
  info.platform = "genesis";
  info.title = text(h, 0x150, 48);
  // The domestic title stands in when the overseas one is blank.
  if (info.title.empty()) info.title = text(h, 0x120, 48);
  info.fields = {{"system", text(h, 0x100, 16)},
                 {"domestic title", text(h, 0x120, 48)},
                 {"serial", text(h, 0x180, 14)},
                 {"ROM end", hex(be(h, 0x1A4, 4))},
                 {"region", text(h, 0x1F0, 3)}};
  // Big-endian words from 0x200 to the end; an odd last byte is a high byte.
  std::uint32_t sum = 0;
  // A file shorter than 0x200 gives an empty range rather than a start past its end.
  rom.blocks(std::min<std::uint64_t>(0x200, rom.size()), rom.size(),
             [&](const std::uint8_t* p, std::size_t n, std::uint64_t at) {
               // The offset's parity, not the position in the block, picks high or low byte, so a
               // word split across two blocks still counts right.
               for (std::size_t i = 0; i < n; ++i) sum += (at + i) % 2 == 0 ? std::uint32_t{p[i]} << 8 : p[i];
             });
  info.checksums.push_back(checksum("checksum", be(h, 0x18E, 2), sum & 0xFFFF, 0x18E, 2, true));
}

void nds(const std::vector<std::uint8_t>& h, RomInfo& info) {
  info.platform = "nds";
  info.title = text(h, 0, 12);
  info.fields = {{"game code", text(h, 0x0C, 4)}, {"maker", text(h, 0x10, 2)}, {"version", std::to_string(h[0x1E])}};
  // CRC over the first 0x15E bytes, stored little-endian right after them.
  info.checksums.push_back(checksum("header CRC16", le(h, 0x15E, 2), crc16(h.data(), 0x15E), 0x15E, 2, false));
}

// Fields only: with no checksums, fixChecksums answers NoChecksums.
void psxExe(const std::vector<std::uint8_t>& h, RomInfo& info) {
  info.platform = "psx-exe";
  info.fields = {{"initial PC", hex(le(h, 0x10, 4))},
                 {"load address", hex(le(h, 0x18, 4))},
                 {"text size", std::to_string(le(h, 0x1C, 4))},
                 {"stack", hex(le(h, 0x30, 4))},
                 {"region", text(h, 0x4C, 60)}};
}

// The platform behind a header and the mapping a pointer search would take.
// The mapping's own detection decides; a Game Boy or GBA header whose check
// byte is wrong (which that detection wants right) is still recognised by
// its logo, so that its checksum can be shown and mended.
pointers::MapKind platformKind(const std::vector<std::uint8_t>& head, std::uint64_t fileSize) {
  // Detection sees only the first kDetectBytes; the logo checks below run only when it found
  // nothing.
  const auto kind = pointers::detectMapping(head.data(), head.size(), fileSize);
  if (kind != pointers::MapKind::Linear) return kind;
  auto has = [&](std::size_t at, const char* bytes, std::size_t n) {
    return head.size() >= at + n && std::memcmp(head.data() + at, bytes, n) == 0;
  };
  if (head.size() >= 0xC0 && head[0xB2] == 0x96 && has(4, "\x24\xFF\xAE\x51", 4)) return pointers::MapKind::Gba;
  if (head.size() >= 0x150 && has(0x104, "\xCE\xED\x66\x66", 4)) return pointers::MapKind::Gb;
  return kind;
}

RomInfo readFrom(const Overlay& rom) {
  RomInfo info;
  const auto head = rom.bytes(0, 0x200);
  // The parsers get the first 0x200 bytes, fewer for a smaller file.
  const auto kind = platformKind(rom.bytes(0, pointers::kDetectBytes), rom.size());
  info.map = pointers::mapName(kind);
  switch (kind) {
    case pointers::MapKind::Linear: break;
    case pointers::MapKind::Nes: nes(head, info); break;
    case pointers::MapKind::SnesLoRom:
    case pointers::MapKind::SnesLoRom80:
    case pointers::MapKind::SnesHiRom:
    case pointers::MapKind::SnesExHiRom: snes(rom, kind, info); break;
    case pointers::MapKind::Gb: gameBoy(rom, head, info); break;
    case pointers::MapKind::Gba: gba(head, info); break;
    case pointers::MapKind::Nds: nds(head, info); break;
    case pointers::MapKind::PsxExe: psxExe(head, info); break;
    case pointers::MapKind::Genesis: genesis(rom, head, info); break;
  }
  return info;
}

}  // namespace

// True on an empty list.
bool RomInfo::allValid() const {
  return std::all_of(checksums.begin(), checksums.end(), [](const Checksum& c) { return c.valid; });
}

RomInfo readRomInfo(const patch::Input& rom) { return readFrom(Overlay(rom, {})); }

std::vector<std::pair<std::uint64_t, std::uint8_t>> checksumFixes(const patch::Input& rom) {
  std::map<std::uint64_t, std::uint8_t> changes;
  // Each pass writes what is wrong; a checksum over another (Game Boy) holds
  // after the second.
  for (int pass = 0; pass < 3; ++pass) {
    const RomInfo info = readFrom(Overlay(rom, changes));
    if (info.allValid()) break;
    for (const Checksum& c : info.checksums)
      for (int i = 0; i < c.width; ++i) {
        // Byte i of the value goes to offset + i: big-endian 0x1234 puts 0x12 first and 0x34
        // second, little-endian the reverse.
        const int shift = 8 * (c.bigEndian ? c.width - 1 - i : i);
        // Checksums that already hold are written too, with the value they already have.
        changes[c.offset + static_cast<std::uint64_t>(i)] = static_cast<std::uint8_t>(c.computed >> shift);
      }
  }
  // The pairs come out in offset order, the map's order.
  return {changes.begin(), changes.end()};
}

FixReport fixChecksums(const std::filesystem::path& in, const std::filesystem::path& out) {
  FixReport report;
  // The refusal comes before the input is opened, so nothing is read or written.
  const std::string refusal = outputGuardRefusal(out, {{in, "the ROM"}});
  if (!refusal.empty()) return {FixError::OutputIsInput, refusal, {}};
  const auto rom = patch::FileInput::open(in);
  if (!rom) return {FixError::CannotRead, in.string(), {}};
  const RomInfo before = readRomInfo(*rom);
  // The detail names the platform, "unknown" when none was found.
  if (before.checksums.empty()) return {FixError::NoChecksums, before.platform, {}};
  for (const Checksum& c : before.checksums)
    if (!c.valid) report.changed.push_back(c);
  const auto fixes = checksumFixes(*rom);
  auto file = patch::FileOutput::create(out);
  if (!file) return {FixError::CannotWrite, out.string(), {}};
  const Overlay fixed(*rom, {fixes.begin(), fixes.end()});
  bool written = true;
  // The && skips every write after the first that fails, though the remaining blocks are still
  // read.
  if (!fixed.blocks(0, rom->size(), [&](const std::uint8_t* p, std::size_t n, std::uint64_t) {
        written = written && file->write(p, n);
      }))
    return {FixError::CannotRead, in.string(), {}};
  // The output is committed only after every block was written.
  if (!written || !file->commit()) return {FixError::CannotWrite, out.string(), {}};
  // What was written, with the values of after the fix.
  const RomInfo after = readFrom(fixed);
  for (Checksum& c : report.changed)
    for (const Checksum& a : after.checksums)
      if (a.name == c.name) c.computed = a.stored;
  return report;
}

}  // namespace varezor::romheader
