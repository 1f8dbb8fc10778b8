#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/cp1252.h"
#include "common/lettervalues.h"
#include "common/nativepath.h"
#include "common/offsettext.h"
#include "common/programfolder.h"
#include "common/textfile.h"
#include "detailview/linetext.h"
#include "engine/enginehost.h"
#include "engine/orbisk.h"
#include "engine/searchcore.h"
#include "engine/searchrun.h"
#include "table/tablefromvalues.h"


namespace fs = std::filesystem;

namespace varezor::cli {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void onInterrupt(int) { g_interrupted = 1; }

std::string pathText(const fs::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// Windows-1252 text for the terminal: UTF-8, with control characters (which
// a terminal would act on) shown as ".".
std::string terminalText(std::string_view cp1252) {
  std::string cleaned(cp1252);
  for (char& c : cleaned) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || cp1252Undefined(b)) c = '.';
  }
  return cp1252ToUtf8(cleaned);
}

// ---- the engine's host -----------------------------------------------------

// Messages to stderr; a Ctrl+C asks the engine to stop at its next piece.
class CliHost : public EngineHost {
public:
  void attach(Orbisk* engine) { m_engine = engine; }
  void showMessage(EngineMessage message, const std::string& detail) override {
    if (m_beforeMessage) m_beforeMessage();
    complain("%s", engineMessageText(message, detail).text.c_str());
    m_failed = true;
  }
  void yield() override {
    if (g_interrupted && m_engine) m_engine->setTerminate(true);
  }
  // The command ends with status 1 on its own once the engine returns.
  void endProgram() override { m_failed = true; }
  bool failed() const { return m_failed; }
  void setBeforeMessage(std::function<void()> hook) { m_beforeMessage = std::move(hook); }

private:
  Orbisk* m_engine = nullptr;
  bool m_failed = false;
  std::function<void()> m_beforeMessage;
};

// ---- files and the library -------------------------------------------------

struct Rom {
  fs::path path;          // for reading it here
  std::string enginePath; // the system's narrow text, for the engine and the library
  std::uintmax_t length = 0;
};

std::optional<Rom> openRom(const std::string& typed) {
  std::error_code ec;
  const fs::path path = fs::absolute(utf8Path(typed), ec);
  if (ec || !fs::exists(path, ec)) {
    complain("cannot read %s: no such file", typed.c_str());
    return std::nullopt;
  }
  if (!fs::is_regular_file(path, ec)) {
    complain("cannot read %s: not a regular file", typed.c_str());
    return std::nullopt;
  }
  if (!std::ifstream(path, std::ios::binary)) {
    complain("cannot read %s: the file cannot be opened for reading", typed.c_str());
    return std::nullopt;
  }
  Rom rom;
  rom.path = path;
  rom.length = fs::file_size(path, ec);
  if (ec) {
    complain("cannot read %s: its size cannot be measured", typed.c_str());
    return std::nullopt;
  }
  // The engine and the library take the path as the system's narrow text.
  const auto native = nativePathText(path);
  if (!native) {
    complain("cannot search %s: the search library cannot open paths with such characters; "
             "copy or link the file to a plain path",
             typed.c_str());
    return std::nullopt;
  }
  rom.enginePath = *native;
  return rom;
}

bool libraryReady(LibraryLoader& core) {
  const fs::path file = programFolder() / "sirvane4.dll";
  switch (core.check()) {
    case LibraryStatus::Ok:
      return true;
    case LibraryStatus::Missing:
      complain("%s (looked for %s)", engineMessageText(EngineMessage::LibraryMissing).text.c_str(),
               pathText(file).c_str());
      return false;
    case LibraryStatus::WrongVersion: {
      std::error_code ec;
      const auto size = fs::file_size(file, ec);
      complain("%s (%s has %ju bytes; this program accepts %ju)",
               engineMessageText(EngineMessage::LibraryWrongVersion).text.c_str(), pathText(file).c_str(),
               static_cast<std::uintmax_t>(ec ? 0 : size), static_cast<std::uintmax_t>(acceptedLibrarySize()));
      return false;
    }
    case LibraryStatus::Unusable:
      complain("%s", engineMessageText(EngineMessage::LibraryUnusable, core.unusableReason()).text.c_str());
      return false;
  }
  return false;
}

