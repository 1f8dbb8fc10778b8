// The byte-pair kernels against their reference loop: random tests in both
// arithmetics over low-entropy data, with alignment masks and odd windows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "searchcore/bytetests.h"

namespace varezor::searchcore {
namespace {

TEST(ByteTestKernels, AgreeWithTheReferenceEverywhere) {
  std::mt19937 rng(7);
  std::vector<Kernel> kernels;
  for (Kernel k : {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2})
    if (kernelAvailable(k)) kernels.push_back(k);
  for (int round = 0; round < 300; ++round) {
    // Few distinct values, so that tests often hold and the filter's later
    // tests and the alignment mask decide.
    std::uniform_int_distribution<int> value(0, round % 3 == 0 ? 3 : round % 3 == 1 ? 255 : 1);
    std::vector<std::uint8_t> data(700);
    for (auto& b : data) b = static_cast<std::uint8_t>(value(rng) * (round % 5 == 0 ? 127 : 1));
    const auto count = std::uniform_int_distribution<std::size_t>(1, 5)(rng);
    std::vector<Constraint> tests;
    for (std::size_t k = 0; k < count; ++k) {
      const auto a = std::uniform_int_distribution<std::uint32_t>(0, 12)(rng);
      const auto b = std::uniform_int_distribution<std::uint32_t>(0, 12)(rng);
      const auto d = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 3)(rng) * (round % 4 == 0 ? 127 : 1));
      tests.push_back({a, b, d});
    }
    const ByteTests bt(tests, round % 2 ? ByteArithmetic::Modular : ByteArithmetic::Exact);
    const std::uint64_t alignment = std::uint64_t{1} << std::uniform_int_distribution<int>(0, 6)(rng);
    const std::uint64_t keep = alignmentMask(round % 7 == 0 ? 3 : alignment);
    const std::size_t from = std::uniform_int_distribution<std::size_t>(0, 300)(rng);
    const std::size_t last = std::uniform_int_distribution<std::size_t>(from, data.size() - bt.reach())(rng);
    // Every start in the window, so hits late in it are compared too.
    for (std::size_t p = from; p <= last; p = p + 1 + std::uniform_int_distribution<std::size_t>(0, 40)(rng)) {
      const std::int64_t expected = findByteTests(Kernel::Reference, bt, data.data(), p, last, keep);
      for (Kernel k : kernels)
        ASSERT_EQ(findByteTests(k, bt, data.data(), p, last, keep), expected)
            << kernelName(k) << " round " << round << " from " << p << " last " << last;
    }
  }
}

TEST(ByteTestKernels, ExactAndModularDifferOnlyInWrapAround) {
  // data[1] == data[0] + 2: FF then 01 holds modulo 256 only.
  const std::vector<std::uint8_t> data = {0xFF, 0x01, 0x10, 0x12, 0, 0, 0, 0};
  const std::vector<Constraint> tests = {{0, 1, 2}};
  for (Kernel k : {Kernel::Reference, Kernel::Scalar, Kernel::Sse2, Kernel::Avx2}) {
    EXPECT_EQ(findByteTests(k, ByteTests(tests, ByteArithmetic::Modular), data.data(), 0, 7), 0) << kernelName(k);
    EXPECT_EQ(findByteTests(k, ByteTests(tests, ByteArithmetic::Exact), data.data(), 0, 7), 2) << kernelName(k);
    // Every other position only: 2 is kept, 0 is not when counting from 1.
    EXPECT_EQ(findByteTests(k, ByteTests(tests, ByteArithmetic::Modular), data.data(), 1, 7, alignmentMask(2)), -1)
        << kernelName(k);
  }
  EXPECT_EQ(alignmentMask(1), ~std::uint64_t{0});
  EXPECT_EQ(alignmentMask(4) & 0xFF, 0x11u);
  EXPECT_EQ(alignmentMask(3), ~std::uint64_t{0});  // does not divide 64: the caller checks
}

}  // namespace
}  // namespace varezor::searchcore
