// Benchmarks of the search core, in three sections of the table:
//   1 limits  - what the machine allows: memchr over the in-memory buffers, and
//               open + read + close of 100 KB pieces of the cached file;
//   2 kernels - each kernel over the in-memory buffers, counting all hits
//               (resuming at hit + 1); the reference kernel over the first
//               32 MiB only;
//   3 library - cercainrom / cercasedicibit of the real sirvane4.dll over the
//               whole file in the engine's pieces.
#include <algorithm>
#include <cstring>
#include <string>

#include "bench/benchtable.h"
#include "searchcore/kernels.h"
#include "searchcore/sirvane4.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varezor::bench {
namespace {

using searchcore::Kernel;
using searchcore::Pattern;

constexpr std::int32_t kPiece = 100000;

void setBytes(benchmark::State& state, std::size_t perIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(perIteration));
}

// ---- 1 limits ---------------------------------------------------------------

void memchrRow(benchmark::State& state, const Corpus& (*corpus)()) {
  const auto& bytes = corpus().bytes;
  for (auto _ : state) {
    const void* hit = std::memchr(bytes.data(), 0xFF, bytes.size());
    benchmark::DoNotOptimize(hit);
  }
  setBytes(state, bytes.size());
}

#ifndef _WIN32
void readPiecesRow(benchmark::State& state) {
  const Corpus& c = randomCorpus();
  static std::vector<std::uint8_t> buffer(kPiece);
  for (auto _ : state) {
    for (std::size_t at = 0; at < c.bytes.size(); at += kPiece) {
      const int fd = ::open(c.path.c_str(), O_RDONLY | O_CLOEXEC);
      const ssize_t n = ::pread(fd, buffer.data(), kPiece, static_cast<off_t>(at));
      benchmark::DoNotOptimize(n);
      ::close(fd);
    }
  }
  setBytes(state, c.bytes.size());
}
#endif

// ---- 2 kernels --------------------------------------------------------------

void kernelRow(benchmark::State& state, Kernel kernel, const Corpus& (*corpus)(),
               const std::string& word, int width) {
  if (!searchcore::kernelAvailable(kernel)) {
    state.SkipWithError("kernel not available on this processor");
    return;
  }
  const auto& bytes = corpus().bytes;
  // The reference kernel is slow by design: its rows cover the first 32 MiB
  // only (its speed does not depend on the length), so repetitions stay cheap.
  const std::size_t size =
      kernel == Kernel::Reference ? std::min(bytes.size(), std::size_t{32} << 20) : bytes.size();
  const Pattern pattern(reinterpret_cast<const std::uint8_t*>(word.data()), word.size(), width);
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (std::int64_t p = searchcore::findFirst(kernel, pattern, bytes.data(), size, 0, size); p >= 0;
         p = searchcore::findFirst(kernel, pattern, bytes.data(), size, static_cast<std::size_t>(p) + 1, size))
      ++hits;
  }
  state.counters["hits"] = static_cast<double>(hits);
  setBytes(state, size);
}

// ---- 3 library --------------------------------------------------------------

struct Library {
  sirvane4_search_fn cercainrom = nullptr;
  sirvane4_search_fn cercasedicibit = nullptr;
};

const Library& library() {
  static const Library lib = [] {
    Library l;
    const std::string path = binDir() + "/sirvane4.dll";
#ifdef _WIN32
    HMODULE h = LoadLibraryA(path.c_str());
    auto sym = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(h, name)); };
#else
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto sym = [&](const char* name) { return h ? dlsym(h, name) : nullptr; };
#endif
    l.cercainrom = reinterpret_cast<sirvane4_search_fn>(sym("cercainrom"));
    l.cercasedicibit = reinterpret_cast<sirvane4_search_fn>(sym("cercasedicibit"));
    return l;
  }();
  return lib;
}

// The engine's loop: a first piece of 100,000 positions, later pieces of
// 100,000 - word bytes, and after a hit a new first piece from hit + 1.
void libraryRow(benchmark::State& state, const std::string& word, int width) {
  const Corpus& c = randomCorpus();
  const sirvane4_search_fn fn = width == 1 ? library().cercainrom : library().cercasedicibit;
  if (!fn) {
    state.SkipWithError("sirvane4.dll not loadable");
    return;
  }
  const auto endPoint = static_cast<std::int32_t>(c.bytes.size());
  const auto wordBytes = static_cast<std::int32_t>(word.size()) * width;
  std::int64_t hits = 0;
  std::int64_t calls = 0;
  for (auto _ : state) {
    hits = 0;
    calls = 0;
    std::int32_t next = 0;
    for (;;) {
      std::int32_t s = next;
      std::int32_t e = std::min(s + kPiece, endPoint);
      std::int32_t hit = -1;
      while (s != e) {
        hit = fn(c.path.c_str(), word.c_str(), s, e);
        ++calls;
        if (hit >= 0) break;
        s = e;
        e = std::min(e + kPiece - wordBytes, endPoint);
      }
      if (hit < 0) break;
      ++hits;
      next = hit + 1;
    }
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["calls"] = static_cast<double>(calls);
  setBytes(state, c.bytes.size());
}

[[maybe_unused]] const bool registered = [] {
  const char* kLimits = "1 limits";
  const char* kKernels = "2 kernels";
  const char* kLibrary = "3 library";
  addRow(kLimits, "limit/memchr/random", "", 0, [](auto& s) { memchrRow(s, randomCorpus); });
  addRow(kLimits, "limit/memchr/text", "", 0, [](auto& s) { memchrRow(s, textCorpus); });
#ifndef _WIN32
  addRow(kLimits, "limit/read-pieces", "", 0, readPiecesRow);
#endif

  const Kernel best = searchcore::bestKernel();
  for (Kernel k : {Kernel::Reference, Kernel::Scalar, Kernel::Sse2, Kernel::Avx2}) {
    if (!searchcore::kernelAvailable(k)) continue;
    const std::string kn = searchcore::kernelName(k);
    for (int width : {1, 2}) {
      for (const std::string& w : plantedWords()) {
        // The goal holds for the library's kernel on words of five letters or more.
        const double target = k == best && w.size() >= 5 ? 0.7 : 0.0;
        addRow(kKernels,
               "kernel/" + kn + "/random/" + std::to_string(w.size()) + "/" + std::to_string(8 * width),
               "limit/memchr/random", target,
               [k, w, width](auto& s) { kernelRow(s, k, randomCorpus, w, width); });
      }
    }
    addRow(kKernels, "kernel/" + kn + "/text/the/8", "limit/memchr/text", k == best ? 0.25 : 0.0,
           [k](auto& s) { kernelRow(s, k, textCorpus, "the", 1); });
  }

  // Every hit starts a new piece behind it, as in the engine: a word whose
  // random hits come every 64 KiB (three letters, 8 bits) makes the library
  // read the file about two and a half times, so the goal is set for longer
  // words, where the row measures the pieces' own cost.
  for (int width : {1, 2})
    for (const std::string& w : plantedWords())
      addRow(kLibrary,
             std::string(width == 1 ? "library/cercainrom/" : "library/cercasedicibit/") +
                 std::to_string(w.size()),
             "limit/read-pieces", width * w.size() >= 5 ? 0.8 : 0.0,
             [w, width](auto& s) { libraryRow(s, w, width); });
  return true;
}();

}  // namespace
}  // namespace varezor::bench
