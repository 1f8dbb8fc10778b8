// The exported functions of sirvane4.dll. One call: open, one read per chunk
// of positions (a single read for the engine's pieces; a small read first
// right after a hit near the start of a call), close. The word
// is compiled once per call into buffers kept per thread, so a call allocates
// nothing once the buffers have grown to the pieces in use.
#define SIRVANE4_BUILDING
#include "searchcore/sirvane4.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/pagebuffer.h"
#include "searchcore/kernels.h"
#include "searchcore/lines.h"
#include "searchcore/romfile.h"

namespace {

using namespace varezor::searchcore;

// Callers passing a very wide range get it in chunks, so memory stays bounded.
constexpr std::int64_t kChunkPositions = std::int64_t{1} << 20;

// Hits come in clusters (a short word in text, a word that fits anywhere),
// and after each hit the caller starts a new piece right behind it. When the
// last call of this thread found its hit this close to its start, the next
// call reads this many positions first and the rest only when they hold no
// match, instead of a whole piece per hit. A sparse search never probes, so
// its pieces still cost one read each.
constexpr std::int64_t kProbePositions = 4096;
thread_local bool lastHitNearStart = false;

std::int32_t search(const char* path, const char* word, std::int32_t start, std::int32_t end,
                    int width) noexcept {
  try {
    bool probe = lastHitNearStart;
    lastHitNearStart = false;
    if (!path || !word || word[0] == '\0' || start > end) return -1;
    const std::int64_t first = std::max<std::int32_t>(start, 0);
    const std::size_t length = std::strlen(word);
    const auto span = static_cast<std::int64_t>(length) * width;

    RomFile file(path);
    if (!file.ok()) return -1;
    thread_local Pattern pattern;
    thread_local varezor::PageBytes buffer;
    static const Kernel kernel = bestKernel();
    pattern.compile(reinterpret_cast<const std::uint8_t*>(word), length, width);
    const auto found = [first](std::int64_t hit) {
      lastHitNearStart = hit - first < kProbePositions;
      return static_cast<std::int32_t>(hit);
    };

    // Starts below end (at most 2^31 - 1); a read that comes back short marks
    // the end of the file, so no size query is needed.
    for (std::int64_t at = first; at < end; at += kChunkPositions) {
      const std::int64_t positions = std::min<std::int64_t>(kChunkPositions, end - at);
      const auto bytes = static_cast<std::size_t>(positions - 1 + span);
      if (buffer.size() < bytes) buffer.resize(bytes);  // grows only; never shrinks
      std::size_t got = 0;
      std::size_t from = 0;  // positions below this have been searched
      if (probe && positions > kProbePositions) {
        probe = false;
        // Every position of the probe has all its bytes in the probe's read.
        const auto probeBytes = static_cast<std::size_t>(kProbePositions - 1 + span);
        got = file.readAt(at, buffer.data(), probeBytes);
        const std::int64_t hit = findFirst(kernel, pattern, buffer.data(), got, 0,
                                           static_cast<std::size_t>(kProbePositions));
        if (hit >= 0) return found(at + hit);
        if (got < probeBytes) break;  // the file ends within the probe
        from = static_cast<std::size_t>(kProbePositions);
      }
      got += file.readAt(at + static_cast<std::int64_t>(got), buffer.data() + got, bytes - got);
      const std::int64_t hit =
          findFirst(kernel, pattern, buffer.data(), got, from, static_cast<std::size_t>(positions));
      if (hit >= 0) return found(at + hit);
      if (got < bytes) break;  // the file ends within this chunk
    }
    return -1;
  } catch (...) {
    return -1;  // out of memory: report no match rather than throw across the C boundary
  }
}

template <std::size_t (*Format)(const std::uint8_t*, std::size_t, char*)>
std::int32_t line(const char* path, char* buffer, std::int32_t position) noexcept {
  if (!buffer) return 0;
  std::uint8_t bytes[kLineBytes];
  std::size_t count = 0;
  if (path && position >= 0) {
    RomFile file(path);
    count = file.readAt(position, bytes, kLineBytes);
  }
  Format(bytes, count, buffer);
  // The bytes shown, the same for both lines (the text's length is strlen's).
  return static_cast<std::int32_t>(count);
}

}  // namespace

extern "C" {

SIRVANE4_API std::int32_t SIRVANE4_CALL cercainrom(const char* path, const char* word,
                                                   std::int32_t start, std::int32_t end) {
  return search(path, word, start, end, 1);
}

SIRVANE4_API std::int32_t SIRVANE4_CALL cercasedicibit(const char* path, const char* word,
                                                       std::int32_t start, std::int32_t end) {
  return search(path, word, start, end, 2);
}

SIRVANE4_API std::int32_t SIRVANE4_CALL hexline(const char* path, char* buffer,
                                                std::int32_t position) {
  return line<formatHexLine>(path, buffer, position);
}

SIRVANE4_API std::int32_t SIRVANE4_CALL asciiline(const char* path, char* buffer,
                                                  std::int32_t position) {
  return line<formatAsciiLine>(path, buffer, position);
}

}  // extern "C"
