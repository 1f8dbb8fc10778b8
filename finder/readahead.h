// Reads the blocks of a range of a file, in order, on a thread of its own
// while the caller scans the blocks read before: a one-thread search then
// costs the longer of the reads and the scans rather than their sum.
//
// A ring of `depth` buffers of blockSize + reach - 1 bytes each, so memory
// stays flat. Whoever comes first reads a block: the caller, finding its next
// block not yet claimed by the reader (a busy machine may leave the reader
// waiting for a processor), reads it itself rather than wait; it waits only
// for a block the reader is in the middle of. The blocks are those a scan in one go would read: block k
// starts at from + k * blockSize, holds the bytes its start positions reach,
// and a block that reads short (a failed read, or a file that shrank) is the
// last one the caller gets. Without a thread to be had the caller reads
// every block, with the same results.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/pagebuffer.h"
#include "finder/filesource.h"

namespace varezor::finder {

class ReadAhead {
public:
  struct Piece {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;         // bytes held (the block's positions plus reach - 1)
    std::uint64_t offset = 0;     // file offset of data[0]
    std::size_t positions = 0;    // start positions of the block
    bool ok = false;              // false: the read failed or came back short
    int error = 0;                // failed read: the system's error number
  };

  // Start positions [from, to) in blocks of blockSize positions.
  ReadAhead(const FileSource& file, std::uint64_t from, std::uint64_t to, std::size_t blockSize, std::size_t reach,
            std::size_t depth = 4);
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  // Ends the reader (after the read it is in, if any) and waits for it.
  ~ReadAhead();

  std::uint64_t blocks() const { return m_blocks; }
  // The next block in file order; valid until release(). Not to be called
  // again after a piece that is not ok, nor past blocks().
  const Piece& next();
  // Gives the buffer of the piece last returned back to the ring.
  void release();

  // Whether a thread of its own reads ahead.
  bool threaded() const { return m_thread.joinable(); }

private:
  struct Slot {
    PageBlock buffer;  // left uninitialised: every byte used is read first
    Piece piece;
    std::atomic<std::uint64_t> filled{0};    // k + 1 once block k is in the buffer
  };

  void readBlock(std::uint64_t k, Slot& slot) const;
  bool claim(std::uint64_t k);
  void readerLoop();
  // Waits until ready() holds, spinning for `spin` first.
  template <class Ready>
  void waitFor(Ready ready, std::atomic<bool>& sleeping, std::chrono::microseconds spin);
  void wake(std::atomic<bool>& sleeping);

  const FileSource& m_file;
  std::uint64_t m_from;
  std::uint64_t m_to;
  std::size_t m_blockSize;
  std::size_t m_reach;
  std::uint64_t m_blocks = 0;
  std::unique_ptr<Slot[]> m_slots;
  std::uint64_t m_depth = 0;

  std::atomic<std::uint64_t> m_nextRead{0};  // the first block nobody has claimed
  std::atomic<std::uint64_t> m_released{0};  // blocks handed back (written by the caller)
  std::atomic<bool> m_halt{false};
  std::atomic<bool> m_callerSleeps{false};
  std::atomic<bool> m_readerSleeps{false};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::thread m_thread;
};

}  // namespace varezor::finder
