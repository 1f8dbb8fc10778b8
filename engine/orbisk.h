// The relative search engine: holds the search range, runs the search-core
// library over it piece by piece, keeps the current hit and derives the byte
// values of A, a and 0 and three views of the bytes around the hit.
//
// Edge cases:
// - A start equal to the end returns -1 without calling the core; a hit at
//   the end - 1 leaves NextStartPoint at the end, so the next call is empty.
// - A missing library: the message, then -1 (the core is never called). A
//   library of another size: the message, then host.endProgram(); a host that
//   returns from it gets -1, again without a core call.
// - A word of 100,000 bytes or more (characters for 8 bits, twice that for
//   16 bits) is refused with EngineMessage::WordTooLong and -1 before any
//   field changes. Pieces after the first cover 100,000 positions minus the
//   word's length in bytes, but at least kMinLaterPiece, so a long word
//   still moves through the file in large steps; pieces stay end to end.
// - The resume point (NextStartPoint) belongs to the file, word and width of
//   the call that set it: a call with another file, word or width starts at
//   StartPoint instead of skipping the first part of its range.
// - A search of one width clears the other width's flag when it starts its
//   first piece, so the derived values always follow the width of the
//   current hit (both flags are never true at once).
// - A file that vanishes, is replaced, changes its size or cannot be opened
//   any more while it is searched (during a call, or between the calls of
//   one search) ends the call with EngineMessage::FileChanged (detail: the
//   path) and -1, like a stop: the core's -1 cannot tell "no match" from
//   "cannot read", so it is trusted only while the file is unchanged.
// - A library of the accepted size that cannot be loaded or lacks one of the
//   four functions: EngineMessage::LibraryUnusable (detail: the file and the
//   loader's reason) and -1, without a core call.
// - Files of 2 GiB or more: positions are signed 32-bit, so only the first
//   2,147,483,647 bytes are searchable (see searchableEnd); every offset the
//   engine reports is exact. Piece arithmetic is done in 64 bits, so ranges
//   ending at INT32_MAX never overflow.
// - Views read past the end of the file (and before its start) as absent
//   bytes: Preview and ASCIIView show a space, NumericView shows "-- ". They
//   always give their full length; a negative length gives an empty text.
// - A derivation whose byte is absent (the file shrank since the hit, or no
//   hit is current) stores "??", the same mark as a word without that class.
// - The bytes around a hit are read once, when it is found, and the
//   derivations and views (with n up to kWindowMargin) are served from them
//   while the file keeps its stamp (device, file number, size, times; see
//   engine/filebytes.h); a file changed since is read again. Nothing stays
//   open between calls.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/lettervalues.h"
#include "engine/enginehost.h"
#include "engine/filebytes.h"
#include "engine/searchcore.h"

namespace varezor {

// Raised by the derivations and views when no suitable search has run.
class OrbiskError : public std::runtime_error {
public:
  static constexpr std::uint32_t kNoSearch = 0x800403EB;
  OrbiskError(std::uint32_t code, const std::string& message)
      : std::runtime_error(message), m_code(code) {}
  std::uint32_t code() const { return m_code; }

private:
  std::uint32_t m_code;
};

// The end of the searchable range of a file of that length: the length
// itself, held at INT32_MAX for files of 2 GiB or more (their later bytes
// cannot be addressed by the engine's positions).
std::int32_t searchableEnd(std::uintmax_t fileLength);

class Orbisk {
public:
  static constexpr std::int32_t kPieceSize = 100000;
  // The fewest positions a piece after the first covers, whatever the word.
  static constexpr std::int64_t kMinLaterPiece = 65536;
  // Words whose length in bytes reaches this are refused.
  static constexpr std::int64_t kMaxWordBytes = kPieceSize - 1;
  // Bytes read on each side of a hit when it is found: views with an n up to
  // this are served from them (the main window asks for 15).
  static constexpr std::int64_t kWindowMargin = 128;

  // Neither is owned; both must outlive the engine.
  Orbisk(SearchCore& core, EngineHost& host);

  // Range and state.
  std::int32_t StartPoint() const { return m_startPoint; }
  void setStartPoint(std::int32_t value) { m_startPoint = value; }
  std::int32_t EndPoint() const { return m_endPoint; }
  void setEndPoint(std::int32_t value) { m_endPoint = value; }
  std::int32_t offset() const { return m_offset; }
  std::int32_t NextStartPoint() const { return m_nextStartPoint; }
  bool Terminate() const { return m_terminate; }
  void setTerminate(bool value) { m_terminate = value; }
  const std::string& SearchWord() const { return m_searchWord; }
  const std::string& RomPath() const { return m_romPath; }
  bool Executed8() const { return m_executed8; }
  bool Executed16() const { return m_executed16; }

