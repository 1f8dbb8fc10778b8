// A folder of the harness's own, made once per process, that stands in for
// the program's folder (where varezor.ini and languages.dat live).
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/programfolder.h"
#include "fuzz/fuzzcheck.h"

namespace varezor::fuzz {

inline const std::filesystem::path& scratchProgramFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "varezor-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    setProgramFolder(pattern);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void writeScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(scratchProgramFolder() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good(), "the scratch file could not be written");
}

}  // namespace varezor::fuzz
