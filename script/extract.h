// Extracting a block of strings from a ROM: through a pointer table (each
// pointer's string, read up to its end token; a string that several pointers
// reach is given once, with all of them) or through a range (the strings one
// after another).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/script.h"
#include "tablefile/codec.h"
#include "tablefile/table.h"

namespace varezor::script {

// A table set in which the entries under `endKeys` (key bytes) end a string as
// an end token does; keys with no entry are ignored.
tablefile::TableSet withEndKeys(tablefile::TableSet tables, const std::vector<std::string>& endKeys);

// One string decoded from `offset`, read no further than `limit`.
struct DecodedAt {
  std::string text;    // without the end token's text
  std::string end;     // the end token's bytes; empty when the limit came first
  std::uint64_t length = 0;  // bytes read, the end token included
};
DecodedAt decodeAt(const tablefile::Codec& codec, std::span<const std::uint8_t> rom, std::uint64_t offset,
                   std::uint64_t limit);

struct ExtractRequest {
  PointerFormat format;
  std::optional<PointerTable> pointerTable;  // none: the range [from, to)
  std::uint64_t from = 0, to = 0;
};

// The longest a string reached by a pointer may be before it is taken for a
// missing end token.
inline constexpr std::uint64_t kLongestString = 65536;

// The block, or the reason there is none in `error` (a pointer reaching
// outside the file, a string without an end token, a range past the end).
std::optional<Block> extractBlock(const tablefile::Codec& codec, std::span<const std::uint8_t> rom,
                                  const ExtractRequest& request, std::string& error);

}  // namespace varezor::script

namespace varezor::script {
// The CRC32 of the bytes (as zip and the patch formats compute it).
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);
}  // namespace varezor::script
