// Reads a file in blocks at 64-bit offsets and hands each block to a scan
// function, on one thread or several, and gives the results to a consumer in
// file order whatever the number of threads. Any search that tests start
// positions against the bytes that follow (the relative search, an exact
// byte search, several words at once) runs on it.
//
// Memory stays flat: one buffer of blockSize + reach - 1 bytes per thread
// (five for one thread whose blocks are read ahead), and at most `batch`
// results waiting per job (a thread ahead of the consumer waits). Blocks
// overlap by reach - 1 bytes, so no match is lost across them. A stop (the consumer's false, or the stop flag) is seen
// within one block of each thread.
//
// Edge cases: an empty range scans nothing and finishes; positions whose
// match would run past the end of the file are never tested.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "common/pagebuffer.h"
#include "finder/filesource.h"
#include "finder/readahead.h"

namespace varezor::finder {

// One block: the file's bytes [offset, offset + size), and the start
// positions [from, to) to test, as indexes into data. Every position in
// [from, to) has its whole match inside data.
struct Block {
  const std::uint8_t* data;
  std::size_t size;
  std::uint64_t offset;
  std::size_t from;
  std::size_t to;
};

struct ScanSettings {
  std::uint64_t from = 0;                                      // first start position
  std::uint64_t to = std::numeric_limits<std::uint64_t>::max();  // end of the start positions
  std::size_t reach = 1;                                       // bytes one match covers
  unsigned threads = 1;
  // Half a mebibyte: a block copied from the file is still in the core's
  // cache when it is scanned (measured: about a tenth faster than 1 MiB).
  std::size_t blockSize = std::size_t{1} << 19;
  std::uint64_t jobSize = 0;  // start positions per job of a thread; 0: chosen
  std::size_t batch = 65536;  // results a scan call may add before it returns
  bool readAhead = false;     // one thread: the next blocks read on a thread of their own
};

enum class ScanStatus { Finished, Stopped, ReadFailed };

struct ScanOutcome {
  ScanStatus status = ScanStatus::Finished;
  int error = 0;                 // ReadFailed: the system's error number
  std::uint64_t failedAt = 0;    // ReadFailed: the block's offset
};

// The start positions a file of `size` bytes offers to matches of `reach`
// bytes within [from, to): clamped so each match fits.
inline std::uint64_t scanEnd(std::uint64_t size, std::size_t reach, std::uint64_t to) {
  if (reach == 0 || size < reach) return 0;
  return std::min<std::uint64_t>(to, size - reach + 1);
}

// scan(block, out, batch) adds the results of positions [block.from, k) to
// out and returns k: block.to when done, less when it stopped after at least
// `batch` results (it is called again from k). take(result) returns false to
// stop. progress(position) says every start position before it was handed on.
template <class Result>
class BlockScanner {
public:
  using ScanFn = std::function<std::size_t(const Block&, std::vector<Result>&, std::size_t)>;
  using TakeFn = std::function<bool(Result&)>;
  using ProgressFn = std::function<void(std::uint64_t)>;

  BlockScanner(const FileSource& file, ScanSettings settings) : m_file(file), m_settings(settings) {
    m_settings.blockSize = std::max<std::size_t>(m_settings.blockSize, 1);
    m_settings.batch = std::max<std::size_t>(m_settings.batch, 1);
    m_settings.threads = std::max(m_settings.threads, 1u);
    m_end = scanEnd(file.size(), m_settings.reach, m_settings.to);
  }

