// One search run: the engine called with -1, -1 again and again (resuming
// where the last hit left it) until it returns -1 or the sink has enough,
// each hit handed over with its values and views. The window and the
// command line both list their hits through it.
//
// Edge cases: a sink that wants no call at all gets none and the run finds
// nothing; a stop asked of the engine (Terminate) or a file changed during
// the run ends it like the engine's own -1; views that cannot be read (no
// search of that width, which cannot happen right after a hit) leave the
// hit's texts empty and viewsRead false, so the hit is not lost.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/lettervalues.h"
#include "engine/orbisk.h"

namespace varezor {

// What the run hands over for each hit. Texts are Windows-1252 bytes.
struct SearchHit {
  std::int32_t offset = -1;
  LetterValues values;
  std::string preview;  // Preview(viewReach)
  std::string ascii;    // ASCIIView(viewReach)
  std::string numeric;  // NumericView(viewReach)
  bool viewsRead = true;
};

// One engine call of the run.
struct SearchCall {
  std::string path;  // the system's narrow text (common/nativepath.h)
  bool sixteen = false;
};

class SearchSink {
public:
  virtual ~SearchSink() = default;
  // Asked before each call: the file and width of that call (read anew, so
  // a width chosen during the run counts from the next call and no hit is
  // passed over), or nothing to end the run (the sink has enough hits).
  [[nodiscard]] virtual std::optional<SearchCall> nextCall() = 0;
  // A hit; false ends the run.
  virtual bool take(const SearchHit& hit) = 0;
};

// Bytes shown on each side of a hit in its views, in the window and the CLI.
inline constexpr std::int16_t kHitViewReach = 15;

// Runs the search from the engine's resume point over its range with `word`
// (Windows-1252 bytes) and returns the number of hits handed to the sink.
// The engine's Terminate is cleared before the first call.
std::int64_t runSearch(Orbisk& engine, const std::string& word, SearchSink& sink,
                       std::int16_t viewReach = kHitViewReach);

}  // namespace varezor
