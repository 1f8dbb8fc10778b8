// The table library: reading (and its messages), writing, merging, decoding,
// encoding, and the exact search over a file in blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "tablefile/blockfile.h"
#include "tablefile/codec.h"
#include "tablefile/format.h"

namespace varezor::tablefile {
namespace {

TableSet readOk(std::string_view text) {
  ReadResult r = parseTableText(text);
  EXPECT_TRUE(r.ok()) << (r.diagnostics.empty() ? "" : diagnosticText(r.diagnostics.front()));
  return std::move(r.tables);
}

std::string bytesOf(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values) s += static_cast<char>(v);
  return s;
}

std::span<const std::uint8_t> span(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// ---- decoding ------------------------------------------------------------------

TEST(TableDecode, GoldenCases) {
  const std::string kana =
      "41=A\n42=B\n"
      "!F8=kata,0\n!F9=kata,2\n"
      "@kata\n"
      "41=\xE3\x82\xA2\n"    // ア
      "42=\xE3\x82\xA4\n";   // イ
  struct Case {
    const char* name;
    std::string table;
    std::string bytes;
    std::vector<DecodedString> expected;
  } cases[] = {
      {"longest key first", "41=A\n4142=AB\n414243=ABC\n", bytesOf({0x41, 0x42, 0x43, 0x41}), {{0, "ABCA"}}},
      {"a longer key that does not match falls back", "41=A\n42=B\n414243=ABC\n", bytesOf({0x41, 0x42, 0x41}),
       {{0, "ABA"}}},
      {"end tokens end strings; \\n is a line break", "41=A\n42=B\n/00=<end>\\n\n",
       bytesOf({0x41, 0x00, 0x42, 0x42, 0x00, 0x41}), {{0, "A<end>\n"}, {2, "BB<end>\n"}, {5, "A"}}},
      {"\\n in a normal entry and *XX are line breaks", "41=A\nFD=\\n\n*FE\n", bytesOf({0x41, 0xFD, 0x41, 0xFE}),
       {{0, "A\nA\n"}}},
      {"end token without text", "41=A\n/FF\n", bytesOf({0x41, 0xFF, 0x41}), {{0, "A"}, {2, "A"}}},
      {"linked entry with its parameters", "41=A\n$F0=Color,2\n$F1=Wait,0\n",
       bytesOf({0x41, 0xF0, 0x12, 0xAB, 0xF1, 0x41}), {{0, "A[Color $12 $AB][Wait]A"}}},
      {"linked entry cut by the end", "$F0=Color,2\n", bytesOf({0xF0, 0x12}), {{0, "[Color $12]"}}},
      {"unknown bytes show the placeholder", "41=A\n", bytesOf({0x41, 0x07, 0xFF}), {{0, "A[07][FF]"}}},
      {"multi-byte keys and texts", "8140=\xE3\x80\x80\n8260=\xEF\xBC\xA1\n80=the \n",
       bytesOf({0x80, 0x82, 0x60, 0x81, 0x40, 0x81}), {{0, "the \xEF\xBC\xA1\xE3\x80\x80[81]"}}},
      // Switch until no match: F8 switches, 41 42 come from kata, 43 is not
      // there so the first table takes it (and shows a placeholder).
      {"switch until no match", kana, bytesOf({0x41, 0xF8, 0x41, 0x42, 0x43, 0x41}),
       {{0, "A\xE3\x82\xA2\xE3\x82\xA4[43]A"}}},
      // Two matches, then back to the first table.
      {"switch for two matches", kana, bytesOf({0xF9, 0x41, 0x42, 0x41}), {{0, "\xE3\x82\xA2\xE3\x82\xA4" "A"}}},
      {"empty input", "41=A\n", "", {}},
  };
  for (const auto& c : cases) {
    const TableSet set = readOk(c.table);
    const Codec codec(set);
    EXPECT_EQ(decodeStrings(codec, span(c.bytes)), c.expected) << c.name;
  }
}

TEST(TableDecode, PlaceholderMayBeChosen) {
  const Codec codec(readOk("41=A\n"));
  DecodeOptions options;
  options.placeholder = "<XX?>";
  EXPECT_EQ(decodeText(codec, bytesOf({0x41, 0x9C}), options), "A<9C?>");
  options.placeholder = "\xC2\xB7";  // a middle dot, no digits
  EXPECT_EQ(decodeText(codec, bytesOf({0x9C, 0x41}), options), "\xC2\xB7" "A");
}

// Fed in blocks of any size (keys and parameters cut at every place), the
// decoder gives what it gives for the whole buffer.
TEST(TableDecode, BlocksGiveTheSameAsTheWhole) {
  const TableSet set = readOk(
      "41=A\n4142=AB\n414243=ABC\n42=B\n80=the \n8140=\xE3\x80\x80\n/00=<end>\\n\n$F0=Color,3\n!F8=k,2\n!F9=k,0\n"
      "@k\n41=\xE3\x82\xA2\n4141=\xE3\x82\xA2\xE3\x82\xA2\n42=\xE3\x82\xA4\n");
  const Codec codec(set);
  std::mt19937 rng(7);
  // Mostly letters, so that long runs decode without control codes.
  const int alphabet[] = {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x43, 0x80, 0x81, 0x40, 0x00, 0xF0, 0xF8, 0xF9, 0x12};
  std::string bytes;
  for (int i = 0; i < 6000; ++i) bytes += static_cast<char>(alphabet[rng() % 15]);
  const auto whole = decodeStrings(codec, span(bytes), 1000);

  class Collect : public DecodeSink {
  public:
    bool piece(std::uint64_t start, std::string_view text, bool complete) override {
      if (!open) strings.push_back({start, {}});
      EXPECT_EQ(strings.back().offset, start);
      strings.back().text += text;
      open = !complete;
      return true;
    }
    std::vector<DecodedString> strings;
    bool open = false;
  };
  for (const std::size_t block : {1u, 2u, 3u, 5u, 64u, 1500u, 4096u}) {
    Decoder decoder(codec);
    Collect sink;
    std::string pending;
    std::uint64_t pendingAt = 1000;
    for (std::size_t at = 0; at < bytes.size(); at += block) {
      pending += bytes.substr(at, block);
      const bool last = at + block >= bytes.size();
      const std::size_t used = decoder.feed(span(pending), pendingAt, last, sink);
      pending.erase(0, used);
      pendingAt += used;
    }
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(sink.strings, whole) << "block " << block;
  }
}

TEST(TableDecode, PerTokenGivesEachEntryWithItsOffset) {
  const Codec codec(readOk("41=A\n4142=AB\n/00=.\n$F0=C,1\n"));
  DecodeOptions options;
  options.perToken = true;
  const std::string bytes = bytesOf({0x41, 0x42, 0x41, 0x00, 0xF0, 0x05, 0x77});
  struct Piece {
    std::uint64_t start;
    std::string text;
    bool complete;
    bool operator==(const Piece&) const = default;
  };
  class Record : public DecodeSink {
  public:
    bool piece(std::uint64_t start, std::string_view text, bool complete) override {
      pieces.push_back({start, std::string(text), complete});
      return true;
    }
    std::vector<Piece> pieces;
  } sink;
  Decoder decoder(codec, options);
  decoder.feed(span(bytes), 16, true, sink);
  const std::vector<Piece> expected = {
      {16, "AB", false}, {18, "A", false}, {19, ".", true}, {20, "[C $05]", false}, {22, "[77]", false}};
  EXPECT_EQ(sink.pieces, expected);
}

TEST(TableDecode, ASinkStopsTheDecoding) {
  const Codec codec(readOk("41=A\n/00=\n"));
  class FirstOnly : public DecodeSink {
  public:
    bool piece(std::uint64_t, std::string_view, bool) override { return ++calls < 1; }
    int calls = 0;
  } sink;
  Decoder decoder(codec);
  const std::string bytes = bytesOf({0x41, 0x00, 0x41, 0x00, 0x41, 0x00});
  decoder.feed(span(bytes), 0, true, sink);
  EXPECT_EQ(sink.calls, 1);
  EXPECT_TRUE(decoder.stopped());
}

// ---- encoding ------------------------------------------------------------------

TEST(TableEncode, LongestTextFirstAndWhatDecodingWrites) {
  const Codec codec(readOk("41=A\n42=B\n43=AB\n80=the \n/00=<end>\\n\n$F0=Color,2\n8140=\xE3\x80\x80\nFD=\\n\n"));
  struct Case {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"ABA", bytesOf({0x43, 0x41})},
      {"the AB", bytesOf({0x80, 0x43})},
      {"A<end>\n", bytesOf({0x41, 0x00})},
      {"[Color $12 $FF]B", bytesOf({0xF0, 0x12, 0xFF, 0x42})},
      {"[07]A", bytesOf({0x07, 0x41})},
      {"\xE3\x80\x80", bytesOf({0x81, 0x40})},
      {"A\nB", bytesOf({0x41, 0xFD, 0x42})},  // a line break where the table has one
      {"", ""},
  };
  for (const auto& c : cases) {
    const EncodeResult r = codec.encode(c.text);
    EXPECT_TRUE(r.ok) << c.text;
    EXPECT_EQ(r.bytes, c.bytes) << c.text;
  }
}

TEST(TableEncode, ACharacterWithoutEntryIsNamed) {
  const Codec codec(readOk("41=A\n$F0=Color,2\n"));
  struct Case {
    std::string text;
    std::size_t at;
    std::string message;
  } cases[] = {
      {"AAz", 2, "the character \"z\" (U+007A) at position 2 has no entry in the table"},
      {"A\xC3\xBC", 1, "the character \"\xC3\xBC\" (U+00FC) at position 1 has no entry in the table"},
      {"[Color $12]", 0, "the character \"[\" (U+005B) at position 0 has no entry in the table"},  // one parameter short
      {"A\xFF", 1, "the character \"\\xFF\" at position 1 has no entry in the table"},
  };
  for (const auto& c : cases) {
    const EncodeResult r = codec.encode(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.errorAt, c.at) << c.text;
    EXPECT_EQ(encodeErrorText(r), c.message);
  }
}

// Random texts over a table with multi-byte keys and multi-character texts:
// the bytes of a text, decoded and encoded again, are the same bytes. (The
// text itself need not come back: here "\xE3\x81\x84" "B" is 82 41 42, which
// reads as the longer key 824142.)
TEST(TableEncode, RoundTripOfRandomTexts) {
  const TableSet set = readOk(
      "20= \n41=A\n42=B\n43=C\n61=a\n62=b\n"
      "80=the \n81=and\n8240=\xE3\x81\x82\n8241=\xE3\x81\x84\n824142=\xE3\x81\x86\xE3\x81\x88\n"
      "E000=\xF0\x9F\x98\x80\n/00=<end>\\n\n$F0=Pause,1\n");
  const Codec codec(set);
  const std::vector<std::string> pieces = {" ", "A", "B", "C", "a", "b", "the ", "and", "\xE3\x81\x82",
                                           "\xE3\x81\x84", "\xE3\x81\x86\xE3\x81\x88", "\xF0\x9F\x98\x80",
                                           "[Pause $07]", "<end>\n"};
  std::mt19937 rng(2024);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int length = static_cast<int>(rng() % 40);
    for (int i = 0; i < length; ++i) text += pieces[rng() % pieces.size()];
    const EncodeResult first = codec.encode(text);
    ASSERT_TRUE(first.ok) << text;
    const std::string decoded = decodeText(codec, first.bytes);
    const EncodeResult again = codec.encode(decoded);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.bytes, first.bytes) << text;
  }
}

