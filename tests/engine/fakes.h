// Test doubles for the engine: a search core that records its calls and
// answers from a script, and a host that records messages and yields.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/enginehost.h"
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
  void hexline(const std::string&, char*, std::int32_t) override {}
  void asciiline(const std::string&, char*, std::int32_t) override {}

  // Answers with the first of `hits` inside the piece, like the real core.
  void answerWithHits(std::vector<std::int32_t> hits) {
    answer = [hits](const CoreCall& c) {
      for (std::int32_t h : hits)
        if (h >= c.start && h <= c.end) return h;
      return -1;
    };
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

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  // Writes a file in the folder and returns its full path as the engine takes it.
  std::string write(const std::string& name, const std::string& bytes) const;

private:
  std::filesystem::path m_path;
};

}  // namespace varezor::test
