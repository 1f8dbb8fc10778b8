// Where a text stands in a file as decoding reads it: every offset from
// which decoding (the first table, longest key first, switches followed)
// gives the text. Whatever keys spell it: with 01=ab 02=a 03=bc, "abc" is
// found in 02 03; a text under two keys is found under both.
//
// The text may hold raw bytes, "[41]" or "<$41>" (the byte 41 stands there,
// read on its own), and line breaks, typed as such or as "\n", where the
// table's entries have them.
//
// Decoding may give more after the text: the last entry's text only has to
// begin with the rest of the text ("Hell" is found in "Hello").
//
// Edge cases: a match lies within the range searched and spans at most
// maxSpan() bytes (the text's length in entries, and a few switches, each of
// the longest match); an empty text is found nowhere.
#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tablefile/blockfile.h"
#include "tablefile/codec.h"
#include "tablefile/table.h"

namespace varezor::tablefile {

class TextFinder {
public:
  TextFinder(const TableSet& tables, std::string_view text);
  ~TextFinder();
  TextFinder(const TextFinder&) = delete;
  TextFinder& operator=(const TextFinder&) = delete;

  // A character of the text that no entry writes (the text is then found
  // nowhere), named as encoding names one; ok when there is none.
  const EncodeResult& unwritten() const { return m_unwritten; }

  // The most bytes one match may span.
  std::size_t maxSpan() const { return m_maxSpan; }

  // Whether decoding from bytes[0] gives the text. `last`: the bytes end
  // where reading ends (else a match that needs more bytes is not one).
  bool matchesAt(const std::uint8_t* bytes, std::size_t size, bool last) const;

  // Every offset among the first `starts` of buffer (whose first byte stands
  // at `base`) where the text starts, the match within the buffer. onHit
  // returns false to stop; returns false then. `last` as for matchesAt.
  bool findInBuffer(std::span<const std::uint8_t> buffer, std::uint64_t base, bool last,
                    const std::function<bool(std::uint64_t)>& onHit, std::size_t starts = SIZE_MAX) const;

private:
  struct Segment {
    std::string text;  // empty: a raw byte
    std::uint8_t byte = 0;
  };
  bool read(const std::uint8_t* bytes, std::size_t size, bool last, bool maybe) const;
  bool scanFrom(const std::uint8_t* data, std::size_t start, std::size_t stop, std::size_t size, bool last,
                std::uint64_t base, const std::function<bool(std::uint64_t)>& onHit) const;

  std::unique_ptr<Codec> m_codec;
  std::vector<Segment> m_segments;
  EncodeResult m_unwritten;
  std::vector<std::uint8_t> m_firstBytes;  // a match starts with one of these bytes
  std::vector<bool> m_pairs;               // and with one of these pairs (first * 256 + second)
  std::size_t m_maxSpan = 0;
};

// Every offset in [from, to) from which the text is read whole within the
// range, in order, read in blocks that overlap by maxSpan().
FindStatus findText(const BlockFile& file, const TextFinder& finder, std::uint64_t from, std::uint64_t to,
                    const std::function<bool(std::uint64_t)>& onHit, std::size_t blockBytes = kBlockBytes);

}  // namespace varezor::tablefile
