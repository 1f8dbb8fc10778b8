// The relative search engine: holds the search range, runs the search-core
// library over it piece by piece, keeps the current hit and derives the byte
// values of A, a and 0 and three views of the bytes around the hit.
//
// Edge cases: a start equal to the end returns -1 without calling the core;
// a hit at the end - 1 leaves NextStartPoint at the end; a word of 100,000
// bytes or more is refused; files of 2 GiB or more are refused (their offsets
// do not fit the engine's signed 32-bit positions).
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/enginehost.h"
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

class Orbisk {
public:
  static constexpr std::int32_t kPieceSize = 100000;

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

  // Derived values: vCap and vMin as stored; vNum gives the value of the digit 1.
  const std::string& vCap() const { return m_vCap; }
  const std::string& vMin() const { return m_vMin; }
  std::string vNum() const;

  // One search call: the next hit at or behind the resume point, or -1.
  // Path and word are Windows-1252 bytes. A start or end of -1 leaves the
  // property unchanged.
  std::int32_t RelativeSearch(const std::string& path, const std::string& word,
                              std::int32_t start, std::int32_t end);
  std::int32_t RelativeSearch16(const std::string& path, const std::string& word,
                                std::int32_t start, std::int32_t end);

  // Estimated minimum search time of the range in seconds.
  float GetTime();

  // Derivations (throw OrbiskError when no search of that width has a hit).
  void getall();
  std::string getcaps();
  std::string getmins();
  std::string getnums();
  std::string getcaps16();
  std::string getmins16();
  std::string getnums16();

  // Views of the bytes around the hit (Windows-1252 bytes).
  std::string Preview(std::int16_t n);
  std::string ASCIIView(std::int16_t n);
  std::string NumericView(std::int16_t n);

  // Raised after every piece without a hit (its end) and on a hit (its offset).
  void setLoopcomplete(std::function<void(std::int32_t)> handler) { m_loopcomplete = std::move(handler); }

private:
  std::int32_t search(bool sixteen, const std::string& path, const std::string& word,
                      std::int32_t start, std::int32_t end);

  SearchCore& m_core;
  EngineHost& m_host;
  std::function<void(std::int32_t)> m_loopcomplete;

  std::int32_t m_startPoint = 0;
  std::int32_t m_endPoint = 0;
  std::int32_t m_offset = 0;
  bool m_terminate = false;
  std::int32_t m_nextStartPoint = 0;
  std::string m_vCap;
  std::string m_vMin;
  std::string m_vNum;
  std::string m_searchWord;
  std::string m_romPath;
  bool m_executed8 = false;
  bool m_executed16 = false;
};

}  // namespace varezor
