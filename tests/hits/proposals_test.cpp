// Proposals from decoded text (space, end, line break with their evidence),
// the table lines they and the classes give, and the encoding widened by
// words that share no class.
#include <gtest/gtest.h>

#include "hits/completion.h"
#include "hits/proposals.h"

namespace varezor::hits {
namespace {

using finder::Base;
using finder::ByteOrder;

// Letters from 0x40 (a..z), '_' the space 0x5F, '.' F0, '|' the end FE,
// '/' the line break FD, '~' padding 00.
UnitRun run(const std::string& text) {
  UnitRun r;
  for (char c : text) {
    std::uint64_t v = 0;
    switch (c) {
      case '_': v = 0x5F; break;
      case '.': v = 0xF0; break;
      case '|': v = 0xFE; break;
      case '/': v = 0xFD; break;
      case '~': v = 0x00; break;
      default: v = static_cast<std::uint64_t>(0x40 + (c - 'a'));
    }
    r.values.push_back(v);
  }
  return r;
}

ClassBook book() {
  ClassBook b;
  b.add(*charset::compileWord("Aa0", *charset::builtinSet("latin"), charset::Dakuten::Own).word);
  return b;
}

std::string shown(const std::optional<Evidence>& e) {
  return e ? std::to_string(e->value) + "x" + std::to_string(e->count) : "none";
}

TEST(Proposals, NameTheSpaceTheEndAndTheLineBreakWithTheirEvidence) {
  const std::vector<Base> bases{{U'a', 0x40}};
  struct Case {
    const char* name;
    std::vector<std::string> runs;
    std::string space, end, lineBreak;
  } cases[] = {
      {"strings padded", {"~the_king_is_here|~~go_north|~~find_the_sword|~~"}, "95x6", "254x3", "none"},
      // Punctuation (seen before a space twice) is text, so the end follows it.
      {"full stops", {"~the_king._go_north._now|~~find_it._yes.|~~"}, "95x3", "254x2", "none"},
      // Back to back, nothing but text follows an end: the most frequent one.
      {"back to back", {"~the_king|go_north|find_it|now_run|"}, "95x4", "254x3", "none"},
      {"line breaks", {"~a_b_c/d_e_f/g_h_i/j|~~k_l/m|~~"}, "95x7", "254x2", "253x4"},
      // One stray value between words is no line break.
      {"stray", {"~a_b/c_d_e_f_g_h|~~"}, "95x6", "254x1", "none"},
      // The edges of a run count for nothing; no text, nothing proposed.
      {"edges", {"_ab|", "~~~~~"}, "none", "none", "none"},
  };
  for (const Case& c : cases) {
    std::vector<UnitRun> runs;
    for (const auto& r : c.runs) runs.push_back(run(r));
    const Proposals p = propose(runs, bases, book());
    EXPECT_EQ(shown(p.space), c.space) << c.name;
    EXPECT_EQ(shown(p.end), c.end) << c.name;
    EXPECT_EQ(shown(p.lineBreak), c.lineBreak) << c.name;
  }
}

TEST(Completion, WritesEveryMemberOfTheClassesAndTheAcceptedProposalsSortedByKey) {
  std::vector<charset::Word> words;
  for (const char* w : {"King", "42 gold", "CASTLE"})
    words.push_back(*charset::compileWord(w, *charset::builtinSet("latin"), charset::Dakuten::Own).word);
  ClassBook b;
  for (const auto& w : words) b.add(w);
  Group joined;  // King and "42 gold" agree on a
  joined.words = {0, 1};
  joined.bases = {{U'A', 0x20}, {U'a', 0x40}, {U'0', 0x10}};
  joined.count = 5;
  joined.score = 80;
  Group castle;  // only capitals: it adds nothing new
  castle.words = {2};
  castle.bases = {{U'A', 0x20}};
  const Group widened = widenEncoding({joined, castle}, b);
  EXPECT_EQ(widened.bases.size(), 3u);
  const auto lines = classLines(widened, words);
  Proposals p;
  p.space = Evidence{0x5F, 9};
  p.end = Evidence{0xFE, 3};
  auto all = lines;
  for (auto& l : proposalLines(p, widened)) all.push_back(l);
  const std::string text = tableText(all);
  EXPECT_EQ(text.substr(0, 14), "10=0\n11=1\n12=2");
  EXPECT_NE(text.find("\n20=A\n"), std::string::npos);
  EXPECT_NE(text.find("\n59=z\n5F= \n/FE=<end>\\n\\n\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10 + 26 + 26 + 2);

  // Words that share no class each give their own: the best of each is added.
  Group small;
  small.words = {1};
  small.bases = {{U'a', 0x40}, {U'0', 0x10}};
  Group clash;  // capitals over the small letters: left out
  clash.words = {2};
  clash.bases = {{U'A', 0x30}};
  const Group both = widenEncoding({small, clash, castle}, b);
  EXPECT_EQ(both.bases, (std::vector<Base>{{U'A', 0x20}, {U'a', 0x40}, {U'0', 0x10}}));
  EXPECT_EQ(both.words, (std::vector<std::size_t>{1, 2}));
  // 16-bit big-endian keys in stored order.
  Group wide = small;
  wide.width = 16;
  wide.order = ByteOrder::Big;
  wide.bases = {{U'a', 0x8260}, {U'0', 0x824F}};
  const auto wideLines = classLines(wide, words);
  EXPECT_NE(tableText(wideLines).find("8260=a\n"), std::string::npos);
}

}  // namespace
}  // namespace varezor::hits
