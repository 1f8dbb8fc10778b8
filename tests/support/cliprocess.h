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
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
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

#if defined(__linux__)
// True once the process catches `signal` (its handler is in place).
inline bool catchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// Runs `program` with `args` and sends it Ctrl+C's signal once it has its
// handler in place, as a user pressing Ctrl+C would. A program still running
// `limit` later is killed (status -1).
inline CliResult runInterrupted(const std::filesystem::path& program, const std::vector<std::string>& args,
                                const std::filesystem::path& streams,
                                std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto out = streams / "stdout.txt";
  const auto err = streams / "stderr.txt";
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int n = ::open("/dev/null", O_RDONLY);
    if (o < 0 || e < 0 || n < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(n, 0) < 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliResult r;
  if (pid < 0) return r;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int raw = 0;
  bool sent = false;
  while (::waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &raw, 0);
      break;
    }
    if (!sent && catchesSignal(pid, SIGINT)) sent = ::kill(pid, SIGINT) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  (void)readFileBytes(out, r.out);
  (void)readFileBytes(err, r.err);
  return r;
}
#endif

class CliTest : public testing::Test {
protected:
  CliResult run(const std::vector<std::string>& args, const std::filesystem::path& program = cliProgram()) {
    return runProcess(program, args, m_streams.path());
  }

#if defined(__linux__)
  CliResult runInterrupted(const std::vector<std::string>& args) {
    return test::runInterrupted(cliProgram(), args, m_streams.path());
  }
#endif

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
