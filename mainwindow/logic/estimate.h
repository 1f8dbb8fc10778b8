// The "Minimum Time" of the extended search: the range over the speed that
// search has shown on this machine, measured from its own runs.
//
// Edge cases: a run too short to time (a small range, a few milliseconds)
// teaches nothing; an empty range or a speed of 0 estimates 0 seconds.
#pragma once
#include <cstdint>

namespace varezor {

// Bytes per second before any run has been measured: what the extended
// search reaches over a whole disc image on an ordinary machine (3 GiB in
// about 16 s).
inline constexpr double kAssumedSearchSpeed = 200.0 * 1024 * 1024;
// A run is timed only past this many bytes and this long.
inline constexpr std::uint64_t kMeasurableBytes = std::uint64_t{16} << 20;
inline constexpr std::int64_t kMeasurableNanoseconds = 50'000'000;

float estimatedSeconds(std::uint64_t bytes, double bytesPerSecond);

// The speed a run of `bytes` in `nanoseconds` shows; `previous` when the run
// is too short to say.
double measuredSpeed(double previous, std::uint64_t bytes, std::int64_t nanoseconds);

}  // namespace varezor
