#include "engine/orbisk.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <vector>

#include "common/lettervalues.h"
#include "engine/rompath.h"

namespace varezor {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr int kAbsent = -1;

const char* const kNeed8 = "Execute a RelativeSearch first!";
const char* const kNeed16 = "Execute a 16 bit RelativeSearch first!";

bool romFileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(romFilePath(path), ec);
}

// The same file, whole: identity and size (a file rewritten in place to the
// same size keeps its hits' positions meaningful).
bool sameFile(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.file == b.file && a.size == b.size;
}

}  // namespace

std::int32_t searchableEnd(std::uintmax_t fileLength) {
  return fileLength > static_cast<std::uintmax_t>(kInt32Max) ? static_cast<std::int32_t>(kInt32Max)
                                                             : static_cast<std::int32_t>(fileLength);
}

struct Orbisk::ClassRule {
  unsigned char first;  // code of the class's first character
  unsigned char last;
  std::optional<std::int32_t> LetterValues::*field;
  unsigned derivedBit;
};

namespace {
constexpr unsigned char kA = 65, kZ = 90, ka = 97, kz = 122, k0 = 48, k9 = 57;
}  // namespace

Orbisk::Orbisk(SearchCore& core, EngineHost& host) : m_core(core), m_host(host) {}

std::int32_t Orbisk::RelativeSearch(const std::string& path, const std::string& word,
                                    std::int32_t start, std::int32_t end) {
  return search(false, path, word, start, end);
}

std::int32_t Orbisk::RelativeSearch16(const std::string& path, const std::string& word,
                                      std::int32_t start, std::int32_t end) {
  return search(true, path, word, start, end);
}

std::int32_t Orbisk::search(bool sixteen, const std::string& path, const std::string& word,
                            std::int32_t start, std::int32_t end) {
  switch (m_core.check()) {
    case LibraryStatus::Ok:
      break;
    case LibraryStatus::Missing:
      // Nothing to call; the main window has already warned at start-up.
      m_host.showMessage(EngineMessage::LibraryMissing, {});
      return -1;
    case LibraryStatus::WrongVersion:
      m_host.showMessage(EngineMessage::LibraryWrongVersion, {});
      m_host.endProgram();
      return -1;  // only hosts that cannot end the program get here
    case LibraryStatus::Unusable:
      // Its -1 would read as "no match" in every piece.
      m_host.showMessage(EngineMessage::LibraryUnusable, m_core.unusableReason());
      return -1;
  }

  const std::int64_t wordBytes = static_cast<std::int64_t>(word.size()) * (sixteen ? 2 : 1);
  if (wordBytes > kMaxWordBytes) {
    // Later pieces would be empty or run backwards; refuse before touching anything.
    m_host.showMessage(EngineMessage::WordTooLong, {});
    return -1;
  }

  m_searchWord = word;
  m_romPath = path;
  if (start != -1) m_startPoint = start;
  if (end != -1) m_endPoint = end;
  m_offset = -1;
  m_window.valid = false;

  if (!romFileExists(path)) {
    m_host.showMessage(EngineMessage::FileNotFound, {});
    return -1;
  }
  if (m_startPoint > m_endPoint) {
    m_host.showMessage(EngineMessage::StartAfterEnd, {});
    return -1;
  }

  // Resume behind the last hit only when continuing the same search; a new
  // file, word or width must not skip the start of its range.
  const bool sameSearch =
      path == m_resumePath && word == m_resumeWord && sixteen == m_resumeSixteen;
  const std::int64_t resume = sameSearch ? m_nextStartPoint : 0;
  m_resumePath = path;
  m_resumeWord = word;
  m_resumeSixteen = sixteen;

  bool& flag = sixteen ? m_executed16 : m_executed8;
  // The core answers -1 alike for "no match" and "cannot read": a -1 counts
  // only while the file is the one the search began on, whole and readable.
  // A continued search keeps the stamp taken when it began.
  const std::filesystem::path fileNow = romFilePath(path);
  const std::optional<FileStamp> stampNow = fileStampOf(fileNow);
  auto fail = [&] {
    m_nextStartPoint = 0;
    m_offset = -1;
    flag = false;
    m_searchStamp.reset();
    m_host.showMessage(EngineMessage::FileChanged, path);
    return -1;
  };
  if (resume > 0 && !(m_searchStamp && stampNow && sameFile(*m_searchStamp, *stampNow))) return fail();
  if (resume == 0 || !m_searchStamp) m_searchStamp = stampNow;
  const auto stillTheSameFile = [&] {
    const std::optional<FileStamp> now = fileStampOf(fileNow);
    return now && m_searchStamp && sameFile(*m_searchStamp, *now) && fileOpensForReading(fileNow);
  };

  // 64-bit arithmetic: a range ending near INT32_MAX must not overflow. Every
  // value is held at or below EndPoint, so it fits 32 bits again.
  std::int64_t s = std::max<std::int64_t>(m_startPoint, resume);
  std::int64_t e = std::min<std::int64_t>(s + kPieceSize, m_endPoint);
  // Later pieces shrink by the word's length (the core reads that far past a
  // piece's end), but never below kMinLaterPiece: a word near the length
  // limit would otherwise crawl through the file a few positions a call.
  const std::int64_t laterPiece = std::max<std::int64_t>(kPieceSize - wordBytes, kMinLaterPiece);

  // Copies: handlers that run during the yield must not change what the
  // remaining pieces search.
  const std::string romPath = m_romPath;
  const std::string searchWord = m_searchWord;

  (sixteen ? m_executed8 : m_executed16) = false;  // values follow the current hit's width
  flag = true;

  for (;;) {
    if (s == e || m_terminate) {
      m_nextStartPoint = 0;
      flag = false;
      return -1;
    }
    const auto s32 = static_cast<std::int32_t>(s);
    const auto e32 = static_cast<std::int32_t>(e);
    std::int32_t result = sixteen ? m_core.cercasedicibit(romPath, searchWord, s32, e32)
                                  : m_core.cercainrom(romPath, searchWord, s32, e32);
    // A result outside the piece breaks the core's contract; taking it would
    // make the hits run backwards.
    if (result < s || result > e) result = -1;
    m_offset = result;

    m_host.yield();

    if (result == -1) {
      if (!stillTheSameFile()) return fail();
      raiseLoopcomplete(e32);
      s = e;
      e = std::min<std::int64_t>(e + laterPiece, m_endPoint);  // EndPoint may have changed
      continue;
    }
    // A hit at INT32_MAX (a file of 2 GiB or more) leaves nothing to resume.
    m_nextStartPoint =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{result} + 1, kInt32Max));
    raiseLoopcomplete(result);
    loadWindow(result, wordBytes);
    struct Stale {
      bool& fresh;
      ~Stale() { fresh = false; }
    } stale{m_window.fresh};
    m_window.fresh = true;
    getall();
    return result;
  }
}

