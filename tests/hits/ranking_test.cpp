// Ranking on files as games hold them: 300 English sentences and 300
// hiragana strings among random bytes, each script in an encoding of its own
// (class blocks, space, punctuation and the end byte at random places), the
// strings scattered or in one bank. For short words the file holds many
// look-alike encodings (in the noise, and one value off inside the text);
// the real encoding must come first with its exact count.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "charset/charset.h"
#include "finder/search.h"
#include "hits/score.h"
#include "tests/support/tempfolder.h"

namespace varezor::hits {
namespace {

using Rng = std::mt19937;

// Draws a value in [0, n) by reducing the generator's output modulo n, so n must be above zero.
std::size_t pick(Rng& rng, std::size_t n) { return static_cast<std::size_t>(rng() % n); }

// Deduces the array length N from the argument's type, so callers pass only the array and each
// entry is equally likely.
template <std::size_t N>
const char* any(Rng& rng, const char* const (&list)[N]) {
  return list[pick(rng, N)];
}

// Builds one sentence from an optional opening, a subject, a predicate and an ending. Entries
// listed more than once weight the draw: three of the eight openings are empty, and three of the
// six endings are a full stop.
std::string englishSentence(Rng& rng) {
  static const char* const subjects[] = {"The old king", "The young girl", "A brave knight", "Her brother",
                                         "The people of the village", "My friend", "The wizard", "Nobody",
                                         "The keeper of the gate", "She", "He", "They", "We", "The captain",
                                         "Everyone in the town", "The last of the guards", "Your father"};
  static const char* const predicates[] = {
      "went to the castle",         "found the sword of light",    "never came back",
      "spoke to the guard at night", "used the GNU tools to build it", "waited for a long time",
      "opened the door of the tower", "is the best of them all",    "heard a strange noise",
      "asked about the dragon",     "gave me a map of the north",  "needs more gold",
      "lost the key to the cellar", "sailed across the sea",       "wrote a letter to the queen",
      "knows the name of the beast", "climbed the mountain in the snow", "sold the ring for nine coins"};
  static const char* const openings[] = {"", "", "", "When the sun went down, ", "After the war, ", "Then ",
                                         "In the morning, ", "There was a storm and "};
  static const char* const ends[] = {".", ".", ".", "!", "?", ", and then it rained."};
  // When an opening was drawn, the subject follows it mid-sentence and gets its first letter
  // lowered on the next lines.
  std::string s = any(rng, openings);
  std::string subject = any(rng, subjects);
  if (!s.empty()) subject[0] = static_cast<char>(subject[0] | 0x20);  // "then she", not "then She"
  return s + subject + " " + any(rng, predicates) + any(rng, ends);
}

// Builds "who は what particle verb", sometimes followed by "、" and an extra phrase. It ends with
// "！" one time in four and "。" otherwise. The result is decoded into code points so each character
// maps to one encoding value, and the decode is assumed to succeed.
std::u32string kanaString(Rng& rng) {
  static const char* const who[] = {"ももたろう", "おじいさん", "おばあさん", "いぬ", "さる", "きじ", "おに", "おひめさま",
                                    "むらのひと", "わたし", "ねこ", "むすめ", "ゆうしゃ", "まほうつかい", "おうさま"};
  static const char* const what[] = {"やま", "かわ", "しま", "もも", "きびだんご", "たから", "ふね", "むら", "しろ",
                                     "おにぎり", "てがみ", "そら", "ゆめ", "ほし", "みせ", "くすり", "ぬの", "つるぎ",
                                     "はこ", "えほん"};
  static const char* const verb[] = {"いきました", "みつけました", "たべました", "もらいました", "かえりました", "あいました",
                                     "ひろいました", "まちました", "よみました", "かいました", "ねむりました", "わらいました"};
  static const char* const particle[] = {"を", "に", "へ", "と", "で"};
  static const char* const extra[] = {"", "", "「ありがとう」といいました", "ちょっとまって", "きょうはいいてんきです",
                                      "こんにちは", "さようなら", "へんじをください", "せかいはひろい", "ゆっくりやすんでね"};
  std::string s = std::string(any(rng, who)) + "は" + any(rng, what) + any(rng, particle) + any(rng, verb);
  const std::string tail = any(rng, extra);
  if (!tail.empty()) s += std::string("、") + tail;
  s += pick(rng, 4) == 0 ? "！" : "。";
  return *charset::decodeUtf8(s);
}

// An encoding: blocks of consecutive values placed in a random order with
// random gaps, each character its value.
using Encoding = std::map<char32_t, unsigned char>;

// Needs the blocks to hold at most 256 characters in total, otherwise spare wraps around. Each
// block's leading gap is drawn from [0, 2·spare/blocks left] and capped at what is still spare.
// Because of this the last value stays at or below 255. For example, the English blocks hold
// 26+26+10+1+5+1 = 69 characters, leaving 187 spare, so the first gap is drawn from pick(rng,
// 187/6*2+1) = 0..62.
Encoding layBlocks(const std::vector<std::u32string>& blocks, Rng& rng) {
  std::vector<std::size_t> order(blocks.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  std::size_t used = 0;
  for (const auto& b : blocks) used += b.size();
  std::size_t spare = 256 - used;
  Encoding e;
  std::size_t at = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t gap = pick(rng, spare / (order.size() - k) * 2 + 1);
    const std::size_t g = std::min(gap, spare);
    spare -= g;
    at += g;
    // Values within one block are consecutive, which matches the class blocks a search word's
    // bases assume.
    for (const char32_t c : blocks[order[k]]) e[c] = static_cast<unsigned char>(at++);
  }
  return e;
}

// Includes both ends, so range(U'A', U'Z') gives 26 characters; if from is past to, the string is
// empty.
std::u32string range(char32_t from, char32_t to) {
  std::u32string s;
  for (char32_t c = from; c <= to; ++c) s += c;
  return s;
}

// Keeps both encodings next to the bytes so the test can encode a search word exactly as the file
// holds it.
struct TestFile {
  std::string bytes;
  Encoding english, kana;
};

constexpr char32_t kEnd = 0x1F;  // stands for the end of a string in both encodings

// Encodes 300 English and 300 kana strings, each followed by its encoding's end value, into 2^18 =
// 262144 random bytes. With bank set they are written back to back; otherwise each string gets its
// own slot in shuffled order.
TestFile testFile(Rng& rng, bool bank) {
  TestFile f;
  f.english = layBlocks({range(U'A', U'Z'), range(U'a', U'z'), range(U'0', U'9'), U" ", U".,!?'", {kEnd}}, rng);
  const auto hiragana = charset::builtinSet("hiragana");
  const auto& hira = hiragana->classes();
  // Only the first four hiragana classes and this punctuation are laid out, so every character
  // kanaString produces must appear here, or e.at throws std::out_of_range while encoding.
  f.kana = layBlocks({hira[0], hira[1], hira[2], hira[3], U"。、！？「」", {kEnd}}, rng);
  std::vector<std::string> strings;
  auto encode = [](const std::u32string& text, const Encoding& e) {
    std::string out;
    for (const char32_t c : text) out += static_cast<char>(e.at(c));
    return out + static_cast<char>(e.at(kEnd));
  };
  for (int k = 0; k < 300; ++k) {
    const std::string s = englishSentence(rng);
    // The English text is ASCII, so widening each byte to char32_t already gives its code point.
    strings.push_back(encode(std::u32string(s.begin(), s.end()), f.english));
  }
  for (int k = 0; k < 300; ++k) strings.push_back(encode(kanaString(rng), f.kana));
  f.bytes.resize(std::size_t{1} << 18);
  for (char& b : f.bytes) b = static_cast<char>(rng());
  if (bank) {
    // One script bank: English first, then the kana, as a game keeps them.
    std::size_t at = pick(rng, f.bytes.size() / 2);
    for (const std::string& s : strings) {
      std::copy(s.begin(), s.end(), f.bytes.begin() + static_cast<std::ptrdiff_t>(at));
      at += s.size();
    }
  } else {
    // Each string somewhere of its own, never over another.
    const std::size_t slot = f.bytes.size() / strings.size();
    std::shuffle(strings.begin(), strings.end(), rng);
    for (std::size_t k = 0; k < strings.size(); ++k) {
      const std::size_t at = k * slot + pick(rng, slot - strings[k].size());
      std::copy(strings[k].begin(), strings[k].end(), f.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  return f;
}

// Resumes one byte after each match, so overlapping matches all count: "aa" in "aaa" counts 2.
std::size_t occurrences(const std::string& bytes, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1)) ++n;
  return n;
}

struct Search {
  const char* word;
  const char* set;
};

// Makes twenty runs, each search twice: runs 0-9 scatter the strings and runs 10-19 use one bank.
// The seed 1000+run makes every file reproducible.
TEST(Ranking, TheRealEncodingComesFirstWithItsCountInNineteenOfTwenty) {
  const Search searches[] = {{"The", "latin"},     {"of", "latin"},       {"GNU", "latin"},
                             {"and", "latin"},     {"king", "latin"},     {"もも", "hiragana"},
                             {"たろう", "hiragana"}, {"ありがとう", "hiragana"}, {"おに", "hiragana"},
                             {"しま", "hiragana"}};
  test::TempFolder folder;
  int right = 0;
  std::string wrong;
  for (int run = 0; run < 20; ++run) {
    const Search& search = searches[run % 10];
    Rng rng(static_cast<unsigned>(1000 + run));
    const TestFile f = testFile(rng, run >= 10);
    const std::filesystem::path path = folder.write("rom" + std::to_string(run) + ".bin", f.bytes);
    const auto set = charset::builtinSet(search.set);
    const charset::Word word = *charset::compileWord(search.word, *set, charset::Dakuten::Own).word;
    // Latin words are searched in the English encoding and hiragana words in the kana encoding.
    const Encoding& e = std::string(search.set) == "latin" ? f.english : f.kana;
    std::string encoded;
    std::vector<finder::Base> real;
    const std::u32string text = *charset::decodeUtf8(search.word);
    // The word's bytes in the file's encoding, used to count the exact occurrences the real group
    // must report.
    for (const char32_t c : text) encoded += static_cast<char>(e.at(c));
    // The expected bases pair each class's first member with its value, in class order, because
    // the comparison with g.bases needs both the same order and the same representatives.
    for (const charset::WordClass& c : word.classes) real.push_back({c.members.front(), e.at(c.members.front())});

    Grouper grouper({word});
    struct Sink : finder::HitSink {
      Grouper& g;
      explicit Sink(Grouper& grouper) : g(grouper) {}
      // Every hit goes to the grouper under word index 0, and returning true keeps the search
      // going.
      bool take(const finder::Hit& hit) override {
        g.add(0, hit);
        return true;
      }
    } sink(grouper);
    finder::SearchSettings settings;
    ASSERT_EQ(finder::searchFile(path, finder::WordPattern(word, 8, finder::ByteOrder::Little), settings, sink).status,
              finder::SearchStatus::Finished);
    const auto file = finder::FileSource::open(path);
    ASSERT_TRUE(file);
    const std::vector<Group> groups = rankedGroups(grouper, &*file, false);
    ASSERT_FALSE(groups.empty());
    // Counts every occurrence in the whole file, including chance matches in the random bytes,
    // since those are hits of the real encoding too.
    const std::size_t expected = occurrences(f.bytes, encoded);
    const auto place = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.bases == real; });
    // A run counts as right only when the real group ranks first and its count equals the exact
    // occurrence count.
    if (place == groups.begin() && groups.front().count == expected) {
      ++right;
    } else {
      auto describe = [&](const Group& g) {
        std::string b;
        for (const auto& x : g.bases) b += " " + std::to_string(x.value);
        const Reading r = readGroup(g, grouper.book(), *file);
        return " (" + std::to_string(g.count) + " hits, score " + std::to_string(g.score) + ", weight " +
               std::to_string(g.weight) + " in " + std::to_string(r.inText) + " near " + std::to_string(r.nearFit) + " span " + std::to_string(r.span) + " like " + std::to_string(r.likeness) +
               " bases" + b + ")";
      };
      wrong += describe(groups.front()) + (place == groups.end() ? "" : describe(*place));
      wrong += "\n  " + std::string(search.word) + (run >= 10 ? " (bank)" : " (scattered)") + ": ranked " +
               (place == groups.end() ? std::string("nowhere")
                                      : std::to_string(place - groups.begin() + 1) + " with " +
                                            std::to_string(place->count) + " of " + std::to_string(expected));
    }
  }
  // Allows one miss in the twenty runs, and the message lists each miss with its top group and its
  // real group.
  EXPECT_GE(right, 19) << "wrong:" << wrong;
}

}  // namespace
}  // namespace varezor::hits