// ---- reading -------------------------------------------------------------------

TEST(TableRead, EntriesOfEveryKind) {
  const ReadResult r = parseTableText(
      "# a comment\n\n   \n41=A\n4142=A=B \n/FF=<end>\\n\n/FE\n$F0=Name,1\n$F1=a,b,2\n!F8=kana,0\n@kana\n41=\xE3\x82\xA2\n");
  ASSERT_TRUE(r.ok()) << diagnosticText(r.diagnostics.front());
  EXPECT_TRUE(r.diagnostics.empty());
  ASSERT_EQ(r.tables.tables().size(), 2u);
  const Table& t = r.tables.main();
  struct Case {
    std::string key;
    EntryKind kind;
    std::string text;
    int count;
    int line;
  } cases[] = {
      {"\x41", EntryKind::Normal, "A", 0, 4},
      {"\x41\x42", EntryKind::Normal, "A=B ", 0, 5},  // everything after the first "="
      {"\xFF", EntryKind::End, "<end>\\n", 0, 6},
      {"\xFE", EntryKind::End, "", 0, 7},
      {"\xF0", EntryKind::Linked, "Name", 1, 8},
      {"\xF1", EntryKind::Linked, "a,b", 2, 9},  // the count follows the last comma
      {"\xF8", EntryKind::Switch, "kana", 0, 10},
  };
  for (const auto& c : cases) {
    const Entry* e = t.find(c.key);
    ASSERT_NE(e, nullptr) << keyHex(c.key);
    EXPECT_EQ(e->kind, c.kind) << keyHex(c.key);
    EXPECT_EQ(e->text, c.text) << keyHex(c.key);
    EXPECT_EQ(e->count, c.count) << keyHex(c.key);
    EXPECT_EQ(e->line, c.line) << keyHex(c.key);
  }
  EXPECT_EQ(r.tables.find("kana")->find("\x41")->text, "\xE3\x82\xA2");
}