void Orbisk::raiseLoopcomplete(std::int32_t position) {
  if (!m_loopcomplete) return;
  // A copy, so a handler that replaces itself does not pull the function from under its own call.
  auto handler = m_loopcomplete;
  handler(position);
}

float Orbisk::GetTime() {
  if (m_startPoint <= m_endPoint) {
    const double range = static_cast<double>(static_cast<std::int64_t>(m_endPoint) - m_startPoint);
    return static_cast<float>(range / 100000.0 * 0.08);
  }
  m_host.showMessage(EngineMessage::StartAfterEnd, {});
  return 0.0f;
}

namespace {
constexpr unsigned kCapitalBit = 1, kSmallBit = 2, kDigitBit = 4;
}  // namespace

std::string Orbisk::vCap() const { return (m_derived & kCapitalBit) ? valueText(m_values.capital) : std::string(); }
std::string Orbisk::vMin() const { return (m_derived & kSmallBit) ? valueText(m_values.small) : std::string(); }
std::string Orbisk::vNum() const { return (m_derived & kDigitBit) ? digitOneText(m_values.digit) : std::string(); }

std::string Orbisk::derive(const ClassRule& rule, bool sixteen) {
  if (!(sixteen ? m_executed16 : m_executed8)) {
    throw OrbiskError(OrbiskError::kNoSearch, sixteen ? kNeed16 : kNeed8);
  }
  std::optional<std::int32_t>& field = m_values.*rule.field;
  m_derived |= rule.derivedBit;
  const auto it = std::find_if(m_searchWord.begin(), m_searchWord.end(), [&](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= rule.first && c <= rule.last;
  });
  if (it == m_searchWord.end()) {
    field.reset();
    return valueText(field);
  }
  const std::int64_t k = it - m_searchWord.begin();
  const int c = static_cast<unsigned char>(*it);
  const int b = romBytes(static_cast<std::int64_t>(m_offset) + k * (sixteen ? 2 : 1), 1)[0];
  // Stored as the 16-bit number it was ever written as.
  if (b == kAbsent) {
    field.reset();
  } else {
    field = static_cast<std::int16_t>(b - (c - rule.first));
  }
  return valueText(field);
}

