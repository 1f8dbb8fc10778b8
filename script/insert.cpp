/*
 * Plans the writes that put a script's texts back into a file without touching the file itself.
 * planInsert first checks the file's size and CRC32 against the script and that each free space
 * lies inside it, then runs one Planner over the blocks in order. The Planner shares its
 * free-space list and the copies already placed there across blocks, and collects writes, moves,
 * errors and reports into the InsertPlan. applyWrites replays the writes onto a copy of the bytes,
 * and verifyScript plans the script with every text reset to its original.
 */
#include "script/insert.h"

#include <algorithm>
#include <map>

#include "common/offsettext.h"
#include "script/extract.h"
#include "script/pointervalue.h"

namespace varezor::script {

namespace {

std::string hex(std::uint64_t value) { return "0x" + offsetDigits(value, OffsetBase::Hexadecimal); }

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One copy of bytes to place, and the strings that share it.
struct Item {
  std::string bytes;
  // Strings sharing these bytes; the first is the one reported when the item cannot be placed.
  std::vector<const ScriptString*> members;
  std::uint64_t room = 0;  // what its first member had
};

// Call block for each block in turn, then finish to hand back the free space still unused.
class Planner {
public:
  Planner(const tablefile::Codec& codec, const tablefile::ShortestEncoder& encode, std::span<const std::uint8_t> rom,
          const std::vector<Space>& spaces, InsertPlan& plan)
      : m_codec(codec), m_encode(encode), m_rom(rom), m_free(spaces), m_plan(plan) {}

  // Changed strings are overwritten in place unless one would start inside another string's bytes
  // or outgrow its room; then the whole block is repacked from its start. A block with any check
  // error gets no report.
  void block(const Block& b) {
    BlockReport report;
    report.strings = b.strings.size();
    report.room = b.to - b.from;
    std::string error;
    const auto pointers = PointerCodec::make(b.format, m_rom, error);
    if (!pointers) {
      m_plan.errors.push_back("the block at " + hex(b.from) + ": " + error);
      return;
    }
    std::vector<std::string> bytes;
    // checkAndEncode gives one entry per string, so bytes[i] matches b.strings[i].
    if (!checkAndEncode(b, *pointers, bytes)) return;

    const std::vector<std::uint64_t> rooms = stringRooms(b);
    bool allStay = true;
    for (std::size_t i = 0; i < b.strings.size(); ++i) {
      const ScriptString& s = b.strings[i];
      if (s.text == s.original) continue;
      const bool inside = std::any_of(b.strings.begin(), b.strings.end(), [&](const ScriptString& o) {
        return o.offset < s.offset && s.offset < o.offset + o.length;
      });
      if (inside || bytes[i].size() > rooms[i]) allStay = false;
    }
    // used counts unchanged strings too, so it is all the bytes the block's strings occupy.
    if (allStay) {
      for (std::size_t i = 0; i < b.strings.size(); ++i) {
        report.used += bytes[i].size();
        if (b.strings[i].text != b.strings[i].original) m_plan.writes.push_back({b.strings[i].offset, bytes[i]});
      }
      m_plan.blocks.push_back(std::move(report));
      return;
    }

    // Packed in the order the strings stood; identical strings of a pointer
    // block share one copy.
    report.packed = true;
    std::vector<std::size_t> order(b.strings.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return b.strings[x].offset < b.strings[y].offset; });
    std::vector<Item> items;
    std::map<std::string, std::size_t> byBytes;
    for (const std::size_t i : order) {
      // Only pointer-table blocks share copies: strings that encode to the same bytes become one
      // item carrying all their pointers.
      if (b.pointerTable) {
        if (auto it = byBytes.find(bytes[i]); it != byBytes.end()) {
          items[it->second].members.push_back(&b.strings[i]);
          continue;
        }
        byBytes.emplace(bytes[i], items.size());
      }
      items.push_back({bytes[i], {&b.strings[i]}, rooms[i]});
    }
    // Items are laid from the block's start. An item that does not fit, or whose pointers cannot
    // express the cursor, is skipped without moving the cursor, so later, smaller items may still
    // use the space. Skipped items of pointer blocks try free space; the rest are reported
    // unplaced.
    std::uint64_t cursor = b.from;
    for (const Item& item : items) {
      if (cursor + item.bytes.size() <= b.to && reaches(*pointers, item, cursor)) {
        place(*pointers, item, cursor, report);
        report.used += item.bytes.size();
        cursor += item.bytes.size();
      } else if (!b.pointerTable || !toFreeSpace(*pointers, item, report)) {
        const ScriptString& first = *item.members.front();
        m_plan.unplaced.push_back({first.id, first.offset, item.bytes.size(), item.room});
      }
    }
    m_plan.blocks.push_back(std::move(report));
  }

