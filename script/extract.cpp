/*
 * Turns ROM bytes into script strings through a table codec, either back to back over a range or
 * one per target of a pointer table. decodeAt decodes one string, stopping at its first end token
 * through FirstString, and gives its length and the end token's raw bytes; extractBlock calls it
 * for each string and gathers them into a Block. withEndKeys can turn chosen table entries into
 * end tokens beforehand. crc32Of checksums a span of bytes with zlib.
 */
#include "script/extract.h"

#include <algorithm>
#include <map>

#include "common/offsettext.h"
#include "script/pointervalue.h"

namespace varezor::script {

namespace {

std::string hex(std::uint64_t value) { return "0x" + offsetDigits(value, OffsetBase::Hexadecimal); }

// Keeps the pieces of the first string; stops at its end token.
class FirstString : public tablefile::DecodeSink {
public:
  // A complete piece is the end token; returning false stops the decoder, so only the first string
  // is read.
  bool piece(std::uint64_t start, std::string_view text, bool complete) override {
    if (complete) {
      endStart = start;
      ended = true;
      return false;
    }
    collected += text;
    return true;
  }
  std::string collected;
  std::uint64_t endStart = 0;
  bool ended = false;
};

}  // namespace

// Each key naming a Normal entry gets an End copy put in its place; keys not found or of another
// kind are passed over. The tables come by value and the changed copy is returned.
tablefile::TableSet withEndKeys(tablefile::TableSet tables, const std::vector<std::string>& endKeys) {
  for (auto& table : tables.tables())
    for (const auto& key : endKeys)
      if (const tablefile::Entry* e = table.find(key); e && e->kind == tablefile::EntryKind::Normal) {
        tablefile::Entry end = *e;
        end.kind = tablefile::EntryKind::End;
        table.put(std::move(end));
      }
  return tables;
}

DecodedAt decodeAt(const tablefile::Codec& codec, std::span<const std::uint8_t> rom, std::uint64_t offset,
                   std::uint64_t limit) {
  DecodedAt out;
  // The limit never passes the file's end; an offset at or past it gives an empty result.
  limit = std::min<std::uint64_t>(limit, rom.size());
  if (offset >= limit) return out;
  tablefile::DecodeOptions options;
  options.perToken = true;  // so the end token comes as a piece of its own, with its offset
  tablefile::Decoder decoder(codec, options);
  FirstString sink;
  const std::size_t used = decoder.feed(rom.subspan(offset, limit - offset), offset, true, sink);
  out.text = std::move(sink.collected);
  if (sink.ended) {
    // `used` runs through the end token, whose raw bytes are those from its start to the end of
    // `used`.
    out.length = used;
    out.end.assign(reinterpret_cast<const char*>(rom.data() + sink.endStart), offset + used - sink.endStart);
  } else {
    // Without an end token the string runs to the limit.
    out.length = limit - offset;
  }
  return out;
}

std::optional<Block> extractBlock(const tablefile::Codec& codec, std::span<const std::uint8_t> rom,
                                  const ExtractRequest& request, std::string& error) {
  Block block;
  block.format = request.format;
  block.pointerTable = request.pointerTable;
  const std::uint64_t size = rom.size();

  if (!request.pointerTable) {
    if (request.from >= request.to || request.to > size) {
      error = "the range " + hex(request.from) + "-" + hex(request.to) + " is not inside the file (" +
              std::to_string(size) + " bytes)";
      return std::nullopt;
    }
    // Strings lie back to back: each starts where the one before ended, end token included.
    for (std::uint64_t at = request.from; at < request.to;) {
      DecodedAt s = decodeAt(codec, rom, at, request.to);
      // Each string's id is its index; range strings have no pointers.
      block.strings.push_back({std::to_string(block.strings.size()), at, s.length, {}, s.text, s.text, s.end});
      at += s.length;
    }
    block.from = request.from;
    block.to = request.to;
    return block;
  }

  const PointerTable& pt = *request.pointerTable;
  const auto pointers = PointerCodec::make(request.format, rom, error);
  if (!pointers) return std::nullopt;
  const std::uint64_t bytes = pointers->bytes();
  if (pt.count == 0 || pt.stride < bytes) {
    error = "a pointer table needs at least one pointer and a stride of at least " + std::to_string(bytes) + " bytes";
    return std::nullopt;
  }
  // Written so that nothing can overflow: with 100 bytes, a table at 90, 2-byte pointers and
  // stride 2 gives (100 - 90 - 2) / 2 = 4, so at most 5 pointers, the last ending at byte 100.
  if (pt.at > size || size - pt.at < bytes || (size - pt.at - bytes) / pt.stride < pt.count - 1) {
    error = "the pointer table at " + hex(pt.at) + " (" + std::to_string(pt.count) + " pointers) runs past the end of the file";
    return std::nullopt;
  }
  // Strings in the order their first pointer comes; every pointer kept.
  std::map<std::uint64_t, std::size_t> byTarget;
  for (std::uint64_t i = 0; i < pt.count; ++i) {
    const std::uint64_t at = pt.at + i * pt.stride;
    const std::uint64_t value = pointers->read(at);
    const auto target = pointers->target(value, at);
    if (!target) {
      error = "pointer " + std::to_string(i) + " at " + hex(at) + " holds " + hex(value) +
              ", which reaches outside the file under the map " + request.format.map;
      return std::nullopt;
    }
    // Pointers to a target already seen share its string and join its pointer list.
    auto [it, added] = byTarget.try_emplace(*target, block.strings.size());
    if (!added) {
      block.strings[it->second].pointers.push_back(at);
      continue;
    }
    DecodedAt s = decodeAt(codec, rom, *target, *target + kLongestString);
    // A string lacking an end token is accepted only when its decode reached the file's end.
    if (s.end.empty() && *target + s.length < size) {
      error = "the string at " + hex(*target) + " (pointer " + std::to_string(i) + " at " + hex(at) +
              ") has no end token in " + std::to_string(kLongestString) +
              " bytes; name the entries that end strings with --end";
      return std::nullopt;
    }
    block.strings.push_back({std::to_string(block.strings.size()), *target, s.length, {at}, s.text, s.text, s.end});
  }
  // The block spans from the lowest string start to the furthest string end, whatever the
  // pointers' order.
  block.from = size;
  for (const auto& s : block.strings) {
    block.from = std::min(block.from, s.offset);
    block.to = std::max(block.to, s.offset + s.length);
  }
  return block;
}

}  // namespace varezor::script

#include <zlib.h>

namespace varezor::script {

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size();) {
    // zlib takes lengths as uInt, so the span is fed in pieces of at most 1 GiB.
    const std::size_t n = std::min<std::size_t>(bytes.size() - at, std::size_t{1} << 30);
    crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
    at += n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace varezor::script
