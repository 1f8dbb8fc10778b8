// Helpers of the extended-search tests: words written into data with chosen
// bases, temporary files, and a sink that keeps what it is given.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "charset/word.h"
#include "finder/hittext.h"
#include "finder/search.h"

namespace varezor::finder::test {

inline std::int64_t largestValue(int widthBits) {
  return widthBits == 32 ? std::int64_t{0xFFFFFFFF} : (std::int64_t{1} << widthBits) - 1;
}

// Random bases under which every unit of the word has a value the width can
// hold (a base may be below 0 when the word does not use the first members).
inline std::vector<std::int64_t> randomBases(const charset::Word& word, int widthBits, std::mt19937_64& rng) {
  std::vector<std::int64_t> bases;
  for (std::size_t c = 0; c < word.classes.size(); ++c) {
    std::int64_t lo = 0, hi = 0;
    bool any = false;
    for (const auto& u : word.units)
      if (u.cls == static_cast<int>(c)) {
        const auto p = static_cast<std::int64_t>(u.position);
        lo = any ? std::min(lo, p) : p;
        hi = any ? std::max(hi, p) : p;
        any = true;
      }
    std::uniform_int_distribution<std::int64_t> pick(-lo, largestValue(widthBits) - hi);
    bases.push_back(pick(rng));
  }
  return bases;
}

// Writes the word's classed units at `at` (other units are left alone).
inline void plant(std::vector<std::uint8_t>& data, std::size_t at, const charset::Word& word, int widthBits,
                  ByteOrder order, const std::vector<std::int64_t>& bases) {
  const auto w = static_cast<std::size_t>(widthBits / 8);
  for (std::size_t k = 0; k < word.units.size(); ++k) {
    const auto& u = word.units[k];
    if (u.cls < 0) continue;
    const auto value = static_cast<std::uint64_t>(bases[static_cast<std::size_t>(u.cls)] +
                                                  static_cast<std::int64_t>(u.position));
    const auto bytes = storedBytes(value, widthBits, order);
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at + k * w));
  }
}

inline std::vector<Base> basesOf(const charset::Word& word, const std::vector<std::int64_t>& values) {
  std::vector<Base> bases;
  for (std::size_t c = 0; c < word.classes.size(); ++c) bases.push_back({word.classes[c].members.front(), values[c]});
  return bases;
}

inline charset::Word wordOf(const std::string& text, const std::string& set,
                            charset::Dakuten layout = charset::Dakuten::Own) {
  auto r = charset::compileWord(text, *charset::builtinSet(set), layout);
  EXPECT_TRUE(r.word) << text;
  return r.word ? *r.word : charset::Word{};
}

class TempDir {
public:
  TempDir() {
    m_path = std::filesystem::temp_directory_path() /
             ("varezor_finder_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const auto p = m_path / name;
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

private:
  std::filesystem::path m_path;
};

class KeepingSink : public HitSink {
public:
  explicit KeepingSink(std::size_t limit = static_cast<std::size_t>(-1)) : m_limit(limit) {}
  bool take(const Hit& hit) override {
    hits.push_back(hit);
    return hits.size() < m_limit;
  }
  void progress(std::uint64_t position) override { positions.push_back(position); }
  std::vector<Hit> hits;
  std::vector<std::uint64_t> positions;

private:
  std::size_t m_limit;
};

}  // namespace varezor::finder::test
