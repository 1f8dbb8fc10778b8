// The described table file: tables built by any mix of add and create, and
// the table built from a Values text, keep one entry per value (ignoring
// case), find every entry by its value and write a file of exactly one
// "value=character" line per entry, which a save puts on disk unchanged.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "common/lettervalues.h"
#include "common/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "table/tablefromvalues.h"
#include "table/table.h"

namespace {

using namespace varezor;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    FUZZ_CHECK(end != std::string::npos, "the file does not end with CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void checkTable(const Table& table) {
  const auto& entries = table.Tabella();
  std::string expected;
  bool plain = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const element& e = entries[i];
    // An empty value is padded to "0", so one digit is a value too.
    FUZZ_CHECK(e.filled() && std::isxdigit(static_cast<unsigned char>(e.value()[0])), "an entry without a usable value");
    FUZZ_CHECK(!e.word().empty(), "an entry without a character");
    for (std::size_t j = 0; j < i; ++j)
      FUZZ_CHECK(upper(entries[j].value()) != upper(e.value()), "a value stands twice");
    // The look-up pads as add does: the "0" of an empty value is found as "".
    const std::string asAdded = e.value().size() < 2 ? std::string() : e.value();
    FUZZ_CHECK(table.RetrieveWord(asAdded) == e.word(), "an entry is not found by its value");
    FUZZ_CHECK(table.RetrieveWord(upper(asAdded)) == e.word(), "a value is found only in its own case");
    std::size_t firstWithWord = 0;
    while (entries[firstWithWord].word() != e.word()) ++firstWithWord;
    FUZZ_CHECK(table.Retrievebyte(e.word()) == entries[firstWithWord].value(), "an entry is not found by its character");
    expected += e.value() + "=" + e.word() + "\r\n";
    plain = plain && e.value().find_first_of("=\r\n") == std::string::npos &&
            e.word().find_first_of("\r\n") == std::string::npos;
  }
  const std::string text = table.fileText();
  FUZZ_CHECK(text == expected, "the file is not one line per entry");
  if (plain) {
    const auto lines = splitLines(text);
    FUZZ_CHECK(lines.size() == entries.size(), "the file has more or fewer lines than entries");
    for (std::size_t i = 0; i < lines.size(); ++i)
      FUZZ_CHECK(lines[i].substr(0, lines[i].find('=')) == entries[i].value(), "a line's value is not its entry's");
  }
}

const std::filesystem::path& scratchFile() {
  static const std::filesystem::path path = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "varezor-fuzz-table-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(folder.data()) != nullptr, "no scratch folder");
    return std::filesystem::path(folder) / "out.tbl";
  }();
  return path;
}

void checkFromValues(std::string_view valuesText) {
  const Table table = TableFromValues(valuesText);
  checkTable(table);
  FUZZ_CHECK(table.Tabella().size() <= 62, "more entries than three runs");
  for (const element& e : table.Tabella()) {
    FUZZ_CHECK(e.value().size() <= 3 && e.value().find_first_not_of("0123456789ABCDEF") == std::string::npos,
               "a run value that is not upper-case hexadecimal");
    FUZZ_CHECK(e.word().size() == 1 && std::isalnum(static_cast<unsigned char>(e.word()[0])),
               "a run character that is not a letter or digit");
  }
  // The capital run is created first, so its first value always holds A.
  const LetterValues values = readValuesText(valuesText);
  if (values.capital && *values.capital >= 0 && *values.capital <= 255)
    FUZZ_CHECK(table.RetrieveWord(valueText(values.capital)) == "A", "the capital run does not start at A");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  Table table;
  for (int op = 0; op < 64 && !in.empty(); ++op) {
    switch (in.byte() % 3) {
      case 0: {
        const std::string value = in.text(8);
        table.add(value, in.text(8));
        break;
      }
      case 1: {
        const std::uint8_t first = in.byte();
        const std::string run = in.text(4);
        const bool known = !run.empty() && (run[0] == 'A' || run[0] == 'a' || run[0] == '0');
        FUZZ_CHECK((table.create(first, run) == TableError::None) == known, "create takes a wrong argument");
        break;
      }
      default:
        checkFromValues(in.text(40));
        break;
    }
  }
  checkTable(table);

  if (table.Tabella().size() % 8 == 1) {  // now and then, to keep the runs fast
    FUZZ_CHECK(table.save(scratchFile()) == FileError::None, "a table could not be saved");
    std::string onDisk;
    FUZZ_CHECK(readFileBytes(scratchFile(), onDisk) && onDisk == table.fileText(), "the saved file differs");
  }
  return 0;
}
