#include "searchcore/lines.h"

#include <algorithm>
#include <cstring>

namespace varezor::searchcore {

std::size_t formatHexLine(const std::uint8_t* bytes, std::size_t count, char* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  count = std::min(count, kLineBytes);
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out[n++] = ' ';
    out[n++] = kDigits[bytes[i] >> 4];
    out[n++] = kDigits[bytes[i] & 15];
  }
  std::memset(out + n, 0, kHexLineLimit - n);
  return n;
}

std::size_t formatAsciiLine(const std::uint8_t* bytes, std::size_t count, char* out) {
  count = std::min(count, kLineBytes);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = bytes[i];
    const bool blank = b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F ||
                       b == 0x90 || b == 0x9D;
    out[i] = blank ? '.' : static_cast<char>(b);
  }
  std::memset(out + count, 0, kAsciiLineLimit - count);
  return count;
}

}  // namespace varezor::searchcore
