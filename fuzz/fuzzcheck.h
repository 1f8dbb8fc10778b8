// What every harness shares: a hard failure with a message when a property
// breaks (the fuzzer then keeps the input), and a reader that takes the
// harness's choices from the front of the input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <algorithm>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define VAREZOR_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAREZOR_FUZZ_ASAN 1
#endif
#endif
#ifdef VAREZOR_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

#define FUZZ_CHECK(condition, what)                                                              \
  do {                                                                                           \
    if (!(condition)) ::varezor::fuzz::fail(__FILE__, __LINE__, #condition, what);               \
  } while (false)

namespace varezor::fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* condition, std::string_view what) {
  std::fprintf(stderr, "%s:%d: property broken: %s (%.*s)\n", file, line, condition, static_cast<int>(what.size()),
               what.data());
  std::abort();
}

// Reads the input from the front; past its end every read gives 0.
class Input {
public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  std::uint32_t u16() { return std::uint32_t{byte()} | std::uint32_t{byte()} << 8; }
  std::uint32_t u32() { return u16() | u16() << 16; }
  bool flag() { return (byte() & 1) != 0; }
  // A text of at most `limit` bytes, its length read first.
  std::string text(std::size_t limit) {
    std::size_t length = byte();
    if (length > limit) length = limit;
    if (length > m_size - m_pos) length = m_size - m_pos;
    std::string out(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return out;
  }
  std::string_view rest() {
    std::string_view out(reinterpret_cast<const char*>(m_data + m_pos), m_size - m_pos);
    m_pos = m_size;
    return out;
  }
  bool empty() const { return m_pos >= m_size; }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

// Marks [begin, end) of a buffer as not to be read, where AddressSanitizer is
// present, so a kernel reading before its range fails at once.
inline void forbid(const void* begin, std::size_t bytes) {
#ifdef VAREZOR_FUZZ_ASAN
  __asan_poison_memory_region(begin, bytes);
#else
  (void)begin;
  (void)bytes;
#endif
}
inline void allow(const void* begin, std::size_t bytes) {
#ifdef VAREZOR_FUZZ_ASAN
  __asan_unpoison_memory_region(begin, bytes);
#else
  (void)begin;
  (void)bytes;
#endif
}

// The bytes [0, readable) copied into a buffer that ends there, with [0,
// from) fenced off: a kernel that reads outside fails under the sanitizer.
class Fenced {
public:
  Fenced(std::string_view bytes, std::size_t from, std::size_t readable)
      : m_size(std::max<std::size_t>(readable, 1)), m_data(new std::uint8_t[m_size]), m_from(from) {
    std::memcpy(m_data.get(), bytes.data(), readable);
    forbid(m_data.get(), m_from);
  }
  ~Fenced() { allow(m_data.get(), m_from); }
  Fenced(const Fenced&) = delete;
  Fenced& operator=(const Fenced&) = delete;
  const std::uint8_t* data() const { return m_data.get(); }

private:
  std::size_t m_size;
  std::unique_ptr<std::uint8_t[]> m_data;
  std::size_t m_from;
};

}  // namespace varezor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
