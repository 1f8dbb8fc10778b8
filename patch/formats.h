// What the three formats share inside the folder: a buffered reader of the
// patch with a limit, a buffered writer, the variable-length numbers of BPS
// and UPS, and each format's create, apply and inspect.
#pragma once
#include <cstdint>
#include <vector>

#include "patch/patch.h"

namespace varezor::patch::detail {

class Reader {
public:
  Reader(const Input& input, std::uint64_t begin, std::uint64_t end);
  std::uint64_t position() const { return m_position; }
  bool atEnd() const { return m_position >= m_end; }
  // False past the limit or on a read error.
  bool byte(std::uint8_t& out);
  bool bytes(std::uint8_t* out, std::size_t n);
  // A BPS/UPS number; Truncated or BadNumber in `failure`.
  bool number(std::uint64_t& out, Failure& failure);

private:
  bool fill();
  const Input& m_input;
  std::uint64_t m_position;
  std::uint64_t m_end;
  std::vector<std::uint8_t> m_buffer;
  std::uint64_t m_bufferStart = 0;
};

class Writer {
public:
  explicit Writer(Output& out) : m_out(out) {}
  void byte(std::uint8_t b) {
    m_buffer.push_back(b);
    if (m_buffer.size() >= kBlock) flush();
  }
  void bytes(const std::uint8_t* data, std::size_t n);
  void number(std::uint64_t value);
  void le32(std::uint32_t value);
  void be(std::uint64_t value, int width);
  bool flush();
  std::uint64_t written() const { return m_out.size() + m_buffer.size(); }
  // CRC32 of everything written so far.
  std::uint32_t crc();

private:
  Output& m_out;
  std::vector<std::uint8_t> m_buffer;
  std::uint32_t m_crc = 0;
  bool m_failed = false;
};

std::size_t numberSize(std::uint64_t value);
std::uint32_t readLe32(const std::uint8_t* p);
Failure fail(Problem problem, std::string detail = {}, std::uint64_t expected = 0, std::uint64_t actual = 0);
// The CRC32 stored at the end of a BPS/UPS patch against the bytes before it.
Failure checkPatchCrc(const Input& patch, std::uint32_t& stored, bool& valid);
// The original against the size and CRC32 a patch names: refused, or let
// through with a warning under ignoreChecksums.
Failure checkSource(const Input& original, std::uint64_t size, std::uint32_t crc, const ApplyOptions& options,
                    ApplyReport& report);
bool tick(const Progress& progress, std::uint64_t done, std::uint64_t total);

Failure createBps(const Input& original, const Input& modified, Output& out, const CreateOptions& options);
Failure applyBps(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
                 ApplyReport& report);
Failure inspectBps(const Input& patch, PatchInfo& info);

Failure createIps(const Input& original, const Input& modified, Output& out, const CreateOptions& options);
Failure applyIps(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
                 ApplyReport& report);
Failure inspectIps(const Input& patch, PatchInfo& info);

Failure createUps(const Input& original, const Input& modified, Output& out, const CreateOptions& options);
Failure applyUps(const Input& original, const Input& patch, Output& out, const ApplyOptions& options,
                 ApplyReport& report);
Failure inspectUps(const Input& patch, PatchInfo& info);

}  // namespace varezor::patch::detail
