// Read buffers that start on a page boundary. On some machines (an AMD EPYC
// measured) the kernel copies a cached file into a buffer that starts a few
// bytes into a page several times slower than into one that starts on a
// page, so every large buffer a file is read into comes from here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace varezor {

inline constexpr std::size_t kPageBytes = 4096;

template <class T>
struct PageAllocator {
  using value_type = T;
  PageAllocator() = default;
  template <class U>
  PageAllocator(const PageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{kPageBytes})); }
  void deallocate(T* p, std::size_t) noexcept { ::operator delete(p, std::align_val_t{kPageBytes}); }
  template <class U>
  bool operator==(const PageAllocator<U>&) const noexcept {
    return true;
  }
};

using PageBytes = std::vector<std::uint8_t, PageAllocator<std::uint8_t>>;

// The same left uninitialised, for buffers every used byte of which is read first.
struct PageDelete {
  void operator()(std::uint8_t* p) const noexcept { ::operator delete(p, std::align_val_t{kPageBytes}); }
};
using PageBlock = std::unique_ptr<std::uint8_t[], PageDelete>;
inline PageBlock newPageBlock(std::size_t bytes) {
  return PageBlock(static_cast<std::uint8_t*>(::operator new(bytes, std::align_val_t{kPageBytes})));
}

}  // namespace varezor
