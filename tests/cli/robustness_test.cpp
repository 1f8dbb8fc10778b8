// The command line under hostile conditions: two writers at once, a
// file-size limit, files cut short while a command reads them, and output
// that cannot be written.
#include <gtest/gtest.h>

#include "tests/support/cliprocess.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/textfile.h"

#if defined(__linux__)
#include <unistd.h>

namespace fs = std::filesystem;

namespace varezor {
namespace {

// RobustCli only adds a helper that writes a file into the test folder and returns its path as
// text.
class RobustCli : public test::CliTest {
protected:
  std::string file(const std::string& name, const std::string& bytes) {
    return write(name, bytes).string();
  }
};

// The test holds the table's update lock while a background CLI merge starts. Once the merge
// reports waiting, the test rewrites the table under the lock. Leaving the block releases the
// lock, and the merge must then read the rewritten file.
TEST_F(RobustCli, TwoMergesIntoOneTableTakeTurns) {
  std::string bytes(4096, '\0');
  const std::string word = "\x31\x5E\x5E\x5C\xFF\x14\x12";  // "Room 42"
  bytes.replace(100, word.size(), word);
  const auto rom = file("a.rom", bytes);
  const auto table = file("t.tbl", "F000=@@\n");
  const fs::path rc = dir / "rc", err = dir / "err";
  {
    // This test is the first merge: it has read the table and not yet written it.
    const UpdateLock first(table, nullptr);
    // The subshell records the CLI's exit code in rc after it ends. The trailing & makes
    // std::system return as soon as the job is started, not when the merge ends.
    const std::string command = "(" + test::shellQuoted(test::cliProgram().string()) + " table " +
                                test::shellQuoted(rom) + " 'Room 42' -o " +
                                test::shellQuoted(table) + " --merge " + test::shellQuoted(table) +
                                " >/dev/null 2>" + test::shellQuoted(err.string()) + "; echo $? >" +
                                test::shellQuoted(rc.string()) + ") &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // This waits up to about 10 s. The loop stops early if rc appears, meaning the CLI ended
    // without waiting, or once stderr mentions waiting.
    for (int i = 0;
         i < 1000 && !fs::exists(rc) && test::slurp(err).find("waiting") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(test::slurp(err).find("waiting for another program"), std::string::npos)
        << test::slurp(err);
    // This write happens while the lock is still held. If the merge read the table before the lock
    // was released, F001 would be missing from the result.
    ASSERT_EQ(replaceFileContents(table, "F000=@@\nF001=@@@\n"), FileError::None);
  }
  // rc stays empty until the echo writes the status, so this waits up to about 30 s for the merge
  // to end.
  for (int i = 0; i < 3000 && test::slurp(rc).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::slurp(rc), "0\n") << test::slurp(err);
  // The second merge read what the first wrote: both sets of entries are there.
  const std::string merged = test::slurp(table);
  EXPECT_NE(merged.find("F001=@@@"), std::string::npos) << merged;
  // 20=A comes from the hit itself, and F001 comes from the rewrite. Together they show that both
  // writers' entries survive.
  EXPECT_NE(merged.find("20=A"), std::string::npos) << merged;
}

TEST_F(RobustCli, AFileSizeLimitIsReportedAsAFailedWrite) {
  std::string bytes(4096, '\0');
  bytes.replace(100, 7, "\x31\x5E\x5E\x5C\xFF\x14\x12");
  const auto rom = file("a.rom", bytes);
  const auto out = (dir / "out.tbl").string();
  // The limit holds for the program alone; its messages go through a pipe.
  const test::CliResult r = test::runProcess(
      "/bin/sh",
      {"-c", "{ (ulimit -f 0; exec \"$0\" \"$@\") 2>&1; echo \"status $?\"; } | cat",
       test::cliProgram().string(), "table", rom, "Room 42", "-o", out},
      dir);
  EXPECT_NE(r.out.find("is the disk full?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("status 1\n"), std::string::npos) << r.out;
  // The failed write must leave neither the output file nor a temporary file named ".varezor-..."
  // in the folder.
  EXPECT_FALSE(fs::exists(out));
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_FALSE(e.path().filename().string().starts_with(".varezor-"));
}

// The command blocks on a full pipe within its first block of output; the
// file is cut to one kibibyte meanwhile, then the output read to its end.
TEST_F(RobustCli, AFileCutShortWhileReadIsTheFileShrankWithStatus1) {
  // This builds 1 MiB of 16-byte lines, 65536 of them, enough output to fill the pipe.
  std::string bytes;
  while (bytes.size() < (std::size_t{1} << 20)) bytes += "a..............\n";
  const auto rom = file("cut.rom", bytes);
  const auto table = file("t.tbl", "61=a\n2E=.\n0A=<n>\n");
  const std::vector<std::vector<std::string>> commands = {
      {"decode", rom, "--table", table},
      {"find", rom, "a", "--table", table, "--max", "0"},
      {"dump", rom, "0", "--rows", "0"},
      {"dump", rom, "0", "--rows", "0", "--table", table},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + " " + args.back());
    // The previous command left the file cut to 1 KiB, so the full contents are restored first.
    ASSERT_EQ(replaceFileContents(rom, bytes), FileError::None);
    std::string command = test::shellQuoted(test::cliProgram().string());
    for (const auto& a : args) command += " " + test::shellQuoted(a);
    const fs::path err = dir / "err";
    // The status line is appended to the same pipe after the CLI exits, so it is the last text
    // that is read.
    command += " 2>" + test::shellQuoted(err.string()) + "; echo \"status $?\"";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char first[64];
    // Reading one line proves that the command has started. Because nothing more is read for 300
    // ms, the command then blocks on the full pipe, and the resize happens meanwhile.
    ASSERT_NE(std::fgets(first, sizeof first, out), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fs::resize_file(rom, 1024);
    std::string rest;
    char chunk[65536];
    // This drains the pipe to its end, which unblocks the command so that it meets the shorter
    // file.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) rest.append(chunk, n);
    ::pclose(out);
    EXPECT_TRUE(rest.ends_with("status 1\n"))
        << rest.substr(rest.size() > 200 ? rest.size() - 200 : 0);
    EXPECT_NE(test::slurp(err).find("the file shrank"), std::string::npos) << test::slurp(err);
    EXPECT_LT(rest.size(), bytes.size() * 2);  // no rows up to the old length
  }
}

// /dev/full fails every write. Each command, including table, whose messages go to stdout, must
// then exit 1 and report that it could not write.
TEST_F(RobustCli, OutputThatCannotBeWrittenIsAFailure) {
  std::string bytes(4096, '\0');
  bytes.replace(100, 7, "\x31\x5E\x5E\x5C\xFF\x14\x12");  // "Room 42"
  const auto rom = file("a.rom", bytes);
  const auto table = file("t.tbl", "31=R\n5E=o\n5C=m\n00=_\n");
  const std::vector<std::vector<std::string>> commands = {
      {"search", rom, "Room"},
      {"search", rom, "Room", "--charset", "latin"},
      {"search", rom, "--words", file("w.txt", "Room\n")},
      {"dump", rom, "0"},
      {"dump", rom, "0", "--table", table},
      {"decode", rom, "--table", table},
      {"find", rom, "Roo", "--table", table},
      {"table", rom, "Room", "-o", (dir / "out.tbl").string()},
  };
  for (const auto& args : commands) {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" >/dev/full",
                                      test::cliProgram().string()};
    shell.insert(shell.end(), args.begin(), args.end());
    const test::CliResult r = test::runProcess("/bin/sh", shell, dir);
    EXPECT_EQ(r.status, 1) << args[0] << " " << args[2] << r.err;
    EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << args[0] << r.err;
  }
}

TEST_F(RobustCli, WarningsAndEscapedBytes) {
  std::string bytes(4096, '\0');
  bytes.replace(100, 7, "\x31\x5E\x5E\x5C\xFF\x14\x12");  // "Room 42"
  const auto rom = file("a.rom", bytes);
  const auto empty = file("empty.tbl", "# nothing\n");
  const auto table = file("t.tbl", "31=R\n");
  // A terminal-clearing sequence and a NUL in a word of the list.
  const auto list = file("w.txt", std::string("R\x1B[2\0x\n", 7));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"search", rom, "R"}, 0, "matches at every offset"},
      {{"search", rom, "Ab1", "--charset", "latin"}, 0, "matches at every offset"},
      {{"search", rom, "--words", list, "--max", "1"},
       0,
       "\"R\\x1B[2\\x00x\" has no two letters of one class"},
      {{"search", rom, "Room", "--words", list, "--inconsistent", "--max", "1"},
       0,
       "--inconsistent changes nothing"},
      {{"decode", rom, "--table", empty}, 0, "has no entries"},
      {{"dump", rom, "0", "--rows", "1", "--table", empty}, 0, "has no entries"},
      {{"find", rom, "R", "--table", table, "--max", "-1"}, 2, "--max must be 0 or more"},
  };
  for (const Case& c : cases) {
    const test::CliResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[3] << r.err;
    // The expected message shows ESC and NUL escaped as \x1B and \x00.
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args[3] << r.err;
    // Messages about a bad word list must stay short and must not repeat per word.
    EXPECT_LT(r.err.size(), 2000u) << r.err;
    // Neither output stream may carry a raw ESC or NUL. Both must appear only in escaped form.
    for (const std::string* text : {&r.out, &r.err}) {
      EXPECT_EQ(text->find('\x1B'), std::string::npos) << c.args[3];
      EXPECT_EQ(text->find('\0'), std::string::npos) << c.args[3];
    }
  }
}

}  // namespace
}  // namespace varezor
#endif