// ---- the search loop -------------------------------------------------------

struct SearchRange {
  std::int32_t from = 0;
  std::int32_t to = 0;
};

// The word for the engine, or a message and nothing.
std::optional<std::string> engineWord(const std::string& typed, bool sixteen) {
  if (typed.empty()) {
    complain("the word must not be empty");
    return std::nullopt;
  }
  std::string word = utf8ToCp1252(typed);
  if (cp1252ToUtf8(word) != typed) {
    complain("the word holds characters that Windows-1252 cannot write");
    return std::nullopt;
  }
  const std::int64_t bytes = static_cast<std::int64_t>(word.size()) * (sixteen ? 2 : 1);
  if (bytes > Orbisk::kMaxWordBytes) {
    complain("the word is too long: %s", engineMessageText(EngineMessage::WordTooLong).text.c_str());
    return std::nullopt;
  }
  return word;
}

// Calls the engine the way the main window does: set the range, then search
// with -1, -1 until no hit is left or `max` hits were taken (0: no limit).
// onHit returns false to stop early. The status is kOk unless the engine
// complained or the user interrupted.
int searchLoop(const Rom& rom, const std::string& word, bool sixteen, SearchRange range, int max,
               const std::function<bool(const SearchHit&)>& onHit, int& hits) {
  LibraryLoader core;
  if (!libraryReady(core)) return kFailed;
  CliHost host;
  Orbisk engine(core, host);
  host.attach(&engine);
  engine.setStartPoint(range.from);
  engine.setEndPoint(range.to);

  ProgressBar progress(static_cast<std::uint64_t>(std::max(engine.StartPoint(), 0)),
                       static_cast<std::uint64_t>(std::max(engine.EndPoint(), 0)));
  host.setBeforeMessage([&progress] { progress.clear(); });
  engine.setLoopcomplete([&progress](std::int32_t position) {
    progress.update(static_cast<std::uint64_t>(std::max(position, 0)));
  });

  g_interrupted = 0;
  auto previous = std::signal(SIGINT, onInterrupt);
  // Up to `max` hits, each printed with the bar off the screen.
  class Sink : public SearchSink {
  public:
    Sink(const SearchCall& call, int max, ProgressBar& progress, const std::function<bool(const SearchHit&)>& onHit)
        : m_call(call), m_max(max), m_progress(progress), m_onHit(onHit) {}
    std::optional<SearchCall> nextCall() override {
      if (m_max != 0 && m_taken >= m_max) return std::nullopt;
      return m_call;
    }
    bool take(const SearchHit& hit) override {
      ++m_taken;
      m_progress.clear();
      return m_onHit(hit);
    }

  private:
    SearchCall m_call;
    int m_max;
    int m_taken = 0;
    ProgressBar& m_progress;
    const std::function<bool(const SearchHit&)>& m_onHit;
  } sink({rom.enginePath, sixteen}, max, progress, onHit);
  hits = static_cast<int>(runSearch(engine, word, sink));
  engine.setTerminate(false);
  std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
  progress.clear();
  if (g_interrupted) {
    complain("interrupted");
    return kFailed;
  }
  return host.failed() ? kFailed : kOk;
}

// The range of the options, or a message and nothing.
std::optional<SearchRange> searchRange(const Rom& rom, const std::string& from, const std::string& to) {
  const std::int32_t end = searchableEnd(rom.length);
  SearchRange range{0, end};
  if (!from.empty()) {
    const auto value = parseOffset(from);
    if (!value) {
      complain("--from: \"%s\" is not an offset (decimal, 0x... or &h...)", from.c_str());
      return std::nullopt;
    }
    range.from = static_cast<std::int32_t>(std::min<std::int64_t>(*value, std::numeric_limits<std::int32_t>::max()));
  }
  if (!to.empty()) {
    const auto value = parseOffset(to);
    if (!value) {
      complain("--to: \"%s\" is not an offset (decimal, 0x... or &h...)", to.c_str());
      return std::nullopt;
    }
    // Past the end there is nothing to find.
    range.to = static_cast<std::int32_t>(std::min<std::int64_t>(*value, end));
  }
  if (range.from > range.to) {
    complain("--from %s lies after the end of the range (%d)", from.c_str(), static_cast<int>(range.to));
    return std::nullopt;
  }
  return range;
}

