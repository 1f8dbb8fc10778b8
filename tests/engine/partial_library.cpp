// A stand-in library that exports only one of the four functions, for the
// loader's test of a library that lacks the others.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t cercainrom(const char*, const char*,
                                                                          std::int32_t, std::int32_t) {
  return -1;
}