TEST(TableRead, MalformedLinesAreErrorsNamingTheirLine) {
  struct Case {
    std::string text;
    int line;
    Severity severity;
    std::string message;
  } cases[] = {
      {"41=A\nhello\n", 2, Severity::Error, "line 2: no \"=\" after the key in \"hello\""},
      {"41=A\n\n4G=x\n", 3, Severity::Error, "line 3: the key \"4G\" is not hexadecimal digits"},
      {"=x\n", 1, Severity::Error, "line 1: no key before \"=\""},
      {" 41=x\n", 1, Severity::Error, "line 1: the key \" 41\" is not hexadecimal digits"},
      {"414=x\n", 1, Severity::Error, "line 1: the key \"414\" has an odd number of hex digits (a key is whole bytes)"},
      {"41=\n", 1, Severity::Error, "line 1: no text after \"41=\""},
      {"$F0=Name\n", 1, Severity::Error, "line 1: the count after the last comma is missing or not a number from 0 to 255"},
      {"$F0=Name,x\n", 1, Severity::Error,
       "line 1: the count after the last comma (\"x\") is missing or not a number from 0 to 255"},
      {"!F0=k,256\n@k\n", 1, Severity::Error,
       "line 1: the count after the last comma (\"256\") is missing or not a number from 0 to 255"},
      {"$F0=,1\n", 1, Severity::Error, "line 1: no label before the comma"},
      {"!F0=,1\n", 1, Severity::Error, "line 1: no table ID before the comma"},
      {"@\n", 1, Severity::Error, "line 1: no table ID after \"@\""},
      {"@a\n41=A\n@a\n", 3, Severity::Error, "line 3: the table ID \"a\" is taken already (line 1)"},
      {"41=A\n!F8=nowhere,0\n", 2, Severity::Error, "line 2: no table has the ID \"nowhere\""},
      {"\xEF\xBB\xBF" "41=A\n42=\xE9\n", 2, Severity::Error,
       "line 2: the line holds bytes that are not UTF-8 (\"42=\\xE9\")"},
      {"41=A\n41=B\n", 2, Severity::Conflict,
       "line 2: conflict: the key 41 is given on line 1 already (\"A\"); \"B\" is not used"},
      {"41=A\n61=A\n", 2, Severity::Conflict, "line 2: conflict: the text \"A\" stands under 41 (line 1) as well"},
      {"41=A\r\n=\r\n", 2, Severity::Warning,
       "line 2: warning: a line holding only \"=\" (an entry without value or text); the line is skipped"},
      {"41=A\r\n42=B\rC\r\n", 2, Severity::Error,
       "line 2: the text of 42 holds a carriage return that does not end the line"},
      {"FF=P\r\n100=Q\r\n", 2, Severity::Warning,
       "line 2: warning: the value 100 lies past FF, which no byte holds; the line is skipped"},
  };
  for (const auto& c : cases) {
    const ReadResult r = parseTableText(c.text);
    ASSERT_EQ(r.diagnostics.size(), 1u) << c.message;
    const Diagnostic& d = r.diagnostics.front();
    EXPECT_EQ(d.line, c.line) << c.message;
    EXPECT_EQ(d.severity, c.severity) << c.message;
    EXPECT_EQ(diagnosticText(d), c.message);
    EXPECT_EQ(r.ok(), c.severity != Severity::Error) << c.message;
  }
  // Every bad line is reported, not only the first.
  EXPECT_EQ(parseTableText("x\n41=A\ny\nz=\n").count(Severity::Error), 3u);
}

