// Writes demo.rom: one MiB of game-like bytes (code-like noise, tile
// graphics, padding) with text in an encoding of the game's own, so that a
// relative search has something to find.
//
// The encoding: 0-9 = 00..09, A-Z = 0A..23, a-z = 24..3D, space = FF,
// "." = FE, "!" = FD, "," = FC, "?" = FB, "'" = FA, end of string = F0.
// 8-bit strings use one byte per character; 16-bit strings two, the code
// followed by 80.
//
// Where the words are (offsets in decimal):
//   "Orbis" (8-bit): 41,009; 99,998 (straddles the 100,000-byte piece
//     boundary); 327,715; 327,750; 327,756. The plain ASCII header "ORBIS"
//     at 32,704 is a hit too (with A=41 a=41), as in a real cartridge.
//   "Varia" (16-bit): 655,360; 655,390; 917,519
//
// The internal header at $7FC0 is a LoROM one (map mode $20, reset vector,
// checksum and complement), and the six dialogue strings at 0x050000 have a
// table of 16-bit LoROM pointers at 0x050400 (bank $0A: 0x050000 is $8000),
// so that pointer finding has something to find.
//
//   make-demo-rom OUT.rom
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kSize = 1024 * 1024;

std::uint8_t encode(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(0x0A + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(0x24 + (c - 'a'));
  switch (c) {
    case '.': return 0xFE;
    case '!': return 0xFD;
    case ',': return 0xFC;
    case '?': return 0xFB;
    case '\'': return 0xFA;
    default: return 0xFF;
  }
}

class Rom {
public:
  Rom() : m_bytes(kSize, 0) {}

  // Code-like noise: the raw output of a fixed-seed generator, the same on
  // every platform.
  void noise(std::size_t from, std::size_t to, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (std::size_t i = from; i < to; ++i) m_bytes[i] = static_cast<std::uint8_t>(random() >> 24);
  }

  // 2-bit-per-pixel 8x8 tiles: sixteen bytes each, built from a few row
  // shapes, with blank tiles between them.
  void tiles(std::size_t from, std::size_t to, std::uint32_t seed) {
    static constexpr std::array<std::uint8_t, 8> shapes = {0x00, 0x18, 0x3C, 0x7E, 0xFF, 0x66, 0xC3, 0x81};
    std::mt19937 random(seed);
    for (std::size_t tile = from; tile + 16 <= to; tile += 16) {
      const auto r = static_cast<std::uint32_t>(random());
      if (r % 5 == 0) continue;  // blank tile
      for (std::size_t row = 0; row < 8; ++row) {
        const std::uint8_t low = shapes[(r >> (row * 3)) % shapes.size()];
        m_bytes[tile + row] = low;
        m_bytes[tile + 8 + row] = static_cast<std::uint8_t>((r & 1) ? low : low >> 1);
      }
    }
  }

  void fill(std::size_t from, std::size_t to, std::uint8_t value) {
    for (std::size_t i = from; i < to; ++i) m_bytes[i] = value;
  }

  void word16(std::size_t at, unsigned value) {
    m_bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    m_bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }

  // The SNES internal header's checksum: the sum of every byte, with the
  // checksum and its complement counted as $FFFF and $0000 (their bytes add
  // up the same whatever the checksum).
  void snesChecksum(std::size_t header) {
    word16(header + 0x1C, 0xFFFF);
    word16(header + 0x1E, 0x0000);
    unsigned sum = 0;
    for (std::uint8_t b : m_bytes) sum += b;
    word16(header + 0x1C, ~sum & 0xFFFF);
    word16(header + 0x1E, sum & 0xFFFF);
  }

  void ascii(std::size_t at, std::string_view text) {
    for (char c : text) m_bytes[at++] = static_cast<std::uint8_t>(c);
  }

  // Strings one after the other, each ended by F0; returns the next offset.
  // The offset of each string goes to `starts` when given.
  std::size_t text8(std::size_t at, std::initializer_list<std::string_view> strings,
                    std::vector<std::size_t>* starts = nullptr) {
    for (auto s : strings) {
      if (starts) starts->push_back(at);
      for (char c : s) m_bytes[at++] = encode(c);
      m_bytes[at++] = 0xF0;
    }
    return at;
  }

  std::size_t text16(std::size_t at, std::initializer_list<std::string_view> strings) {
    for (auto s : strings) {
      for (char c : s) {
        m_bytes[at++] = encode(c);
        m_bytes[at++] = 0x80;
      }
      m_bytes[at++] = 0xF0;
      m_bytes[at++] = 0x80;
    }
    return at;
  }

  bool write(const char* path) const {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(m_bytes.data(), 1, m_bytes.size(), f) == m_bytes.size();
    return std::fclose(f) == 0 && ok;
  }

private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-rom OUT.rom\n");
    return 2;
  }
  Rom rom;
  rom.noise(0x000000, 0x010000, 1991);
  rom.ascii(0x007FC0, "ORBIS QUEST II       ");  // an internal header, as cartridges have
  // Title and menu texts. "Orbis" at 41,009.
  rom.text8(0x00A000, {"Press Start", "New Game", "Continue", "Options", "Welcome to Orbis!"});
  rom.tiles(0x010000, 0x018000, 7);
  rom.noise(0x018000, 0x030000, 2024);
  // A line that crosses the first piece boundary: "Orbis" at 99,998.
  rom.text8(99'998 - 4, {"The Orbis Gate opens."});
  rom.tiles(0x030000, 0x050000, 11);
  // Dialogue: "Orbis" at 327,715, 327,750 and 327,756.
  std::vector<std::size_t> dialogue;
  rom.text8(0x050000, {"Potion restores 50 HP.", "The king of Orbis awaits you.", "Level 7",
                       "Sword of Orbis", "Orbis Tower, 3F", "Gold: 1200"}, &dialogue);
  rom.fill(0x050400, 0x060000, 0xFF);  // padding
  // Their pointers: LoROM bank $0A, 16 bits, little-endian.
  for (std::size_t i = 0; i < dialogue.size(); ++i)
    rom.word16(0x050400 + 2 * i, static_cast<unsigned>(0x8000 + (dialogue[i] & 0x7FFF)));
  rom.tiles(0x060000, 0x0A0000, 23);
  // 16-bit texts: "Varia" at 655,360 and 655,390; one more at 917,519.
  rom.text16(0x0A0000, {"Varia", "Merchant", "Varia's Inn", "Room: 40 gold"});
  rom.noise(0x0A0100, 0x0E0000, 77);
  rom.text16(917'519, {"Varia 2"});
  rom.fill(0x0F0000, kSize, 0xFF);
  rom.ascii(0x007FD5, "\x20");  // map mode: LoROM
  rom.word16(0x007FFC, 0x8000);  // reset vector
  rom.snesChecksum(0x007FC0);
  if (!rom.write(argv[1])) {
    std::fprintf(stderr, "make-demo-rom: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
