#include "tablefile/codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>
#include <ostream>

namespace varezor::tablefile {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kSlack = 16;                // over-copy room in the pools and the output
constexpr std::size_t kPieceBytes = 64 * 1024;    // a long string is given in pieces of about this size
constexpr std::size_t kMaxStackDepth = 256;       // switches in a cycle replace the top instead
constexpr std::size_t kStepRun = 1024;            // positions whose steps are looked up at once
constexpr std::uint8_t kEndsString = 1;           // DecodeStep::flags: an end token
constexpr std::uint8_t kLonger = 2;               // DecodeStep::flags: look in the trie (keyLength is 0)
constexpr std::size_t kFastEntries = 64;          // a table past the first gets step tables (3 KiB) from this size
constexpr std::size_t kPairEntries = 4096;        // and the pair steps (512 KiB) from this size

const char* const kHexDigits = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "\n" in an entry's text is a line break.
std::string endText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

struct Codec::Compiled {
  struct CEntry {
    std::uint32_t textOffset = 0;  // into pool
    std::uint32_t textLength = 0;
    EntryKind kind = EntryKind::Normal;
    std::uint32_t count = 0;
    std::uint32_t target = kNone;  // Switch: table index
  };
  // A trie node; a node's children stand side by side, sorted by their
  // byte, so the trie takes memory in proportion to the keys' bytes.
  struct Node {
    std::uint32_t entry = kNone;
    std::uint32_t firstChild = 0;  // index of the first child (the root is never a child)
    std::uint16_t childCount = 0;
    std::uint8_t byte = 0;  // the byte that leads here from the parent
  };
  // What decoding does at a position in the common case, looked up without a
  // branch (keyLength 0: go the long way).
  using Step = detail::DecodeStep;
  struct CTable {
    std::vector<Node> nodes{Node{}};
    std::vector<CEntry> entries;
    // For the first table and large ones only (others go the long way, so
    // that thousands of small switched-to tables stay small): the root's
    // children by byte; steps by first byte (a one-byte normal entry or end
    // token with nothing longer behind it), and, when some key is longer
    // than a byte, by the two bytes at a position (first * 256 + second:
    // 512 KiB, of which a text touches a few hundred lines). kLonger marks a
    // pair that starts a key of three bytes or more.
    std::vector<std::uint32_t> rootChildren;
    std::vector<Step> first;
    std::vector<Step> pairs;

    bool fast() const { return !first.empty(); }
    bool leaf(std::uint32_t node) const { return nodes[node].childCount == 0; }
    // The child of `node` along `byte`; 0: none.
    std::uint32_t child(std::uint32_t node, std::uint8_t byte) const {
      if (node == 0 && !rootChildren.empty()) return rootChildren[byte];
      const Node& n = nodes[node];
      const Node* begin = nodes.data() + n.firstChild;
      const Node* end = begin + n.childCount;
      const Node* it = n.childCount <= 8 ? std::find_if(begin, end, [byte](const Node& c) { return c.byte >= byte; })
                                         : std::lower_bound(begin, end, byte, [](const Node& c, std::uint8_t b) {
                                             return c.byte < b;
                                           });
      return it != end && it->byte == byte ? static_cast<std::uint32_t>(it - nodes.data()) : 0;
    }
    // The step at `bytes` when its longest match is a normal entry and the
    // match ends within `size` bytes; else a step of keyLength 0.
    Step longStep(const std::uint8_t* bytes, std::size_t size, std::uint32_t from = 0) const {
      // From the pair's node when the pair step names it (its keys' entries
      // of two bytes or less are then looked up only if nothing longer matches).
      std::uint32_t node = from;
      std::uint32_t best = kNone;
      std::size_t bestLength = 0;
      for (std::size_t depth = from == 0 ? 0 : 2;; ++depth) {
        if (leaf(node)) break;
        if (depth >= size) return {};  // the next block may make it longer
        node = child(node, bytes[depth]);
        if (node == 0) break;
        if (nodes[node].entry != kNone) {
          best = nodes[node].entry;
          bestLength = depth + 1;
        }
      }
      if (best == kNone && from != 0) {  // nothing longer: the pair's own entries
        if (nodes[from].entry != kNone) return stepOf(entries[nodes[from].entry], 2);
        const std::uint32_t one = child(0, bytes[0]);
        return nodes[one].entry == kNone ? Step{} : stepOf(entries[nodes[one].entry], 1);
      }
      if (best == kNone || bestLength > 0xFF) return {};
      return stepOf(entries[best], static_cast<std::uint8_t>(bestLength));
    }
    // The step of an entry that decodes to its text alone (a normal entry or
    // an end token); keyLength 0 for anything else.
    static Step stepOf(const CEntry& e, std::uint8_t keyLength) {
      if ((e.kind != EntryKind::Normal && e.kind != EntryKind::End) || e.textLength > 0xFFFF) return {};
      return {e.textOffset, static_cast<std::uint16_t>(e.textLength), keyLength,
              static_cast<std::uint8_t>(e.kind == EntryKind::End ? kEndsString : 0)};
    }
  };
  struct Candidate {
    std::string text;
    std::string key;
  };
  struct Linked {
    std::string label;
    std::string key;
    std::uint32_t count;
  };

