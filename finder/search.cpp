#include "finder/search.h"

#include <algorithm>

#include "finder/blockscanner.h"
#include "finder/filesource.h"

namespace varezor::finder {

std::size_t searchBuffer(const WordPattern& pattern, const std::uint8_t* data, std::size_t size,
                         std::uint64_t dataOffset, std::size_t from, std::size_t to, std::uint64_t alignment,
                         searchcore::Kernel kernel, std::vector<Hit>& out, std::size_t limit) {
  const std::size_t span = pattern.span();
  if (span == 0 || size < span || !pattern.possible()) return to;
  const std::size_t last = std::min(to, size - span + 1);
  const std::uint64_t n = std::max<std::uint64_t>(alignment, 1);
  // The first position at or after p whose file offset is a multiple of n.
  auto alignUp = [&](std::size_t p) {
    const std::uint64_t rest = (dataOffset + p) % n;
    return rest == 0 ? p : p + static_cast<std::size_t>(n - rest);
  };
  const std::uint64_t keep = searchcore::alignmentMask(n);
  const bool keepIsExact = n == 1 || keep != ~std::uint64_t{0};
  std::vector<Base> bases;
  std::size_t found = 0;
  for (std::size_t p = alignUp(from); p < last;) {
    const std::int64_t c = searchcore::findByteTests(kernel, pattern.tests(), data, p, last, keep);
    if (c < 0) break;
    const auto at = static_cast<std::size_t>(c);
    if (!keepIsExact && (dataOffset + at) % n != 0) {
      p = alignUp(at + 1);
      continue;
    }
    p = at + static_cast<std::size_t>(n);
    if (!pattern.matchAt(data + at, bases)) continue;
    out.push_back({dataOffset + at, pattern.width(), pattern.order(), bases});
    if (++found >= limit) return std::min(p, to);
  }
  return to;
}

namespace {

class ScanAdapter {
public:
  ScanAdapter(const WordPattern& pattern, const SearchSettings& settings) : m_pattern(pattern), m_settings(settings) {}
  std::size_t operator()(const Block& b, std::vector<Hit>& out, std::size_t batch) const {
    return searchBuffer(m_pattern, b.data, b.size, b.offset, b.from, b.to, m_settings.alignment, m_settings.kernel,
                        out, batch);
  }

private:
  const WordPattern& m_pattern;
  const SearchSettings& m_settings;
};

}  // namespace

SearchResult searchFile(const std::filesystem::path& path, const WordPattern& pattern,
                        const SearchSettings& settings, HitSink& sink, const std::atomic<bool>* stop) {
  SearchResult result;
  const auto file = openSearchedFile(path, result);
  if (!file) return result;
  if (!pattern.possible() || pattern.span() == 0) return result;

  ScanSettings scan;
  scan.from = settings.from;
  scan.to = settings.to;
  scan.reach = pattern.span();
  scan.threads = settings.threads;
  scan.blockSize = settings.blockSize;
  scan.jobSize = settings.jobSize;
  scan.readAhead = settings.readAhead;
  BlockScanner<Hit> scanner(*file, scan);
  const ScanOutcome outcome = scanner.run(
      ScanAdapter(pattern, settings),
      [&](Hit& hit) {
        ++result.hits;
        return sink.take(hit);
      },
      [&](std::uint64_t position) { sink.progress(position); }, stop);
  switch (outcome.status) {
    case ScanStatus::Finished: result.status = SearchStatus::Finished; break;
    case ScanStatus::Stopped: result.status = SearchStatus::Stopped; break;
    case ScanStatus::ReadFailed:
      result.status = SearchStatus::ReadFailed;
      result.error = outcome.error;
      result.failedAt = outcome.failedAt;
      break;
  }
  return result;
}

std::vector<Hit> referenceSearch(const charset::Word& word, int widthBits, ByteOrder order,
                                 const std::uint8_t* data, std::size_t size, std::uint64_t alignment) {
  const std::size_t w = widthBits == 16 ? 2 : widthBits == 32 ? 4 : 1;
  const std::size_t n = word.units.size();
  const std::uint64_t step = std::max<std::uint64_t>(alignment, 1);
  auto value = [&](const std::uint8_t* at) {
    std::int64_t v = 0;
    for (std::size_t k = 0; k < w; ++k) v = v << 8 | (order == ByteOrder::Big ? at[k] : at[w - 1 - k]);
    return v;
  };
  std::vector<Hit> hits;
  if (n == 0 || size < n * w) return hits;
  for (std::size_t p = 0; p + n * w <= size; p += static_cast<std::size_t>(step)) {
    const std::uint8_t* q = data + p;
    bool match = true;
    for (std::size_t i = 0; i < n && match; ++i)
      for (std::size_t j = i + 1; j < n && match; ++j)
        if (word.units[i].cls >= 0 && word.units[i].cls == word.units[j].cls)
          match = value(q + j * w) - value(q + i * w) ==
                  static_cast<std::int64_t>(word.units[j].position) - static_cast<std::int64_t>(word.units[i].position);
    if (!match) continue;
    Hit hit{p, widthBits, order, {}};
    for (std::size_t c = 0; c < word.classes.size(); ++c)
      for (std::size_t i = 0; i < n; ++i)
        if (word.units[i].cls == static_cast<int>(c)) {
          hit.bases.push_back(
              {word.classes[c].members.front(), value(q + i * w) - static_cast<std::int64_t>(word.units[i].position)});
          break;
        }
    hits.push_back(std::move(hit));
  }
  return hits;
}

bool describedSixteenHolds(const FileSource& file, const charset::Word& word, const Hit& hit) {
  std::vector<std::uint8_t> bytes(word.units.size() * 2);
  const auto got = file.readAt(hit.offset, bytes.data(), bytes.size());
  if (!got || *got < bytes.size()) return false;
  std::vector<int> second(word.classes.size(), -1);
  for (std::size_t k = 0; k < word.units.size(); ++k) {
    const int cls = word.units[k].cls;
    if (cls < 0) continue;
    int& seen = second[static_cast<std::size_t>(cls)];
    if (seen < 0) seen = bytes[2 * k + 1];
    else if (seen != bytes[2 * k + 1]) return false;
  }
  return true;
}

namespace {

// The search's status when the file could not be opened.
SearchStatus openFailure(OpenError error) {
  switch (error) {
    case OpenError::Missing: return SearchStatus::Missing;
    case OpenError::NotRegular: return SearchStatus::NotRegular;
    case OpenError::None:
    case OpenError::CannotOpen: break;
  }
  return SearchStatus::CannotOpen;
}

}  // namespace

std::optional<FileSource> openSearchedFile(const std::filesystem::path& path, SearchResult& result) {
  OpenError error = OpenError::None;
  auto file = FileSource::open(path, &error);
  if (file)
    result.fileSize = file->size();
  else
    result.status = openFailure(error);
  return file;
}

std::string searchErrorText(const SearchResult& result, const std::string& file) {
  switch (result.status) {
    case SearchStatus::Finished:
    case SearchStatus::Stopped: return {};
    case SearchStatus::Missing: return "cannot read " + file + ": no such file";
    case SearchStatus::NotRegular: return "cannot read " + file + ": not a regular file";
    case SearchStatus::CannotOpen: return "cannot read " + file + ": the file cannot be opened for reading";
    case SearchStatus::ReadFailed:
      return "reading " + file + " failed at offset " + std::to_string(result.failedAt) +
             (result.error != 0 ? ": " + systemErrorText(result.error) : std::string(": the file shrank"));
  }
  return {};
}

}  // namespace varezor::finder
