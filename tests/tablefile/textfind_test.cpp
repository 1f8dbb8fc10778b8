// Finding a text as decoding reads it: chosen cases, and every offset of
// random bytes against decoding from that offset, across block ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "tablefile/codec.h"
#include "tablefile/format.h"
#include "tablefile/textfind.h"

namespace varezor::tablefile {
namespace {

TableSet readTables(std::string_view text) {
  ReadResult r = parseTableText(text);
  EXPECT_TRUE(r.ok()) << (r.diagnostics.empty() ? "" : diagnosticText(r.diagnostics.front()));
  return std::move(r.tables);
}

std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

std::vector<std::uint64_t> findAll(const TextFinder& finder, const std::string& bytes) {
  std::vector<std::uint64_t> found;
  finder.findInBuffer({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0, true,
                      [&](std::uint64_t at) {
                        found.push_back(at);
                        return true;
                      });
  return found;
}

TEST(FindText, EveryOffsetFromWhichDecodingGivesTheText) {
  const char* const kSingles = "10=a\n11=b\n12=c\n13=d\n";
  struct Case {
    std::string table;
    const char* bytes;  // hex
    const char* text;
    std::vector<std::uint64_t> offsets;
  } cases[] = {
      // Whatever keys spell it, and only where decoding reads them so.
      {"01=ab\n02=a\n03=bc\n", "0203010303", "abc", {0}},
      {std::string(kSingles) + "20=ab\n21=bcd\n", "1021FF201213", "abcd", {0, 3}},
      {"41=A\n61=A\n42=B\n", "4142006142", "AB", {0, 3}},
      // The longest key: 1011 reads as X, so "ab" is not at 0.
      {"10=a\n11=b\n1011=X\n", "1011101211", "ab", {}},
      // The text may end inside an entry's text.
      {"48=H\n65=e\n6C6C=ll\n6F=o\n", "48656C6C6F", "Hell", {0}},
      // Switches followed, counted ones ending by themselves.
      {"41=a\n!F0=kana,0\n@kana\n41=\xE3\x81\x82\n", "41F04141", "\xE3\x81\x82\xE3\x81\x82", {1}},
      {"41=a\n!F0=kana,1\n@kana\n41=\xE3\x81\x82\n", "F04141", "\xE3\x81\x82" "a", {0}},
      // Raw bytes in both forms; a line break typed or as "\n".
      {"41=a\n", "41994199", "a[99]", {0, 2}},
      {"41=a\n", "41994199", "<$99>a", {1}},
      {"41=a\n42=b\nFD=\\n\n", "41FD42", "a\nb", {0}},
      {"41=a\n42=b\nFD=\\n\n", "41FD42", "a\\nb", {0}},
      // A linked entry as decoding writes it.
      {"$F0=Pause,1\n48=H\n", "F00748", "[Pause $07]H", {0}},
  };
  for (const Case& c : cases) {
    const TextFinder finder(readTables(c.table), c.text);
    EXPECT_TRUE(finder.unwritten().ok) << c.text;
    EXPECT_EQ(findAll(finder, fromHex(c.bytes)), c.offsets) << c.table << " / " << c.text;
  }
  const TextFinder missing(readTables("41=a\n"), "a\xC3\xBC");
  EXPECT_EQ(encodeErrorText(missing.unwritten()), "the character \"\xC3\xBC\" (U+00FC) at position 1 has no entry in the table");
}

// Random bytes through a table with keys of one to three bytes, a switch, a
// linked entry, an end token and unknown bytes: the offsets found, read in
// blocks of several sizes and within ranges, are those from which decoding
// gives the text.
TEST(FindText, AgreesWithDecodingFromEveryOffset) {
  const TableSet tables = readTables(
      "00=a\n01=b\n02=c\n0001=ab\n000102=x\n0101=a\n/03=.\\n\n$04=P,1\n!05=two,0\n"
      "@two\n00=c\n0000=b\n01=a\n");
  const Codec codec(tables);
  std::mt19937 rng(7);
  std::string data(700, '\0');
  for (char& c : data) c = static_cast<char>(rng() % 8);
  const auto path = std::filesystem::temp_directory_path() / "varezor_findtext.bin";
  ASSERT_EQ(replaceFileContents(path, data), FileError::None);
  BlockFile file;
  ASSERT_TRUE(file.open(path));
  const char* const texts[] = {"ab", "a", "ca", "b.\nc", "[P $02]", "[07]a", "abc"};
  for (const char* text : texts) {
    const TextFinder finder(tables, text);
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{0, data.size()}, {7, data.size() - 5}}) {
      std::vector<std::uint64_t> expected;
      for (std::size_t p = from; p < to; ++p) {
        const std::size_t window = std::min(to - p, 2 * finder.maxSpan());
        if (decodeText(codec, std::string_view(data).substr(p, window)).starts_with(text)) expected.push_back(p);
      }
      for (const std::size_t block : {std::size_t{64}, kBlockBytes}) {
        std::vector<std::uint64_t> found;
        const FindStatus status = findText(
            file, finder, from, to,
            [&](std::uint64_t at) {
              found.push_back(at);
              return true;
            },
            block);
        EXPECT_EQ(status, FindStatus::Done);
        EXPECT_EQ(found, expected) << text << " block " << block << " from " << from;
      }
    }
  }
  file.close();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace varezor::tablefile
