#include "tablefile/shortest.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <map>
#include <queue>
#include <unordered_map>
#include <vector>

#include "tablefile/codec.h"

namespace varezor::tablefile {
namespace {

constexpr std::size_t kMaxOpenSwitches = 8;  // bounds the search; real scripts nest one or two

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of "[41]" at `at`, or -1.
int rawByteAt(std::string_view text, std::size_t at) {
  if (at + 4 > text.size() || text[at] != '[' || text[at + 3] != ']') return -1;
  const int hi = hexValue(text[at + 1]);
  const int lo = hexValue(text[at + 2]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

std::size_t utf8Length(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The character at `at` (cut short at the text's end).
std::string firstCharacter(std::string_view text, std::size_t at) {
  return std::string(text.substr(at, utf8Length(static_cast<unsigned char>(text[at]))));
}

}  // namespace

struct ShortestEncoder::Compiled {
  struct Spelling {
    std::string text;  // what decoding writes (a linked entry: "[label")
    std::string key;
    EntryKind kind = EntryKind::Normal;
    std::uint32_t count = 0;
    std::uint32_t target = 0;  // Switch: the table
  };
  struct CTable {
    std::vector<std::string> keys;  // sorted, for the longest-key check
    // Normal and End entries by their text's first character (a byte would
    // put most of a Japanese table under one lead byte).
    std::unordered_map<std::string, std::vector<Spelling>> byFirstCharacter;
    std::vector<Spelling> other;                          // Linked and Switch entries
  };
  explicit Compiled(const TableSet& set) : codec(set) {}
  Codec codec;
  std::vector<CTable> tables;

  // Whether `prefix` is a key of the table, and whether a longer key starts with it.
  std::pair<bool, bool> look(std::uint32_t table, const std::string& prefix) const {
    const auto& keys = tables[table].keys;
    auto it = std::lower_bound(keys.begin(), keys.end(), prefix);
    const bool isKey = it != keys.end() && *it == prefix;
    if (isKey) ++it;
    return {isKey, it != keys.end() && it->starts_with(prefix)};
  }
};

namespace {

// A search state: where in the text, which tables are open, and the byte
// sequences that what follows must not continue into a key (a key read just
// before that is the start of a longer one, or a table that must not know
// the next bytes because reading falls back past it).
struct Level {
  std::uint32_t table = 0;
  std::uint32_t remaining = 0;
  auto operator<=>(const Level&) const = default;
};
struct Pending {
  std::uint32_t table = 0;
  std::string prefix;
  auto operator<=>(const Pending&) const = default;
};
struct State {
  std::size_t pos = 0;
  std::vector<Level> stack;
  std::vector<Pending> pending;
  auto operator<=>(const State&) const = default;
};

}  // namespace

ShortestEncoder::ShortestEncoder(const TableSet& set) : m_c(std::make_unique<Compiled>(set)) {
  const auto& tables = set.tables();
  std::unordered_map<std::string, std::uint32_t> byId;
  for (std::size_t t = 0; t < tables.size(); ++t)
    if (!tables[t].id.empty()) byId.emplace(tables[t].id, static_cast<std::uint32_t>(t));
  m_c->tables.resize(tables.size());
  for (std::size_t t = 0; t < tables.size(); ++t) {
    Compiled::CTable& ct = m_c->tables[t];
    for (const Entry* e : tables[t].entries()) {
      Compiled::Spelling s{decodedText(*e), e->key, e->kind, static_cast<std::uint32_t>(e->count), 0};
      if (e->kind == EntryKind::Switch) {
        const auto it = byId.find(e->text);
        if (it == byId.end()) continue;  // decoding treats it as unknown bytes too
        s.target = it->second;
      }
      ct.keys.push_back(e->key);  // entries() is sorted by key
      if (e->kind == EntryKind::Normal || e->kind == EntryKind::End) {
        if (s.text.empty()) continue;  // writes nothing: never part of a shortest spelling
        ct.byFirstCharacter[firstCharacter(s.text, 0)].push_back(std::move(s));
      } else {
        ct.other.push_back(std::move(s));
      }
    }
  }
}

ShortestEncoder::~ShortestEncoder() = default;

ShortestEncoding ShortestEncoder::encode(std::string_view text) const {
  const Compiled& c = *m_c;
  ShortestEncoding result;

  // Dijkstra over states, the cost being bytes written. Each state keeps the
  // step that reached it first (at the least cost).
  struct Node {
    State state;
    std::size_t cost = 0;
    std::size_t parent = 0;
    std::string bytes;  // written by the step into this state
  };
  std::vector<Node> nodes;
  std::map<State, std::size_t> index;
  using Item = std::pair<std::size_t, std::size_t>;  // cost, node
  std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
  std::vector<bool> settled;

  auto reach = [&](State next, std::size_t from, std::string bytes) {
    const std::size_t cost = nodes[from].cost + bytes.size();
    std::sort(next.pending.begin(), next.pending.end());
    next.pending.erase(std::unique(next.pending.begin(), next.pending.end()), next.pending.end());
    const auto [it, added] = index.emplace(next, nodes.size());
    if (!added) {
      Node& known = nodes[it->second];
      if (settled[it->second] || known.cost <= cost) return;
      known.cost = cost;
      known.parent = from;
      known.bytes = std::move(bytes);
      queue.emplace(cost, it->second);
      return;
    }
    nodes.push_back(Node{std::move(next), cost, from, std::move(bytes)});
    settled.push_back(false);
    queue.emplace(cost, nodes.size() - 1);
  };
  // Continues every pending sequence with `bytes`: false when one becomes a
  // key (decoding would read something else); a sequence no key continues is
  // dropped.
  auto walk = [&](std::vector<Pending>& pending, std::string_view bytes) {
    for (const char b : bytes) {
      std::size_t kept = 0;
      for (std::size_t k = 0; k < pending.size(); ++k) {
        pending[k].prefix += b;
        const auto [isKey, longer] = c.look(pending[k].table, pending[k].prefix);
        if (isKey) return false;
        if (!longer) continue;
        if (kept != k) pending[kept] = std::move(pending[k]);
        ++kept;
      }
      pending.resize(kept);
      if (pending.empty()) break;
    }
    return true;
  };

  nodes.push_back(Node{State{0, {Level{0, 0}}, {}}, 0, 0, {}});
  settled.push_back(false);
  index.emplace(nodes.front().state, 0);
  queue.emplace(0, 0);
  std::size_t furthest = 0;
  std::size_t done = SIZE_MAX;
  while (!queue.empty()) {
    const auto [cost, id] = queue.top();
    queue.pop();
    if (settled[id] || cost != nodes[id].cost) continue;
    settled[id] = true;
    const State state = nodes[id].state;  // a copy: reach() may grow `nodes`
    furthest = std::max(furthest, state.pos);
    if (state.pos == text.size()) {
      done = id;
      break;
    }
    // Read from level j: the levels above it fall back, which they do only
    // where their tables know none of the bytes that follow.
    for (std::size_t j = state.stack.size(); j-- > 0;) {
      std::vector<Pending> base = state.pending;
      for (std::size_t above = j + 1; above < state.stack.size(); ++above)
        base.push_back(Pending{state.stack[above].table, {}});
      std::vector<Level> stack(state.stack.begin(), state.stack.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      const std::uint32_t table = stack.back().table;

      // One step: `key` then `params` read in `table`; pos moves to `to`.
      auto step = [&](const std::string& key, std::string_view params, std::size_t to, std::vector<Level> after,
                      bool ownKey) {
        std::vector<Pending> pending = base;
        if (!walk(pending, key)) return;
        if (ownKey && c.look(table, key).second) pending.push_back(Pending{table, key});
        if (!walk(pending, params)) return;
        reach(State{to, std::move(after), std::move(pending)}, id, key + std::string(params));
      };
      auto counted = [&] {
        std::vector<Level> after = stack;
        if (after.size() > 1 && after.back().remaining > 0 && --after.back().remaining == 0) after.pop_back();
        return after;
      };

      const Compiled::CTable& ct = c.tables[table];
      if (state.pos < text.size())
        if (const auto it = ct.byFirstCharacter.find(firstCharacter(text, state.pos)); it != ct.byFirstCharacter.end())
          for (const auto& s : it->second)
            if (text.compare(state.pos, s.text.size(), s.text) == 0)
              step(s.key, {}, state.pos + s.text.size(), counted(), true);
      for (const auto& s : ct.other) {
        if (s.kind == EntryKind::Switch) {
          if (stack.size() >= kMaxOpenSwitches) continue;
          std::vector<Level> after = stack;
          after.push_back(Level{s.target, s.count});
          step(s.key, {}, state.pos, std::move(after), true);
          continue;
        }
        // A linked entry as decoding writes it: "[label $12 $34]".
        if (text.compare(state.pos, s.text.size(), s.text) != 0) continue;
        std::size_t p = state.pos + s.text.size();
        std::string params;
        while (params.size() < s.count && p + 4 <= text.size() && text[p] == ' ' && text[p + 1] == '$' &&
               hexValue(text[p + 2]) >= 0 && hexValue(text[p + 3]) >= 0) {
          params += static_cast<char>(hexValue(text[p + 2]) * 16 + hexValue(text[p + 3]));
          p += 4;
        }
        if (params.size() == s.count && p < text.size() && text[p] == ']') step(s.key, params, p + 1, counted(), true);
      }
      // A byte no table knows there: "[41]", written only from the first table.
      if (j == 0) {
        if (const int raw = rawByteAt(text, state.pos); raw >= 0) {
          base.push_back(Pending{0, {}});
          step(std::string(1, static_cast<char>(raw)), {}, state.pos + 4, stack, false);
        }
      }
    }
  }

  if (done == SIZE_MAX) {
    result.status = ShortestEncoding::Status::NoSpelling;
    result.errorAt = furthest;
    result.character = firstCharacter(text, furthest);
    return result;
  }
  std::vector<const std::string*> pieces;
  for (std::size_t id = done; id != 0; id = nodes[id].parent) pieces.push_back(&nodes[id].bytes);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) result.bytes += **it;
  if (decodeText(c.codec, result.bytes) != text) {
    result.status = ShortestEncoding::Status::NoRoundTrip;
    result.bytes.clear();
  }
  return result;
}

std::string shortestErrorText(const ShortestEncoding& result) {
  switch (result.status) {
    case ShortestEncoding::Status::Ok:
      return {};
    case ShortestEncoding::Status::NoSpelling: {
      EncodeResult named;
      named.errorAt = result.errorAt;
      named.character = result.character;
      return encodeErrorText(named);
    }
    case ShortestEncoding::Status::NoRoundTrip:
      return "no encoding of the text decodes back to it";
  }
  return {};
}

}  // namespace varezor::tablefile