  std::vector<CTable> tables;
  std::string pool;
  std::size_t longestKey = 1;
  std::size_t longestParams = 0;
  std::size_t longestText = 0;
  // Encoding through the first table: candidates by first byte, longest text
  // first (the earlier entry first among equal texts).
  std::array<std::vector<Candidate>, 256> candidates;
  std::vector<Linked> linked;
};

std::string decodedText(const Entry& entry) {
  switch (entry.kind) {
    case EntryKind::Normal:
    case EntryKind::End:
      return endText(entry.text);
    case EntryKind::Linked:
      return "[" + entry.text;
    case EntryKind::Switch:
      break;
  }
  return {};
}

Codec::Codec(const TableSet& set) : m_compiled(std::make_unique<Compiled>()) {
  Compiled& c = *m_compiled;
  const auto& tables = set.tables();
  std::unordered_map<std::string_view, std::uint32_t> byId;  // a switch's target, found at once
  for (std::size_t t = tables.size(); t-- > 0;)
    if (!tables[t].id.empty()) byId[tables[t].id] = static_cast<std::uint32_t>(t);
  c.tables.resize(tables.size());
  std::vector<std::pair<std::string_view, std::uint32_t>> keys;  // sorted, with their entries
  for (std::size_t t = 0; t < tables.size(); ++t) {
    Compiled::CTable& ct = c.tables[t];
    const auto entries = tables[t].entries();
    ct.entries.reserve(entries.size());
    keys.clear();
    for (const Entry* e : entries) {
      Compiled::CEntry ce;
      ce.kind = e->kind;
      ce.count = static_cast<std::uint32_t>(e->count);
      const std::string text = decodedText(*e);
      if (e->kind == EntryKind::Linked) c.longestParams = std::max(c.longestParams, static_cast<std::size_t>(e->count));
      if (e->kind == EntryKind::Switch) {
        const auto it = byId.find(e->text);
        if (it == byId.end()) continue;  // reading reported it; the bytes stay unknown
        ce.target = it->second;
      }
      ce.textOffset = static_cast<std::uint32_t>(c.pool.size());
      ce.textLength = static_cast<std::uint32_t>(text.size());
      c.pool += text;
      c.longestText = std::max(c.longestText, text.size());
      c.longestKey = std::max(c.longestKey, e->key.size());
      keys.emplace_back(e->key, static_cast<std::uint32_t>(ct.entries.size()));
      ct.entries.push_back(ce);
    }

    // The trie, node by node: each node's children made together, so that
    // they stand side by side. The keys below a node are a run of `keys`.
    struct Pending {
      std::uint32_t node;
      std::size_t from, to, depth;
    };
    std::vector<Pending> work{{0, 0, keys.size(), 0}};
    while (!work.empty()) {
      const Pending p = work.back();
      work.pop_back();
      std::size_t i = p.from;
      if (i < p.to && keys[i].first.size() == p.depth) ct.nodes[p.node].entry = keys[i++].second;
      const auto firstChild = static_cast<std::uint32_t>(ct.nodes.size());
      std::uint16_t count = 0;
      while (i < p.to) {
        const char b = keys[i].first[p.depth];
        std::size_t j = i;
        while (j < p.to && keys[j].first[p.depth] == b) ++j;
        Compiled::Node child;
        child.byte = static_cast<std::uint8_t>(b);
        work.push_back({static_cast<std::uint32_t>(ct.nodes.size()), i, j, p.depth + 1});
        ct.nodes.push_back(child);
        ++count;
        i = j;
      }
      ct.nodes[p.node].firstChild = firstChild;
      ct.nodes[p.node].childCount = count;
    }
    ct.nodes.shrink_to_fit();
    if (t != 0 && entries.size() < kFastEntries) continue;

    ct.rootChildren.assign(256, 0);
    for (std::uint32_t k = 0; k < ct.nodes[0].childCount; ++k) {
      const std::uint32_t node = ct.nodes[0].firstChild + k;
      ct.rootChildren[ct.nodes[node].byte] = node;
    }
    auto stepAt = [&](std::uint32_t node, std::uint8_t keyLength) -> Compiled::Step {
      const std::uint32_t entry = ct.nodes[node].entry;
      return entry == kNone ? Compiled::Step{} : Compiled::CTable::stepOf(ct.entries[entry], keyLength);
    };
    ct.first.resize(256);
    bool multiByte = false;
    for (std::size_t b0 = 0; b0 < 256; ++b0) {
      const std::uint32_t one = ct.child(0, static_cast<std::uint8_t>(b0));
      if (one == 0) continue;
      if (ct.leaf(one))
        ct.first[b0] = stepAt(one, 1);
      else
        multiByte = true;
    }
    if (multiByte && (t == 0 || entries.size() >= kPairEntries)) {
      ct.pairs.resize(std::size_t{65536});
      for (std::size_t b0 = 0; b0 < 256; ++b0) {
        const std::uint32_t one = ct.child(0, static_cast<std::uint8_t>(b0));
        for (std::size_t b1 = 0; b1 < 256; ++b1) {
          Compiled::Step& step = ct.pairs[b0 * 256 + b1];
          if (one == 0) continue;
          if (ct.leaf(one)) {
            step = ct.first[b0];
            continue;
          }
          const std::uint32_t two = ct.child(one, static_cast<std::uint8_t>(b1));
          if (two != 0 && !ct.leaf(two)) {
            step.flags = kLonger;  // a longer key may follow
            step.textOffset = two;
          }
          else
            step = two != 0 ? stepAt(two, 2) : stepAt(one, 1);
        }
      }
    }
  }
  c.pool.append(kSlack, '\0');

  // Encoding candidates of the first table.
  for (const Entry* e : tables.front().entriesInOrder()) {
    if (e->kind == EntryKind::Linked) {
      c.linked.push_back({"[" + e->text, e->key, static_cast<std::uint32_t>(e->count)});
      continue;
    }
    if (e->kind == EntryKind::Switch) continue;
    std::string text = decodedText(*e);
    if (text.empty()) continue;
    const auto first = static_cast<unsigned char>(text.front());
    c.candidates[first].push_back({std::move(text), e->key});
  }
  for (auto& list : c.candidates)
    std::stable_sort(list.begin(), list.end(), [](const Compiled::Candidate& a, const Compiled::Candidate& b) {
      return a.text.size() > b.text.size();
    });
  std::stable_sort(c.linked.begin(), c.linked.end(),
                   [](const Compiled::Linked& a, const Compiled::Linked& b) { return a.label.size() > b.label.size(); });
}

Codec::~Codec() = default;

std::size_t Codec::longestMatch() const { return m_compiled->longestKey + m_compiled->longestParams; }

std::size_t Codec::memoryBytes() const {
  const Compiled& c = *m_compiled;
  auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  std::size_t total = bytes(c.tables) + c.pool.capacity() + bytes(c.linked);
  for (const auto& t : c.tables)
    total += bytes(t.nodes) + bytes(t.entries) + bytes(t.rootChildren) + bytes(t.first) + bytes(t.pairs);
  for (const auto& list : c.candidates) {
    total += bytes(list);
    for (const auto& candidate : list) total += candidate.text.capacity() + candidate.key.capacity();
  }
  return total;
}

Codec::KeyMatch Codec::match(std::uint32_t table, const std::uint8_t* bytes, std::size_t size) const {
  const Compiled::CTable& ct = m_compiled->tables[table];
  KeyMatch m;
  std::uint32_t node = 0;
  std::uint32_t best = kNone;
  for (std::size_t depth = 0;; ++depth) {
    if (ct.leaf(node)) break;
    if (depth >= size) {
      m.cut = true;
      break;
    }
    node = ct.child(node, bytes[depth]);
    if (node == 0) break;
    if (ct.nodes[node].entry != kNone) {
      best = ct.nodes[node].entry;
      m.keyLength = depth + 1;
    }
  }
  if (best == kNone) return m;
  const Compiled::CEntry& e = ct.entries[best];
  m.kind = e.kind;
  m.text = std::string_view(m_compiled->pool).substr(e.textOffset, e.textLength);
  m.count = e.count;
  m.target = e.target;
  return m;
}

// ---- encoding -------------------------------------------------------------------

EncodeResult Codec::encode(std::string_view text) const {
  const Compiled& c = *m_compiled;
  EncodeResult result;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto first = static_cast<unsigned char>(text[i]);
    bool matched = false;
    for (const auto& candidate : c.candidates[first]) {
      if (text.compare(i, candidate.text.size(), candidate.text) == 0) {
        result.bytes += candidate.key;
        i += candidate.text.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (text[i] == '[') {
      // What decoding writes: "[label $12 $34]" for a linked entry.
      for (const auto& l : c.linked) {
        if (text.compare(i, l.label.size(), l.label) != 0) continue;
        std::size_t p = i + l.label.size();
        std::string params;
        for (std::uint32_t k = 0; k < l.count; ++k) {
          if (p + 4 > text.size() || text[p] != ' ' || text[p + 1] != '$') break;
          const int hi = hexValue(text[p + 2]);
          const int lo = hexValue(text[p + 3]);
          if (hi < 0 || lo < 0) break;
          params += static_cast<char>(hi * 16 + lo);
          p += 4;
        }
        if (params.size() != l.count || p >= text.size() || text[p] != ']') continue;
        result.bytes += l.key + params;
        i = p + 1;
        matched = true;
        break;
      }
      // The placeholder of an unknown byte: "[41]".
      if (!matched && i + 3 < text.size() && text[i + 3] == ']' && hexValue(text[i + 1]) >= 0 &&
          hexValue(text[i + 2]) >= 0) {
        result.bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 4;
        matched = true;
      }
      if (matched) continue;
    }
    // The whole character, for the message.
    std::size_t length = 1;
    if (first >= 0xF0)
      length = 4;
    else if (first >= 0xE0)
      length = 3;
    else if (first >= 0xC0)
      length = 2;
    result.errorAt = i;
    result.character = std::string(text.substr(i, length));
    result.bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

std::string encodeErrorText(const EncodeResult& result) {
  // The code point of the character, when it is well-formed UTF-8.
  const std::string& ch = result.character;
  std::uint32_t cp = 0;
  bool known = !ch.empty();
  if (known) {
    const auto lead = static_cast<unsigned char>(ch[0]);
    const std::size_t length = ch.size();
    cp = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(ch[k]);
      if ((b & 0xC0) != 0x80) known = false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (length == 1 && lead >= 0x80) known = false;
  }
  char code[16] = "";
  if (known) std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(cp));
  std::string shown;
  for (const char c : ch) {
    const auto b = static_cast<unsigned char>(c);
    if (known && b >= 0x20) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHexDigits[b >> 4];
      shown += kHexDigits[b & 0x0F];
    }
  }
  return "the character \"" + shown + "\"" + code + " at position " + std::to_string(result.errorAt) +
         " has no entry in the table";
}

// ---- decoding -------------------------------------------------------------------

Decoder::Decoder(const Codec& codec, DecodeOptions options)
    : m_c(codec.compiled()), m_options(std::move(options)), m_placeholders(256), m_stack{Level{0, 0}} {
  m_out.resize(kPieceBytes + m_c.longestText + 2 * kSlack);
}

Decoder::~Decoder() = default;

// Made when first met: a short string costs no more than its bytes.
const std::string& Decoder::placeholder(std::uint8_t b) {
  std::string& p = m_placeholders[b];
  if (!p.empty()) return p;
  const std::string& pattern = m_options.placeholder;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == 'X' && i + 1 < pattern.size() && pattern[i + 1] == 'X') {
      p += kHexDigits[b >> 4];
      p += kHexDigits[b & 0x0F];
      ++i;
    } else {
      p += pattern[i];
    }
  }
  return p;
}