  void finish() { m_plan.freeLeft = m_free; }

private:
  // Checks that each string still stands in the file as the script says and
  // gives the bytes it will have.
  bool checkAndEncode(const Block& b, const PointerCodec& pointers, std::vector<std::string>& bytes) {
    // Counting from here tells whether this block added errors, whatever earlier blocks left.
    const std::size_t errorsBefore = m_plan.errors.size();
    const std::uint64_t size = m_rom.size();
    const std::uint64_t width = pointers.bytes();
    for (const auto& s : b.strings) {
      const std::string name = "string " + s.id + " (at " + hex(s.offset) + ")";
      // Written as length > size - offset so that a large offset plus length cannot wrap past the
      // check.
      if (s.offset > size || s.length > size - s.offset) {
        m_plan.errors.push_back(name + " lies past the end of the file");
        // An empty entry keeps bytes aligned with the strings even for a string in error.
        bytes.emplace_back();
        continue;
      }
      // Decoding the stored bytes must again give the same text, end token and length, which
      // catches a file changed since extraction.
      const DecodedAt there = decodeAt(m_codec, m_rom, s.offset, s.offset + s.length);
      if (there.text != s.original || there.end != s.end || there.length != s.length)
        m_plan.errors.push_back(name + " no longer reads as its original in this file");
      for (const auto p : s.pointers) {
        const bool inFile = p <= size && width <= size - p;
        if (!inFile || pointers.target(pointers.read(p), p) != s.offset)
          m_plan.errors.push_back("the pointer at " + hex(p) + " no longer reaches " + name);
      }
      if (s.text == s.original) {
        // An untouched string keeps its exact file bytes, even where the encoder would choose
        // other bytes for the same text.
        bytes.emplace_back(reinterpret_cast<const char*>(m_rom.data() + s.offset), s.length);
        continue;
      }
      const tablefile::ShortestEncoding shortest = m_encode.encode(s.text);
      if (!shortest.ok()) {
        m_plan.errors.push_back(name + ": " + tablefile::shortestErrorText(shortest));
        bytes.emplace_back();
        continue;
      }
      std::string encoded = shortest.bytes;
      encoded += s.end;
      // The new bytes must read back to the same text and stop at the same end token only after
      // all of them, so an encoding that would end early or decode differently is refused.
      const DecodedAt back = decodeAt(m_codec, bytesOf(encoded), 0, encoded.size());
      if (back.text != s.text || back.end != s.end || back.length != encoded.size())
        m_plan.errors.push_back(name + ": its bytes would read back as \"" + back.text + "\", not as its text");
      bytes.push_back(std::move(encoded));
    }
    return m_plan.errors.size() == errorsBefore;
  }

  // An item whose members have no pointers always counts as reachable.
  bool reaches(const PointerCodec& pointers, const Item& item, std::uint64_t at) const {
    for (const ScriptString* s : item.members)
      for (const auto p : s->pointers)
        if (!pointers.value(at, p)) return false;
    return true;
  }

  // writeBytes is false when reusing a copy already in free space. Members already at the address
  // keep their pointers; each other member is reported as moved and its pointers get the encoded
  // value for the new address.
  void place(const PointerCodec& pointers, const Item& item, std::uint64_t at, BlockReport& report,
             bool writeBytes = true) {
    if (writeBytes) m_plan.writes.push_back({at, item.bytes});
    for (const ScriptString* s : item.members) {
      if (s->offset == at) continue;
      report.moved.push_back({s->id, s->offset, at, s->pointers});
      for (const auto p : s->pointers) m_plan.writes.push_back({p, pointers.encoded(*pointers.value(at, p))});
    }
  }

  // An identical copy placed earlier, by this block or an earlier one, is reused when reachable.
  // Otherwise the first space that is big enough, and whose start the pointers can express, is
  // used from its front: 0x20 bytes in [0x8000, 0x8100) go at 0x8000 and leave [0x8020, 0x8100).
  bool toFreeSpace(const PointerCodec& pointers, const Item& item, BlockReport& report) {
    if (const auto it = m_inSpace.find(item.bytes); it != m_inSpace.end() && reaches(pointers, item, it->second)) {
      place(pointers, item, it->second, report, false);
      return true;
    }
    for (Space& space : m_free) {
      if (space.to - space.from < item.bytes.size() || !reaches(pointers, item, space.from)) continue;
      const std::uint64_t at = space.from;
      space.from += item.bytes.size();
      m_inSpace.emplace(item.bytes, at);
      place(pointers, item, at, report);
      return true;
    }
    return false;
  }