std::string hexOffset(std::int32_t offset) {
  return "0x" + offsetDigits(static_cast<std::uint32_t>(offset), OffsetBase::Hexadecimal);
}

// ---- dump's decoding values ------------------------------------------------

// "A=41,a=61,0=30" (commas or blanks between; "1=31" gives the digit 0 from
// the digit 1, as a row's Values text shows it; "FFEC" is -20). A missing key
// is absent.
std::optional<LetterValues> parseDecodeValues(const std::string& text) {
  LetterValues values;
  std::size_t i = 0;
  bool any = false;
  while (i < text.size()) {
    if (text[i] == ',' || text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = text.find_first_of(", ", i);
    const std::string item = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    i = end == std::string::npos ? text.size() : end;
    if (item.size() < 3 || item[1] != '=') return std::nullopt;
    const std::string value = item.substr(2);
    const std::optional<std::int32_t> number =
        item[0] == '1' ? readDigitOneText(value) : readValueText(value);
    if (value != "??" && !number) return std::nullopt;
    switch (item[0]) {
      case 'A':
        values.capital = number;
        break;
      case 'a':
        values.small = number;
        break;
      case '0':
      case '1':
        values.digit = number;
        break;
      default:
        return std::nullopt;
    }
    any = true;
  }
  if (!any) return std::nullopt;
  return values;
}

}  // namespace

int runSearch(const SearchOptions& options) {
  if (options.max < 0) {
    complain("--max must be 0 or more");
    return kBadUsage;
  }
  const auto word = engineWord(options.word, options.sixteen);
  if (!word) return kBadUsage;
  const auto rom = openRom(options.file);
  if (!rom) return kFailed;
  const auto range = searchRange(*rom, options.from, options.to);
  if (!range) return kBadUsage;

  const int bits = options.sixteen ? 16 : 8;
  auto print = [&](const SearchHit& hit) {
    if (options.json) {
      nlohmann::ordered_json line = {
          {"offset", hit.offset},
          {"hex", hexOffset(hit.offset)},
          {"bits", bits},
          {"values",
           {{"A", valueText(hit.values.capital)},
            {"a", valueText(hit.values.small)},
            {"1", digitOneText(hit.values.digit)}}},
          {"preview", cp1252ToUtf8(hit.preview)},
          {"ascii", cp1252ToUtf8(hit.ascii)},
          {"hexview", cp1252ToUtf8(hit.numeric)},
      };
      std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    } else {
      const std::string& view = options.view == View::Preview ? hit.preview
                                : options.view == View::Ascii ? hit.ascii
                                                              : hit.numeric;
      std::printf("%10d  %-10s  %-14s  %s\n", static_cast<int>(hit.offset), hexOffset(hit.offset).c_str(),
                  valuesText(hit.values).c_str(), terminalText(view).c_str());
    }
    std::fflush(stdout);
    return true;
  };
  int hits = 0;
  const int status = searchLoop(*rom, *word, options.sixteen, *range, options.max, print, hits);
  if (status != kOk) return status;
  printHitCount(static_cast<std::uint64_t>(hits), options.max != 0 && hits == options.max);
  return kOk;
}