void Decoder::append(const char* text, std::size_t length) {
  if (m_length + length + kSlack > m_out.size()) m_out.resize((m_length + length + kSlack) * 2);
  std::memcpy(m_out.data() + m_length, text, length);
  m_length += length;
}

bool Decoder::emit(DecodeSink& sink, bool complete) {
  if (!sink.piece(m_start, std::string_view(m_out.data(), m_length), complete)) m_stopped = true;
  m_length = 0;
  if (complete) m_open = false;
  return !m_stopped;
}

std::size_t Decoder::feed(std::span<const std::uint8_t> bytes, std::uint64_t offset, bool last, DecodeSink& sink) {
  if (m_stopped) return bytes.size();
  const std::uint8_t* data = bytes.data();
  const std::size_t n = bytes.size();
  const char* pool = m_c.pool.data();
  const bool perToken = m_options.perToken;
  m_stepsTable = nullptr;  // positions are counted from this block's start
  std::size_t i = 0;
  while (i < n) {
    if (!m_open) {
      m_open = true;
      m_start = offset + i;
    }
    Level& level = m_stack.back();
    const Codec::Compiled::CTable& table = m_c.tables[level.table];

    // Most of a text: normal entries, copied in a tight loop; anything else
    // (a control code, an unknown byte, a key cut by the block's end, a
    // counted switch) goes the long way below.
    if (!perToken && level.remaining == 0 && table.fast()) {
      if (m_steps.empty()) m_steps.resize(kStepRun);
      // The buffer always has room for one more text past kPieceBytes.
      std::size_t length = m_length;
      char* out = m_out.data();
      while (i < n && length < kPieceBytes) {
        // The steps of a run of positions are looked up first, each on its
        // own (no lookup waits for the one before), then walked; the walk is
        // one load per entry. Steps depend only on the bytes and the table,
        // so a run stays good until the table changes.
        if (i + 1 < n) {
          if (&table != m_stepsTable || i < m_stepsFrom || i >= m_stepsFrom + m_stepsCount) {
            const std::size_t count = std::min(kStepRun, n - 1 - i);
            if (table.pairs.empty()) {
              for (std::size_t k = 0; k < count; ++k) m_steps[k] = table.first[data[i + k]];
            } else {
              const Codec::Compiled::Step* pairs = table.pairs.data();
              for (std::size_t k = 0; k < count; ++k) {
                Codec::Compiled::Step step = pairs[std::size_t{data[i + k]} * 256 + data[i + k + 1]];
                // Keys of three bytes or more ("the"): the trie, here rather
                // than in the walk below, which would have to stop for them.
                if (step.flags & kLonger) step = table.longStep(data + i + k, n - i - k, step.textOffset);
                m_steps[k] = step;
              }
            }
            m_stepsTable = &table;
            m_stepsFrom = i;
            m_stepsCount = count;
          }
          const std::size_t end = m_stepsFrom + m_stepsCount;
          const Codec::Compiled::Step* steps = m_steps.data();
          const std::size_t from = m_stepsFrom;
          while (i < end && length < kPieceBytes) {
            const Codec::Compiled::Step step = steps[i - from];
            if (step.keyLength == 0) break;
            std::memcpy(out + length, pool + step.textOffset, 8);
            if (step.textLength > 8) std::memcpy(out + length, pool + step.textOffset, step.textLength);
            length += step.textLength;
            i += step.keyLength;
            if (step.flags & kEndsString) {
              m_length = length;
              if (!emit(sink, true)) return i;
              length = 0;
              if (i < n) {
                m_open = true;
                m_start = offset + i;
              }
            }
          }
          if (i < end) {
            if (length >= kPieceBytes) break;
          } else {
            continue;
          }
        }
        // The last byte of the block, or a step the tables do not resolve.
        const Codec::Compiled::Step f = table.first[data[i]];
        if (f.flags & kEndsString) break;  // the long way ends the string
        std::uint32_t textOffset = f.textOffset;
        std::size_t textLength = f.textLength;
        std::size_t keyLength = 1;
        if (f.keyLength == 0) {
          std::uint32_t node = table.child(0, data[i]);
          if (node == 0) break;
          std::uint32_t best = table.nodes[node].entry;
          std::size_t depth = 1;
          bool cut = false;
          while (!table.leaf(node)) {
            if (i + depth >= n) {
              cut = true;
              break;
            }
            node = table.child(node, data[i + depth]);
            if (node == 0) break;
            ++depth;
            if (table.nodes[node].entry != kNone) {
              best = table.nodes[node].entry;
              keyLength = depth;
            }
          }
          if (cut || best == kNone) break;
          const Codec::Compiled::CEntry& e = table.entries[best];
          if (e.kind != EntryKind::Normal) break;
          textOffset = e.textOffset;
          textLength = e.textLength;
        }
        std::memcpy(out + length, pool + textOffset, 8);
        if (textLength > 8) std::memcpy(out + length, pool + textOffset, textLength);
        length += textLength;
        i += keyLength;
      }
      m_length = length;
      if (m_length >= kPieceBytes && !emit(sink, false)) return i;
      if (i >= n) break;
    }

    // The longest key at i.
    std::uint32_t node = 0;
    std::uint32_t best = kNone;
    std::size_t bestLength = 0;
    std::size_t depth = 0;
    for (;;) {
      if (table.leaf(node)) break;
      if (i + depth >= n) {
        if (!last) return i;  // a longer key may go on in the next block
        break;
      }
      const std::uint32_t child = table.child(node, data[i + depth]);
      if (child == 0) break;
      node = child;
      ++depth;
      if (table.nodes[node].entry != kNone) {
        best = table.nodes[node].entry;
        bestLength = depth;
      }
    }

    if (best == kNone) {
      if (m_stack.size() > 1) {  // back to the table before this one
        m_stack.pop_back();
        continue;
      }
      const std::string& p = placeholder(data[i]);
      if (perToken) {
        m_start = offset + i;
        append(p.data(), p.size());
        if (!emit(sink, false)) return i + 1;
      } else {
        append(p.data(), p.size());
      }
      ++i;
      continue;
    }

    const Codec::Compiled::CEntry& e = table.entries[best];
    const std::size_t at = i;
    if (perToken) m_start = offset + at;
    bool counts = true;
    switch (e.kind) {
      case EntryKind::Normal:
        append(pool + e.textOffset, e.textLength);
        i += bestLength;
        break;
      case EntryKind::End:
        append(pool + e.textOffset, e.textLength);
        i += bestLength;
        break;
      case EntryKind::Linked: {
        if (i + bestLength + e.count > n && !last) return i;
        append(pool + e.textOffset, e.textLength);
        const std::size_t params = std::min<std::size_t>(e.count, n - i - bestLength);
        for (std::size_t k = 0; k < params; ++k) {
          const std::uint8_t b = data[i + bestLength + k];
          const char hex[4] = {' ', '$', kHexDigits[b >> 4], kHexDigits[b & 0x0F]};
          append(hex, 4);
        }
        append("]", 1);
        i += bestLength + params;
        break;
      }
      case EntryKind::Switch:
        counts = false;
        i += bestLength;
        if (m_stack.size() >= kMaxStackDepth) m_stack.pop_back();
        m_stack.push_back(Level{e.target, e.count});
        break;
    }
    if (counts && m_stack.size() > 1) {
      Level& active = m_stack.back();
      if (active.remaining > 0 && --active.remaining == 0) m_stack.pop_back();
    }
    if (e.kind == EntryKind::End) {
      if (!emit(sink, true)) return i;
    } else if (perToken && e.kind != EntryKind::Switch) {
      if (!emit(sink, false)) return i;
    } else if (m_length >= kPieceBytes) {
      if (!emit(sink, false)) return i;
    }
  }
  if (last && m_open) {
    if (perToken) {
      m_open = false;
      m_length = 0;
    } else {
      emit(sink, true);
    }
  }
  return n;
}

// ---- whole buffers --------------------------------------------------------------

namespace {

class Collect : public DecodeSink {
public:
  bool piece(std::uint64_t start, std::string_view text, bool complete) override {
    if (!m_inString) {
      strings.push_back({start, {}});
      m_inString = true;
    }
    strings.back().text += text;
    if (complete) m_inString = false;
    return true;
  }
  std::vector<DecodedString> strings;

private:
  bool m_inString = false;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const DecodedString& s) { return out << s.offset << ":" << s.text; }

std::vector<DecodedString> decodeStrings(const Codec& codec, std::span<const std::uint8_t> bytes,
                                         std::uint64_t offset, const DecodeOptions& options) {
  Decoder decoder(codec, options);
  Collect sink;
  decoder.feed(bytes, offset, true, sink);
  return std::move(sink.strings);
}

std::string decodeText(const Codec& codec, std::string_view bytes, const DecodeOptions& options) {
  std::string text;
  for (const auto& s : decodeStrings(
           codec, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0,
           options))
    text += s.text;
  return text;
}

}  // namespace varezor::tablefile
