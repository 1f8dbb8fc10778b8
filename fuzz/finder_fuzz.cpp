// The extended search's kernels against its definition: every kernel through
// searchBuffer must give exactly the hits of referenceSearch, in every set,
// layout, width, byte order and alignment, also when the buffer is searched
// in two parts, from a later file offset, or a few hits at a time.
#include <string>
#include <vector>

#include "charset/charset.h"
#include "charset/word.h"
#include "finder/search.h"
#include "finder/wordpattern.h"
#include "fuzz/fuzzcheck.h"

namespace {

using namespace varezor;
using finder::Hit;
using searchcore::Kernel;

constexpr Kernel kKernels[] = {Kernel::Reference, Kernel::Scalar, Kernel::Sse2, Kernel::Avx2};

// A word of the set from the input: mostly class members, now and then a
// character of no class or a voicing mark.
std::string makeWord(fuzz::Input& in, const charset::CharacterSet& set) {
  static const char* const kMarks[] = {"\u309B", "\u3099", "\u309C", "\u309A", "-"};
  std::string word;
  const std::size_t length = 1 + in.byte() % 8;
  for (std::size_t k = 0; k < length; ++k) {
    const std::uint8_t b = in.byte();
    if (b % 8 == 7) {
      word += kMarks[in.byte() % 5];
      continue;
    }
    const auto& classes = set.classes();
    const std::u32string& members = classes[(b % 8u) % classes.size()];
    word += charset::encodeUtf8(members[in.u16() % members.size()]);
  }
  return word;
}

bool sameHits(const std::vector<Hit>& a, const std::vector<Hit>& b) { return a == b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const auto& names = charset::builtinSetNames();
  const auto set = charset::builtinSet(names[in.byte() % names.size()]);
  FUZZ_CHECK(set.has_value(), "a built-in set is missing");
  const auto layout = static_cast<charset::Dakuten>(in.byte() % 3);
  const int width = 8 << (in.byte() % 3);
  const auto order = in.flag() ? finder::ByteOrder::Big : finder::ByteOrder::Little;
  const std::uint64_t alignment = in.byte() % 9;  // 0 is taken as 1
  const std::size_t cut = in.u16();
  const std::string text = makeWord(in, *set);
  const std::string_view rest = in.rest();
  // A kilobyte holds many hits of any word; longer data only slows the runs.
  const std::string_view kept = rest.substr(0, 1024);
  const std::vector<std::uint8_t> bytes(kept.begin(), kept.end());

  const auto compiled = charset::compileWord(text, *set, layout);
  if (!compiled.word) return 0;
  const charset::Word& word = *compiled.word;
  const finder::WordPattern pattern(word, width, order);
  const std::vector<Hit> expected =
      finder::referenceSearch(word, width, order, bytes.data(), bytes.size(), alignment);
  if (!pattern.possible()) {
    FUZZ_CHECK(expected.empty(), "an impossible word has hits");
    return 0;
  }

  const std::size_t n = bytes.size();
  const std::size_t split = n == 0 ? 0 : cut % (n + 1);
  for (Kernel kernel : kKernels) {
    const char* name = searchcore::kernelName(kernel);
    std::vector<Hit> hits;
    finder::searchBuffer(pattern, bytes.data(), n, 0, 0, n, alignment, kernel, hits);
    FUZZ_CHECK(sameHits(hits, expected), name);

    std::vector<Hit> parts;
    finder::searchBuffer(pattern, bytes.data(), n, 0, 0, split, alignment, kernel, parts);
    finder::searchBuffer(pattern, bytes.data(), n, 0, split, n, alignment, kernel, parts);
    FUZZ_CHECK(sameHits(parts, expected), "searched in two parts");

    // The same bytes from file offset `split` on: alignment counts in file offsets.
    std::vector<Hit> later;
    finder::searchBuffer(pattern, bytes.data() + split, n - split, split, 0, n - split, alignment, kernel, later);
    std::vector<Hit> expectedLater;
    for (const Hit& h : expected)
      if (h.offset >= split) expectedLater.push_back(h);
    FUZZ_CHECK(sameHits(later, expectedLater), "searched from a later offset");

    std::vector<Hit> few;
    for (std::size_t p = 0, rounds = 0; p < n; ++rounds) {
      FUZZ_CHECK(rounds <= n, "a limited search does not move on");
      p = finder::searchBuffer(pattern, bytes.data(), n, 0, p, n, alignment, kernel, few, 2);
    }
    FUZZ_CHECK(sameHits(few, expected), "searched two hits at a time");
  }
  return 0;
}
