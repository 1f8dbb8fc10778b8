// Files of 5 GiB, sparse (so the test neither fills the disk nor waits on
// it), with changes past 4 GiB: the BPS patch is small, rebuilds the target
// exactly, and the result stays sparse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "patch/patch.h"

namespace {

using namespace varezor::patch;

constexpr std::uint64_t kSize = 5ull << 30;

void poke(const std::filesystem::path& path, std::uint64_t at, std::string_view bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string peek(const std::filesystem::path& path, std::uint64_t at, std::size_t n) {
  std::string bytes(n, '\0');
  std::ifstream f(path, std::ios::binary);
  f.seekg(static_cast<std::streamoff>(at));
  f.read(bytes.data(), static_cast<std::streamsize>(n));
  return bytes;
}

TEST(PatchBigFile, FiveGibSparseFilesWithChangesPastFourGib) {
  const auto dir = std::filesystem::temp_directory_path() / ("patch-big-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto a = dir / "a.iso", b = dir / "b.iso", p = dir / "p.bps", out = dir / "out.iso";
  for (const auto& path : {a, b}) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, kSize);
  }
  poke(a, 1000, "original text");
  poke(b, 1000, "original text");
  const std::uint64_t far = (4ull << 30) + 12345;
  poke(b, far, "translated past 4 GiB");
  poke(b, kSize - 7, "the end");

  ASSERT_FALSE(createPatch(a, b, p, Format::Bps));
  EXPECT_LT(std::filesystem::file_size(p), 200u);
  ApplyReport report;
  const Failure f = applyPatch(a, p, out, {}, report);
  ASSERT_FALSE(f) << describe(f);
  EXPECT_EQ(std::filesystem::file_size(out), kSize);  // and its CRC32 is the target's, checked by apply
  EXPECT_EQ(peek(out, far, 21), "translated past 4 GiB");
  EXPECT_EQ(peek(out, kSize - 7, 7), "the end");
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_LT(static_cast<std::uint64_t>(st.st_blocks) * 512, 64ull << 20);  // zeros left as holes
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss, 1024 * 1024);  // KiB: far below the files' size
  std::filesystem::remove_all(dir);
}

}  // namespace
