// Table File Standard files: any bytes read without failing, with a message
// for every problem; what was read, written and read again is the same set of
// tables and writes the same bytes; written back line for line without a
// change it is the very file, in whatever encoding it was read; decoding a stream fed in blocks of any
// size gives the strings of the whole buffer; encoding any decoded text either
// succeeds or names a character that stands in the text; the shortest
// encoding decodes back and is never longer than a greedy one that does;
// every offset find gives decodes to the text looked for.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "tablefile/codec.h"
#include "tablefile/format.h"
#include "tablefile/shortest.h"
#include "tablefile/textfind.h"

namespace {

using namespace varezor::tablefile;

class Collect : public DecodeSink {
public:
  bool piece(std::uint64_t start, std::string_view text, bool complete) override {
    if (!open) strings.push_back({start, {}});
    FUZZ_CHECK(strings.back().offset == start, "a piece of a string with another start");
    strings.back().text += text;
    open = !complete;
    return true;
  }
  std::vector<DecodedString> strings;
  bool open = false;
};

std::span<const std::uint8_t> span(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void checkRead(const ReadResult& r) {
  int line = 0;
  for (const Diagnostic& d : r.diagnostics) {
    FUZZ_CHECK(d.line >= line, "diagnostics out of line order");
    line = d.line;
    FUZZ_CHECK(!diagnosticText(d).empty(), "a problem without a message");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varezor::fuzz::Input in(data, size);
  const std::uint8_t first = in.byte();
  const std::size_t block = 1 + first % 64;
  // The two high bits: read as the bytes show, or in a forced encoding.
  const std::optional<ForcedEncoding> forced[] = {std::nullopt, ForcedEncoding::ShiftJis, ForcedEncoding::Utf16,
                                                  ForcedEncoding::Windows1252};
  const std::size_t tableBytes = in.u16() % 2048;
  const std::string_view all = in.rest();
  const std::string_view text = all.substr(0, tableBytes);
  const std::string_view stream = all.substr(text.size(), 1024);

  const ReadResult read = parseTableText(text, forced[first >> 6]);
  checkRead(read);
  FUZZ_CHECK(keptTableFileText(read, read.tables).bytes == text, "a table written back unchanged differs");
  const std::string written = tableFileText(read.tables);
  FUZZ_CHECK(validUtf8(written), "a table written as invalid UTF-8");
  const ReadResult again = parseTableText(written);
  checkRead(again);
  FUZZ_CHECK(again.tables == read.tables, "a table written and read back differs");
  if (read.ok()) FUZZ_CHECK(again.ok(), "a table read without errors writes a file with errors");
  FUZZ_CHECK(tableFileText(again.tables) == written, "a table read back writes other bytes");

  const Codec codec(read.tables);
  const std::vector<DecodedString> whole = decodeStrings(codec, span(stream));
  std::string joined;
  for (const DecodedString& s : whole) joined += s.text;
  FUZZ_CHECK(decodeText(codec, stream) == joined, "decodeText is not the strings one after another");

  Collect sink;
  Decoder decoder(codec);
  std::string pending;
  std::uint64_t pendingAt = 0;
  for (std::size_t at = 0; at < stream.size(); at += block) {
    pending += stream.substr(at, block);
    const bool last = at + block >= stream.size();
    const std::size_t used = decoder.feed(span(pending), pendingAt, last, sink);
    FUZZ_CHECK(used <= pending.size() && (!last || used == pending.size()), "a feed used bytes it was not given");
    pending.erase(0, used);
    pendingAt += used;
  }
  FUZZ_CHECK(sink.strings == whole, "decoding in blocks differs from the whole buffer");

  const EncodeResult encoded = codec.encode(joined);
  if (!encoded.ok) {
    FUZZ_CHECK(encoded.errorAt < joined.size() && joined.compare(encoded.errorAt, encoded.character.size(),
                                                                 encoded.character) == 0,
               "an encoding error names no character of the text");
    FUZZ_CHECK(!encodeErrorText(encoded).empty(), "an encoding error without a message");
  }

  // A piece of the decoded text (bounded: the search is per character).
  const std::string piece = joined.substr(std::min<std::size_t>(joined.size(), block % 7), 1 + block % 24);
  const ShortestEncoding shortest = ShortestEncoder(read.tables).encode(piece);
  if (shortest.ok()) FUZZ_CHECK(decodeText(codec, shortest.bytes) == piece, "a shortest encoding decodes otherwise");
  const EncodeResult greedy = codec.encode(piece);
  if (greedy.ok && decodeText(codec, greedy.bytes) == piece)
    FUZZ_CHECK(shortest.ok() && shortest.bytes.size() <= greedy.bytes.size(), "a shortest encoding longer than greedy");

  // Raw bytes and "\n" in a text are read as such, not as decoding writes them.
  if (!piece.empty() && piece.find_first_of("[<\\") == std::string::npos) {
    const TextFinder finder(read.tables, piece);
    finder.findInBuffer(span(stream), 0, true, [&](std::uint64_t at) {
      FUZZ_CHECK(decodeText(codec, stream.substr(at)).starts_with(piece), "find gives an offset without the text");
      return true;
    });
  }
  return 0;
}