TEST(TableRead, TheConflictsKeepTheFirstKeyAndBothTexts) {
  const ReadResult r = parseTableText("41=A\n41=B\n42=A\n");
  EXPECT_EQ(r.count(Severity::Conflict), 2u);
  EXPECT_EQ(r.tables.main().find("\x41")->text, "A");
  EXPECT_EQ(r.tables.main().find("\x42")->text, "A");
}

TEST(TableRead, OlderFilesAndByteOrderMarks) {
  // What this program wrote before: Windows-1252, CR LF, 00=0.
  ReadResult r = parseTableText("00=0\r\n41=A\r\nE9=\xE9\r\n80=\x80\r\n");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.encoding, SourceEncoding::Windows1252);
  EXPECT_EQ(r.tables.main().find(std::string(1, '\0'))->text, "0");
  EXPECT_EQ(r.tables.main().find("\xE9")->text, "\xC3\xA9");       // é
  EXPECT_EQ(r.tables.main().find("\x80")->text, "\xE2\x82\xAC");   // €
  EXPECT_EQ(r.tables.main().find("\x41")->text, "A");              // no CR left in the text

  r = parseTableText("\xEF\xBB\xBF" "41=\xC3\xA9\n");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.encoding, SourceEncoding::Utf8WithBom);
  EXPECT_EQ(r.tables.main().find("\x41")->text, "\xC3\xA9");

  r = parseTableText("41=\xC3\xA9");  // UTF-8 without a last line end
  EXPECT_EQ(r.encoding, SourceEncoding::Utf8);
  EXPECT_EQ(r.tables.main().find("\x41")->text, "\xC3\xA9");
}

