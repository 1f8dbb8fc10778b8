// What a hit says about the game's encoding, as text: the characters its
// values stand for, the bytes around it decoded, and the table entries it
// fixes (for a table file).
//
// Edge cases: values a class would give below 0 or past the width's range
// have no entry; a value claimed by two classes decodes as the earlier one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charset/word.h"
#include "finder/hit.h"

namespace varezor::finder {

class FileSource;

// The bytes one value of this width and order is stored as.
std::vector<std::uint8_t> storedBytes(std::uint64_t value, int widthBits, ByteOrder order);
std::uint64_t storedValue(const std::uint8_t* at, int widthBits, ByteOrder order);

// The character a stored value stands for under the hit's bases.
std::optional<char32_t> decodeValue(const charset::Word& word, const Hit& hit, std::uint64_t value);

// Units from bytes[0] on, each decoded, "#" where no class claims the value;
// under the mark layout a kana followed by its mark reads as the voiced kana.
// A trailing part of a unit is left out.
std::string decodeUnits(const charset::Word& word, const Hit& hit, const std::uint8_t* bytes, std::size_t count);

// Bytes read around a hit: from `before` bytes ahead of it (or the file's
// start) to `after` bytes past its end (or the file's end).
struct Around {
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};
Around readAround(const FileSource& file, std::uint64_t offset, std::size_t span, std::size_t before,
                  std::size_t after);

// 16 units each side of the hit, decoded; starts on the hit's unit grid.
std::string previewText(const charset::Word& word, const Hit& hit, const FileSource& file, std::size_t span);

struct TableEntry {
  std::vector<std::uint8_t> key;  // in stored byte order
  std::string text;               // UTF-8
  bool operator==(const TableEntry&) const = default;
};

// Every entry the hit fixes: each member of each class of the word whose
// value the width can hold, then under the mark layout the marks, and each
// voiced kana as its plain kana's key followed by its mark's. In class
// order, members in order.
std::vector<TableEntry> tableEntries(const charset::Word& word, const Hit& hit);

// A base as the text listing shows it: upper-case hexadecimal, as many digits
// as the width has, "-" before the magnitude of a negative value.
std::string baseText(std::int64_t value, int widthBits);

}  // namespace varezor::finder
