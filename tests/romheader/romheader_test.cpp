// Headers built here with each platform's published checksum formula: the
// platform, mapping and title are read, the checksums hold, a damaged one is
// found, and a fix gives back exactly the ROM with the right values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "romheader/romheader.h"

namespace {

using namespace varezor;
using Bytes = std::vector<std::uint8_t>;

void put(Bytes& rom, std::size_t at, std::string_view text) { std::copy(text.begin(), text.end(), rom.begin() + static_cast<std::ptrdiff_t>(at)); }
void le16(Bytes& rom, std::size_t at, std::uint32_t v) {
  rom[at] = static_cast<std::uint8_t>(v);
  rom[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void be16(Bytes& rom, std::size_t at, std::uint32_t v) {
  rom[at] = static_cast<std::uint8_t>(v >> 8);
  rom[at + 1] = static_cast<std::uint8_t>(v);
}

Bytes filled(std::size_t size, unsigned seed) {
  std::minstd_rand rng(seed);
  Bytes rom(size);
  for (auto& b : rom) b = static_cast<std::uint8_t>(rng() >> 8);
  return rom;
}

Bytes gameBoy() {
  Bytes rom = filled(0x8000, 1);
  put(rom, 0x104, "\xCE\xED\x66\x66");
  put(rom, 0x134, std::string("POCKET TEST\0\0\0\0\0", 16));
  rom[0x147] = 0x01;
  rom[0x148] = 0x00;
  std::uint8_t x = 0;
  for (std::size_t i = 0x134; i <= 0x14C; ++i) x = static_cast<std::uint8_t>(x - rom[i] - 1);
  rom[0x14D] = x;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < rom.size(); ++i)
    if (i != 0x14E && i != 0x14F) sum += rom[i];
  be16(rom, 0x14E, sum);
  return rom;
}

Bytes gba() {
  Bytes rom = filled(0x4000, 2);
  put(rom, 0x04, "\x24\xFF\xAE\x51");
  put(rom, 0xA0, std::string("ADVANCE TEST", 12));
  rom[0xB2] = 0x96;
  int c = 0;
  for (std::size_t i = 0xA0; i <= 0xBC; ++i) c -= rom[i];
  rom[0xBD] = static_cast<std::uint8_t>((c - 0x19) & 0xFF);
  return rom;
}

// SNES: checksum + complement = FFFF; the sum of the ROM, its part past the
// largest power of two repeated up to the next one.
Bytes snes(std::size_t size, std::size_t header, std::uint8_t mode, std::size_t copier) {
  Bytes rom = filled(size, 3);
  const std::size_t h = header;
  put(rom, h, "SUPER TEST GAME      ");
  rom[h + 0x15] = mode;
  rom[h + 0x17] = 0x0A;
  rom[h + 0x19] = 0x01;
  le16(rom, h + 0x3C, 0x8000);
  le16(rom, h + 0x1C, 0xFFFF);
  le16(rom, h + 0x1E, 0);
  std::size_t power = 1;
  while (power * 2 <= size) power *= 2;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += i < power ? rom[i] : rom[i] * ((power) / (size - power));
  le16(rom, h + 0x1E, sum & 0xFFFF);
  le16(rom, h + 0x1C, ~sum & 0xFFFF);
  Bytes withCopier(copier, 0);
  withCopier.insert(withCopier.end(), rom.begin(), rom.end());
  return withCopier;
}

Bytes genesis() {
  Bytes rom = filled(0x10001, 4);  // an odd size: the last byte counts as a high byte
  put(rom, 0x100, "SEGA MEGA DRIVE ");
  put(rom, 0x150, std::string("GENESIS TEST") + std::string(36, ' '));
  std::uint32_t sum = 0;
  for (std::size_t i = 0x200; i < rom.size(); i += 2) sum += (rom[i] << 8) | (i + 1 < rom.size() ? rom[i + 1] : 0);
  be16(rom, 0x18E, sum);
  return rom;
}

std::uint16_t crc16(const std::uint8_t* p, std::size_t n) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    crc = static_cast<std::uint16_t>(crc ^ p[i]);
    for (int k = 0; k < 8; ++k) crc = static_cast<std::uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
  }
  return crc;
}

