// The portable kernel: the compiled constraints tested position by position,
// the first one in a tight loop of its own.
#include "searchcore/kernels.h"

namespace varezor::searchcore::detail {

std::int64_t findScalar(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                        std::size_t last) {
  const auto& cs = pattern.constraints();
  const Constraint c0 = cs.front();
  for (std::size_t p = from; p < last; ++p) {
    const std::uint8_t* q = data + p;
    if (int(q[c0.high]) != int(q[c0.low]) + c0.diff) continue;
    bool all = true;
    for (std::size_t k = 1; k < cs.size() && all; ++k)
      all = int(q[cs[k].high]) == int(q[cs[k].low]) + cs[k].diff;
    if (all) return static_cast<std::int64_t>(p);
  }
  return -1;
}

}  // namespace varezor::searchcore::detail
