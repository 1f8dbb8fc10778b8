// The search call: piece layout, resume point, stop requests, argument and
// library checks, driven through a recording fake core.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "engine/orbisk.h"
#include "tests/support/fakecore.h"
#include "tests/support/tempfolder.h"

namespace varezor::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Piece {
  std::int32_t start;
  std::int32_t end;
};

class SearchTest : public ::testing::Test {
protected:
  SearchTest() : engine(core, host) {
    rom = folder.write("rom.bin", std::string(64, '\0'));
    engine.setLoopcomplete([this](std::int32_t p) { progress.push_back(p); });
  }

  std::int32_t run(bool sixteen, const std::string& word, std::int32_t start = -1,
                   std::int32_t end = -1) {
    return sixteen ? engine.RelativeSearch16(rom, word, start, end)
                   : engine.RelativeSearch(rom, word, start, end);
  }

  std::vector<Piece> pieces() const {
    std::vector<Piece> out;
    for (const CoreCall& c : core.calls) out.push_back({c.start, c.end});
    return out;
  }

  TempFolder folder;
  std::string rom;
  FakeCore core;
  RecordingHost host;
  Orbisk engine;
  std::vector<std::int32_t> progress;
};

void expectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].start, expected[i].start) << "piece " << i;
    EXPECT_EQ(actual[i].end, expected[i].end) << "piece " << i;
  }
}

// A call without a hit: the pieces it lays out and the progress it reports.
struct RangeCase {
  const char* name;
  bool sixteen;
  std::size_t wordChars;
  std::int32_t start;
  std::int32_t end;
  std::vector<Piece> pieces;
  std::vector<std::int32_t> progress;
};

const RangeCase kRangeCases[] = {
    {"8-bit 250,000", false, 4, 0, 250000,
     {{0, 100000}, {100000, 199996}, {199996, 250000}}, {100000, 199996, 250000}},
    {"16-bit 250,000", true, 4, 0, 250000,
     {{0, 100000}, {100000, 199992}, {199992, 250000}}, {100000, 199992, 250000}},
    {"short range in one call", false, 5, 10, 5000, {{10, 5000}}, {5000}},
    {"exactly one piece", true, 3, 7, 100007, {{7, 100007}}, {100007}},
    {"start equal to end", false, 4, 500, 500, {}, {}},
    {"near INT32_MAX, 8-bit", false, 4, kMax - 150000, kMax,
     {{kMax - 150000, kMax - 50000}, {kMax - 50000, kMax}}, {kMax - 50000, kMax}},
    {"near INT32_MAX, 16-bit", true, 6, kMax - 250000, kMax,
     {{kMax - 250000, kMax - 150000}, {kMax - 150000, kMax - 50012}, {kMax - 50012, kMax}},
     {kMax - 150000, kMax - 50012, kMax}},
    {"empty range at INT32_MAX", false, 4, kMax, kMax, {}, {}},
    {"longest word: later pieces still cover 65,536 positions", false, 99999, 0, 300000,
     {{0, 100000}, {100000, 165536}, {165536, 231072}, {231072, 296608}, {296608, 300000}},
     {100000, 165536, 231072, 296608, 300000}},
    {"16-bit word of 40,000 bytes: the floor again", true, 20000, 0, 200000,
     {{0, 100000}, {100000, 165536}, {165536, 200000}}, {100000, 165536, 200000}},
};

TEST_F(SearchTest, RangeWithoutHitIsSearchedInPieces) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.name);
    core.calls.clear();
    progress.clear();
    EXPECT_EQ(run(c.sixteen, std::string(c.wordChars, 'x'), c.start, c.end), -1);
    expectPieces(pieces(), c.pieces);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(engine.NextStartPoint(), 0);
    EXPECT_EQ(engine.offset(), -1);
    EXPECT_FALSE(engine.Executed8());
    EXPECT_FALSE(engine.Executed16());
    for (const CoreCall& call : core.calls) {
      EXPECT_EQ(call.sixteen, c.sixteen);
      EXPECT_EQ(call.path, rom);
      EXPECT_EQ(call.word, std::string(c.wordChars, 'x'));
    }
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST_F(SearchTest, WordsNearTheLimitCrossAMebibyteInFewCalls) {
  // A 99,999-byte word on a 1 MiB file used to take one call per position.
  for (bool sixteen : {false, true}) {
    SCOPED_TRACE(sixteen ? "16-bit" : "8-bit");
    core.calls.clear();
    const std::string word(sixteen ? 49999 : 99999, 'x');
    EXPECT_EQ(run(sixteen, word, 0, 1 << 20), -1);
    EXPECT_LE(core.calls.size(), 16u);
    ASSERT_FALSE(core.calls.empty());
    EXPECT_EQ(core.calls.front().start, 0);
    EXPECT_EQ(core.calls.back().end, 1 << 20);
    for (std::size_t i = 1; i < core.calls.size(); ++i)
      EXPECT_EQ(core.calls[i].start, core.calls[i - 1].end) << "pieces end to end";
  }
}

