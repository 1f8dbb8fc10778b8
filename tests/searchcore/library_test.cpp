// The C interface of the real sirvane4.dll, loaded by name from the program's
// folder as the engine does, on files written into a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "searchcore/kernels.h"
#include "searchcore/sirvane4.h"
#include "tests/searchcore/testutil.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace varezor::searchcore {
namespace {

namespace fs = std::filesystem;

struct Library {
  sirvane4_search_fn cercainrom = nullptr;
  sirvane4_search_fn cercasedicibit = nullptr;
  sirvane4_line_fn hexline = nullptr;
  sirvane4_line_fn asciiline = nullptr;
};

// Loaded once and kept for the whole test run.
const Library& library() {
  static const Library lib = [] {
    Library l;
    const std::string path = std::string(VAREZOR_TEST_BIN_DIR) + "/sirvane4.dll";
#ifdef _WIN32
    HMODULE h = LoadLibraryA(path.c_str());
    auto sym = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(h, name)); };
#else
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto sym = [&](const char* name) { return h ? dlsym(h, name) : nullptr; };
#endif
    l.cercainrom = reinterpret_cast<sirvane4_search_fn>(sym("cercainrom"));
    l.cercasedicibit = reinterpret_cast<sirvane4_search_fn>(sym("cercasedicibit"));
    l.hexline = reinterpret_cast<sirvane4_line_fn>(sym("hexline"));
    l.asciiline = reinterpret_cast<sirvane4_line_fn>(sym("asciiline"));
    return l;
  }();
  return lib;
}

