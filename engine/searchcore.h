// The engine's view of the search-core library: the four functions, plus the
// presence and version check made before every search call. LibraryLoader
// binds the real library by name from the program's folder; tests supply
// fakes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace varezor {

// Unusable: the file has the accepted size but cannot be loaded, or lacks one
// of the four functions.
enum class LibraryStatus { Ok, Missing, WrongVersion, Unusable };

class SearchCore {
public:
  virtual ~SearchCore() = default;
  // Checks the library file (presence and accepted size) and that it can be
  // used (loads and has the four functions).
  [[nodiscard]] virtual LibraryStatus check() = 0;
  // Why the last check found the library unusable: the file and the loader's
  // reason. Empty otherwise.
  virtual std::string unusableReason() const { return {}; }
  // The library's functions. Paths are the system's narrow text, words
  // Windows-1252 bytes. A core
  // that cannot be bound returns -1 and leaves buffers untouched.
  virtual std::int32_t cercainrom(const std::string& path, const std::string& word,
                                  std::int32_t start, std::int32_t end) = 0;
  virtual std::int32_t cercasedicibit(const std::string& path, const std::string& word,
                                      std::int32_t start, std::int32_t end) = 0;
  // buffer: 50 bytes for hexline, 20 for asciiline, NUL-filled by the caller.
  virtual void hexline(const std::string& path, char* buffer, std::int32_t position) = 0;
  virtual void asciiline(const std::string& path, char* buffer, std::int32_t position) = 0;
};

// The accepted size of sirvane4.dll: the size of the library built with this
// program, recorded after it was linked.
std::uintmax_t acceptedLibrarySize();

// The real library, "sirvane4.dll" in a folder, each function bound by name
// at its first call (dlopen/dlsym, or LoadLibraryW/GetProcAddress; 32-bit
// Windows uses the decorated stdcall names). check() reports Missing when the
// file does not exist, WrongVersion when its size is not the accepted size
// (neither loads it), Unusable when it cannot be loaded or one of the four
// functions cannot be bound, else Ok. Text arguments are passed as
// NUL-terminated copies, so the library may write into them.
class LibraryLoader : public SearchCore {
public:
  static constexpr const char* kFileName = "sirvane4.dll";

  // The program's folder, looked up again at each check and at binding, so a
  // test that moves it with setProgramFolder is followed.
  LibraryLoader();
  explicit LibraryLoader(std::filesystem::path folder, std::uintmax_t acceptedSize = acceptedLibrarySize());
  ~LibraryLoader() override;
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;

  LibraryStatus check() override;
  std::string unusableReason() const override;
  std::int32_t cercainrom(const std::string& path, const std::string& word, std::int32_t start,
                          std::int32_t end) override;
  std::int32_t cercasedicibit(const std::string& path, const std::string& word,
                              std::int32_t start, std::int32_t end) override;
  void hexline(const std::string& path, char* buffer, std::int32_t position) override;
  void asciiline(const std::string& path, char* buffer, std::int32_t position) override;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace varezor