TEST_F(SearchTest, YieldsOncePerPiece) {
  run(false, "Lamp", 0, 250000);
  EXPECT_EQ(host.yields, 3);
}

TEST_F(SearchTest, HitReturnsOffsetAndNextCallResumesBehindIt) {
  core.answerWithHits({1000, 150000});
  EXPECT_EQ(run(false, "Lamp", 0, 250000), 1000);
  EXPECT_EQ(engine.offset(), 1000);
  EXPECT_EQ(engine.NextStartPoint(), 1001);
  EXPECT_TRUE(engine.Executed8());
  EXPECT_EQ(progress, (std::vector<std::int32_t>{1000}));

  core.calls.clear();
  progress.clear();
  EXPECT_EQ(run(false, "Lamp"), 150000);
  expectPieces(pieces(), {{1001, 101001}, {101001, 200997}});
  EXPECT_EQ(progress, (std::vector<std::int32_t>{101001, 150000}));
  EXPECT_EQ(engine.NextStartPoint(), 150001);

  core.calls.clear();
  EXPECT_EQ(run(false, "Lamp"), -1);
  expectPieces(pieces(), {{150001, 250000}});
  EXPECT_EQ(engine.NextStartPoint(), 0);
  EXPECT_FALSE(engine.Executed8());
}

TEST_F(SearchTest, HitAtLastPositionLeavesAnEmptyNextCall) {
  core.answerWithHits({4999});
  EXPECT_EQ(run(false, "Lamp", 0, 5000), 4999);
  EXPECT_EQ(engine.NextStartPoint(), 5000);
  core.calls.clear();
  EXPECT_EQ(run(false, "Lamp"), -1);
  EXPECT_TRUE(core.calls.empty());
  EXPECT_EQ(engine.NextStartPoint(), 0);
}

TEST_F(SearchTest, RangeNarrowedBehindTheLastHitEndsAfterOneCall) {
  core.answerWithHits({4000});
  ASSERT_EQ(run(false, "Lamp", 0, 5000), 4000);
  engine.setEndPoint(3000);
  core.calls.clear();
  progress.clear();
  EXPECT_EQ(run(false, "Lamp"), -1);
  expectPieces(pieces(), {{4001, 3000}});
  EXPECT_EQ(progress, (std::vector<std::int32_t>{3000}));
  EXPECT_EQ(engine.NextStartPoint(), 0);
}

TEST_F(SearchTest, StopRequestAlreadySetCallsNothing) {
  core.answerWithHits({1000});
  ASSERT_EQ(run(false, "Lamp", 0, 250000), 1000);
  core.calls.clear();
  engine.setTerminate(true);
  EXPECT_EQ(run(false, "Lamp"), -1);
  EXPECT_TRUE(core.calls.empty());
  EXPECT_EQ(engine.NextStartPoint(), 0);
  EXPECT_TRUE(engine.Terminate());
  EXPECT_FALSE(engine.Executed8());
}

TEST_F(SearchTest, StopRequestDuringYieldEndsAfterThatPiece) {
  host.onYield = [this] { engine.setTerminate(true); };
  EXPECT_EQ(run(true, "Lamp", 0, 250000), -1);
  expectPieces(pieces(), {{0, 100000}});
  EXPECT_EQ(progress, (std::vector<std::int32_t>{100000}));
  EXPECT_EQ(engine.NextStartPoint(), 0);
  EXPECT_TRUE(engine.Terminate());
}

TEST_F(SearchTest, HitInThePieceOfAStopRequestIsStillReturned) {
  core.answerWithHits({500});
  host.onYield = [this] { engine.setTerminate(true); };
  EXPECT_EQ(run(false, "Lamp", 0, 250000), 500);
  EXPECT_EQ(engine.NextStartPoint(), 501);
}

