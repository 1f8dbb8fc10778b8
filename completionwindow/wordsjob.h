// The work behind the several-words window, without a window: a word list
// read from text, the words compiled for one search, and one run that
// searches every word in a single read of a file, groups the hits across the
// words and works out what the table can learn from them (the classes of the
// best encoding, and the space, end and line break the text around it
// suggests). The run is meant for a worker thread: it reports how far it has
// come and stops when asked.
//
// Edge cases: blank lines and a word given twice are skipped; a word of one
// letter is left out (it matches at every offset and would drown the others'
// evidence) and named; a list with a line that is not UTF-8 names that line;
// a run stopped by its flag reports Cancelled and nothing else; no
// consistent hit at all reports NoHit. Failures are values: the window
// chooses their texts.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"
#include "charset/word.h"
#include "finder/hit.h"
#include "finder/search.h"
#include "finder/wordpattern.h"
#include "hits/completion.h"
#include "hits/groups.h"
#include "hits/proposals.h"
#include "tablefile/table.h"

namespace varezor::completionwindow {

using charset::readWordList;
using charset::WordList;

// How the words are searched: the set and layout that turn them into
// classes, the width and byte order of the values, and whether the
// described search's rules hold (Windows-1252 words only, 16-bit units whose
// second bytes agree within a class, positions below 2^31).
struct WordsChoice {
  charset::CharacterSet set;
  charset::Dakuten layout = charset::Dakuten::Own;
  int width = 8;
  finder::ByteOrder order = finder::ByteOrder::Little;
  bool described = false;
};

struct PreparedWords {
  std::vector<std::string> texts;
  std::vector<charset::Word> words;
  std::vector<finder::WordPattern> patterns;
  WordsChoice choice;
  // The first word that cannot be searched, and why; empty when all can.
  std::string badWord;
  charset::WordError error = charset::WordError::None;
  bool notWindows1252 = false;  // the described search cannot take the word
  std::vector<std::string> oneLetter;  // left out
  bool ok() const { return badWord.empty(); }
};
PreparedWords prepareWords(const std::vector<std::string>& words, const WordsChoice& choice);

// Filled by the run, read by the window; `stop` is set by the window.
struct WordsProgress {
  std::atomic<std::uint64_t> position{0};
  std::atomic<bool> stop{false};
};

enum class WordsStatus { Done, Cancelled, NoHit, FileError };

struct WordsOutcome {
  WordsStatus status = WordsStatus::Done;
  finder::SearchResult failure;          // FileError: why
  std::uint64_t fileSize = 0;
  std::vector<std::string> texts;        // the words searched
  std::vector<std::uint64_t> wordHits;   // consistent or not, per word
  std::vector<std::size_t> unsearchable; // words whose letters no value of the width can reach
  hits::Group best;                      // Done: the encoding most words agree on
  std::vector<hits::TableLine> classes;  // Done: every member of its classes
  hits::Proposals proposals;             // Done
};

WordsOutcome runWords(const std::filesystem::path& file, const PreparedWords& prepared, WordsProgress& progress,
                      unsigned threads = 1);

// "A=80 a=A0 1=70": the encoding as the result list's Values column writes it.
std::string valuesText(const hits::Group& group);

// The class lines and the proposals asked for, as table entries to merge
// (the end as an end token, as the command line writes it).
std::vector<hits::TableLine> acceptedLines(const WordsOutcome& outcome, bool space, bool end, bool lineBreak);
tablefile::Table tableOf(const std::vector<hits::TableLine>& lines);

}  // namespace varezor::completionwindow
