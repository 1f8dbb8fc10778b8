/*
 * Compiles a word list into search patterns, runs one multi-word search over a file, and works out
 * a table completion from the hits. prepareWords stops at the first word it cannot take, which
 * leaves badWord set so ok() is false. runWords sends every hit through GroupingSink into a
 * Grouper, counts hits per word and polls the shared stop flag. It then ranks the groups and
 * widens the best one into an encoding with its class lines and proposals. acceptedLines and
 * tableOf turn an outcome and the ticked check boxes into table entries.
 */
#include "completionwindow/wordsjob.h"

#include <algorithm>
#include <set>

#include "common/cp1252.h"
#include "finder/filesource.h"
#include "finder/hittext.h"
#include "finder/multisearch.h"
#include "hits/score.h"

namespace varezor::completionwindow {

PreparedWords prepareWords(const std::vector<std::string>& words, const WordsChoice& choice) {
  PreparedWords out;
  out.choice = choice;
  for (const std::string& text : words) {
    // A word passes only if converting it to Windows-1252 and back gives the same UTF-8, so any
    // character outside that code page rejects it.
    if (choice.described && cp1252ToUtf8(utf8ToCp1252(text)) != text) {
      out.badWord = text;
      out.notWindows1252 = true;
      return out;
    }
    auto compiled = charset::compileWord(text, choice.set, choice.layout);
    if (!compiled.word) {
      out.badWord = text;
      out.error = compiled.error;
      return out;
    }
    // Words of one unit go only to oneLetter, so texts and words keep the same indices.
    if (compiled.word->units.size() < 2) {
      out.oneLetter.push_back(text);
      continue;
    }
    out.texts.push_back(text);
    out.words.push_back(std::move(*compiled.word));
  }
  // Patterns are built after the loop, one per word in order, so index k names the same word in
  // texts, words, patterns and wordHits.
  for (const charset::Word& w : out.words) out.patterns.emplace_back(w, choice.width, choice.order);
  return out;
}

namespace {

class GroupingSink : public finder::WordsHitSink {
public:
  GroupingSink(const PreparedWords& p, const finder::FileSource& file, hits::Grouper& grouper,
               std::vector<std::uint64_t>& counts, WordsProgress& progress)
      : m_p(p), m_file(file), m_grouper(grouper), m_counts(counts), m_progress(progress) {}
  bool take(std::size_t word, const finder::Hit& hit) override {
    // In the described 16-bit search, a hit that fails describedSixteenHolds is dropped without
    // being counted, and returning true lets the search go on.
    if (m_p.choice.described && m_p.choice.width == 16 && !finder::describedSixteenHolds(m_file, m_p.words[word], hit)) return true;
    m_grouper.add(word, hit);
    ++m_counts[word];
    // Returning false asks the search to stop once the window has set the flag.
    return !m_progress.stop.load();
  }
  void progress(std::uint64_t position) override { m_progress.position.store(position); }

private:
  const PreparedWords& m_p;
  const finder::FileSource& m_file;
  hits::Grouper& m_grouper;
  std::vector<std::uint64_t>& m_counts;
  WordsProgress& m_progress;
};

}  // namespace

WordsOutcome runWords(const std::filesystem::path& file, const PreparedWords& prepared, WordsProgress& progress,
                      unsigned threads) {
  WordsOutcome out;
  out.texts = prepared.texts;
  out.wordHits.assign(prepared.words.size(), 0);
  // Filled before the file is opened, so the list is there even when the run ends with FileError.
  for (std::size_t k = 0; k < prepared.patterns.size(); ++k)
    if (!prepared.patterns[k].possible()) out.unsearchable.push_back(k);

  const auto source = finder::openSearchedFile(file, out.failure);
  if (!source) {
    out.status = WordsStatus::FileError;
    return out;
  }
  out.fileSize = source->size();
  finder::SearchSettings settings;
  settings.threads = std::max(threads, 1u);
  settings.to = source->size();
  // The described search names positions in 32 bits.
  if (prepared.choice.described)
    settings.to = std::min<std::uint64_t>(settings.to, std::numeric_limits<std::int32_t>::max());

  hits::Grouper grouper(prepared.words);
  GroupingSink sink(prepared, *source, grouper, out.wordHits, progress);
  std::vector<const finder::WordPattern*> patterns;
  for (const auto& p : prepared.patterns) patterns.push_back(&p);
  const finder::SearchResult result = finder::searchFileWords(file, patterns, settings, sink, &progress.stop);
  // Checked before the search status, so a cancelled run always reports Cancelled and leaves best,
  // classes and proposals empty.
  if (progress.stop.load()) {
    out.status = WordsStatus::Cancelled;
    return out;
  }
  // Both Finished and Stopped go on to grouping.
  if (result.status != finder::SearchStatus::Finished && result.status != finder::SearchStatus::Stopped) {
    out.status = WordsStatus::FileError;
    out.failure = result;
    return out;
  }

  // As the command line's table completion: groups scored, joined across
  // the words, ranked, and the best widened by groups that only add classes.
  std::vector<hits::Group> groups = hits::rankedGroups(grouper, &*source, false);
  if (groups.empty()) {
    out.status = WordsStatus::NoHit;
    return out;
  }
  out.best = hits::widenEncoding(groups, grouper.book());
  out.classes = hits::classLines(out.best, prepared.words);
  out.proposals = hits::propose(hits::unitsOfGroup(*source, out.best), out.best.bases, grouper.book());
  return out;
}

std::string valuesText(const hits::Group& group) {
  std::string text;
  for (const finder::Base& b : group.bases)
    text += (text.empty() ? "" : " ") + charset::encodeUtf8(b.first) + "=" + finder::baseText(b.value, group.width);
  return text;
}

// Class lines come first and ticked proposals follow; an unticked proposal keeps its default value
// in chosen.
std::vector<hits::TableLine> acceptedLines(const WordsOutcome& outcome, bool space, bool end, bool lineBreak) {
  std::vector<hits::TableLine> lines = outcome.classes;
  hits::Proposals chosen;
  if (space) chosen.space = outcome.proposals.space;
  if (end) chosen.end = outcome.proposals.end;
  if (lineBreak) chosen.lineBreak = outcome.proposals.lineBreak;
  const auto more = hits::proposalLines(chosen, outcome.best);
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

tablefile::Table tableOf(const std::vector<hits::TableLine>& lines) {
  tablefile::Table table;
  // A key given twice keeps its first text, as the table file writer does.
  for (const hits::TableLine& l : lines)
    table.add({std::string(l.key.begin(), l.key.end()), l.end ? tablefile::EntryKind::End : tablefile::EntryKind::Normal,
               l.text});
  return table;
}

}  // namespace varezor::completionwindow
