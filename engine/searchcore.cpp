#include "engine/searchcore.h"

#include <optional>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

#include "common/programfolder.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace varezor {
namespace {

#if defined(_WIN32)
#define VAREZOR_CORE_CALL __stdcall
#else
#define VAREZOR_CORE_CALL
#endif

using SearchFn = std::int32_t(VAREZOR_CORE_CALL*)(const char*, const char*, std::int32_t,
                                                  std::int32_t);
using LineFn = std::int32_t(VAREZOR_CORE_CALL*)(const char*, char*, std::int32_t);

// Windows: stdcall where it differs (32 bits); the decorated names below.
// 32-bit Windows exports the stdcall names with their argument bytes.
#if defined(_WIN32) && !defined(_WIN64)
constexpr const char* kCercainrom = "cercainrom@16";
constexpr const char* kCercasedicibit = "cercasedicibit@16";
constexpr const char* kHexline = "hexline@12";
constexpr const char* kAsciiline = "asciiline@12";
#else
constexpr const char* kCercainrom = "cercainrom";
constexpr const char* kCercasedicibit = "cercasedicibit";
constexpr const char* kHexline = "hexline";
constexpr const char* kAsciiline = "asciiline";
#endif

// A NUL-terminated copy the library may write into, kept in `copy` so that a
// call per piece allocates nothing once the copies have grown.
char* cCopy(std::vector<char>& copy, const std::string& text) {
  copy.assign(text.begin(), text.end());
  copy.push_back('\0');
  return copy.data();
}

}  // namespace

struct LibraryLoader::Impl {
  std::optional<std::filesystem::path> folder;  // empty: the program's folder
  std::uintmax_t acceptedSize = 0;
#if defined(_WIN32)
  HMODULE handle = nullptr;
#else
  void* handle = nullptr;
#endif
  SearchFn cercainrom = nullptr;
  SearchFn cercasedicibit = nullptr;
  LineFn hexline = nullptr;
  LineFn asciiline = nullptr;
  std::vector<char> pathCopy;
  std::vector<char> wordCopy;
  std::string unusable;  // the last check's reason, when it failed to bind

  std::filesystem::path file() const {
    return (folder ? *folder : programFolder()) / kFileName;
  }

  // `why` (when given) receives the loader's reason for a failure.
  bool load(std::string* why = nullptr) {
    if (handle) return true;
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(file(), ec);
    if (ec) {
      if (why) *why = ec.message();
      return false;
    }
#if defined(_WIN32)
    handle = ::LoadLibraryW(path.wstring().c_str());
    if (!handle && why) *why = std::system_category().message(static_cast<int>(::GetLastError()));
#else
    handle = ::dlopen(path.string().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && why) {
      const char* text = ::dlerror();
      *why = text ? text : "unknown reason";
    }
#endif
    return handle != nullptr;
  }

  // Loads the library and binds all four functions; on failure `unusable`
  // names the file and the reason.
  bool bindAll() {
    unusable.clear();
    const std::string name = file().string();
    std::string why;
    if (!load(&why)) {
      unusable = name + " cannot be loaded (" + why + ")";
      return false;
    }
    const std::pair<bool, const char*> bound[] = {
        {bind(cercainrom, kCercainrom) != nullptr, kCercainrom},
        {bind(cercasedicibit, kCercasedicibit) != nullptr, kCercasedicibit},
        {bind(hexline, kHexline) != nullptr, kHexline},
        {bind(asciiline, kAsciiline) != nullptr, kAsciiline},
    };
    for (const auto& [ok, function] : bound) {
      if (!ok) {
        unusable = name + " has no function " + function;
        return false;
      }
    }
    return true;
  }

  template <typename Fn>
  Fn bind(Fn& slot, const char* name) {
    if (slot) return slot;
    if (!load()) return nullptr;
#if defined(_WIN32)
    slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(handle, name)));
#else
    slot = reinterpret_cast<Fn>(::dlsym(handle, name));
#endif
    return slot;
  }

  void unload() {
    if (!handle) return;
#if defined(_WIN32)
    ::FreeLibrary(handle);
#else
    ::dlclose(handle);
#endif
    handle = nullptr;
  }
};

LibraryLoader::LibraryLoader() : m_impl(std::make_unique<Impl>()) {
  m_impl->acceptedSize = acceptedLibrarySize();
}

LibraryLoader::LibraryLoader(std::filesystem::path folder, std::uintmax_t acceptedSize)
    : m_impl(std::make_unique<Impl>()) {
  m_impl->folder = std::move(folder);
  m_impl->acceptedSize = acceptedSize;
}

LibraryLoader::~LibraryLoader() { m_impl->unload(); }

LibraryStatus LibraryLoader::check() {
  const std::filesystem::path file = m_impl->file();
  // One look at the file per search call: file_size fails for anything that
  // is not a regular file (a folder, a broken link) as for a missing one.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return LibraryStatus::Missing;
  if (size != m_impl->acceptedSize) return LibraryStatus::WrongVersion;
  // A file of the right size that cannot serve a search must not pass for
  // one that found nothing.
  return m_impl->bindAll() ? LibraryStatus::Ok : LibraryStatus::Unusable;
}

std::string LibraryLoader::unusableReason() const { return m_impl->unusable; }

std::int32_t LibraryLoader::cercainrom(const std::string& path, const std::string& word,
                                       std::int32_t start, std::int32_t end) {
  SearchFn fn = m_impl->bind(m_impl->cercainrom, kCercainrom);
  if (!fn) return -1;
  return fn(cCopy(m_impl->pathCopy, path), cCopy(m_impl->wordCopy, word), start, end);
}

std::int32_t LibraryLoader::cercasedicibit(const std::string& path, const std::string& word,
                                           std::int32_t start, std::int32_t end) {
  SearchFn fn = m_impl->bind(m_impl->cercasedicibit, kCercasedicibit);
  if (!fn) return -1;
  return fn(cCopy(m_impl->pathCopy, path), cCopy(m_impl->wordCopy, word), start, end);
}

void LibraryLoader::hexline(const std::string& path, char* buffer, std::int32_t position) {
  LineFn fn = m_impl->bind(m_impl->hexline, kHexline);
  if (!fn) return;
  fn(cCopy(m_impl->pathCopy, path), buffer, position);
}

void LibraryLoader::asciiline(const std::string& path, char* buffer, std::int32_t position) {
  LineFn fn = m_impl->bind(m_impl->asciiline, kAsciiline);
  if (!fn) return;
  fn(cCopy(m_impl->pathCopy, path), buffer, position);
}

}  // namespace varezor
