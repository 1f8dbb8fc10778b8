#include "finder/hittext.h"

#include <algorithm>

#include "finder/filesource.h"

namespace varezor::finder {

std::vector<std::uint8_t> storedBytes(std::uint64_t value, int widthBits, ByteOrder order) {
  const auto n = static_cast<std::size_t>(widthBits / 8);
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto b = static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF);
    bytes[order == ByteOrder::Little ? k : n - 1 - k] = b;
  }
  return bytes;
}

std::uint64_t storedValue(const std::uint8_t* at, int widthBits, ByteOrder order) {
  const auto n = static_cast<std::size_t>(widthBits / 8);
  std::uint64_t v = 0;
  for (std::size_t k = 0; k < n; ++k) v = v << 8 | (order == ByteOrder::Big ? at[k] : at[n - 1 - k]);
  return v;
}

std::optional<char32_t> decodeValue(const charset::Word& word, const Hit& hit, std::uint64_t value) {
  const std::size_t classes = std::min(word.classes.size(), hit.bases.size());
  for (std::size_t c = 0; c < classes; ++c) {
    const std::int64_t k = static_cast<std::int64_t>(value) - hit.bases[c].value;
    const std::u32string& members = word.classes[c].members;
    if (k >= 0 && k < static_cast<std::int64_t>(members.size())) return members[static_cast<std::size_t>(k)];
  }
  return std::nullopt;
}

std::string decodeUnits(const charset::Word& word, const Hit& hit, const std::uint8_t* bytes, std::size_t count) {
  const auto w = static_cast<std::size_t>(hit.width / 8);
  std::u32string text;
  bool joinable = false;  // the last character is a decoded kana a mark may join
  for (std::size_t at = 0; at + w <= count; at += w) {
    const auto c = decodeValue(word, hit, storedValue(bytes + at, hit.width, hit.order));
    if (!c) {
      text += U'#';
      joinable = false;
      continue;
    }
    // Under the mark layout a kana and its mark read as the voiced kana.
    if (word.layout == charset::Dakuten::Mark && joinable &&
        (*c == charset::kVoicedMark || *c == charset::kSemiVoicedMark)) {
      if (const auto composed = charset::composeKana(text.back(), *c)) {
        text.back() = *composed;
        joinable = false;
        continue;
      }
    }
    text += *c;
    joinable = true;
  }
  return charset::encodeUtf8(text);
}

Around readAround(const FileSource& file, std::uint64_t offset, std::size_t span, std::size_t before,
                  std::size_t after) {
  Around around;
  around.offset = offset - std::min<std::uint64_t>(offset, before);
  const std::uint64_t end = std::min<std::uint64_t>(file.size(), offset + span + after);
  if (end <= around.offset) return around;
  around.bytes.resize(static_cast<std::size_t>(end - around.offset));
  const auto got = file.readAt(around.offset, around.bytes.data(), around.bytes.size());
  around.bytes.resize(got ? *got : 0);
  return around;
}

std::string previewText(const charset::Word& word, const Hit& hit, const FileSource& file, std::size_t span) {
  const auto w = static_cast<std::size_t>(hit.width / 8);
  // Whole units before the hit, so the text stays on its grid.
  const std::size_t before = static_cast<std::size_t>(std::min<std::uint64_t>(hit.offset / w, 16)) * w;
  const Around around = readAround(file, hit.offset, span, before, 16 * w);
  return decodeUnits(word, hit, around.bytes.data(), around.bytes.size());
}

std::vector<TableEntry> tableEntries(const charset::Word& word, const Hit& hit) {
  const std::int64_t largest =
      hit.width == 32 ? std::int64_t{0xFFFFFFFF} : (std::int64_t{1} << hit.width) - 1;
  std::vector<TableEntry> entries;
  const std::size_t classes = std::min(word.classes.size(), hit.bases.size());
  auto keyOf = [&](std::size_t c, std::size_t k) -> std::optional<std::vector<std::uint8_t>> {
    const std::int64_t v = hit.bases[c].value + static_cast<std::int64_t>(k);
    if (v < 0 || v > largest) return std::nullopt;
    return storedBytes(static_cast<std::uint64_t>(v), hit.width, hit.order);
  };
  std::optional<std::vector<std::uint8_t>> voiced, semi;
  for (std::size_t c = 0; c < classes; ++c) {
    const std::u32string& members = word.classes[c].members;
    for (std::size_t k = 0; k < members.size(); ++k)
      if (auto key = keyOf(c, k)) entries.push_back({*key, charset::encodeUtf8(members[k])});
    if (word.classes[c].setClass == charset::kMarkClass) {
      if (members.front() == charset::kVoicedMark) voiced = keyOf(c, 0);
      else semi = keyOf(c, 0);
    }
  }
  if (word.layout != charset::Dakuten::Mark) return entries;
  // A voiced kana is its plain kana followed by the mark.
  for (std::size_t c = 0; c < classes; ++c) {
    if (word.classes[c].setClass == charset::kMarkClass) continue;
    const std::u32string& members = word.classes[c].members;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const auto plain = keyOf(c, k);
      if (!plain) continue;
      for (const auto& [mark, markKey] : {std::pair{charset::kVoicedMark, &voiced}, std::pair{charset::kSemiVoicedMark, &semi}}) {
        if (!*markKey) continue;
        const auto composed = charset::composeKana(members[k], mark);
        if (!composed) continue;
        TableEntry e{*plain, charset::encodeUtf8(*composed)};
        e.key.insert(e.key.end(), (*markKey)->begin(), (*markKey)->end());
        entries.push_back(std::move(e));
      }
    }
  }
  return entries;
}

std::string baseText(std::int64_t value, int widthBits) {
  static const char* const kDigits = "0123456789ABCDEF";
  const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
  std::string digits;
  for (std::uint64_t v = magnitude; v != 0; v >>= 4) digits.insert(digits.begin(), kDigits[v & 15]);
  const auto wanted = static_cast<std::size_t>(widthBits / 4);
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace varezor::finder
