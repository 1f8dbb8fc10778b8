// The several-words search against one search per word: for up to five words
// of one set (the shared filter takes those with three letters of a class in
// a row, the rest run alone), in every kernel, width, byte order and
// alignment, the hits of a range of a fenced buffer must be exactly the
// reference search's hits of each word that start in that range, and no
// word may be read past the buffer's end or before its range.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "charset/charset.h"
#include "charset/word.h"
#include "finder/multisearch.h"
#include "finder/search.h"
#include "finder/wordpattern.h"
#include "fuzz/fuzzcheck.h"

namespace {

using namespace varezor;
using searchcore::Kernel;

// A word of latin letters from the input, long ones too: a repeated letter
// often, so words share the filter, and now and then a character of no class.
std::string makeWord(fuzz::Input& in) {
  static const char kLetters[] = "aAbBcC0123xyzXYZ-";
  std::string word;
  const std::size_t length = 1 + in.byte() % 40;
  for (std::size_t k = 0; k < length;) {
    const std::uint8_t b = in.byte();
    const std::size_t run = 1 + (b >> 5);
    for (std::size_t r = 0; r < run && k < length; ++r, ++k)
      word += kLetters[b % (sizeof kLetters - 1)];
  }
  return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const auto set = charset::builtinSet("latin");
  FUZZ_CHECK(set.has_value(), "the latin set is missing");
  const int width = 8 << (in.byte() % 3);
  const auto order = in.flag() ? finder::ByteOrder::Big : finder::ByteOrder::Little;
  const std::uint64_t alignment = 1 + in.byte() % 4;
  const std::uint64_t dataOffset = in.byte() % 8;
  std::vector<charset::Word> words;
  const std::size_t count = 1 + in.byte() % 5;
  for (std::size_t k = 0; k < count; ++k) {
    auto compiled = charset::compileWord(makeWord(in), *set, charset::Dakuten::Own);
    if (compiled.word) words.push_back(std::move(*compiled.word));
  }
  const std::size_t from = in.u16();
  const std::size_t to = in.u16();
  const std::string_view bytes = in.rest().substr(0, 2048);
  const std::size_t n = bytes.size();
  if (words.empty()) return 0;

  std::vector<finder::WordPattern> kept;
  for (const auto& w : words) kept.emplace_back(w, width, order);
  std::vector<const finder::WordPattern*> patterns;
  for (const auto& p : kept) patterns.push_back(&p);

  const std::size_t begin = n == 0 ? 0 : from % (n + 1);
  const std::size_t end = std::max(begin, to % (n + 1));
  // Reference: each word over the whole buffer, the starts in [begin, end).
  std::vector<std::pair<std::size_t, finder::Hit>> expected;
  for (std::size_t k = 0; k < words.size(); ++k)
    for (finder::Hit& h : finder::referenceSearch(
             words[k], width, order, reinterpret_cast<const std::uint8_t*>(bytes.data()), n, 1)) {
      if (h.offset < begin || h.offset >= end || (dataOffset + h.offset) % alignment != 0) continue;
      h.offset += dataOffset;
      expected.emplace_back(k, std::move(h));
    }
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return a.second.offset != b.second.offset ? a.second.offset < b.second.offset
                                              : a.first < b.first;
  });

  // Before the range, each word may still be read from its start on: only
  // the bytes before the earliest start are fenced off.
  const fuzz::Fenced fenced(bytes, begin, n);
  for (const Kernel kernel : {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2}) {
    finder::SearchSettings settings;
    settings.kernel = kernel;
    settings.alignment = alignment;
    const auto hits =
        finder::searchBufferWords(patterns, fenced.data(), n, dataOffset, begin, end, settings);
    FUZZ_CHECK(hits == expected, searchcore::kernelName(kernel));
  }
  return 0;
}
