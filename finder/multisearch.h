// Several words searched in one read of a file: every block is read once and
// each word's pattern runs over it; the hits of all words come out in file
// order (at one offset, in the order of the patterns), tagged with the index
// of the pattern that found them.
//
// Edge cases: no patterns, or none possible, reads nothing and finishes;
// words of different lengths each find their hits up to the file's end (the
// last bytes, which the longest word cannot reach, are searched for the
// shorter ones after the blocks).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "finder/search.h"

namespace varezor::finder {

class WordsHitSink {
public:
  virtual ~WordsHitSink() = default;
  // Each hit in file order with the index of its pattern; false stops.
  virtual bool take(std::size_t pattern, const Hit& hit) = 0;
  virtual void progress(std::uint64_t position) { (void)position; }
};

SearchResult searchFileWords(const std::filesystem::path& path, const std::vector<const WordPattern*>& patterns,
                             const SearchSettings& settings, WordsHitSink& sink,
                             const std::atomic<bool>* stop = nullptr);

// The scan searchFileWords runs over each block: the hits of the patterns
// that start in [from, to) of the `size` bytes at `data` (the bytes of file
// offset `dataOffset` on), each read only within those bytes, sorted by
// offset, then pattern. Pattern indexes are the caller's.
std::vector<std::pair<std::size_t, Hit>> searchBufferWords(const std::vector<const WordPattern*>& patterns,
                                                           const std::uint8_t* data, std::size_t size,
                                                           std::uint64_t dataOffset, std::size_t from,
                                                           std::size_t to, const SearchSettings& settings);

}  // namespace varezor::finder