  ScanOutcome run(const ScanFn& scan, const TakeFn& take, const ProgressFn& progress,
                  const std::atomic<bool>* stop = nullptr) {
    if (m_settings.from >= m_end) return {};
    const std::uint64_t range = m_end - m_settings.from;
    if (m_settings.threads == 1 || range <= m_settings.blockSize) return runAlone(scan, take, progress, stop);
    return runThreads(scan, take, progress, stop);
  }

private:
  // The positions [b.from, b.to) of one block into out (cleared per scan
  // call); deliver(out, done) returns false to stop.
  template <class Deliver>
  bool scanBlock(const Block& b, const ScanFn& scan, std::vector<Result>& out, Deliver& deliver) {
    for (std::size_t at = b.from; at < b.to;) {
      out.clear();
      Block part = b;
      part.from = at;
      at = scan(part, out, m_settings.batch);
      if (!deliver(out, b.offset + at)) return false;
    }
    return true;
  }

  // Positions [from, to) block by block, each read and then scanned.
  // False when stopped or failed.
  template <class Deliver>
  bool scanRange(PageBytes& buffer, std::uint64_t from, std::uint64_t to, const ScanFn& scan,
                 std::vector<Result>& out, Deliver&& deliver, const std::atomic<bool>* stop, ScanOutcome& outcome) {
    for (std::uint64_t block = from; block < to; block += m_settings.blockSize) {
      if (stop && stop->load(std::memory_order_relaxed)) {
        outcome.status = ScanStatus::Stopped;
        return false;
      }
      const std::uint64_t end = std::min<std::uint64_t>(block + m_settings.blockSize, to);
      const auto want = static_cast<std::size_t>(end - 1 + m_settings.reach - block);
      int error = 0;
      const auto got = m_file.readAt(block, buffer.data(), want, &error);
      if (!got || *got < want) {
        // A file that shrank under us reads short: as good as a failure.
        outcome = {ScanStatus::ReadFailed, got ? 0 : error, block};
        return false;
      }
      if (!scanBlock(Block{buffer.data(), want, block, 0, static_cast<std::size_t>(end - block)}, scan, out,
                     deliver)) {
        outcome.status = ScanStatus::Stopped;
        return false;
      }
    }
    return true;
  }

  // One search thread: each block read and then scanned; or, asked to,
  // read ahead on a thread of their own while this one scans, so that the
  // time is the longer of the reads and the scans rather than their sum
  // where handing a block from one core to another is cheap (on some
  // virtual machines it costs more than the read). A stop is seen before
  // every block either way.
  ScanOutcome runAlone(const ScanFn& scan, const TakeFn& take, const ProgressFn& progress,
                       const std::atomic<bool>* stop) {
    std::vector<Result> out;
    ScanOutcome outcome;
    auto deliver = [&](std::vector<Result>& results, std::uint64_t done) {
      for (Result& r : results)
        if (!take(r)) return false;
      if (progress) progress(done);
      return true;
    };
    if (!m_settings.readAhead || m_end - m_settings.from <= m_settings.blockSize) {
      PageBytes buffer(
          static_cast<std::size_t>(std::min<std::uint64_t>(m_end - m_settings.from, m_settings.blockSize)) +
          m_settings.reach - 1);
      scanRange(buffer, m_settings.from, m_end, scan, out, deliver, stop, outcome);
      return outcome;
    }
    ReadAhead reader(m_file, m_settings.from, m_end, m_settings.blockSize, m_settings.reach);
    for (std::uint64_t k = 0; k < reader.blocks(); ++k) {
      if (stop && stop->load(std::memory_order_relaxed)) return {ScanStatus::Stopped, 0, 0};
      const ReadAhead::Piece& piece = reader.next();
      if (!piece.ok) return {ScanStatus::ReadFailed, piece.error, piece.offset};
      if (!scanBlock(Block{piece.data, piece.size, piece.offset, 0, piece.positions}, scan, out, deliver))
        return {ScanStatus::Stopped, 0, 0};
      reader.release();
    }
    return outcome;
  }

  struct Slot {
    std::vector<Result> results;
    bool done = false;
    ScanOutcome outcome;
  };