int runTable(const TableOptions& options) {
  TableHit hit;
  if (const int status = findTableHit(options, hit); status != kOk) return status;
  const Table table = TableFromValues(hit.values);
  if (const FileError error = table.save(utf8Path(options.out)); error != FileError::None) {
    complain("cannot write the table file %s: %s", options.out.c_str(), fileErrorReason(error).c_str());
    return kFailed;
  }
  std::error_code ec;
  const fs::path written = fs::absolute(utf8Path(options.out), ec);
  std::printf("Wrote %zu lines to %s from hit %d at %d (%s), %s\n", table.Tabella().size(),
              pathText(ec ? utf8Path(options.out) : written).c_str(), options.hit, static_cast<int>(hit.offset),
              hexOffset(hit.offset).c_str(), hit.values.c_str());
  return kOk;
}

int runDump(const DumpOptions& options) {
  if (options.rows < 0) {
    complain("--rows must be 0 or more");
    return kBadUsage;
  }
  const auto offset = parseOffset(options.offset);
  if (!offset) {
    complain("\"%s\" is not an offset (decimal, 0x... or &h...)", options.offset.c_str());
    return kBadUsage;
  }
  std::optional<LetterValues> values;
  if (!options.values.empty()) {
    values = parseDecodeValues(options.values);
    if (!values) {
      complain("--values: \"%s\" is not a list like A=41,a=61,0=30 (hexadecimal values or ?\?)",
               options.values.c_str());
      return kBadUsage;
    }
  }
  const auto rom = openRom(options.file);
  if (!rom) return kFailed;
  LibraryLoader core;
  if (!libraryReady(core)) return kFailed;

  // Positions are signed 32-bit: later bytes of a huge file cannot be asked for.
  const std::int64_t length = searchableEnd(rom->length);
  if (*offset >= length) {
    if (static_cast<std::uintmax_t>(*offset) < rom->length) {
      complain("offset %s lies beyond the first %lld bytes of %s (%ju bytes), the most that can be shown",
               options.offset.c_str(), static_cast<long long>(length), options.file.c_str(), rom->length);
    } else {
      complain("offset %s lies at or past the end of %s (%ju bytes)", options.offset.c_str(),
               options.file.c_str(), rom->length);
    }
    return kFailed;
  }
  // Rows start at multiples of 16, as in the detail view.
  std::int64_t row = *offset - *offset % detailview::kBytesPerRow;
  for (int shown = 0; (options.rows == 0 || shown < options.rows) && row < length; ++shown) {
    const auto position = static_cast<std::int32_t>(row);
    char hex[detailview::kHexBufferSize] = {};
    core.hexline(rom->enginePath, hex, position);
    std::string text;
    if (values) {
      text = detailview::DecodeLineText(rom->path, row, *values);
    } else {
      char ascii[detailview::kAsciiBufferSize] = {};
      core.asciiline(rom->enginePath, ascii, position);
      text = terminalText(detailview::bufferText(ascii, sizeof ascii));
    }
    std::printf("%s  %-47s  %s\n", offsetColumnText(row, OffsetBase::Hexadecimal).c_str(),
                detailview::bufferText(hex, sizeof hex).c_str(), text.c_str());
    row += detailview::kBytesPerRow;
  }
  return kOk;
}

int findTableHit(const TableOptions& options, TableHit& hit) {
  if (options.hit < 1) {
    complain("--hit must be 1 or more");
    return kBadUsage;
  }
  const auto word = engineWord(options.word, options.sixteen);
  if (!word) return kBadUsage;
  const auto rom = openRom(options.file);
  if (!rom) return kFailed;
  std::optional<SearchHit> chosen;
  int hits = 0;
  const int status = searchLoop(
      *rom, *word, options.sixteen, SearchRange{0, searchableEnd(rom->length)}, options.hit,
      [&](const SearchHit& found) {
        chosen = found;
        return true;
      },
      hits);
  if (status != kOk) return status;
  if (hits < options.hit) {
    complain("there is no hit %d: \"%s\" has %d %s in %s", options.hit, options.word.c_str(), hits,
             hits == 1 ? "hit" : "hits", options.file.c_str());
    return kFailed;
  }
  hit.offset = chosen->offset;
  hit.values = valuesText(chosen->values);
  return kOk;
}

}  // namespace varezor::cli
