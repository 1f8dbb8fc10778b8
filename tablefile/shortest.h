// The shortest encoding of a text through a set of character tables: the
// fewest bytes that decode (longest key first, switches followed, as Decoder
// reads them) to exactly the text. Greedy encoding misses shorter spellings:
// with 01=ab 02=a 03=bc, "abc" is 02 03; with 20=ab 21=bcd and single letters,
// "abcd" is 10 21, not 20 12 13.
//
// What is read back besides entries' texts: "[label $12 $34]" is a linked
// entry with its parameter bytes, "[41]" a byte the first table does not know
// (what decoding writes for them).
//
// Every encoding is decoded again before it is given: a result whose bytes do
// not give the text back is never returned.
//
// Edge cases: an empty text encodes to no bytes; the bytes are checked as
// they decode on their own (the caller places what follows them, such as the
// string's end token, in the text); at most 8 switches stand open at once.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "tablefile/table.h"

namespace varezor::tablefile {

class Codec;

struct ShortestEncoding {
  enum class Status {
    Ok,
    NoSpelling,  // no bytes decode to the text from errorAt on: `character` has no spelling there
    NoRoundTrip, // the bytes found would not decode back (not expected; reported rather than given)
  };
  Status status = Status::Ok;
  std::string bytes;        // Ok: the encoding
  std::size_t errorAt = 0;  // NoSpelling: byte position in the text of the character without spelling
  std::string character;    // that character (a whole UTF-8 sequence where there is one)
  bool ok() const { return status == Status::Ok; }
};

// "the character "ü" (U+00FC) at position 3 has no entry in the table";
// empty for Ok.
std::string shortestErrorText(const ShortestEncoding& result);

// Built once per table set, then used for any number of texts (const, so
// threads may share one).
class ShortestEncoder {
public:
  explicit ShortestEncoder(const TableSet& tables);
  ~ShortestEncoder();
  ShortestEncoder(const ShortestEncoder&) = delete;
  ShortestEncoder& operator=(const ShortestEncoder&) = delete;

  // Starts in the first table, as decoding a string does.
  ShortestEncoding encode(std::string_view text) const;

private:
  struct Compiled;
  std::unique_ptr<Compiled> m_c;
};

}  // namespace varezor::tablefile