std::string utf16le(std::string_view ascii) {
  std::string out;
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(TableRead, TheEncodingOfTheBytes) {
  // A mark decides; valid UTF-8 is UTF-8 and keeps it for a stray byte;
  // else Shift-JIS when it reads cleanly, else Windows-1252.
  const std::string kana = "# \x82\xA9\x82\xC8\r\n82A0=\x82\xA0\r\n8341=\x83\x41\r\n815B=\x81\x5B\r\n";  // か な, あ, ア, ー
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<ForcedEncoding> forced;
    SourceEncoding encoding;
    std::string key, text;  // one entry read
    int badLine;            // a line named for bytes the encoding lacks (0: none)
    Severity severity;
  } cases[] = {
      {"Shift-JIS", kana, {}, SourceEncoding::ShiftJis, "\x82\xA0", "\xE3\x81\x82", 0, Severity::Error},
      {"Shift-JIS forced to Windows-1252", kana, ForcedEncoding::Windows1252, SourceEncoding::Windows1252, "\x82\xA0",
       "\xE2\x80\x9A\xC2\xA0", 0, Severity::Error},
      {"Windows-1252", "E9=\xE9\r\n81=\x81\r\n", {}, SourceEncoding::Windows1252, "\x81", "\xC2\x81", 0,
       Severity::Error},
      {"UTF-16LE with a mark", "\xFF\xFE" + utf16le("# t\r\n41=A\r\n42=") + "\x42\x30",
       {}, SourceEncoding::Utf16Le, "\x42", "\xE3\x81\x82", 0, Severity::Error},
      {"UTF-16LE without a mark", utf16le("41=A\n42=B\n"), {}, SourceEncoding::Utf16Le, "\x42", "B", 0,
       Severity::Error},
      {"UTF-16BE with a mark", std::string("\xFE\xFF\x00\x34\x00\x31\x00=\x30\x42", 10), {}, SourceEncoding::Utf16Be,
       "\x41", "\xE3\x81\x82", 0, Severity::Error},
      {"UTF-8, a stray byte in a comment", "# caf\xE9\n82A0=\xE3\x81\x82\n8341=\xE3\x82\xA2\n", {},
       SourceEncoding::Utf8, "\x83\x41", "\xE3\x82\xA2", 1, Severity::Warning},
      {"UTF-8, a stray byte in an entry", "82A0=\xE3\x81\x82\n8341=\xE3\x82\xA2\nE9=\xE9\n", {}, SourceEncoding::Utf8,
       "\x82\xA0", "\xE3\x81\x82", 3, Severity::Error},
      {"UTF-8 forced", "41=\xE9\n42=B\n", ForcedEncoding::Utf8, SourceEncoding::Utf8, "\x42", "B", 1,
       Severity::Error},
  };
  for (const auto& c : cases) {
    const ReadResult r = parseTableText(c.bytes, c.forced);
    EXPECT_EQ(r.encoding, c.encoding) << c.name;
    const Entry* e = r.tables.main().find(c.key);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->text, c.text) << c.name;
    const auto bad = std::find_if(r.diagnostics.begin(), r.diagnostics.end(),
                                  [](const Diagnostic& d) { return d.problem == Problem::BadUtf8; });
    EXPECT_EQ(bad == r.diagnostics.end() ? 0 : bad->line, c.badLine) << c.name;
    if (c.badLine) {
      EXPECT_EQ(bad->severity, c.severity) << c.name;
    }
  }
  EXPECT_EQ(encodingText(parseTableText(utf16le("41=A\n"))), "UTF-16LE (no byte-order mark)");
  EXPECT_EQ(parseForcedEncoding("Shift-JIS"), ForcedEncoding::ShiftJis);
  EXPECT_EQ(parseForcedEncoding("latin1"), std::nullopt);
}