  ScanOutcome runThreads(const ScanFn& scan, const TakeFn& take, const ProgressFn& progress,
                         const std::atomic<bool>* stop) {
    const std::uint64_t range = m_end - m_settings.from;
    const unsigned threads = m_settings.threads;
    std::uint64_t jobSize = m_settings.jobSize;
    if (jobSize == 0) {
      // Several jobs per thread, so a slow one does not hold the others;
      // whole blocks, so every read is a full one.
      const std::uint64_t perJob = range / (std::uint64_t{threads} * 8);
      const std::uint64_t blocks = std::clamp<std::uint64_t>(perJob / m_settings.blockSize, 1, 16);
      jobSize = blocks * m_settings.blockSize;
    }
    const std::uint64_t jobs = (range + jobSize - 1) / jobSize;
    const std::size_t window = 2 * threads;  // jobs handed out ahead of the consumer

    std::mutex mutex;
    std::condition_variable workerWake, consumerWake;
    std::vector<Slot> slots(window);
    std::uint64_t nextJob = 0, front = 0;
    std::atomic<bool> halt{false};

    auto worker = [&] {
      PageBytes buffer(m_settings.blockSize + m_settings.reach - 1);
      std::vector<Result> out;
      for (;;) {
        std::uint64_t job;
        {
          std::unique_lock lock(mutex);
          workerWake.wait(lock, [&] { return halt || nextJob >= jobs || nextJob < front + window; });
          if (halt || nextJob >= jobs) return;
          job = nextJob++;
        }
        Slot& slot = slots[job % window];
        const std::uint64_t from = m_settings.from + job * jobSize;
        const std::uint64_t to = std::min(from + jobSize, m_end);
        // Results go to the job's slot; a job ahead of the consumer waits
        // once it holds a batch, so memory stays bounded.
        auto deliver = [&](std::vector<Result>& results, std::uint64_t) {
          if (results.empty()) return !halt.load(std::memory_order_relaxed);
          std::unique_lock lock(mutex);
          std::move(results.begin(), results.end(), std::back_inserter(slot.results));
          consumerWake.notify_one();
          workerWake.wait(lock, [&] { return halt || job == front || slot.results.size() < m_settings.batch; });
          return !halt.load(std::memory_order_relaxed);
        };
        ScanOutcome outcome;
        const bool whole = scanRange(buffer, from, to, scan, out, deliver, &halt, outcome);
        std::lock_guard lock(mutex);
        slot.done = true;
        if (!whole) slot.outcome = outcome;
        consumerWake.notify_one();
      }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    auto finish = [&](ScanOutcome outcome) {
      {
        std::lock_guard lock(mutex);
        halt = true;
      }
      workerWake.notify_all();
      for (auto& t : pool) t.join();
      return outcome;
    };

    std::vector<Result> taken;
    while (front < jobs) {
      bool done = false;
      ScanOutcome outcome;
      {
        std::unique_lock lock(mutex);
        Slot& slot = slots[front % window];
        // Woken by the workers; the timeout only serves the stop flag.
        while (slot.results.empty() && !slot.done) {
          if (stop && stop->load(std::memory_order_relaxed)) break;
          consumerWake.wait_for(lock, std::chrono::milliseconds(10));
        }
        taken.swap(slot.results);
        done = slot.done;
        outcome = slot.outcome;
        if (done) slot = Slot{};
      }
      workerWake.notify_all();
      if (stop && stop->load(std::memory_order_relaxed)) return finish({ScanStatus::Stopped, 0, 0});
      for (Result& r : taken)
        if (!take(r)) return finish({ScanStatus::Stopped, 0, 0});
      taken.clear();
      if (!done) continue;
      if (outcome.status != ScanStatus::Finished) return finish(outcome);
      {
        std::lock_guard lock(mutex);
        ++front;
      }
      workerWake.notify_all();
      if (progress) progress(std::min(m_settings.from + front * jobSize, m_end));
    }
    return finish({});
  }

  const FileSource& m_file;
  ScanSettings m_settings;
  std::uint64_t m_end = 0;
};

}  // namespace varezor::finder
