// Every language of the shipped languages.dat has its translation of the
// windows' tr() texts, found by the header the language module reports.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/fields.h"
#include "platform/translator.h"
#include "settings/languages.h"
#include "testfolder.h"

namespace varezor::languages {
namespace {

TEST(ShippedLanguages, EachHasItsTranslationAndEnglishNeedsNone) {
  resetForTesting();
  std::string bytes;
  ASSERT_TRUE(readFileBytes(std::filesystem::path(VAREZOR_SOURCE_DIR) / "data" / "languages.dat", bytes));
  testing::TestFolder folder;
  folder.write("languages.dat", bytes);
  BuildLanguageList();

  std::set<std::string> suffixes;
  int count = 0;
  for (int slot = 0; slot < kLanguageSlots && !LanguageList(slot).empty(); ++slot, ++count) {
    const std::string& header = LanguageList(slot);
    const std::string suffix = platform::translationLocale(header).toStdString();
    if (header == "[English]") {
      EXPECT_EQ(suffix, "") << header;
    } else {
      EXPECT_NE(suffix, "") << header;
      suffixes.insert(suffix);
    }
  }
  EXPECT_EQ(count, 5);
  EXPECT_EQ(suffixes, (std::set<std::string>{"de", "es", "fr", "it"}));
  resetForTesting();
}

}  // namespace
}  // namespace varezor::languages
