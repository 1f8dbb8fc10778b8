// The definition of a relative match, position by position and pair by pair,
// without the compiled constraints: the other kernels are tested against it.
#include "searchcore/kernels.h"

namespace varezor::searchcore::detail {

namespace {

bool matchesAt(const std::vector<std::uint8_t>& word, int width, const std::uint8_t* bytes) {
  const std::size_t n = word.size();
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t i = 0; i < n; ++i) {
    const int cls = characterClass(word[i]);
    if (cls < 0) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (characterClass(word[j]) != cls) continue;
      if (width == 2 && bytes[i * w + 1] != bytes[j * w + 1]) return false;
      if (int(bytes[j * w]) - int(bytes[i * w]) != int(word[j]) - int(word[i])) return false;
    }
  }
  return true;
}

}  // namespace

std::int64_t findReference(const Pattern& pattern, const std::uint8_t* data, std::size_t from,
                           std::size_t last) {
  for (std::size_t p = from; p < last; ++p)
    if (matchesAt(pattern.word(), pattern.width(), data + p)) return static_cast<std::int64_t>(p);
  return -1;
}

}  // namespace varezor::searchcore::detail
