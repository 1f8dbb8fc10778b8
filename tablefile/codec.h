// Bytes to text and back through a set of character tables.
//
// Decoding takes the longest key that matches (a trie per table, so the cost
// does not grow with the number of keys, and a table of byte pairs for the
// common case of keys up to two bytes); an end token ends the string; a
// linked entry shows its parameter bytes ("[label $12 $34]"); a switch makes
// the next N matches come from another table (0: until a byte sequence does
// not match there), and a byte sequence the active table does not know falls
// back to the table before it; in the first table an unknown byte shows the
// placeholder ("[XX]" by default, XX being the byte in hex).
//
// Encoding goes through the first table, longest text first; it also reads
// back what decoding writes for linked entries and for unknown bytes
// ("[41]" is the byte 41 when no entry's text matches there). A character
// with no entry is an error naming it.
//
// Edge cases: an empty input decodes to no string; a string cut by the end of
// the input is still given (complete); a linked entry cut by the end shows the
// parameters that are there; a switch entry is not one of the N matches it
// starts counting; an end token leaves the active table as it is.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tablefile/table.h"

namespace varezor::tablefile {

struct DecodeOptions {
  // Shown for a byte the first table does not know; each "XX" becomes the
  // byte's two upper-case hex digits.
  std::string placeholder = "[XX]";
  // Every entry's text as a piece of its own, with the entry's offset: for
  // views that place text beside the bytes (the detail rows).
  bool perToken = false;
};

class DecodeSink {
public:
  virtual ~DecodeSink() = default;
  // A piece of the string that starts at `start` (perToken: the text of the
  // entry at `start`). A long string may come in several pieces with the same
  // start; `complete` marks its last piece (an end token, or the end of the
  // input). Returning false stops the decoding.
  virtual bool piece(std::uint64_t start, std::string_view text, bool complete) = 0;
};

struct EncodeResult {
  bool ok = false;
  std::string bytes;
  std::size_t errorAt = 0;  // byte position in the text of the character without entry
  std::string character;    // that character
};

// "the character "ü" (U+00FC) at position 3 has no entry in the table".
std::string encodeErrorText(const EncodeResult& result);

// What decoding writes for an entry: a normal entry's text, an end token's
// (with its line breaks), "[label" before a linked entry's parameters,
// nothing for a switch.
std::string decodedText(const Entry& entry);

namespace detail {
// What decoding does at one position in the common case: copy a text, skip
// keyLength bytes (0: look closer), and end the string after an end token.
struct DecodeStep {
  std::uint32_t textOffset = 0;
  std::uint16_t textLength = 0;
  std::uint8_t keyLength = 0;
  std::uint8_t flags = 0;
};
}  // namespace detail

// The tables compiled for decoding and encoding. Switches whose table is
// missing are treated as unknown bytes (reading reports them).
class Codec {
public:
  explicit Codec(const TableSet& tables);
  ~Codec();
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;

  EncodeResult encode(std::string_view text) const;

  // The most bytes one match can span (key and parameters).
  std::size_t longestMatch() const;

  struct Compiled;
  const Compiled& compiled() const { return *m_compiled; }

private:
  std::unique_ptr<Compiled> m_compiled;
};

// Decodes a stream fed in blocks.
class Decoder {
public:
  explicit Decoder(const Codec& codec, DecodeOptions options = {});
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Decodes bytes that stand at `offset` and continue what was fed before.
  // Returns how many were used: the rest (a match that may go on past the
  // block) must be fed again, followed by the next bytes. With `last` every
  // byte is used and the open string is given as complete.
  std::size_t feed(std::span<const std::uint8_t> bytes, std::uint64_t offset, bool last, DecodeSink& sink);
  // A sink returned false.
  bool stopped() const { return m_stopped; }

private:
  struct Level {
    std::uint32_t table;
    std::uint32_t remaining;  // 0: until no match
  };
  bool emit(DecodeSink& sink, bool complete);
  void append(const char* text, std::size_t length);
  const std::string& placeholder(std::uint8_t byte);

  const Codec::Compiled& m_c;
  DecodeOptions m_options;
  std::vector<std::string> m_placeholders;
  // The steps of a run of positions of the current block (see feed).
  std::vector<detail::DecodeStep> m_steps;
  const void* m_stepsTable = nullptr;
  std::size_t m_stepsFrom = 0;
  std::size_t m_stepsCount = 0;
  std::vector<Level> m_stack;
  std::string m_out;
  std::size_t m_length = 0;
  std::uint64_t m_start = 0;
  bool m_open = false;
  bool m_stopped = false;
};

struct DecodedString {
  std::uint64_t offset = 0;
  std::string text;
  bool operator==(const DecodedString&) const = default;
};
// For test messages: offset, ":", the text.
std::ostream& operator<<(std::ostream& out, const DecodedString& s);

// The strings of a whole buffer whose first byte stands at `offset`.
std::vector<DecodedString> decodeStrings(const Codec& codec, std::span<const std::uint8_t> bytes,
                                         std::uint64_t offset = 0, const DecodeOptions& options = {});
// All their texts, one after another.
std::string decodeText(const Codec& codec, std::string_view bytes, const DecodeOptions& options = {});

}  // namespace varezor::tablefile
