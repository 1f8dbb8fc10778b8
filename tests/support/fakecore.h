// Test doubles for the engine: a search core that records its calls and
// answers from a script (the detail lines it formats from the file as the
// library does), and a host that records messages and yields. The library
// contract test (tests/engine/library_contract_test.cpp) holds the core to
// the real library's answers.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/enginehost.h"
#include "engine/rompath.h"
#include "engine/searchcore.h"

namespace varezor::test {

struct CoreCall {
  bool sixteen;
  std::string path;
  std::string word;
  std::int32_t start;
  std::int32_t end;
  bool operator==(const CoreCall&) const = default;
};

class FakeCore : public SearchCore {
public:
  LibraryStatus status = LibraryStatus::Ok;
  std::vector<CoreCall> calls;
  // Answer for a call; by default no match in any piece.
  std::function<std::int32_t(const CoreCall&)> answer = [](const CoreCall&) { return -1; };

  std::string reason;  // for an Unusable status
  LibraryStatus check() override { return status; }
  std::string unusableReason() const override { return reason; }
  std::int32_t cercainrom(const std::string& path, const std::string& word, std::int32_t start,
                          std::int32_t end) override {
    calls.push_back({false, path, word, start, end});
    return answer(calls.back());
  }
  std::int32_t cercasedicibit(const std::string& path, const std::string& word,
                              std::int32_t start, std::int32_t end) override {
    calls.push_back({true, path, word, start, end});
    return answer(calls.back());
  }
  // Sixteen bytes from the position as "0B 1C ...", and as characters with
  // "." for control codes (127 too); fewer at the end, nothing past it.
  void hexline(const std::string& path, char* buffer, std::int32_t position) override {
    std::string text;
    for (unsigned char b : lineBytes(path, position)) {
      char cell[4];
      std::snprintf(cell, sizeof cell, text.empty() ? "%02X" : " %02X", b);
      text += cell;
    }
    std::copy(text.begin(), text.end(), buffer);
  }
  void asciiline(const std::string& path, char* buffer, std::int32_t position) override {
    std::string text;
    for (unsigned char b : lineBytes(path, position)) text.push_back(b >= 32 && b != 127 ? static_cast<char>(b) : '.');
    std::copy(text.begin(), text.end(), buffer);
  }

  // Answers with the first of `hits` starting inside the piece, like the
  // real core: the piece's end is not part of it.
  void answerWithHits(std::vector<std::int32_t> hits) {
    answer = [hits](const CoreCall& c) {
      for (std::int32_t h : hits)
        if (h >= c.start && h < c.end) return h;
      return -1;
    };
  }

private:
  static std::vector<unsigned char> lineBytes(const std::string& path, std::int32_t position) {
    std::ifstream in(romFilePath(path), std::ios::binary);
    in.seekg(position);
    std::vector<unsigned char> bytes(16);
    in.read(reinterpret_cast<char*>(bytes.data()), 16);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
  }
};

class RecordingHost : public EngineHost {
public:
  std::vector<EngineMessage> messages;
  std::vector<std::string> details;  // one per message
  int yields = 0;
  int endRequests = 0;
  std::function<void()> onYield;

  void showMessage(EngineMessage message, const std::string& detail) override {
    messages.push_back(message);
    details.push_back(detail);
  }
  void yield() override {
    ++yields;
    if (onYield) onYield();
  }
  void endProgram() override { ++endRequests; }
};

}  // namespace varezor::test
