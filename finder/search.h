// The extended relative search over a file or a buffer: a producer of hits
// handed, in file order, to a sink that may stop it.
//
// Edge cases: a range past the end of the file, or a word longer than the
// range, finds nothing and finishes; start positions are absolute file
// offsets, and an alignment of N keeps those that are multiples of N.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "finder/filesource.h"
#include "finder/hit.h"
#include "finder/wordpattern.h"
#include "searchcore/kernels.h"

namespace varezor::finder {

struct SearchSettings {
  std::uint64_t from = 0;                                      // first start position
  std::uint64_t to = std::numeric_limits<std::uint64_t>::max();  // hits start before this
  std::uint64_t alignment = 1;                                 // 0 is taken as 1
  unsigned threads = 1;
  // Half a mebibyte: a block copied from the file is still in the core's
  // cache when it is scanned (measured: about a tenth faster than 1 MiB).
  std::size_t blockSize = std::size_t{1} << 19;
  std::uint64_t jobSize = 0;  // start positions per job of a thread; 0: chosen
  bool readAhead = false;     // one thread: read the next blocks on a thread of their own
  searchcore::Kernel kernel = searchcore::bestKernel();
};

class HitSink {
public:
  virtual ~HitSink() = default;
  // Each hit in file order; false stops the search.
  virtual bool take(const Hit& hit) = 0;
  // Every start position before `position` has been searched and its hits
  // taken. Called from the thread that runs the search.
  virtual void progress(std::uint64_t position) { (void)position; }
};

enum class SearchStatus { Finished, Stopped, Missing, NotRegular, CannotOpen, ReadFailed };

struct SearchResult {
  SearchStatus status = SearchStatus::Finished;
  std::uint64_t hits = 0;
  std::uint64_t fileSize = 0;
  int error = 0;              // ReadFailed: the system's error number
  std::uint64_t failedAt = 0; // ReadFailed: offset of the block
};

// The file opened for a search, its size noted in `result`; nothing, with the
// status saying why, when it cannot be opened.
std::optional<FileSource> openSearchedFile(const std::filesystem::path& path, SearchResult& result);

// Searches the file; `stop`, when given, may be set from any thread and is
// honoured within one block (512 KiB by default) of each thread.
SearchResult searchFile(const std::filesystem::path& path, const WordPattern& pattern,
                        const SearchSettings& settings, HitSink& sink, const std::atomic<bool>* stop = nullptr);

// The hits that start in [from, to) of a buffer holding the file's bytes from
// dataOffset on (alignment counts in file offsets), appended to out. Stops
// after `limit` hits and returns where it stopped (to when done).
std::size_t searchBuffer(const WordPattern& pattern, const std::uint8_t* data, std::size_t size,
                         std::uint64_t dataOffset, std::size_t from, std::size_t to, std::uint64_t alignment,
                         searchcore::Kernel kernel, std::vector<Hit>& out,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// The definition, position by position and pair by pair over whole values,
// without the pattern's tests: the kernels are tested against it.
std::vector<Hit> referenceSearch(const charset::Word& word, int widthBits, ByteOrder order,
                                 const std::uint8_t* data, std::size_t size, std::uint64_t alignment);

// The described 16-bit search's further rule for a 16-bit little-endian hit
// of `word`: within each class the second bytes of its units are equal (a
// carry into them is no match there). False when the bytes cannot be read.
bool describedSixteenHolds(const FileSource& file, const charset::Word& word, const Hit& hit);

// A message for a failed search, naming the file as given.
std::string searchErrorText(const SearchResult& result, const std::string& file);

}  // namespace varezor::finder
