// Runs the built varezor-cli as a process, the way a script would, and keeps
// what it printed and returned. The fixture gives each test a folder of its
// own for the files it makes; the printed streams go to another folder so a
// test that looks at its folder sees only what the program wrote.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/textfile.h"
#include "tests/support/tempfolder.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace varezor::test {

struct CliResult {
  int status = -1;  // the exit status, -1 when the program did not exit
  std::string out;
  std::string err;

  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
  // One JSON value per line of standard output.
  std::vector<nlohmann::json> json() const {
    std::vector<nlohmann::json> result;
    for (const auto& line : lines()) result.push_back(nlohmann::json::parse(line));
    return result;
  }
};

// The argument as one word of a POSIX shell, whatever it holds.
inline std::string shellQuoted(std::string_view arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The whole file, or nothing when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
  std::string bytes;
  (void)readFileBytes(path, bytes);
  return bytes;
}

inline std::filesystem::path cliProgram() { return std::filesystem::path(VAREZOR_TEST_BIN_DIR) / "varezor-cli"; }

// Runs `program` with `args`, no standard input; `streams` keeps its output.
inline CliResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                            const std::filesystem::path& streams) {
  const auto out = streams / "stdout.txt";
  const auto err = streams / "stderr.txt";
  std::string command = shellQuoted(program.string());
  for (const auto& a : args) command += " " + shellQuoted(a);
  command += " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  CliResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  (void)readFileBytes(out, r.out);
  (void)readFileBytes(err, r.err);
  return r;
}

class CliTest : public testing::Test {
protected:
  CliResult run(const std::vector<std::string>& args, const std::filesystem::path& program = cliProgram()) {
    return runProcess(program, args, m_streams.path());
  }

  // Writes a file in the test's folder and returns its path.
  std::filesystem::path write(const std::string& name, std::string_view bytes) {
    const auto path = dir / name;
    EXPECT_EQ(replaceFileContents(path, bytes), FileError::None);
    return path;
  }

private:
  TempFolder m_folder;
  TempFolder m_streams;

protected:
  const std::filesystem::path dir = m_folder.path();
};

}  // namespace varezor::test