TEST(TableRead, MessagesShowNoRawBytes) {
  // A NUL or a control byte would cut or garble the message.
  const std::string text = "4\x01=x\n" + std::string("41\0=y\n", 6) + "# \xE3\x81\x82\n" + std::string("42=\xE9\0\n", 6);
  const ReadResult r = parseTableText(text, ForcedEncoding::Utf8);
  ASSERT_EQ(r.diagnostics.size(), 3u);
  EXPECT_EQ(diagnosticText(r.diagnostics[0]), "line 1: the key \"4\\x01\" is not hexadecimal digits");
  EXPECT_EQ(diagnosticText(r.diagnostics[1]), "line 2: the key \"41\\x00\" is not hexadecimal digits");
  EXPECT_EQ(diagnosticText(r.diagnostics[2]), "line 4: the line holds bytes that are not UTF-8 (\"42=\\xE9\\x00\")");
}

TEST(TableRead, AMissingFileIsAnError) {
  const ReadResult r = readTableFile(std::filesystem::temp_directory_path() / "varezor_no_such_table.tbl");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(diagnosticText(r.diagnostics.front()), "the file cannot be read");
}

// ---- writing -------------------------------------------------------------------

TEST(TableWrite, SortedUtf8OneLinePerKey) {
  const TableSet set = readOk("\xEF\xBB\xBF" "42=B\r\n$F0=Color,2\r\n4142=AB\r\n/FF=<end>\\n\r\n/FE\r\n41=A\r\n"
                              "!F8=k,3\r\n@k\r\n41=\xE3\x82\xA2\r\n");
  EXPECT_EQ(tableFileText(set),
            "41=A\n4142=AB\n42=B\n$F0=Color,2\n!F8=k,3\n/FE\n/FF=<end>\\n\n"
            "\n@k\n41=\xE3\x82\xA2\n");
  // An older file comes out as UTF-8.
  EXPECT_EQ(tableFileText(readOk("E9=\xE9\r\n")), "E9=\xC3\xA9\n");
}

TEST(TableWrite, ReadWriteReadGivesTheSameTable) {
  const std::string source =
      "@main\n8140=\xE3\x80\x80\n41= A = B \n42==\n43=\xD0\x96\xE2\x82\xAC\n0100=x\n"
      "/00=[end]\\n\\n\n$F0=Name,1\n!F8=kana,0\n\n@kana\n41=\xE3\x82\xA2\n!F9=main,2\n";
  const TableSet first = readOk(source);
  const std::string written = tableFileText(first);
  const TableSet second = readOk(written);
  EXPECT_EQ(first, second) << written;
  EXPECT_EQ(tableFileText(second), written);

  const auto path = std::filesystem::temp_directory_path() / "varezor_tablefile_roundtrip.tbl";
  ASSERT_EQ(writeTableFile(path, first), FileError::None);
  const ReadResult fromFile = readTableFile(path);
  std::filesystem::remove(path);
  EXPECT_TRUE(fromFile.ok());
  EXPECT_EQ(fromFile.tables, first);
  EXPECT_EQ(fromFile.encoding, SourceEncoding::Utf8);  // no byte-order mark
}

TEST(TableWrite, AnIdBeforeAStrayCarriageReturnReadsBackTheSame) {
  // Found by fuzzing: "@ID" then CR CR LF kept a CR in the ID, which the
  // written file then lost.
  for (const std::string source : {"@kana\r\r\n41=A\r\n", "41=A\n@kana \r\t\r\n42=B\n"}) {
    const TableSet first = readOk(source);
    EXPECT_NE(first.find("kana"), nullptr) << source;
    const std::string written = tableFileText(first);
    EXPECT_EQ(readOk(written), first) << written;
  }
  // Found by fuzzing too: a line the table refused (a text holding a carriage
  // return) made the ID start a second table behind an empty first one, which
  // the written file dropped.
  const ReadResult r = parseTableText("41=A\rB\n@kana\n42=B\n");
  ASSERT_EQ(r.tables.tables().size(), 1u);
  EXPECT_EQ(r.tables.main().id, "kana");
  EXPECT_EQ(parseTableText(tableFileText(r.tables)).tables, r.tables);
  EXPECT_EQ(r.count(Severity::Error), 1u);  // and the refused line is named
  // Lines ending CR CR LF (a file converted twice) keep every entry.
  const TableSet twice = readOk("/00=<end>\r\r\n41=A\r\r\n");
  ASSERT_NE(twice.main().find(std::string(1, '\0')), nullptr);
  EXPECT_EQ(twice.main().find(std::string(1, '\0'))->text, "<end>");
  EXPECT_EQ(twice.main().find("A")->text, "A");
}

// ---- merging -------------------------------------------------------------------

