// The language file: whatever languages.dat holds, the list holds only
// section headers, without gaps; loading any listed language, or one that is
// missing, leaves a full table of UTF-8 texts and never fails; a section that
// ends early gives the built-in texts.
#include <string>

#include "common/fields.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "settings/languages.h"

namespace {

using namespace varezor::languages;

bool builtInTable() {
  for (int i = 1; i <= kEntryCount; ++i)
    if (text(static_cast<Ui>(i)) != builtInText(static_cast<Ui>(i))) return false;
  return true;
}

void checkLoaded(const std::string& name) {
  LoadLanguage(name);
  FUZZ_CHECK(CurrentLanguage() == name || (CurrentLanguage() == "[English]" && builtInTable()),
             "another language than the one asked for, without the built-in texts");
  for (int i = 1; i <= kEntryCount; ++i)
    FUZZ_CHECK(varezor::isValidUtf8(text(static_cast<Ui>(i))), "a text that is not UTF-8");
  FUZZ_CHECK(!textOrBuiltIn(Ui::MenuHoldValues).empty(), "an entry without a text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    setMessageHook([](const std::string&, const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  varezor::fuzz::writeScratchFile("languages.dat", bytes);
  resetForTesting();

  BuildLanguageList();
  bool ended = false;
  int listed = 0;
  for (int slot = 0; slot < kLanguageSlots; ++slot) {
    const std::string& name = LanguageList(slot);
    if (name.empty()) {
      ended = true;
      continue;
    }
    FUZZ_CHECK(!ended, "a gap in the language list");
    FUZZ_CHECK(name.size() >= 2 && name.front() == '[' && name.back() == ']', "a listed name is no header");
    ++listed;
  }
  FUZZ_CHECK(listed <= 100, "more than 100 languages listed");
  for (int slot = 0; slot < listed && slot < 4; ++slot) checkLoaded(LanguageList(slot));
  checkLoaded("[English]");
  checkLoaded("[No such language]");

  // A section read straight from the bytes.
  varezor::FieldReader reader{std::string(bytes)};
  if (!ReadLanguageSection(reader)) FUZZ_CHECK(builtInTable(), "a short section leaves other texts");
  return 0;
}
