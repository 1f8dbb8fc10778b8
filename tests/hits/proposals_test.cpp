// Proposals from decoded text (space, end, line break with their evidence),
// the table lines they and the classes give, and the encoding widened by
// words that share no class.
#include <gtest/gtest.h>

#include <functional>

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

// A game's text block as a translator meets it: strings back to back, each
// closed by the end, its punctuation and the letters of classes no word
// fixed (voiced kana) outside the classes.
TEST(Proposals, GameTextGivesTheSpaceTheEndAndTheLineBreakATranslatorWouldTake) {
  const charset::CharacterSet hiragana = *charset::builtinSet("hiragana");
  const std::u32string gojuon = hiragana.classes()[0], voiced = hiragana.classes()[1], small = hiragana.classes()[3];
  auto english = [](char32_t c) -> std::uint64_t {
    if (c >= U'A' && c <= U'Z') return 0x80 + (c - U'A');
    if (c >= U'a' && c <= U'z') return 0xA0 + (c - U'a');
    switch (c) {
      case U' ': return 0x40;
      case U'.': return 0x42;
      case U',': return 0x4C;
      case U'?': return 0x43;
      case U'!': return 0x41;
      default: return 0xFE;  // the line break
    }
  };
  auto kana = [&](char32_t c) -> std::uint64_t {
    if (gojuon.find(c) != std::u32string::npos) return 0x01 + gojuon.find(c);
    if (voiced.find(c) != std::u32string::npos) return 0x30 + voiced.find(c);
    if (small.find(c) != std::u32string::npos) return 0x50 + small.find(c);
    return c == U' ' ? 0x00 : c == U'\u3002' ? 0x5E : c == U'\uFF01' ? 0x5C : 0x5D;  // space, 。, ！, ？
  };
  struct Case {
    const char* name;
    std::vector<std::u32string> strings;
    std::function<std::uint64_t(char32_t)> code;
    const char* words;
    std::string space, end, lineBreak;
  } cases[] = {
      {"English, end FF, line break FE",
       {U"Welcome to the castle of Mira.", U"The king awaits you in the\nthrone room.", U"Where is the sword?",
        U"Take the sword and go\nnorth, hero.", U"You have no gold!", U"The inn is closed at\nnight.",
        U"Rest well, hero.", U"The village sleeps.", U"Go north to the\ncave of light.", U"Thank you!"},
       english, "Aa", "64x68", "255x20", "254x8"},
      {"kana, space 00, end FF",
       {U"ゆうしゃよ まおうを たおして くれ！", U"ここは はじまりの むらです。", U"やどやに とまりますか？",
        U"おかねが たりません。", U"まちの そとは きけんだ！", U"ひがしの どうくつに いけ。",
        U"ありがとう ゆうしゃさま！", U"きょうは もう おやすみ。"},
       kana, "ゆうしゃ", "0x24", "255x14", "none"},
  };
  for (const Case& c : cases) {
    UnitRun run{{0x33, 0x12, 0x11, 0x07}};
    for (int copy = 0; copy < 2; ++copy)
      for (const std::u32string& s : c.strings) {
        for (const char32_t ch : s) run.values.push_back(c.code(ch));
        run.values.push_back(0xFF);
      }
    for (const std::uint64_t v : {0x12, 0x34, 0x56}) run.values.push_back(v);
    const bool isKana = std::string(c.words) != "Aa";
    const charset::Word word =
        *charset::compileWord(c.words, isKana ? hiragana : *charset::builtinSet("latin"), charset::Dakuten::Own).word;
    ClassBook b;
    b.add(word);
    const std::vector<Base> bases = isKana ? std::vector<Base>{{U'あ', 0x01}, {U'ぁ', 0x50}}
                                           : std::vector<Base>{{U'A', 0x80}, {U'a', 0xA0}};
    const Proposals p = propose({run}, bases, b);
    EXPECT_EQ(shown(p.space), c.space) << c.name;
    EXPECT_EQ(shown(p.end), c.end) << c.name;
    EXPECT_EQ(shown(p.lineBreak), c.lineBreak) << c.name;
  }
  // Two or three sightings are offered, not taken.
  EXPECT_FALSE(wellFounded(Evidence{0xFE, 3}));
  EXPECT_TRUE(wellFounded(Evidence{0xFE, 4}));
  EXPECT_FALSE(wellFounded(std::nullopt));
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
