// Character-set files: a file either reads as classes in which every
// character stands once, found where it stands, and written back as lines
// reads back the same; or it is refused with a message naming the file. A
// word compiled against the set keeps every unit in its class.
#include <string>

#include "charset/charset.h"
#include "charset/word.h"
#include "common/fields.h"
#include "fuzz/fuzzcheck.h"

namespace {

using namespace varezor::charset;

void checkWord(const std::string& text, const CharacterSet& set, Dakuten layout) {
  const WordResult r = compileWord(text, set, layout);
  if (!r.word) {
    FUZZ_CHECK(r.error != WordError::None && !wordErrorText(r.error, set.name()).empty(), "a word refused silently");
    FUZZ_CHECK(r.error != WordError::InvalidUtf8 || !varezor::isValidUtf8(text), "a UTF-8 word refused as invalid");
    return;
  }
  const Word& word = *r.word;
  FUZZ_CHECK(!word.units.empty() && !word.classes.empty(), "a word without units or classes");
  for (const WordUnit& u : word.units) {
    if (u.cls < 0) {
      FUZZ_CHECK(!set.find(u.character), "a set member taken as any value");
      continue;
    }
    FUZZ_CHECK(static_cast<std::size_t>(u.cls) < word.classes.size(), "a unit names no class of the word");
    const std::u32string& members = word.classes[static_cast<std::size_t>(u.cls)].members;
    FUZZ_CHECK(u.position < members.size() && members[u.position] == u.character,
               "a unit does not stand where its class holds it");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varezor::fuzz::Input in(data, size);
  const auto layout = static_cast<Dakuten>(in.byte() % 3);
  const std::string word = in.text(32);
  const std::string_view text = in.rest();

  const SetFileResult r = parseSetText(text, "fuzz.set");
  if (!r.set) {
    FUZZ_CHECK(r.error != SetFileError::None, "a set refused without a reason");
    const std::string message = setFileErrorText(r, "fuzz.set");
    FUZZ_CHECK(message.find("fuzz.set") != std::string::npos, "the message does not name the file");
    if (r.error == SetFileError::TwoClasses)
      FUZZ_CHECK(r.otherLine >= 1 && r.otherLine <= r.line, "the two lines are out of order");
    // The built-in sets stand in for a refused file.
    const auto builtin = builtinSet(builtinSetNames()[static_cast<std::size_t>(size) % builtinSetNames().size()]);
    FUZZ_CHECK(builtin.has_value(), "a built-in set is missing");
    checkWord(word, *builtin, layout);
    return 0;
  }
  const CharacterSet& set = *r.set;
  FUZZ_CHECK(!set.classes().empty(), "a set without classes");
  std::string written = "# written back\r\n";
  for (std::size_t cls = 0; cls < set.classes().size(); ++cls) {
    const std::u32string& members = set.classes()[cls];
    FUZZ_CHECK(!members.empty(), "an empty class");
    for (std::size_t position = 0; position < members.size(); ++position) {
      const auto m = set.find(members[position]);
      FUZZ_CHECK(m && m->cls == cls && m->position == position, "a member is not found where it stands");
    }
    written += encodeUtf8(members) + "\r\n";
  }
  const SetFileResult again = parseSetText(written, "again.set");
  FUZZ_CHECK(again.set && again.set->classes() == set.classes(), "a set written back reads otherwise");
  checkWord(word, set, layout);
  return 0;
}