TEST_F(SearchTest, EndPointChangedDuringYieldCutsTheNextPiece) {
  host.onYield = [this] {
    if (host.yields == 1) engine.setEndPoint(150000);
  };
  EXPECT_EQ(run(false, "Lamp", 0, 250000), -1);
  expectPieces(pieces(), {{0, 100000}, {100000, 150000}});
  EXPECT_EQ(progress, (std::vector<std::int32_t>{100000, 150000}));
}

TEST_F(SearchTest, StartAndEndArgumentsOfMinusOneLeaveTheRange) {
  struct Case {
    std::int32_t start, end, expectStart, expectEnd;
  };
  const Case cases[] = {{-1, -1, 10, 500}, {0, -1, 0, 500}, {-1, 0, 10, 0},
                        {20, 400, 20, 400}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.end);
    engine.setStartPoint(10);
    engine.setEndPoint(500);
    host.messages.clear();
    run(false, "Lamp", c.start, c.end);
    EXPECT_EQ(engine.StartPoint(), c.expectStart);
    EXPECT_EQ(engine.EndPoint(), c.expectEnd);
  }
}

TEST_F(SearchTest, FailedArgumentChecksReturnWithoutCallingTheCore) {
  struct Case {
    const char* name;
    bool missingFile;
    std::int32_t start, end;
    EngineMessage message;
  };
  const Case cases[] = {
      {"file missing", true, 0, 1000, EngineMessage::FileNotFound},
      {"start after end", false, 1001, 1000, EngineMessage::StartAfterEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A current 8-bit hit first: its flag and resume point must survive.
    core.answerWithHits({300});
    ASSERT_EQ(run(false, "Lamp", 0, 1000), 300);
    core.calls.clear();
    host.messages.clear();
    const std::string path = c.missingFile ? (folder.path() / "absent.bin").string() : rom;
    EXPECT_EQ(engine.RelativeSearch16(path, "Word", c.start, c.end), -1);
    EXPECT_TRUE(core.calls.empty());
    EXPECT_EQ(host.messages, (std::vector<EngineMessage>{c.message}));
    EXPECT_EQ(engine.SearchWord(), "Word");
    EXPECT_EQ(engine.RomPath(), path);
    EXPECT_EQ(engine.StartPoint(), c.start);
    EXPECT_EQ(engine.EndPoint(), c.end);
    EXPECT_EQ(engine.offset(), -1);
    EXPECT_TRUE(engine.Executed8());
    EXPECT_FALSE(engine.Executed16());
    EXPECT_EQ(engine.NextStartPoint(), 301);
    engine.setTerminate(true);  // reset the resume point for the next case
    run(false, "Lamp", 0, 1000);
    engine.setTerminate(false);
  }
}

TEST_F(SearchTest, LibraryProblemsNeverReachTheCore) {
  struct Case {
    LibraryStatus status;
    EngineMessage message;
    int endRequests;
  };
  const Case cases[] = {{LibraryStatus::Missing, EngineMessage::LibraryMissing, 0},
                        {LibraryStatus::WrongVersion, EngineMessage::LibraryWrongVersion, 1},
                        {LibraryStatus::Unusable, EngineMessage::LibraryUnusable, 0}};
  core.reason = "/opt/v/sirvane4.dll has no function hexline";
  for (const Case& c : cases) {
    for (bool sixteen : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.status) << " sixteen " << sixteen);
      core.status = c.status;
      host.messages.clear();
      host.endRequests = 0;
      EXPECT_EQ(run(sixteen, "Lamp", 5, 1000), -1);
      EXPECT_TRUE(core.calls.empty());
      EXPECT_EQ(host.messages, (std::vector<EngineMessage>{c.message}));
      if (c.status == LibraryStatus::Unusable) {
        EXPECT_EQ(host.details, (std::vector<std::string>{core.reason}));
        EXPECT_NE(engineMessageText(c.message, core.reason).text.find(core.reason), std::string::npos);
      }
      host.details.clear();
      EXPECT_EQ(host.endRequests, c.endRequests);
      // The call stopped before taking its arguments.
      EXPECT_EQ(engine.StartPoint(), 0);
      EXPECT_EQ(engine.SearchWord(), "");
    }
  }
}

