// What the engine rows and the main window rows share, so that each GUI row
// measures the same work as the engine row it is compared with.
#pragma once
#include <cstdint>

namespace varezor::bench {

inline constexpr const char* kSectionEngine = "4 engine";
inline constexpr const char* kSectionPerHit = "5 per hit";

inline constexpr const char* kEngineNoopRow = "engine/whole-file/noop-host";
inline constexpr const char* kEnginePerHitRow = "engine/per-hit/noop-host";

// A planted word: 16 hits in the 256 MiB random file, so the rows measure the
// pieces, not the hits.
inline constexpr const char* kFewHitsWord = "sword";
// One capital, one small letter, one digit: no two characters of one class,
// so every position of any file is a hit, and each hit derives all three values.
inline constexpr const char* kEverywhereWord = "Ab1";
// The hits listed per pass: the main window's largest usual MaxResults.
inline constexpr std::int64_t kListedHits = 100000;

}  // namespace varezor::bench
