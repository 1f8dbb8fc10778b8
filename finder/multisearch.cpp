#include "finder/multisearch.h"

#include <algorithm>

#include "finder/blockscanner.h"
#include "finder/filesource.h"

namespace varezor::finder {
namespace {

struct TaggedHit {
  std::size_t pattern = 0;
  Hit hit;
};

// Every pattern over the positions of one block. A pattern that fills its
// batch shortens the range for the others, so what is handed on is complete
// up to the returned position.
class WordsScan {
public:
  WordsScan(const std::vector<const WordPattern*>& patterns, const SearchSettings& settings)
      : m_patterns(patterns), m_settings(settings) {}

  std::size_t operator()(const Block& b, std::vector<TaggedHit>& out, std::size_t batch) const {
    thread_local std::vector<Hit> found;
    std::size_t end = b.to;
    const std::size_t first = out.size();
    for (std::size_t k = 0; k < m_patterns.size(); ++k) {
      found.clear();
      end = std::min(end, searchBuffer(*m_patterns[k], b.data, b.size, b.offset, b.from, end, m_settings.alignment,
                                       m_settings.kernel, found, batch));
      for (Hit& h : found) out.push_back({k, std::move(h)});
    }
    // Hits past a later pattern's stop wait for the next call.
    const std::uint64_t limit = b.offset + end;
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [&](const TaggedHit& t) { return t.hit.offset >= limit; }),
              out.end());
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const TaggedHit& x, const TaggedHit& y) { return x.hit.offset < y.hit.offset; });
    return end;
  }

private:
  const std::vector<const WordPattern*>& m_patterns;
  const SearchSettings& m_settings;
};

}  // namespace

SearchResult searchFileWords(const std::filesystem::path& path, const std::vector<const WordPattern*>& patterns,
                             const SearchSettings& settings, WordsHitSink& sink, const std::atomic<bool>* stop) {
  SearchResult result;
  OpenError openError = OpenError::None;
  const auto file = FileSource::open(path, &openError);
  if (!file) {
    result.status = openError == OpenError::Missing      ? SearchStatus::Missing
                    : openError == OpenError::NotRegular ? SearchStatus::NotRegular
                                                         : SearchStatus::CannotOpen;
    return result;
  }
  result.fileSize = file->size();
  std::vector<const WordPattern*> live;
  std::vector<std::size_t> index;  // live pattern -> caller's index
  for (std::size_t k = 0; k < patterns.size(); ++k)
    if (patterns[k] && patterns[k]->possible() && patterns[k]->span() > 0) {
      live.push_back(patterns[k]);
      index.push_back(k);
    }
  if (live.empty()) return result;
  std::size_t longest = 0, shortest = live.front()->span();
  for (const WordPattern* p : live) {
    longest = std::max(longest, p->span());
    shortest = std::min(shortest, p->span());
  }

  ScanSettings scan;
  scan.from = settings.from;
  scan.to = settings.to;
  scan.reach = longest;
  scan.threads = settings.threads;
  scan.blockSize = settings.blockSize;
  scan.jobSize = settings.jobSize;
  BlockScanner<TaggedHit> scanner(*file, scan);
  bool stopped = false;
  auto take = [&](TaggedHit& t) {
    ++result.hits;
    if (sink.take(index[t.pattern], t.hit)) return true;
    stopped = true;
    return false;
  };
  const ScanOutcome outcome = scanner.run(
      WordsScan(live, settings), take, [&](std::uint64_t position) { sink.progress(position); }, stop);
  if (outcome.status == ScanStatus::ReadFailed) {
    result.status = SearchStatus::ReadFailed;
    result.error = outcome.error;
    result.failedAt = outcome.failedAt;
    return result;
  }
  if (outcome.status == ScanStatus::Stopped || (stop && stop->load())) {
    result.status = SearchStatus::Stopped;
    return result;
  }

  // The last positions only the shorter words fit in.
  const std::uint64_t tailFrom = std::max(settings.from, scanEnd(file->size(), longest, settings.to));
  const std::uint64_t tailTo = scanEnd(file->size(), shortest, settings.to);
  if (tailFrom < tailTo) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->size() - tailFrom));
    int error = 0;
    const auto got = file->readAt(tailFrom, bytes.data(), bytes.size(), &error);
    if (!got || *got < bytes.size()) {
      result.status = SearchStatus::ReadFailed;
      result.error = got ? 0 : error;
      result.failedAt = tailFrom;
      return result;
    }
    std::vector<TaggedHit> out;
    const Block b{bytes.data(), bytes.size(), tailFrom, 0, static_cast<std::size_t>(tailTo - tailFrom)};
    WordsScan(live, settings)(b, out, std::numeric_limits<std::size_t>::max());
    for (TaggedHit& t : out)
      if (!take(t)) break;
    if (!stopped) sink.progress(tailTo);
  }
  result.status = stopped ? SearchStatus::Stopped : SearchStatus::Finished;
  return result;
}

}  // namespace varezor::finder