TEST_F(SearchTest, WordsOfAHundredThousandBytesAreRefused) {
  struct Case {
    bool sixteen;
    std::size_t chars;
    bool refused;
  };
  const Case cases[] = {{false, 99999, false}, {false, 100000, true}, {false, 250000, true},
                        {true, 49999, false},  {true, 50000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sixteen " << c.sixteen << " chars " << c.chars);
    core.calls.clear();
    host.messages.clear();
    engine.setStartPoint(0);
    engine.setEndPoint(10);
    EXPECT_EQ(run(c.sixteen, std::string(c.chars, 'a'), 3, 20), -1);
    if (c.refused) {
      EXPECT_EQ(host.messages, (std::vector<EngineMessage>{EngineMessage::WordTooLong}));
      EXPECT_TRUE(core.calls.empty());
      EXPECT_EQ(engine.StartPoint(), 0);
      EXPECT_EQ(engine.EndPoint(), 10);
      EXPECT_NE(engine.SearchWord().size(), c.chars);
    } else {
      EXPECT_TRUE(host.messages.empty());
      expectPieces(pieces(), {{3, 20}});
    }
  }
}

// The core's -1 means "no match" and "cannot read" alike: a file that is
// moved, replaced or cut during a search must end it with a message naming
// the file, never as a search that found everything.
TEST_F(SearchTest, FileChangedDuringTheSearchEndsItWithAMessage) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
  };
  const std::string other = (folder.path() / "other.bin").string();
  const Case cases[] = {
      {"moved away", [&](const std::string& p) { fs::rename(p, other); }},
      {"removed", [](const std::string& p) { fs::remove(p); }},
      {"truncated", [](const std::string& p) { fs::resize_file(p, 10); }},
      {"grown", [](const std::string& p) { fs::resize_file(p, 100); }},
      {"replaced by another file of the same size",
       [&](const std::string& p) {
         folder.write("other.bin", std::string(64, '\0'));
         fs::rename(other, p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rom = folder.write("rom.bin", std::string(64, '\0'));
    core.calls.clear();
    host.messages.clear();
    host.details.clear();
    progress.clear();
    // The second piece's call finds the file changed and answers -1.
    core.answer = [&](const CoreCall& call) {
      if (core.calls.size() == 2) c.change(call.path);
      return -1;
    };
    EXPECT_EQ(run(false, "Lamp", 0, 250000), -1);
    EXPECT_EQ(core.calls.size(), 2u) << "no piece after the change";
    EXPECT_EQ(host.messages, (std::vector<EngineMessage>{EngineMessage::FileChanged}));
    EXPECT_EQ(host.details, (std::vector<std::string>{rom}));
    EXPECT_EQ(progress, (std::vector<std::int32_t>{100000})) << "the bar stops where it was";
    EXPECT_EQ(engine.NextStartPoint(), 0);
    EXPECT_FALSE(engine.Executed8());
    const std::string text = engineMessageText(EngineMessage::FileChanged, rom).text;
    EXPECT_NE(text.find(rom), std::string::npos);
    std::error_code ec;
    fs::remove(other, ec);
  }
}

TEST_F(SearchTest, FileCutBetweenTheCallsOfOneSearchEndsIt) {
  rom = folder.write("rom.bin", std::string(2000, '\0'));
  core.answerWithHits({100, 1500});
  EXPECT_EQ(run(false, "Lamp", 0, 2000), 100);
  std::filesystem::resize_file(rom, 1000);  // the second hit is gone with the tail
  core.calls.clear();
  EXPECT_EQ(run(false, "Lamp"), -1);
  EXPECT_TRUE(core.calls.empty());
  EXPECT_EQ(host.messages, (std::vector<EngineMessage>{EngineMessage::FileChanged}));
  // A new search of the file as it is now runs normally.
  host.messages.clear();
  core.answerWithHits({100});
  EXPECT_EQ(run(false, "Lamp", 0, 1000), 100);
  EXPECT_EQ(run(false, "Lamp"), -1);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SearchTest, HitAtInt32MaxDoesNotOverflowTheResumePoint) {
  core.answer = [](const CoreCall& c) { return c.end == kMax ? kMax : -1; };
  EXPECT_EQ(run(false, "Lamp", kMax - 10, kMax), kMax);
  EXPECT_EQ(engine.NextStartPoint(), kMax);
  core.calls.clear();
  EXPECT_EQ(run(false, "Lamp"), -1);
  EXPECT_TRUE(core.calls.empty());
}

TEST_F(SearchTest, ResultOutsideThePieceCountsAsNoMatch) {
  core.answer = [](const CoreCall& c) { return c.start > 0 ? c.start - 1 : c.end + 1; };
  EXPECT_EQ(run(false, "Lamp", 0, 150000), -1);
  EXPECT_EQ(core.calls.size(), 2u);
  EXPECT_EQ(engine.offset(), -1);
}

TEST_F(SearchTest, ResumePointBelongsToTheSameFileWordAndWidth) {
  const std::string other = folder.write("other.bin", "x");
  struct Case {
    const char* name;
    bool sixteen;
    std::string word;
    bool otherFile;
    std::int32_t firstStart;
  };
  const Case cases[] = {{"same search", false, "Lamp", false, 1001},
                        {"other word", false, "Lump", false, 0},
                        {"other width", true, "Lamp", false, 0},
                        {"other file", false, "Lamp", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core.answerWithHits({1000});
    ASSERT_EQ(run(false, "Lamp", 0, 5000), 1000);
    core.calls.clear();
    core.answerWithHits({});
    const std::string path = c.otherFile ? other : rom;
    if (c.sixteen)
      engine.RelativeSearch16(path, c.word, -1, -1);
    else
      engine.RelativeSearch(path, c.word, -1, -1);
    ASSERT_FALSE(core.calls.empty());
    EXPECT_EQ(core.calls.front().start, c.firstStart);
  }
}

TEST_F(SearchTest, ASearchClearsTheOtherWidthsFlag) {
  core.answerWithHits({10});
  ASSERT_EQ(run(false, "Lamp", 0, 60), 10);
  EXPECT_TRUE(engine.Executed8());
  ASSERT_EQ(run(true, "Lamp", 0, 60), 10);
  EXPECT_TRUE(engine.Executed16());
  EXPECT_FALSE(engine.Executed8());
  ASSERT_EQ(run(false, "Lamp", 0, 60), 10);
  EXPECT_TRUE(engine.Executed8());
  EXPECT_FALSE(engine.Executed16());
}

TEST_F(SearchTest, GetTimeEstimatesEightHundredthsPerHundredThousandBytes) {
  struct Case {
    std::int32_t start, end;
    float seconds;
    std::size_t messages;
  };
  const Case cases[] = {{0, 1000000, 0.8f, 0},  {0, 0, 0.0f, 0}, {250000, 300000, 0.04f, 0},
                        {10, 5, 0.0f, 1},       {kMax, -kMax, 0.0f, 1},
                        {-kMax, kMax, static_cast<float>((2.0 * kMax) / 100000.0 * 0.08), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    host.messages.clear();
    engine.setStartPoint(c.start);
    engine.setEndPoint(c.end);
    EXPECT_FLOAT_EQ(engine.GetTime(), c.seconds);
    EXPECT_EQ(host.messages.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(host.messages[0], EngineMessage::StartAfterEnd);
    }
  }
}

TEST(SearchableEnd, HoldsFileLengthsInThe32BitRange) {
  struct Case {
    std::uintmax_t length;
    std::int32_t end;
  };
  const Case cases[] = {{0, 0}, {250000, 250000}, {2147483647u, kMax},
                        {2147483648u, kMax}, {std::uintmax_t{1} << 40, kMax}};
  for (const Case& c : cases) EXPECT_EQ(searchableEnd(c.length), c.end) << c.length;
}

TEST(EngineMessageText, FixedTextsAndTitles) {
  struct Case {
    EngineMessage message;
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {EngineMessage::LibraryMissing, "Cannot find file sirvane4.dll", "ERROR!"},
      {EngineMessage::LibraryWrongVersion, "Invalid version of sirvane4.dll", "ERROR!"},
      {EngineMessage::FileNotFound, "File non trovato", "Error!"},
      {EngineMessage::StartAfterEnd, "Punto di inizio ricerca maggiore di punto di fine ricerca",
       "Errore!"},
  };
  for (const Case& c : cases) {
    const MessageText text = engineMessageText(c.message);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.title, c.title);
  }
  EXPECT_NE(engineMessageText(EngineMessage::WordTooLong).text.find("100,000"), std::string::npos);
}

}  // namespace
}  // namespace varezor::test