class Sirvane4 : public ::testing::Test {
protected:
  void SetUp() override {
    const Library& lib = library();
    ASSERT_TRUE(lib.cercainrom && lib.cercasedicibit && lib.hexline && lib.asciiline)
        << "sirvane4.dll not loadable from " << VAREZOR_TEST_BIN_DIR;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() /
            (std::string("sirvane4-") + info->name() + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = m_dir / name;
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  std::string write(const std::string& name, const std::string& text) {
    return write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  fs::path m_dir;
};

struct CallCase {
  const char* what;
  std::string word;
  std::int32_t start;
  std::int32_t end;
  std::int32_t expected;
};

// File: "ABC" (shifted) planted at 10 and 17 in 20 bytes of 00.
const CallCase kCalls[] = {
    {"whole file", "ABC", 0, 1000, 10},
    {"match at end - 1 is found", "ABC", 0, 11, 10},
    {"match at end is not", "ABC", 0, 10, -1},
    {"match straddling end is found", "ABC", 10, 11, 10},
    {"start behind the first match", "ABC", 11, 1000, 17},
    {"match that ends exactly at the file's end", "ABC", 17, 18, 17},
    {"no start leaves the word inside the file", "ABC", 18, 1000, -1},
    {"negative start counts as 0", "ABC", -5, 11, 10},
    {"start equal to end", "ABC", 10, 10, -1},
    {"start greater than end", "ABC", 12, 5, -1},
    {"start past the file", "ABC", 500, 1000, -1},
    {"empty word", "", 0, 1000, -1},
    {"word longer than the file", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 1000, -1},
    {"word without constraint fits at start", "A", 3, 1000, 3},
    {"word without constraint, last place", "?!", 18, 1000, 18},
    {"word without constraint, no place", "?!", 19, 1000, -1},
};

TEST_F(Sirvane4, SearchCallBounds) {
  std::vector<std::uint8_t> bytes(20, 0);
  for (std::size_t at : {10u, 17u}) {
    bytes[at] = 0x70;
    bytes[at + 1] = 0x71;
    bytes[at + 2] = 0x72;
  }
  const std::string path = write("rom.bin", bytes);
  for (const CallCase& c : kCalls)
    EXPECT_EQ(library().cercainrom(path.c_str(), c.word.c_str(), c.start, c.end), c.expected) << c.what;
}

TEST_F(Sirvane4, FilesThatCannotBeSearched) {
  const std::string empty = write("empty.bin", std::string());
  const std::string exact = write("exact.bin", std::string("HELLO"));
  const std::string shorter = write("short.bin", std::string("HELL"));
  const std::string missing = (m_dir / "missing.bin").string();
  const std::string folder = m_dir.string();
  const Library& lib = library();
  EXPECT_EQ(lib.cercainrom(empty.c_str(), "A", 0, 100), -1);
  EXPECT_EQ(lib.cercainrom(missing.c_str(), "A", 0, 100), -1);
  EXPECT_EQ(lib.cercainrom(folder.c_str(), "A", 0, 100), -1);
  EXPECT_EQ(lib.cercainrom(exact.c_str(), "HELLO", 0, 100), 0);
  EXPECT_EQ(lib.cercainrom(shorter.c_str(), "HELLO", 0, 100), -1);
  EXPECT_EQ(lib.cercasedicibit(exact.c_str(), "HE", 0, 100), -1);  // 4 bytes: H 'E' L 'L' -> second bytes E, L differ
  EXPECT_EQ(lib.cercasedicibit(shorter.c_str(), "HELLO", 0, 100), -1);
  EXPECT_EQ(lib.cercasedicibit(missing.c_str(), "AB", 0, 100), -1);
}

TEST_F(Sirvane4, PathAndWordAreLeftUnchanged) {
  const std::string path = write("rom.bin", std::string("xxHELLOxx"));
  std::string pathCopy = path, word = "HELLO";
  EXPECT_EQ(library().cercainrom(pathCopy.c_str(), word.c_str(), 0, 100), 2);
  EXPECT_EQ(library().cercasedicibit(pathCopy.c_str(), word.c_str(), 0, 100), -1);
  EXPECT_EQ(pathCopy, path);
  EXPECT_EQ(word, "HELLO");
}

TEST_F(Sirvane4, SixteenBitThroughTheLibrary) {
  // "Link" as 2-byte units with second byte 01, at the odd offset 5.
  const auto bytes = test::hexBytes("00 00 00 00 00 20 01 37 01 3C 01 39 01 00");
  const std::string path = write("rom16.bin", bytes);
  EXPECT_EQ(library().cercasedicibit(path.c_str(), "Link", 0, 100), 5);
  EXPECT_EQ(library().cercasedicibit(path.c_str(), "Link", 0, 5), -1);
  EXPECT_EQ(library().cercasedicibit(path.c_str(), "Link", 5, 6), 5);
  EXPECT_EQ(library().cercainrom(path.c_str(), "Link", 0, 100), -1);
}

// Pieces laid end to end as the engine lays them: the first [s, s + 100000],
// each later one 100000 - word bytes long, and after a hit a new first piece
// from hit + 1. Returns every hit of the range.
std::vector<std::int64_t> searchInPieces(sirvane4_search_fn fn, const std::string& path,
                                         const std::string& word, int width, std::int32_t endPoint,
                                         std::vector<std::int32_t>* pieceEnds = nullptr) {
  const auto wordBytes = static_cast<std::int32_t>(word.size()) * width;
  std::vector<std::int64_t> hits;
  std::int32_t next = 0;
  for (;;) {
    std::int32_t s = next;
    std::int32_t e = std::min(s + 100000, endPoint);
    std::int32_t hit = -1;
    while (s != e) {
      hit = fn(path.c_str(), word.c_str(), s, e);
      if (hit >= 0) break;
      if (pieceEnds) pieceEnds->push_back(e);
      s = e;
      e = std::min(e + 100000 - wordBytes, endPoint);
    }
    if (hit < 0) return hits;
    hits.push_back(hit);
    next = hit + 1;
  }
}

// Every match of the word in the bytes, by the reference kernel.
std::vector<std::int64_t> referenceHits(const std::vector<std::uint8_t>& data, const std::string& word,
                                        int width) {
  const Pattern pattern(test::bytesOf(word), word.size(), width);
  std::vector<std::int64_t> hits;
  for (std::int64_t p = findFirst(Kernel::Reference, pattern, data.data(), data.size(), 0, data.size());
       p >= 0; p = findFirst(Kernel::Reference, pattern, data.data(), data.size(),
                             static_cast<std::size_t>(p) + 1, data.size()))
    hits.push_back(p);
  return hits;
}

void plantWord(std::vector<std::uint8_t>& data, std::size_t at, const std::string& word, int width) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    data[at + k * static_cast<std::size_t>(width)] = static_cast<std::uint8_t>(word[k] + 7);
    if (width == 2) data[at + k * 2 + 1] = 0;
  }
}

TEST_F(Sirvane4, PiecesFindEveryMatchAcrossBoundaries) {
  std::mt19937 rng(99);
  std::vector<std::uint8_t> bytes(1500000);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  struct Planted {
    std::string word;
    int width;
  };
  for (const Planted& w : {Planted{"Mississippi", 1}, Planted{"Zelda", 2}}) {
    auto data = bytes;
    const auto span = static_cast<std::size_t>(w.word.size()) * static_cast<std::size_t>(w.width);
    // Across each piece boundary, from starting on it to ending on it, plus
    // the file's first and last places.
    std::vector<std::size_t> at = {0, data.size() - span};
    std::size_t back = 0;
    for (std::size_t boundary = 100000; boundary < data.size(); boundary += 100000 - span)
      at.push_back(boundary - (back++ % (span + 1)));
    for (std::size_t p : at)
      for (std::size_t k = 0; k < w.word.size(); ++k) {
        data[p + k * static_cast<std::size_t>(w.width)] = static_cast<std::uint8_t>(w.word[k] + 7);
        if (w.width == 2) data[p + k * 2 + 1] = 0;
      }
    const std::string path = write("pieces.bin", data);
    const Pattern pattern(test::bytesOf(w.word), w.word.size(), w.width);
    std::vector<std::int64_t> expected;
    for (std::int64_t p = findFirst(Kernel::Reference, pattern, data.data(), data.size(), 0, data.size());
         p >= 0; p = findFirst(Kernel::Reference, pattern, data.data(), data.size(),
                               static_cast<std::size_t>(p) + 1, data.size()))
      expected.push_back(p);
    ASSERT_GE(expected.size(), at.size()) << w.word;
    const auto fn = w.width == 1 ? library().cercainrom : library().cercasedicibit;
    EXPECT_EQ(searchInPieces(fn, path, w.word, w.width, static_cast<std::int32_t>(data.size())),
              expected)
        << w.word;
  }
}

TEST_F(Sirvane4, HitsCloseTogetherAndFarApartAreAllFound) {
  // After a hit near the start of a call, the next call reads a first part of
  // its range before the rest: gaps of every size around powers of two (and
  // the piece size) put hits on each side of such a first part, across its
  // end, and a file end inside it.
  std::mt19937 rng(7);
  // (At least 8 apart, so no planted word overwrites the one before.)
  const std::vector<std::size_t> gaps = {8,    9,    10,   13,    1023,  1024,   1025,  2047,
                                         2048, 2049, 4095, 4096,  4097,  4098,   8191,  8192,
                                         8193, 65536, 99995, 99999, 100000, 100001, 150000, 9};
  struct Planted {
    std::string word;
    int width;
  };
  for (const Planted& w : {Planted{"Zelda", 1}, Planted{"Link", 2}}) {
    const auto span = w.word.size() * static_cast<std::size_t>(w.width);
    std::vector<std::size_t> at = {0};
    for (std::size_t gap : gaps) at.push_back(at.back() + gap);
    std::vector<std::uint8_t> data(at.back() + span + 3000);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
    for (std::size_t p : at) plantWord(data, p, w.word, w.width);
    // A last hit 3,000 bytes before the end: the call behind it reads past the end.
    const std::string path = write("cluster.bin", data);
    const std::vector<std::int64_t> expected = referenceHits(data, w.word, w.width);
    ASSERT_GE(expected.size(), 10u) << w.word;
    const auto fn = w.width == 1 ? library().cercainrom : library().cercasedicibit;
    EXPECT_EQ(searchInPieces(fn, path, w.word, w.width, static_cast<std::int32_t>(data.size())),
              expected)
        << w.word;
  }
}

TEST_F(Sirvane4, AFileRewrittenBetweenCallsIsSearchedAfresh) {
  // Same size, other bytes, a newer time: each call sees the file as it is.
  namespace chrono = std::chrono;
  struct Step {
    std::vector<std::size_t> planted;
    std::int32_t start;
    std::int32_t expected;
  };
  const Step steps[] = {
      {{100, 5000}, 0, 100},
      {{200, 5000}, 101, 200},  // the hit at 100 is gone, one at 200 came
      {{150, 5000}, 0, 150},
      {{150, 5000}, 151, 5000},
      {{150, 6000}, 151, 6000},
  };
  fs::path file;
  auto stamp = fs::file_time_type::clock::now() - chrono::hours(1);
  for (const Step& step : steps) {
    std::vector<std::uint8_t> data(20000, 0);
    for (std::size_t p : step.planted) plantWord(data, p, "Zelda", 1);
    file = write("rewritten.bin", data);
    stamp += chrono::seconds(2);
    fs::last_write_time(file, stamp);
    EXPECT_EQ(library().cercainrom(file.string().c_str(), "Zelda", step.start, 20000), step.expected)
        << step.start;
  }
}

TEST_F(Sirvane4, PieceEndsAsTheEngineLaysThem) {
  const std::string path = write("zeros.bin", std::vector<std::uint8_t>(250000, 0));
  std::vector<std::int32_t> ends;
  EXPECT_TRUE(searchInPieces(library().cercainrom, path, "Link", 1, 250000, &ends).empty());
  EXPECT_EQ(ends, (std::vector<std::int32_t>{100000, 199996, 250000}));
}

// ---- lines ------------------------------------------------------------------

std::vector<std::uint8_t> lineFile() {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<std::uint8_t>(0x41 + i));
  return bytes;
}

