#include "mainwindow/logic/estimate.h"

namespace varezor {

float estimatedSeconds(std::uint64_t bytes, double bytesPerSecond) {
  if (bytesPerSecond <= 0) return 0;
  return static_cast<float>(static_cast<double>(bytes) / bytesPerSecond);
}

double measuredSpeed(double previous, std::uint64_t bytes, std::int64_t nanoseconds) {
  if (bytes < kMeasurableBytes || nanoseconds < kMeasurableNanoseconds) return previous;
  return static_cast<double>(bytes) / (static_cast<double>(nanoseconds) / 1e9);
}

}  // namespace varezor
