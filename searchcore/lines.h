// The two line texts of the detail view, from up to 16 bytes already read.
#pragma once
#include <cstddef>
#include <cstdint>

namespace varezor::searchcore {

constexpr std::size_t kLineBytes = 16;
// Bytes a line may occupy including its NUL; the rest of the caller's buffer
// (50 and 20 bytes) is never touched.
constexpr std::size_t kHexLineLimit = 49;
constexpr std::size_t kAsciiLineLimit = 17;

// "4F 6B 20 ..." for count (<= 16) bytes: two upper-case digits each, single
// spaces between, none at the end. Writes exactly kHexLineLimit bytes: the text,
// then NULs. Returns the text's length.
std::size_t formatHexLine(const std::uint8_t* bytes, std::size_t count, char* out);

// The bytes as Windows-1252 shows them, '.' for those that show nothing
// (below 32, 127, and 81, 8D, 8F, 90, 9D). Writes exactly kAsciiLineLimit
// bytes: the text, then NULs. Returns the text's length.
std::size_t formatAsciiLine(const std::uint8_t* bytes, std::size_t count, char* out);

}  // namespace varezor::searchcore
