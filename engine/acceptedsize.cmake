# Writes the source of acceptedLibrarySize(): the size of the search-core
# library just linked. Run after each link; the file is rewritten only when
# the size changes, so the engine is not rebuilt for nothing.
#   cmake -DLIB=<library file> -DOUT=<generated .cpp> -P acceptedsize.cmake
if(NOT DEFINED LIB OR NOT DEFINED OUT)
  message(FATAL_ERROR "acceptedsize.cmake needs -DLIB=... and -DOUT=...")
endif()
if(NOT EXISTS "${LIB}")
  message(FATAL_ERROR "Search-core library not found: ${LIB}")
endif()
file(SIZE "${LIB}" size)
set(content "// Generated from the size of the linked search-core library.
#include <cstdint>

#include \"engine/searchcore.h\"

namespace varezor {

std::uintmax_t acceptedLibrarySize() { return ${size}u; }

}  // namespace varezor
")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
