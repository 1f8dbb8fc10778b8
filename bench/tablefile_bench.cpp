// Benchmarks of the table library, section "6 table file":
//   decoding the text file through a table with one-byte letters, two- and
//   three-byte keys for frequent letter groups, an end token and a linked
//   entry (target: 200 MB/s of input);
//   varezor-cli find (every offset from which decoding gives the word) over
//   the whole random file, read in blocks with pread, against the
//   read-pieces limit (target: 0.5).
#include <algorithm>
#include <string>

#include "bench/benchtable.h"
#include "tablefile/blockfile.h"
#include "tablefile/codec.h"
#include "tablefile/format.h"
#include "tablefile/textfind.h"

namespace varezor::bench {
namespace {

void setBytes(benchmark::State& state, std::size_t perIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(perIteration));
}

// The data files' encoding: letters + 0x40, everything else as in ASCII, 00
// after each line.
std::string shifted(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    out += letter ? static_cast<char>(c + 0x40) : c;
  }
  return out;
}

std::string hexOf(const std::string& bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex += digits[b >> 4];
    hex += digits[b & 0x0F];
  }
  return hex;
}

std::string textTableSource() {
  std::string source;
  for (char c = 'A'; c <= 'Z'; ++c) source += hexOf(shifted(std::string(1, c))) + "=" + c + "\n";
  for (char c = 'a'; c <= 'z'; ++c) source += hexOf(shifted(std::string(1, c))) + "=" + c + "\n";
  for (const char c : std::string(" .,!:?'")) source += hexOf(std::string(1, c)) + "=" + c + "\n";
  // Frequent groups under keys of their own, as a game's compression has them.
  for (const char* group : {"th", "he", "in", "er", "an", "re", "ou", "on", "the", "you", "and", "ing"})
    source += hexOf(shifted(group)) + "=" + group + "\n";
  source += "/00=<end>\\n\n$FE=Wait,1\n";
  return source;
}

class CountSink : public tablefile::DecodeSink {
public:
  bool piece(std::uint64_t, std::string_view text, bool complete) override {
    bytes += text.size();
    strings += complete ? 1 : 0;
    return true;
  }
  std::uint64_t bytes = 0;
  std::uint64_t strings = 0;
};

void decodeRow(benchmark::State& state) {
  const Corpus& c = textCorpus();
  const tablefile::ReadResult read = tablefile::parseTableText(textTableSource());
  if (!read.ok()) {
    state.SkipWithError("the benchmark table does not read");
    return;
  }
  const tablefile::Codec codec(read.tables);
  std::uint64_t strings = 0;
  for (auto _ : state) {
    tablefile::Decoder decoder(codec);
    CountSink sink;
    // Blocks of the size the command line reads.
    for (std::size_t at = 0; at < c.bytes.size();) {
      const std::size_t size = std::min(tablefile::kBlockBytes, c.bytes.size() - at);
      const bool last = at + size == c.bytes.size();
      at += decoder.feed(std::span<const std::uint8_t>(c.bytes.data() + at, size), at, last, sink);
      if (last) break;
    }
    strings = sink.strings;
    benchmark::DoNotOptimize(sink.bytes);
  }
  state.counters["hits"] = static_cast<double>(strings);
  setBytes(state, c.bytes.size());
}

// What varezor-cli find does: every offset from which decoding through the
// text table gives the word.
void findRow(benchmark::State& state, const Corpus& (*corpus)(), const std::string& word) {
  const Corpus& c = corpus();
  tablefile::BlockFile file;
  const tablefile::ReadResult read = tablefile::parseTableText(textTableSource());
  if (!file.open(c.path) || !read.ok()) {
    state.SkipWithError("the data file or the benchmark table does not open");
    return;
  }
  const tablefile::TextFinder finder(read.tables, word);
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    tablefile::findText(file, finder, 0, file.size(), [&](std::uint64_t) {
      ++hits;
      return true;
    });
  }
  state.counters["hits"] = static_cast<double>(hits);
  setBytes(state, c.bytes.size());
}

[[maybe_unused]] const bool registered = [] {
  const char* kSection = "6 table file";
  addRow(kSection, "tablefile/decode/text", "", 200.0, decodeRow);
#ifndef _WIN32
  for (const std::string& w : plantedWords())
    addRow(kSection, "tablefile/find/random/" + std::to_string(w.size()), "limit/read-pieces", 0.5,
           [w](auto& s) { findRow(s, randomCorpus, w); });
  addRow(kSection, "tablefile/find/text/the", "limit/read-pieces", 0.0,
         [](auto& s) { findRow(s, textCorpus, "the"); });
#endif
  return true;
}();

}  // namespace
}  // namespace varezor::bench