  const tablefile::Codec& m_codec;
  const tablefile::ShortestEncoder& m_encode;
  std::span<const std::uint8_t> m_rom;
  std::vector<Space> m_free;
  // emplace keeps the first address when the same bytes are placed twice.
  std::map<std::string, std::uint64_t> m_inSpace;
  InsertPlan& m_plan;
};

}  // namespace

InsertPlan planInsert(const tablefile::Codec& codec, const tablefile::ShortestEncoder& encode, std::span<const std::uint8_t> rom,
                      const Script& script, const std::vector<Space>& spaces) {
  InsertPlan plan;
  // Offsets and pointers only hold in the file they came from, so size and CRC32 are checked
  // before anything else.
  if (script.size != rom.size() || crc32Of(rom) != script.crc32) {
    plan.errors.push_back("the script was extracted from a file of " + std::to_string(script.size) +
                          " bytes with CRC32 " + offsetDigits(script.crc32, OffsetBase::Hexadecimal, 8) +
                          "; this file has " + std::to_string(rom.size()) + " bytes and CRC32 " +
                          offsetDigits(crc32Of(rom), OffsetBase::Hexadecimal, 8));
    return plan;
  }
  for (const Space& s : spaces)
    if (s.from >= s.to || s.to > rom.size()) {
      plan.errors.push_back("the free space " + hex(s.from) + "-" + hex(s.to) + " is not inside the file");
      return plan;
    }
  Planner planner(codec, encode, rom, spaces, plan);
  for (const Block& b : script.blocks) planner.block(b);
  planner.finish();
  return plan;
}

// A string may grow up to the next string start after its own offset, capped at block.to; the last
// string may use up to block.to, or up to its own end if that is further. Strings at 0x100 and
// 0x108 in a block ending at 0x110 both get 8, and strings sharing an offset get the same room.
std::vector<std::uint64_t> stringRooms(const Block& block) {
  std::vector<std::uint64_t> starts;
  for (const auto& s : block.strings) starts.push_back(s.offset);
  std::sort(starts.begin(), starts.end());
  std::vector<std::uint64_t> rooms;
  for (const auto& s : block.strings) {
    const auto next = std::upper_bound(starts.begin(), starts.end(), s.offset);
    const std::uint64_t boundary =
        next == starts.end() ? std::max(block.to, s.offset + s.length) : std::min(*next, block.to);
    rooms.push_back(boundary - s.offset);
  }
  return rooms;
}

// Gives the length planning would give: an unchanged string keeps its length, a changed one gets
// its shortest encoding plus its end bytes, without the read-back check.
std::optional<std::uint64_t> insertedLength(const tablefile::ShortestEncoder& encode, const ScriptString& string,
                                            std::string& error) {
  if (string.text == string.original) return string.length;
  const tablefile::ShortestEncoding e = encode.encode(string.text);
  if (!e.ok()) {
    error = tablefile::shortestErrorText(e);
    return std::nullopt;
  }
  return e.bytes.size() + string.end.size();
}

void applyWrites(std::string& bytes, const std::vector<Write>& writes) {
  // Writes are replayed in plan order, so a later write over the same bytes wins; each replaces
  // exactly its own length.
  for (const Write& w : writes) bytes.replace(w.at, w.bytes.size(), w.bytes);
}

std::int64_t verifyScript(const tablefile::Codec& codec, const tablefile::ShortestEncoder& encode, std::span<const std::uint8_t> rom,
                          const Script& script, std::vector<std::string>& errors) {
  // With every text reset to its original no string counts as changed, and no free space is
  // offered, so the errors are those of the checks.
  Script originals = script;
  for (auto& b : originals.blocks)
    for (auto& s : b.strings) s.text = s.original;
  const InsertPlan plan = planInsert(codec, encode, rom, originals, {});
  errors = plan.errors;
  std::string copy(reinterpret_cast<const char*>(rom.data()), rom.size());
  applyWrites(copy, plan.writes);
  const auto diff = std::mismatch(copy.begin(), copy.end(), rom.begin(),
                                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
  // Gives -1 when the copy equals the file, else the offset of the first differing byte.
  return diff.first == copy.end() ? -1 : static_cast<std::int64_t>(diff.first - copy.begin());
}

}  // namespace varezor::script