std::string Orbisk::getcaps() { return derive({kA, kZ, &LetterValues::capital, kCapitalBit}, false); }
std::string Orbisk::getmins() { return derive({ka, kz, &LetterValues::small, kSmallBit}, false); }
std::string Orbisk::getnums() { return derive({k0, k9, &LetterValues::digit, kDigitBit}, false); }
std::string Orbisk::getcaps16() { return derive({kA, kZ, &LetterValues::capital, kCapitalBit}, true); }
std::string Orbisk::getmins16() { return derive({ka, kz, &LetterValues::small, kSmallBit}, true); }
std::string Orbisk::getnums16() { return derive({k0, k9, &LetterValues::digit, kDigitBit}, true); }

void Orbisk::getall() {
  if (m_executed8) {
    getmins();
    getcaps();
    getnums();
  }
  if (m_executed16) {
    getmins16();
    getcaps16();
    getnums16();
  }
}

void Orbisk::requireAnySearch() const {
  if (!m_executed8 && !m_executed16) throw OrbiskError(OrbiskError::kNoSearch, kNeed8);
}

void Orbisk::loadWindow(std::int64_t hit, std::int64_t wordBytes) {
  // Wide enough for every view with n up to the margin: those start n + 1
  // bytes before the hit (at 0 for a hit not behind n) and run n bytes past
  // the word.
  const std::int64_t first = std::max<std::int64_t>(hit - kWindowMargin - 1, 0);
  const std::int64_t end = std::max<std::int64_t>(hit, kWindowMargin) + kWindowMargin + wordBytes + 1;
  m_window.path = romFilePath(m_romPath);
  m_window.first = first;
  m_window.bytes.resize(static_cast<std::size_t>(end - first));
  readWindow();
  m_window.valid = true;
}

void Orbisk::readWindow() {
  readFileBytes(m_window.path, m_window.first, m_window.bytes, &m_window.stamp);
}

std::span<const int> Orbisk::romBytes(std::int64_t position, std::int64_t count) {
  const std::int64_t windowEnd = m_window.first + static_cast<std::int64_t>(m_window.bytes.size());
  if (m_window.valid && count >= 0 && position >= m_window.first && position + count <= windowEnd) {
    // Served again only while the path names the same, unchanged file.
    if (!m_window.fresh && (!m_window.stamp || fileStampOf(m_window.path) != m_window.stamp))
      readWindow();
    return std::span<const int>(m_window.bytes)
        .subspan(static_cast<std::size_t>(position - m_window.first), static_cast<std::size_t>(count));
  }
  m_readBytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  readFileBytes(romFilePath(m_romPath), position, m_readBytes);
  return m_readBytes;
}

std::int64_t Orbisk::viewStart(std::int16_t n) const {
  return m_offset > n ? static_cast<std::int64_t>(m_offset) - n - 1 : 0;
}

std::string Orbisk::Preview(std::int16_t n) {
  requireAnySearch();
  const std::span<const int> bytes = romBytes(viewStart(n), 2 * std::int64_t{n} + 1);
  // A class not derived yet decodes from 0; one derived without a value shows "#".
  LetterValues decoding = m_values;
  if (!(m_derived & kCapitalBit)) decoding.capital = 0;
  if (!(m_derived & kSmallBit)) decoding.small = 0;
  if (!(m_derived & kDigitBit)) decoding.digit = 0;
  std::string text;
  text.reserve(bytes.size());
  for (int b : bytes) text += b == kAbsent ? ' ' : decodeByte(static_cast<unsigned char>(b), decoding);
  return text;
}

std::string Orbisk::ASCIIView(std::int16_t n) {
  requireAnySearch();
  const std::int64_t count = static_cast<std::int64_t>(m_searchWord.size()) + 2 * std::int64_t{n} + 1;
  const std::span<const int> bytes = romBytes(viewStart(n), count);
  std::string text;
  text.reserve(bytes.size());
  for (int b : bytes) {
    if (b == kAbsent) {
      text += ' ';
    } else {
      text += b >= 32 ? static_cast<char>(b) : '.';
    }
  }
  return text;
}

std::string Orbisk::NumericView(std::int16_t n) {
  requireAnySearch();
  const std::int64_t count = static_cast<std::int64_t>(m_searchWord.size()) + 2 * std::int64_t{n} + 1;
  const std::span<const int> bytes = romBytes(viewStart(n), count);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(bytes.size() * 3, ' ');
  char* out = text.data();
  for (int b : bytes) {
    out[0] = b == kAbsent ? '-' : kDigits[(b >> 4) & 15];
    out[1] = b == kAbsent ? '-' : kDigits[b & 15];
    out += 3;  // the space is already there
  }
  return text;
}

}  // namespace varezor