Bytes nds() {
  Bytes rom = filled(0x1000, 5);
  put(rom, 0, std::string("DUAL TEST\0\0\0", 12));
  le16(rom, 0x15C, 0xCF56);
  le16(rom, 0x15E, crc16(rom.data(), 0x15E));
  return rom;
}

Bytes nes() {
  Bytes rom = filled(16 + 2 * 16384 + 8192, 6);
  put(rom, 0, "NES\x1A");
  rom[4] = 2, rom[5] = 1, rom[6] = 0x11, rom[7] = 0x00;
  return rom;
}

Bytes psx() {
  Bytes rom = filled(0x1000, 7);
  put(rom, 0, "PS-X EXE");
  return rom;
}

struct Case {
  const char* name;
  std::function<Bytes()> make;
  const char* platform;
  const char* map;
  const char* title;
  std::size_t checksums;
  std::uint64_t copier;
};

const Case kCases[] = {
    {"gb", gameBoy, "gb", "gb", "POCKET TEST", 2, 0},
    {"gba", gba, "gba", "gba", "ADVANCE TEST", 1, 0},
    {"snes lorom", [] { return snes(0x80000, 0x7FC0, 0x20, 0); }, "snes", "snes-lorom", "SUPER TEST GAME", 2, 0},
    {"snes lorom copier", [] { return snes(0x80000, 0x7FC0, 0x20, 512); }, "snes", "snes-lorom", "SUPER TEST GAME", 2,
     512},
    {"snes hirom 3 MiB", [] { return snes(0x300000, 0xFFC0, 0x21, 0); }, "snes", "snes-hirom", "SUPER TEST GAME", 2, 0},
    {"snes exhirom 6 MiB", [] { return snes(0x600000, 0x40FFC0, 0x25, 0); }, "snes", "snes-exhirom",
     "SUPER TEST GAME", 2, 0},
    {"genesis", genesis, "genesis", "genesis", "GENESIS TEST", 1, 0},
    {"nds", nds, "nds", "nds", "DUAL TEST", 1, 0},
    {"nes", nes, "nes", "nes", "", 0, 0},
    {"psx exe", psx, "psx-exe", "psx-exe", "", 0, 0},
    {"unknown", [] { return filled(1000, 8); }, "unknown", "linear", "", 0, 0},
};

TEST(RomHeader, ReadsEachPlatformAndItsChecksumsHold) {
  for (const auto& c : kCases) {
    const Bytes rom = c.make();
    patch::MemoryInput input(rom);
    const auto info = romheader::readRomInfo(input);
    EXPECT_EQ(info.platform, c.platform) << c.name;
    EXPECT_EQ(info.map, c.map) << c.name;
    EXPECT_EQ(info.title, c.title) << c.name;
    EXPECT_EQ(info.copierHeader, c.copier) << c.name;
    EXPECT_EQ(info.checksums.size(), c.checksums) << c.name;
    for (const auto& k : info.checksums) EXPECT_TRUE(k.valid) << c.name << " " << k.name;
  }
}

TEST(RomHeader, FixGivesBackTheRomWithItsRightChecksums) {
  const auto dir = std::filesystem::temp_directory_path() / "romheader-fix";
  std::filesystem::create_directories(dir);
  for (const auto& c : kCases) {
    if (c.checksums == 0) continue;
    const Bytes good = c.make();
    patch::MemoryInput input(good);
    Bytes bad = good;
    for (const auto& k : romheader::readRomInfo(input).checksums) bad[k.offset] ^= 0x5A;
    patch::MemoryInput damaged(bad);
    const auto before = romheader::readRomInfo(damaged);
    EXPECT_EQ(before.platform, c.platform) << c.name;
    EXPECT_FALSE(before.allValid()) << c.name;

    const auto in = dir / "in.rom", out = dir / "out.rom";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
    const auto report = romheader::fixChecksums(in, out);
    EXPECT_EQ(report.error, romheader::FixError::None) << c.name;
    EXPECT_FALSE(report.changed.empty());
    Bytes written(good.size() + 1);
    std::ifstream(out, std::ios::binary).read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(written.size()));
    written.resize(std::filesystem::file_size(out));
    EXPECT_TRUE(written == good) << c.name;
    EXPECT_EQ(romheader::fixChecksums(in, in).error, romheader::FixError::OutputIsInput);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