  // Derived values, as texts of the stored values (common/lettervalues.h):
  // vCap and vMin as derived; vNum gives the value of the digit 1 (the
  // stored value of 0 plus 1); "??" when unknown, and an empty text before
  // that class's first derivation.
  std::string vCap() const;
  std::string vMin() const;
  std::string vNum() const;
  // The stored values (absent for "??" and before any derivation): what a
  // result row's Values text is written from.
  const LetterValues& values() const { return m_values; }

  // One search call: the next hit at or behind the resume point, or -1.
  // The path is the system's narrow text (common/nativepath.h), the word
  // Windows-1252 bytes. A start or end of -1 leaves the
  // property unchanged. Messages, the yield after each piece and ending the
  // program go through the host; Loopcomplete is raised after each piece
  // without a hit (its end) and on a hit (its offset).
  std::int32_t RelativeSearch(const std::string& path, const std::string& word,
                              std::int32_t start, std::int32_t end);
  std::int32_t RelativeSearch16(const std::string& path, const std::string& word,
                                std::int32_t start, std::int32_t end);

  // Estimated minimum search time of the range in seconds (0.08 s per
  // 100,000 bytes); 0 with a message when StartPoint > EndPoint.
  float GetTime();

  // Derivations (throw OrbiskError when no search of that width has a hit).
  // Each returns the new stored form: two upper-case hex digits, four for a
  // negative value (-3 gives FFFD), or "??".
  void getall();
  std::string getcaps();
  std::string getmins();
  std::string getnums();
  std::string getcaps16();
  std::string getmins16();
  std::string getnums16();

  // Views of the bytes around the hit (Windows-1252 bytes), starting n + 1
  // bytes before the hit (at 0 when the hit is not behind n). Preview gives
  // 2n + 1 characters, ASCIIView (word length) + 2n + 1, NumericView three
  // characters ("0B ") per byte of that same count. Throw OrbiskError when
  // neither flag is set.
  std::string Preview(std::int16_t n);
  std::string ASCIIView(std::int16_t n);
  std::string NumericView(std::int16_t n);

  // Raised after every piece without a hit (its end) and on a hit (its offset).
  void setLoopcomplete(std::function<void(std::int32_t)> handler) { m_loopcomplete = std::move(handler); }

private:
  struct ClassRule;
  std::int32_t search(bool sixteen, const std::string& path, const std::string& word,
                      std::int32_t start, std::int32_t end);
  std::string derive(const ClassRule& rule, bool sixteen);
  void raiseLoopcomplete(std::int32_t position);
  std::int64_t viewStart(std::int16_t n) const;
  void requireAnySearch() const;
  // The bytes at [position, position + count) of the ROM file (-1 where
  // absent): from the hit's window when it holds them, else from the file.
  // The span lasts until the next call.
  std::span<const int> romBytes(std::int64_t position, std::int64_t count);
  void loadWindow(std::int64_t hit, std::int64_t wordBytes);
  void readWindow();

  SearchCore& m_core;
  EngineHost& m_host;
  std::function<void(std::int32_t)> m_loopcomplete;

  std::int32_t m_startPoint = 0;
  std::int32_t m_endPoint = 0;
  std::int32_t m_offset = 0;
  bool m_terminate = false;
  std::int32_t m_nextStartPoint = 0;
  LetterValues m_values;
  // The classes derived at least once (bits of ClassRule::derivedBit).
  unsigned m_derived = 0;
  std::string m_searchWord;
  std::string m_romPath;
  bool m_executed8 = false;
  bool m_executed16 = false;

  // The bytes around the current hit and the stamp of the file they came
  // from. `fresh` while the search call that read them runs: they are served
  // without looking at the file again.
  struct HitWindow {
    bool valid = false;
    bool fresh = false;
    std::filesystem::path path;
    std::int64_t first = 0;
    std::vector<int> bytes;
    std::optional<FileStamp> stamp;
  };
  HitWindow m_window;
  std::vector<int> m_readBytes;  // bytes read past the window

  // The file as the current search found it when it began (identity and
  // size), so that a -1 of the core is trusted only for that file.
  std::optional<FileStamp> m_searchStamp;
  // File, word and width of the call that set the resume point.
  std::string m_resumePath;
  std::string m_resumeWord;
  bool m_resumeSixteen = false;
};

}  // namespace varezor