struct LineCase {
  const char* what;
  std::int32_t position;
  const char* hex;
  const char* ascii;
  std::int32_t shown;  // what both calls return: the bytes on the line
};

const LineCase kLines[] = {
    {"first line", 0, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50", "ABCDEFGHIJKLMNOP", 16},
    {"unaligned line", 3, "44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53", "DEFGHIJKLMNOPQRS", 16},
    {"short line at the end", 36, "65 66 67 68", "efgh", 4},
    {"last byte", 39, "68", "h", 1},
    {"at the end", 40, "", "", 0},
    {"past the end", 1000, "", "", 0},
    {"negative position", -16, "", "", 0},
};

TEST_F(Sirvane4, LinesFromPositions) {
  const std::string path = write("lines.bin", lineFile());
  for (const LineCase& c : kLines) {
    char hex[50];
    char ascii[20];
    std::memset(hex, 0, sizeof hex);
    std::memset(ascii, 0, sizeof ascii);
    EXPECT_EQ(library().hexline(path.c_str(), hex, c.position), c.shown) << c.what;
    EXPECT_EQ(library().asciiline(path.c_str(), ascii, c.position), c.shown) << c.what;
    EXPECT_STREQ(hex, c.hex) << c.what;
    EXPECT_STREQ(ascii, c.ascii) << c.what;
  }
}

TEST_F(Sirvane4, AsciiLineShowsWindows1252) {
  const auto bytes =
      test::hexBytes("00 1F 20 41 7E 7F 80 81 8D 8F 90 9D A0 E9 FF 0A");
  const std::string path = write("cp.bin", bytes);
  char ascii[20] = {};
  library().asciiline(path.c_str(), ascii, 0);
  EXPECT_STREQ(ascii, ".. A~.\x80....." "\xA0\xE9\xFF.");
  char hex[50] = {};
  library().hexline(path.c_str(), hex, 0);
  EXPECT_STREQ(hex, "00 1F 20 41 7E 7F 80 81 8D 8F 90 9D A0 E9 FF 0A");
}

TEST_F(Sirvane4, LinesStayInsideTheirLimitsAndReuseTheBuffer) {
  const std::string path = write("lines.bin", lineFile());
  const std::string missing = (m_dir / "missing.bin").string();
  char hex[50];
  char ascii[20];
  std::memset(hex, '#', sizeof hex);
  std::memset(ascii, '#', sizeof ascii);
  // The same buffers for a full line, a short line, a missing file and a full line again.
  struct Step {
    std::string path;
    std::int32_t position;
    std::size_t hexLength;
    std::size_t asciiLength;
  };
  for (const Step& s : {Step{path, 0, 47, 16}, Step{path, 36, 11, 4}, Step{missing, 0, 0, 0},
                        Step{path, 16, 47, 16}}) {
    library().hexline(s.path.c_str(), hex, s.position);
    library().asciiline(s.path.c_str(), ascii, s.position);
    EXPECT_EQ(std::strlen(hex), s.hexLength) << s.position;
    EXPECT_EQ(std::strlen(ascii), s.asciiLength) << s.position;
    EXPECT_EQ(hex[49], '#');
    EXPECT_EQ(std::string(ascii + 17, 3), "###");
  }
  EXPECT_STREQ(ascii, "QRSTUVWXYZ[\\]^_`");
}

}  // namespace
}  // namespace varezor::searchcore
