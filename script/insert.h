// Putting a script back into a ROM. Each text is encoded with the fewest
// bytes the table allows (an unedited string keeps its own bytes, so an unedited script gives the
// file back exactly). A string that fits the room it had stays; otherwise its
// block is packed within the block's range, and what still does not fit moves
// to free space that its pointers can reach. Identical strings that move
// share one copy. Every pointer to a moved string is rewritten.
//
// The plan is made against the original bytes and changes nothing; the
// writes are applied to a copy.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/script.h"
#include "tablefile/codec.h"
#include "tablefile/shortest.h"

namespace varezor::script {

struct Space {
  std::uint64_t from = 0, to = 0;  // [from, to)
};

struct Write {
  std::uint64_t at = 0;
  std::string bytes;
};

struct MovedString {
  std::string id;
  std::uint64_t from = 0, to = 0;
  std::vector<std::uint64_t> pointers;
};

struct Unplaced {
  std::string id;
  std::uint64_t offset = 0;
  std::uint64_t needed = 0;  // bytes, the end token included
  std::uint64_t room = 0;    // what it had
};

struct BlockReport {
  std::size_t strings = 0;
  std::uint64_t used = 0;  // bytes of the block's strings inside its range
  std::uint64_t room = 0;  // the range's size
  bool packed = false;
  std::vector<MovedString> moved;
};

struct InsertPlan {
  std::vector<std::string> errors;  // the script does not fit the file, or a text cannot be encoded
  std::vector<Unplaced> unplaced;   // strings with no room anywhere
  std::vector<BlockReport> blocks;
  std::vector<Space> freeLeft;      // what is left of the free space
  std::vector<Write> writes;
  bool ok() const { return errors.empty() && unplaced.empty(); }
};

InsertPlan planInsert(const tablefile::Codec& codec, const tablefile::ShortestEncoder& encode, std::span<const std::uint8_t> rom,
                      const Script& script, const std::vector<Space>& spaces);

void applyWrites(std::string& bytes, const std::vector<Write>& writes);

// The room each string of the block had: its bytes up to the next string of
// the block (or the block's end), in the order of block.strings.
std::vector<std::uint64_t> stringRooms(const Block& block);

// The bytes a string's text takes once inserted, its end token included;
// none (with the reason in `error`) when the text cannot be encoded.
std::optional<std::uint64_t> insertedLength(const tablefile::ShortestEncoder& encode, const ScriptString& string,
                                            std::string& error);

// The script's originals inserted into a copy of `rom`: the first offset
// where the result differs, or -1 when it is the same file. Errors of the
// plan (a string that no longer matches the file) go to `errors`.
std::int64_t verifyScript(const tablefile::Codec& codec, const tablefile::ShortestEncoder& encode, std::span<const std::uint8_t> rom,
                          const Script& script, std::vector<std::string>& errors);

}  // namespace varezor::script
