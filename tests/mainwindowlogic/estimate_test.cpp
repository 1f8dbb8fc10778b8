// The extended search's estimate: its assumed speed until a run long enough
// to time says otherwise.
#include "mainwindow/logic/estimate.h"

#include <gtest/gtest.h>

#include "common/showtime.h"

namespace varezor {
namespace {

TEST(Estimate, ARangeTakesAsLongAsTheSpeedShownSays) {
  constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
  // 3 GiB searched in 16 s: about 16 s, not the described engine's 28 minutes.
  EXPECT_EQ(showtime(estimatedSeconds(3 * kGiB, kAssumedSearchSpeed)), "0 min. 15.36 sec.");
  EXPECT_EQ(estimatedSeconds(0, kAssumedSearchSpeed), 0.0f);
  EXPECT_EQ(estimatedSeconds(kGiB, 0), 0.0f);

  const struct {
    std::uint64_t bytes;
    std::int64_t nanoseconds;
    double speed;
  } runs[] = {
      {3 * kGiB, 16'000'000'000, 3.0 * kGiB / 16},  // a whole disc image
      {kGiB, 2'000'000'000, kGiB / 2.0},
      {kMeasurableBytes - 1, 2'000'000'000, 1.0},   // too little to time
      {kGiB, kMeasurableNanoseconds - 1, 1.0},      // too quick to time
  };
  for (const auto& r : runs) EXPECT_DOUBLE_EQ(measuredSpeed(1.0, r.bytes, r.nanoseconds), r.speed) << r.bytes;
}

}  // namespace
}  // namespace varezor
