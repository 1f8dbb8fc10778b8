#include "detailview/linetext.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>

#include "common/numeric.h"
#include "searchcore/lines.h"

namespace varezor::detailview {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// An absent value still claims its range from 0 (shown as "#").
std::int64_t valueOf(std::optional<std::int32_t> value) { return value.value_or(0); }

}  // namespace

std::string& PadWithZeros(std::string& text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string offsetText(std::int64_t offset, bool hexadecimal) {
  if (offset < 0) offset = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, hexadecimal ? "%llX" : "%llu",
                static_cast<unsigned long long>(offset));
  std::string text(buf);
  return PadWithZeros(text, kOffsetWidth);
}

std::string switchOffsetText(std::string_view text, bool toHexadecimal) {
  std::uint64_t value = 0;
  if (toHexadecimal) {
    // Decimal digits up to the first other character; 2^40 is far beyond any file.
    for (char c : text) {
      if (c < '0' || c > '9' || value > (std::uint64_t{1} << 40)) break;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
  } else {
    value = parseHexPrefix(text);
  }
  return offsetText(static_cast<std::int64_t>(value), toHexadecimal);
}

char decodeByte(unsigned char byte, const LetterValues& values) {
  const std::int64_t b = byte;
  const std::int64_t small = valueOf(values.small);
  if (small <= b && b <= small + 25) {
    return values.small ? static_cast<char>(b - small + 'a') : '#';
  }
  const std::int64_t capital = valueOf(values.capital);
  if (capital <= b && b <= capital + 25) {
    return values.capital ? static_cast<char>(b - capital + 'A') : '#';
  }
  // Eleven values: the one after "9" shows as ":".
  const std::int64_t digit = valueOf(values.digit);
  if (digit <= b && b <= digit + 10) {
    return values.digit ? static_cast<char>(b - digit + '0') : '#';
  }
  return '#';
}

std::string decodeBytes(std::span<const unsigned char> bytes, const LetterValues& values) {
  std::string result;
  result.reserve(bytes.size());
  for (unsigned char b : bytes) result.push_back(decodeByte(b, values));
  return result;
}

std::string DecodeLineText(const std::filesystem::path& file, std::int64_t rowOffset,
                           const LetterValues& values) {
  if (rowOffset < 0) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  in.seekg(static_cast<std::streamoff>(rowOffset));
  if (!in) return {};
  unsigned char bytes[kBytesPerRow];
  in.read(reinterpret_cast<char*>(bytes), kBytesPerRow);
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
  return decodeBytes(std::span<const unsigned char>(bytes, got), values);
}

std::string bufferText(const char* buffer, std::size_t size) {
  const char* end = std::find(buffer, buffer + size, '\0');
  return std::string(buffer, end);
}

std::optional<std::int64_t> fileLength(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  // Positions are signed 32-bit: a larger file is shown up to that limit.
  return static_cast<std::int64_t>(std::min<std::uintmax_t>(size, kInt32Max));
}

std::optional<std::int64_t> wholeFileLength(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  return static_cast<std::int64_t>(std::min<std::uintmax_t>(size, std::numeric_limits<std::int64_t>::max()));
}

namespace {

template <std::size_t (*Format)(const std::uint8_t*, std::size_t, char*), std::size_t Size>
std::string wideLine(const std::filesystem::path& file, std::int64_t rowOffset) {
  if (rowOffset < 0) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  in.seekg(static_cast<std::streamoff>(rowOffset));
  if (!in) return {};
  std::uint8_t bytes[kBytesPerRow];
  in.read(reinterpret_cast<char*>(bytes), kBytesPerRow);
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
  char buffer[Size + 1] = {};
  Format(bytes, got, buffer);
  return bufferText(buffer, Size);
}

}  // namespace

std::string wideHexLine(const std::filesystem::path& file, std::int64_t rowOffset) {
  return wideLine<searchcore::formatHexLine, kHexBufferSize>(file, rowOffset);
}

std::string wideAsciiLine(const std::filesystem::path& file, std::int64_t rowOffset) {
  return wideLine<searchcore::formatAsciiLine, kAsciiBufferSize>(file, rowOffset);
}

std::int32_t scrollScale(std::int64_t length) {
  if (length <= 0) return 0;
  return static_cast<std::int32_t>(std::min(length / kBytesPerScrollUnit, kInt32Max));
}

std::int32_t effectiveScale(std::int32_t scale) { return std::max(scale, 1); }

std::int32_t fitRows(std::int32_t listHeight, std::int32_t rowHeight) {
  if (rowHeight <= 0 || listHeight <= 0) return 0;
  return listHeight / rowHeight;
}

std::int32_t pageRows(std::int32_t fit) { return std::max(fit - 2, 1); }

std::int32_t rowsToShow(std::int64_t start, std::optional<std::int64_t> length, std::int32_t fit) {
  if (!length) return 1;
  const std::int64_t remaining = *length - std::max<std::int64_t>(start, 0);
  const std::int64_t rowsLeft = remaining > 0 ? (remaining + kBytesPerRow - 1) / kBytesPerRow : 0;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, std::min<std::int64_t>(rowsLeft, fit - 2)));
}

std::int64_t lastTopLine(std::optional<std::int64_t> length) {
  if (!length) return kInt32Max / kBytesPerRow;
  if (*length <= 0) return 0;
  return (*length - 1) / kBytesPerRow;
}

std::int32_t scrollMaximum(std::int64_t length, std::int32_t scale) {
  const std::int64_t unit = std::int64_t{effectiveScale(scale)} * kBytesPerRow;
  return static_cast<std::int32_t>(std::max<std::int64_t>(length, 0) / unit + 1);
}

std::int64_t clampTopLine(std::int64_t topLine, std::int64_t lastLine) {
  return std::clamp<std::int64_t>(topLine, 0, std::max<std::int64_t>(lastLine, 0));
}

std::int64_t moveTopLine(std::int64_t topLine, std::int64_t lines, std::int64_t lastLine) {
  const std::int64_t held = clampTopLine(topLine + lines, lastLine);
  if (lines > 0) return std::max(held, topLine);
  if (lines < 0) return std::min(held, std::max<std::int64_t>(topLine, 0));
  return topLine;
}

std::int64_t nextTopLine(std::int64_t topLine, std::int32_t position, std::int32_t lastPosition,
                         std::int32_t pageRows, std::int32_t scale, std::int64_t lastLine) {
  const std::int64_t delta = std::int64_t{position} - lastPosition;
  std::int64_t lines = 0;
  if (delta == 1) {
    lines = 1;
  } else if (delta == -1) {
    lines = -1;
  } else if (delta == pageRows) {
    lines = pageRows;
  } else if (delta == -std::int64_t{pageRows}) {
    lines = -std::int64_t{pageRows};
  } else if (delta == -std::int64_t{lastPosition}) {
    if (lastPosition != 0) return 0;
  } else {
    lines = delta * effectiveScale(scale);
  }
  return moveTopLine(topLine, lines, lastLine);
}

}  // namespace varezor::detailview
