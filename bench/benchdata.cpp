// The two 256 MiB data files of the benchmarks: written once with a fixed seed
// into the data folder, then read back whole (which also puts them in the page
// cache for the rows that read the files).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benchtable.h"
#include "bench/benchstate.h"

namespace varezor::bench {

namespace {

// splitmix64: fast, fixed and good enough for filler bytes.
struct Rng {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
};

std::size_t corpusBytes() { return static_cast<std::size_t>(settings().sizeMiB) << 20; }

// A word in the encoding letter + 0x40 (small letters A1..BA), 16-bit units
// with a second byte of 00.
void plant(std::vector<std::uint8_t>& data, std::size_t at, const std::string& word, int width) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    data[at + k * static_cast<std::size_t>(width)] = static_cast<std::uint8_t>(word[k] + 0x40);
    if (width == 2) data[at + k * 2 + 1] = 0;
  }
}

std::vector<std::uint8_t> makeRandom() {
  std::vector<std::uint8_t> data(corpusBytes());
  Rng rng{12345};
  for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
    std::uint64_t v = rng.next();
    for (int k = 0; k < 8; ++k, v >>= 8) data[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v % 255);
  }
  // A few true hits, as a real search finds: each one makes the engine's loop
  // start a new piece behind it, so many of them would measure that instead.
  const std::size_t every = std::min<std::size_t>(std::size_t{16} << 20, data.size() / 2);
  std::size_t slot = 0;
  for (std::size_t at = 4096; at + 4096 < data.size(); at += every)
    for (const std::string& w : plantedWords())
      for (int width : {1, 2}) plant(data, at + 64 * slot++, w, width);
  return data;
}

// Weighted vocabulary of a role-playing game's dialogue. "the" makes about 6%
// of the words and also hides inside others, so it occurs about every 60 bytes,
// close to English prose (the trigram "the" is about 1.8% of trigrams).
struct Entry {
  const char* word;
  int weight;
};
const Entry kVocabulary[] = {
    {"the", 22}, {"you", 30}, {"to", 28}, {"and", 26}, {"of", 24}, {"a", 22}, {"is", 16},
    {"in", 16}, {"that", 12}, {"it", 12}, {"have", 8}, {"for", 8}, {"with", 8}, {"there", 2},
    {"they", 3}, {"them", 2}, {"then", 2}, {"their", 2}, {"other", 1}, {"these", 1},
    {"sword", 4}, {"king", 5}, {"castle", 4}, {"dragon", 4}, {"hero", 5}, {"village", 3},
    {"must", 4}, {"find", 4}, {"key", 3}, {"gold", 4}, {"magic", 3}, {"potion", 2},
    {"north", 2}, {"cave", 3}, {"princess", 2}, {"monster", 3}, {"save", 3}, {"world", 3},
    {"please", 2}, {"help", 3}, {"where", 3}, {"what", 4}, {"will", 4}, {"can", 4},
    {"not", 6}, {"but", 4}, {"go", 4}, {"back", 3}, {"come", 3}, {"here", 4}, {"welcome", 2},
    {"shop", 2}, {"buy", 2}, {"sell", 2}, {"thank", 2}, {"rest", 2}, {"inn", 2},
    {"adventurer", 2}, {"ancient", 2}, {"tower", 2}, {"forest", 2}, {"beyond", 1},
    {"mountains", 1}, {"legend", 1}, {"says", 2}, {"only", 2}, {"true", 1}, {"power", 2},
    {"darkness", 1}, {"light", 2}, {"crystal", 1}, {"brother", 1}, {"father", 1},
};

std::vector<std::uint8_t> makeText() {
  std::vector<const char*> bag;
  for (const Entry& e : kVocabulary)
    for (int i = 0; i < e.weight; ++i) bag.push_back(e.word);
  const char* names[] = {"Link", "Zelda", "Ganon", "Cecil", "Rosa", "Terra", "Locke"};
  std::vector<std::uint8_t> data;
  data.reserve(corpusBytes() + 256);
  Rng rng{777};
  auto put = [&](const std::string& s) {
    for (char c : s) {
      const auto b = static_cast<std::uint8_t>(c);
      const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
      data.push_back(letter ? static_cast<std::uint8_t>(b + 0x40) : b);
    }
  };
  while (data.size() < corpusBytes()) {
    // One line of dialogue: a speaker, one to three sentences, a 00 terminator.
    put(std::string(names[rng.below(7)]) + ": ");
    const std::uint32_t sentences = 1 + rng.below(3);
    for (std::uint32_t s = 0; s < sentences; ++s) {
      const std::uint32_t words = 3 + rng.below(10);
      for (std::uint32_t w = 0; w < words; ++w) {
        std::string word = bag[rng.below(static_cast<std::uint32_t>(bag.size()))];
        if (w == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        put(word);
        if (w + 1 < words) put(rng.below(12) == 0 ? ", " : " ");
      }
      put(rng.below(4) == 0 ? "!" : ".");
      if (s + 1 < sentences) put(" ");
    }
    data.push_back(0);
  }
  data.resize(corpusBytes());
  return data;
}

Corpus load(const std::string& name, std::vector<std::uint8_t> (*make)()) {
  namespace fs = std::filesystem;
  Corpus c;
  c.path = (fs::path(settings().dataDir) / name).string();
  std::error_code ec;
  if (!fs::exists(c.path) || fs::file_size(c.path, ec) != corpusBytes()) {
    std::fprintf(stderr, "writing %s (%d MiB)\n", c.path.c_str(), settings().sizeMiB);
    fs::create_directories(settings().dataDir, ec);
    c.bytes = make();
    std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    return c;
  }
  c.bytes.resize(corpusBytes());
  std::ifstream in(c.path, std::ios::binary);
  in.read(reinterpret_cast<char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
  return c;
}

}  // namespace

const std::vector<std::string>& plantedWords() {
  static const std::vector<std::string> words = {"axe", "sword", "adventurer"};
  return words;
}

const Corpus& randomCorpus() {
  static const Corpus c = load("random.bin", makeRandom);
  return c;
}

const Corpus& textCorpus() {
  static const Corpus c = load("text.bin", makeText);
  return c;
}

}  // namespace varezor::bench
