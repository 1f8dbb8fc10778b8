// The settings file: whatever varezor.ini holds, loading gives settings in
// their ranges, saving them succeeds, and loading what was saved gives them
// back (with the texts a quoted field cannot hold left out as documented).
#include <string>

#include "common/fields.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "settings/iniloader.h"

namespace {

using varezor::iniloader::Settings;

// What a save keeps of the settings: a text with a double quote cannot be
// stored; such a recent file is dropped (the later ones move up) and such a
// language is stored as the default.
Settings whatSurvives(const Settings& s) {
  Settings out = s;
  if (out.SelectedLanguage.find('"') != std::string::npos) out.SelectedLanguage = Settings{}.SelectedLanguage;
  std::size_t next = 1;
  for (std::size_t slot = 1; slot <= 4; ++slot)
    if (s.RecentFiles[slot].find('"') == std::string::npos) out.RecentFiles[next++] = s.RecentFiles[slot];
  for (; next <= 4; ++next) out.RecentFiles[next].clear();
  return out;
}

bool same(const Settings& a, const Settings& b) {
  return a.HoldValues == b.HoldValues && a.MaxResults == b.MaxResults && a.SelectedLanguage == b.SelectedLanguage &&
         a.RecentFiles == b.RecentFiles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varezor::iniloader;
  varezor::fuzz::writeScratchFile("varezor.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  settings().SelectedLanguage = "left over";
  LoadSettings();
  const Settings loaded = settings();
  FUZZ_CHECK(loaded.HoldValues == 0 || loaded.HoldValues == -1, "hold-values neither true nor false");
  FUZZ_CHECK(!loaded.SelectedLanguage.empty() && loaded.SelectedLanguage != "left over", "no language loaded");
  FUZZ_CHECK(varezor::isValidUtf8(loaded.SelectedLanguage), "a language that is not UTF-8");
  for (const std::string& recent : loaded.RecentFiles) FUZZ_CHECK(varezor::isValidUtf8(recent), "a path that is not UTF-8");
  FUZZ_CHECK(loaded.RecentFiles[0].empty() && loaded.RecentFiles[5].empty(), "an unused recent-file slot filled");

  FUZZ_CHECK(SaveSettings(), "the settings could not be saved");
  SetDefaultSettings();
  LoadSettings();
  FUZZ_CHECK(same(settings(), whatSurvives(loaded)), "saved settings load back otherwise");
  return 0;
}
