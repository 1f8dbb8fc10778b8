// A script: the strings of a ROM as a translator edits them, with what is
// needed to put them back (where each string stood, the pointers that reach
// it, how those pointers are written). Extracting fills it, the formats read
// and write it, inserting turns it into a new file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varezor::script {

enum class ByteOrder : std::uint8_t { Little, Big };

// How a block's pointers are written and what their values mean.
struct PointerFormat {
  std::string map = "linear";  // an address mapping's name (see pointervalue.h)
  int width = 16;              // bits: 16, 24 or 32
  ByteOrder order = ByteOrder::Little;
  bool relative = false;  // the value is the target minus the pointer's own offset
  std::uint64_t base = 0;  // linear: value = offset + base
  bool operator==(const PointerFormat&) const = default;
};

struct PointerTable {
  std::uint64_t at = 0;
  std::uint64_t count = 0;
  std::uint64_t stride = 2;
  bool operator==(const PointerTable&) const = default;
};

struct ScriptString {
  std::string id;                       // unique in the script ("0", "1", ...)
  std::uint64_t offset = 0;             // where the string's bytes start
  std::uint64_t length = 0;             // its bytes, the end token included
  std::vector<std::uint64_t> pointers;  // offsets of the pointers that reach it
  std::string original;                 // decoded, without the end token
  std::string text;                     // the translation; equal to original when extracted
  std::string end;                      // the end token's bytes (empty: the string had none)
  bool operator==(const ScriptString&) const = default;
};

struct Block {
  PointerFormat format;
  std::optional<PointerTable> pointerTable;  // none: the strings of a range
  std::uint64_t from = 0, to = 0;            // the bytes the strings occupy
  std::vector<ScriptString> strings;
  bool operator==(const Block&) const = default;
};

struct Script {
  std::string file;  // the ROM's name as given
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
  std::string table;  // the table file's path as given
  std::vector<std::string> endKeys;  // hex digits of the entries that ended strings (--end)
  std::vector<Block> blocks;
  bool operator==(const Script&) const = default;
};

}  // namespace varezor::script
