#include "engine/searchrun.h"

namespace varezor {

std::int64_t runSearch(Orbisk& engine, const std::string& word, SearchSink& sink, std::int16_t viewReach) {
  engine.setTerminate(false);
  std::int64_t hits = 0;
  for (;;) {
    const std::optional<SearchCall> call = sink.nextCall();
    if (!call) break;
    const std::int32_t at = call->sixteen ? engine.RelativeSearch16(call->path, word, -1, -1)
                                          : engine.RelativeSearch(call->path, word, -1, -1);
    if (at == -1) break;
    ++hits;
    SearchHit hit;
    hit.offset = at;
    try {
      hit.values = engine.values();
      hit.preview = engine.Preview(viewReach);
      hit.ascii = engine.ASCIIView(viewReach);
      hit.numeric = engine.NumericView(viewReach);
    } catch (const OrbiskError&) {
      hit = SearchHit{at, {}, {}, {}, {}, false};
    }
    if (!sink.take(hit)) break;
  }
  return hits;
}

}  // namespace varezor
