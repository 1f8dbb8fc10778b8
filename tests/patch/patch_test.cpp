// Round trips of the three formats on random pairs, the size of BPS deltas,
// and the file-level guards (output never an input, nothing written on a
// refusal).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "patch/patch.h"

namespace {

using namespace varezor::patch;
using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::mt19937& rng, std::size_t n) {
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

Bytes makePatch(const Bytes& a, const Bytes& b, Format format, std::string metadata = {}) {
  MemoryInput original(a), modified(b);
  MemoryOutput out;
  CreateOptions options;
  options.format = format;
  options.metadata = std::move(metadata);
  const Failure f = create(original, modified, out, options);
  EXPECT_FALSE(f) << describe(f);
  return out.bytes;
}

Bytes applied(const Bytes& a, const Bytes& patch, Failure* failure = nullptr, ApplyOptions options = {}) {
  MemoryInput original(a), p(patch);
  MemoryOutput out;
  ApplyReport report;
  const Failure f = apply(original, p, out, options, report);
  if (failure) *failure = f;
  else EXPECT_FALSE(f) << describe(f);
  return out.bytes;
}

// The kinds of change a translation makes, each applied to a random file.
Bytes edited(std::mt19937& rng, Bytes b, int kind) {
  auto at = [&](std::size_t size) { return size ? rng() % size : 0; };
  switch (kind) {
    case 0:  // scattered edits
      for (int i = 0; i < 20 && !b.empty(); ++i) b[at(b.size())] ^= static_cast<std::uint8_t>(1 + rng() % 255);
      break;
    case 1: {  // insertions
      for (int i = 0; i < 3; ++i) {
        const Bytes piece = randomBytes(rng, 1 + rng() % 300);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at(b.size())), piece.begin(), piece.end());
      }
      break;
    }
    case 2:  // deletions
      for (int i = 0; i < 3 && b.size() > 400; ++i) {
        const auto from = static_cast<std::ptrdiff_t>(at(b.size() - 300));
        b.erase(b.begin() + from, b.begin() + from + static_cast<std::ptrdiff_t>(1 + rng() % 299));
      }
      break;
    case 3:  // growth: new bytes and a run of zeros at the end
      b.resize(b.size() + 5000, 0);
      for (int i = 0; i < 100; ++i) b[b.size() - 1 - at(2000)] = static_cast<std::uint8_t>(rng());
      break;
    case 4:  // shrinking
      b.resize(b.size() / 3);
      break;
    case 5:  // a block moved, and a new block repeated
      if (b.size() > 4000) {
        std::rotate(b.begin() + 100, b.begin() + 1100, b.begin() + 3000);
        const Bytes text = randomBytes(rng, 200);
        for (int i = 0; i < 4; ++i) std::copy(text.begin(), text.end(), b.begin() + 3000 + i * 200);
      }
      break;
  }
  return b;
}

TEST(PatchRoundTrip, RandomPairsOfEveryKindInEveryFormat) {
  std::mt19937 rng(23);
  for (const Format format : {Format::Bps, Format::Ips, Format::Ups})
    for (int kind = 0; kind < 6; ++kind)
      for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{70000}}) {
        const Bytes a = randomBytes(rng, size);
        const Bytes b = edited(rng, a, kind);
        SCOPED_TRACE(std::string(formatName(format)) + " kind " + std::to_string(kind) + " size " +
                     std::to_string(size));
        EXPECT_EQ(applied(a, makePatch(a, b, format)), b);
        EXPECT_EQ(applied(b, makePatch(b, a, format)), a);
      }
}

TEST(PatchRoundTrip, UpsAppliedToItsOutputGivesItsInput) {
  std::mt19937 rng(5);
  const Bytes a = randomBytes(rng, 3000);
  const Bytes b = edited(rng, a, 3);
  MemoryInput original(b);
  const Bytes patch = makePatch(a, b, Format::Ups);
  MemoryInput p(patch);
  MemoryOutput out;
  ApplyReport report;
  EXPECT_FALSE(apply(original, p, out, {}, report));
  EXPECT_TRUE(report.reversed);
  EXPECT_EQ(out.bytes, a);
}

TEST(BpsDelta, FindsCopiesFromTheSourceAndTheTarget) {
  std::mt19937 rng(7);
  const Bytes a = randomBytes(rng, 1 << 20);
  Bytes inserted = a;  // 1000 new bytes in the middle shift the rest
  const Bytes piece = randomBytes(rng, 1000);
  inserted.insert(inserted.begin() + 500000, piece.begin(), piece.end());
  EXPECT_LT(makePatch(a, inserted, Format::Bps).size(), 1100u);

  Bytes repeated = a;  // a new 4 KiB block written 16 times, and a run of 64 KiB
  const Bytes block = randomBytes(rng, 4096);
  for (int i = 0; i < 16; ++i) std::copy(block.begin(), block.end(), repeated.begin() + 100000 + i * 4096);
  std::fill(repeated.begin() + 300000, repeated.begin() + 365536, std::uint8_t{0xFF});
  EXPECT_LT(makePatch(a, repeated, Format::Bps).size(), 4096u + 300);

  Bytes moved = a;  // two halves swapped
  std::rotate(moved.begin(), moved.begin() + 400000, moved.end());
  EXPECT_LT(makePatch(a, moved, Format::Bps).size(), 100u);
}

class PatchFiles : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("patchfiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::filesystem::path write(const char* name, const Bytes& bytes) {
    std::ofstream(m_dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return m_dir / name;
  }
  static Bytes read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path m_dir;
};

TEST_F(PatchFiles, RefusalsNameWhatWasExpectedAndWriteNothing) {
  const Bytes a(1000, 1);
  Bytes b = a;
  b.resize(1200, 2);
  const auto original = write("a.bin", a), modified = write("b.bin", b);
  const auto patch = m_dir / "p.bps";
  ASSERT_FALSE(createPatch(original, modified, patch, Format::Bps));
  const auto wrong = write("wrong.bin", Bytes(1000, 3));
  const auto shorter = write("short.bin", Bytes(999, 1));
  std::filesystem::create_symlink(original, m_dir / "link.bin");

  struct Case {
    std::filesystem::path original, out;
    Problem problem;
    const char* says;
  } cases[] = {
      {wrong, m_dir / "out1.bin", Problem::SourceCrc, "the patch expects"},
      {shorter, m_dir / "out2.bin", Problem::SourceSize, "the patch expects 1000 bytes"},
      {original, m_dir / "link.bin", Problem::OutputIsInput, "original"},
      {original, patch, Problem::OutputIsInput, "patch"},
  };
  for (const auto& c : cases) {
    ApplyReport report;
    const Failure f = applyPatch(c.original, patch, c.out, {}, report);
    EXPECT_EQ(f.problem, c.problem) << describe(f);
    EXPECT_NE(describe(f).find(c.says), std::string::npos) << describe(f);
  }
  EXPECT_EQ(read(original), a);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "out1.bin"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 6);  // no temporary left
  EXPECT_EQ(createPatch(original, modified, modified, Format::Ips).problem, Problem::OutputIsInput);
  EXPECT_EQ(read(modified), b);

  ApplyOptions ignore;
  ignore.ignoreChecksums = true;
  ApplyReport report;
  EXPECT_FALSE(applyPatch(wrong, patch, m_dir / "forced.bin", ignore, report));
  EXPECT_EQ(report.warnings.size(), 2u);  // the original's CRC32 and the result's
  EXPECT_EQ(read(m_dir / "forced.bin").size(), b.size());
}

}  // namespace
