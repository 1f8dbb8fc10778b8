#include "finder/readahead.h"

#include <algorithm>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#include <immintrin.h>
#define VAREZOR_PAUSE() _mm_pause()
#else
#define VAREZOR_PAUSE() std::this_thread::yield()
#endif

namespace varezor::finder {

namespace {

// The caller only ever waits for a block the reader is in the middle of
// reading, about as long as one read, so it spins that long; the reader
// waits for the scan of several blocks and soon sleeps.
constexpr std::chrono::microseconds kCallerSpin{100};
constexpr std::chrono::microseconds kReaderSpin{5};

}  // namespace

ReadAhead::ReadAhead(const FileSource& file, std::uint64_t from, std::uint64_t to, std::size_t blockSize,
                     std::size_t reach, std::size_t depth)
    : m_file(file), m_from(from), m_to(std::max(from, to)), m_blockSize(std::max<std::size_t>(blockSize, 1)),
      m_reach(std::max<std::size_t>(reach, 1)) {
  const std::uint64_t range = m_to - m_from;
  m_blocks = range / m_blockSize + (range % m_blockSize != 0 ? 1 : 0);
  if (m_blocks == 0) return;
  m_depth = std::clamp<std::uint64_t>(depth, 1, m_blocks);
  const std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(m_blockSize, range)) + m_reach - 1;
  m_slots.reset(new Slot[static_cast<std::size_t>(m_depth)]);
  for (std::uint64_t s = 0; s < m_depth; ++s) m_slots[s].buffer = newPageBlock(bytes);
  if (m_depth < 2) return;  // one buffer: nothing to read ahead into
  try {
    m_thread = std::thread([this] { readerLoop(); });
  } catch (const std::system_error&) {
    // No thread to be had: the caller reads every block.
  }
}

ReadAhead::~ReadAhead() {
  if (!m_thread.joinable()) return;
  m_halt.store(true);
  wake(m_readerSleeps);
  m_thread.join();
}

void ReadAhead::readBlock(std::uint64_t k, Slot& slot) const {
  const std::uint64_t block = m_from + k * m_blockSize;
  const std::uint64_t end = std::min<std::uint64_t>(block + m_blockSize, m_to);
  const auto want = static_cast<std::size_t>(end - 1 + m_reach - block);
  int error = 0;
  const auto got = m_file.readAt(block, slot.buffer.get(), want, &error);
  Piece& p = slot.piece;
  p.data = slot.buffer.get();
  p.size = want;
  p.offset = block;
  p.positions = static_cast<std::size_t>(end - block);
  // A file that shrank under us reads short: as good as a failure.
  p.ok = got && *got == want;
  p.error = got ? 0 : error;
}

bool ReadAhead::claim(std::uint64_t k) {
  std::uint64_t expected = k;
  return m_nextRead.compare_exchange_strong(expected, k + 1, std::memory_order_acq_rel);
}

void ReadAhead::readerLoop() {
  // Asleep on a full ring, the reader waits for half of it to come back:
  // fewer wake-ups, and the reads still keep ahead.
  const std::uint64_t refill = m_depth - std::max<std::uint64_t>(m_depth / 2, 1);
  for (;;) {
    if (m_halt.load(std::memory_order_relaxed)) return;
    const std::uint64_t k = m_nextRead.load(std::memory_order_acquire);
    if (k >= m_blocks) return;
    if (k - m_released.load(std::memory_order_acquire) >= m_depth) {
      waitFor(
          [&] {
            return m_halt.load(std::memory_order_relaxed) ||
                   m_nextRead.load(std::memory_order_acquire) - m_released.load(std::memory_order_acquire) <= refill;
          },
          m_readerSleeps, kReaderSpin);
      continue;
    }
    if (!claim(k)) continue;  // the caller came first
    Slot& slot = m_slots[k % m_depth];
    readBlock(k, slot);
    const bool ok = slot.piece.ok;  // the slot is the caller's once filled
    slot.filled.store(k + 1, std::memory_order_release);
    wake(m_callerSleeps);
    if (!ok) return;  // nothing past a short block is wanted
  }
}

const ReadAhead::Piece& ReadAhead::next() {
  const std::uint64_t k = m_released.load(std::memory_order_relaxed);  // only this side writes it
  Slot& slot = m_slots[k % m_depth];
  auto ready = [&] { return slot.filled.load(std::memory_order_acquire) == k + 1; };
  if (ready()) return slot.piece;
  if (claim(k)) {
    readBlock(k, slot);
    slot.filled.store(k + 1, std::memory_order_relaxed);
    return slot.piece;
  }
  // The reader is in the middle of it.
  waitFor(ready, m_callerSleeps, kCallerSpin);
  return slot.piece;
}

void ReadAhead::release() {
  m_released.store(m_released.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  if (threaded()) wake(m_readerSleeps);
}

template <class Ready>
void ReadAhead::waitFor(Ready ready, std::atomic<bool>& sleeping, std::chrono::microseconds spin) {
  if (ready()) return;
  const auto start = std::chrono::steady_clock::now();
  for (unsigned i = 1;; ++i) {
    VAREZOR_PAUSE();
    if (ready()) return;
    if (i % 64 == 0 && std::chrono::steady_clock::now() - start > spin) break;
  }
  // Announce the sleep, then look again: a side that moves a counter looks
  // at the flag after it (both behind a full fence), so one of the two sees
  // the other and no wake is lost.
  std::unique_lock lock(m_mutex);
  for (;;) {
    sleeping.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (ready()) break;
    m_wake.wait(lock);
  }
  sleeping.store(false, std::memory_order_relaxed);
}

void ReadAhead::wake(std::atomic<bool>& sleeping) {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!sleeping.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(m_mutex);
  m_wake.notify_all();
}

}  // namespace varezor::finder