TEST(TableMerge, NeverOverwritesAndReportsEachConflict) {
  TableSet base = readOk("41=A\n42=X\n60=a\n");
  const TableSet incoming = readOk("41=A\n42=B\n43=C\n61=a\n");
  const auto preview = mergeConflicts(base.main(), incoming.main());
  ASSERT_EQ(preview.size(), 2u);

  const MergeReport report = merge(base.main(), incoming.main());
  EXPECT_EQ(report.added, 1);      // 43=C
  EXPECT_EQ(report.unchanged, 1);  // 41=A
  ASSERT_EQ(report.conflicts.size(), 2u);
  EXPECT_EQ(report.conflicts[0].kind, MergeConflict::Kind::KeyTaken);
  EXPECT_EQ(report.conflicts[0].existing.text, "X");
  EXPECT_EQ(report.conflicts[0].incoming.text, "B");
  EXPECT_EQ(report.conflicts[1].kind, MergeConflict::Kind::TextTaken);
  EXPECT_EQ(report.conflicts[1].existing.key, "\x60");
  EXPECT_EQ(report.conflicts[1].incoming.key, "\x61");
  EXPECT_EQ(tableFileText(base), "41=A\n42=X\n43=C\n60=a\n");
}

TEST(TableMerge, TheCallerDecidesPerConflict) {
  struct Case {
    Resolution choice;
    std::string expected;
  } cases[] = {
      {Resolution::KeepExisting, "42=X\n60=a\n"},
      {Resolution::TakeIncoming, "42=B\n61=a\n"},
      {Resolution::KeepBoth, "42=X\n60=a\n61=a\n"},
  };
  for (const auto& c : cases) {
    TableSet base = readOk("42=X\n60=a\n");
    const TableSet incoming = readOk("42=B\n61=a\n");
    int asked = 0;
    merge(base.main(), incoming.main(), [&](const MergeConflict&) {
      ++asked;
      return c.choice;
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(tableFileText(base), c.expected);
  }
}

TEST(TableMerge, WritingBackKeepsEveryLineNotChanged) {
  // A translator's file: mark, CR LF, comments, a commented-out entry, blank
  // lines, a key given twice, an unreadable line.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string mine = bom + "# Hero names\r\n#42=X\r\n\r\n41=A\r\n41=Z\r\n4G=oops\r\n60=a\r\n\r\n# end\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::optional<ForcedEncoding> forced;
    std::string incoming;
    Resolution choice;
    std::string expected;  // empty: an error
  } cases[] = {
      {"new entries after the last entry", mine, {}, "43=C\n42=B\n", Resolution::KeepExisting,
       bom + "# Hero names\r\n#42=X\r\n\r\n41=A\r\n41=Z\r\n4G=oops\r\n60=a\r\n42=B\r\n43=C\r\n\r\n# end\r\n"},
      {"a key decided for the new entry is replaced in place", mine, {}, "41=Q\n", Resolution::TakeIncoming,
       bom + "# Hero names\r\n#42=X\r\n\r\n41=Q\r\n41=Z\r\n4G=oops\r\n60=a\r\n\r\n# end\r\n"},
      {"a key kept as it was", mine, {}, "41=Q\n", Resolution::KeepExisting, mine},
      {"a text moved to its new key takes the old line", mine, {}, "61=a\n", Resolution::TakeIncoming,
       bom + "# Hero names\r\n#42=X\r\n\r\n41=A\r\n41=Z\r\n4G=oops\r\n61=a\r\n\r\n# end\r\n"},
      {"a last line without line end", "41=A", {}, "42=B\n", Resolution::KeepExisting, "41=A\n42=B\n"},
      {"Shift-JIS stays Shift-JIS", "# \x82\xA9\x82\xC8\r\n82A0=\x82\xA0\r\n", {}, "8341=\xE3\x82\xA2\n",
       Resolution::KeepExisting, "# \x82\xA9\x82\xC8\r\n82A0=\x82\xA0\r\n8341=\x83\x41\r\n"},
      {"UTF-16LE stays UTF-16LE", "\xFF\xFE" + utf16le("41=A\r\n"), {}, "42=B\n", Resolution::KeepExisting,
       "\xFF\xFE" + utf16le("41=A\r\n42=B\r\n")},
      {"a character Windows-1252 lacks", "E9=\xE9\r\n", ForcedEncoding::Windows1252, "82A0=\xE3\x81\x82\n",
       Resolution::KeepExisting, ""},
      {"a new table at the end", "41=A\n", {}, "@kana\n41=\xE3\x82\xA2\n", Resolution::KeepExisting,
       "41=A\n\n@kana\n41=\xE3\x82\xA2\n"},
  };
  for (const auto& c : cases) {
    const ReadResult source = parseTableText(c.file, c.forced);
    TableSet tables = source.tables;
    const TableSet incoming = parseTableText(c.incoming).tables;
    if (incoming.main().id.empty())
      merge(tables.main(), incoming.main(), [&](const MergeConflict&) { return c.choice; });
    else
      tables.append(incoming.main().id) = incoming.main();
    const KeptText kept = keptTableFileText(source, tables);
    EXPECT_EQ(kept.bytes, c.expected) << c.name;
    EXPECT_EQ(kept.ok(), !c.expected.empty()) << c.name;
  }
  // The error names the character; a removed entry's line goes.
  const ReadResult cp1252 = parseTableText("E9=\xE9\r\n", ForcedEncoding::Windows1252);
  TableSet tables = cp1252.tables;
  tables.main().add({"\x82\xA0", EntryKind::Normal, "\xE3\x81\x82"});
  EXPECT_EQ(keptTableFileText(cp1252, tables).error,
            "the character \"\xE3\x81\x82\" (U+3042) in \"82A0=\xE3\x81\x82\" cannot be written in Windows-1252");
  tables = parseTableText(mine).tables;
  tables.main().remove("\x60");
  EXPECT_EQ(keptTableFileText(parseTableText(mine), tables).bytes,
            bom + "# Hero names\r\n#42=X\r\n\r\n41=A\r\n41=Z\r\n4G=oops\r\n\r\n# end\r\n");
}

// ---- the exact search over a file ----------------------------------------------

TEST(FindBytes, EveryHitAcrossBlockBoundariesAndWithinTheRange) {
  std::mt19937 rng(99);
  std::string data(20000, '\0');
  for (char& c : data) c = static_cast<char>(rng() % 8);  // few values: many near misses
  const std::string needle = bytesOf({3, 5, 3, 7, 3});
  for (const std::size_t at : {0u, 1021u, 1022u, 1023u, 1024u, 4095u, 19995u}) data.replace(at, needle.size(), needle);
  const auto path = std::filesystem::temp_directory_path() / "varezor_findbytes.bin";
  ASSERT_EQ(replaceFileContents(path, data), FileError::None);
  BlockFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.size(), data.size());

  struct Range {
    std::uint64_t from, to;
  } ranges[] = {{0, data.size()}, {1, data.size() - 1}, {1022, 4100}, {0, 1u << 30}, {5000, 5000}};
  // The planted needle, a one-byte needle, and one whose two rarest bytes
  // stand side by side in many places.
  const std::string needles[] = {needle, bytesOf({7}), bytesOf({6, 6, 1})};
  for (const std::size_t block : {std::size_t{16}, std::size_t{1024}, std::size_t{4096}, kBlockBytes}) {
    for (const auto& range : ranges) {
     for (const std::string& wanted : needles) {
      std::vector<std::uint64_t> expected;
      for (std::uint64_t p = range.from; p + wanted.size() <= std::min<std::uint64_t>(range.to, data.size()); ++p)
        if (data.compare(p, wanted.size(), wanted) == 0) expected.push_back(p);
      std::vector<std::uint64_t> found;
      const FindStatus status = findBytes(
          file, wanted, range.from, range.to,
          [&](std::uint64_t at) {
            found.push_back(at);
            return true;
          },
          block);
      EXPECT_EQ(status, FindStatus::Done);
      EXPECT_EQ(found, expected) << "block " << block << " from " << range.from << " needle of " << wanted.size();
     }
    }
  }
  // Stopping after the first hit.
  int hits = 0;
  EXPECT_EQ(findBytes(file, needle, 0, data.size(), [&](std::uint64_t) { return ++hits < 1; }, 64),
            FindStatus::Stopped);
  EXPECT_EQ(hits, 1);
  file.close();
  std::filesystem::remove(path);
}

TEST(FindBytes, TheRarestBytesAreCheckedFirst) {
  const std::string sample = "aaaaabbbc";
  struct Case {
    const char* needle;
    std::size_t rare, other;
  } cases[] = {
      {"abc", 2, 1}, {"aab", 2, 0}, {"zab", 0, 2},  // z is not in the sample at all
      {"cc", 0, 1},  {"a", 0, 0},
  };
  for (const auto& c : cases) {
    const Probe probe = probeFor(c.needle, span(sample));
    EXPECT_EQ(probe.rare, c.rare) << c.needle;
    EXPECT_EQ(probe.other, c.other) << c.needle;
  }
}

}  // namespace
}  // namespace varezor::tablefile
