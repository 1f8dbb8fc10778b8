// Faults injected into the writer: a disk that fills up part-way through a
// write (the file-size limit, with its signal ignored as a full disk gives no
// signal), and a process killed between the complete temporary file and the
// rename. Each runs in a child process so the limit and the kill touch only it.
// In every case the old file keeps its content, the failure has a message, and
// no temporary file outlives the next write or start.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/textfile.h"

namespace fs = std::filesystem;

namespace varezor {
namespace {

class WriteFaultTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("varezor-writefaults-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(m_dir)) out.push_back(e.path().filename().string());
    return out;
  }
  static std::string text(const fs::path& p) {
    std::string read;
    return readFileBytes(p, read) ? read : std::string("<missing>");
  }

  fs::path m_dir;
};

// The child's exit status: 0 when the write failed as a full disk should.
int writeUnderFileSizeLimit(const fs::path& file, const std::string& bytes, rlim_t limit) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(90);
    const FileError result = replaceFileContents(file, bytes);
    ::_exit(result == FileError::WriteFailed ? 0 : 10 + static_cast<int>(result));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(WriteFaultTest, DiskFullMidWriteKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string old = "41=A\r\n42=B\r\n";
  struct Case {
    std::size_t size;
    rlim_t limit;
  } cases[] = {
      {256 * 1024, 0},               // full before the first byte
      {256 * 1024, 1},               // after one byte
      {256 * 1024, 4096},            // part-way through the writes
      {256 * 1024, 256 * 1024 - 1},  // one byte short
      {1000, 10},                    // a short text the library buffers: it fails on flush and close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    const std::string big(c.size, 'x');
    const rlim_t limit = c.limit;
    const fs::path file = m_dir / "table.tbl";
    ASSERT_EQ(replaceFileContents(file, old), FileError::None);
    EXPECT_EQ(writeUnderFileSizeLimit(file, big, limit), 0);
    EXPECT_EQ(text(file), old);
    EXPECT_EQ(names(), std::vector<std::string>{"table.tbl"});

    // A file that did not exist stays absent.
    const fs::path fresh = m_dir / "report.txt";
    EXPECT_EQ(writeUnderFileSizeLimit(fresh, big, limit), 0);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(names(), std::vector<std::string>{"table.tbl"});
  }
  const std::string message = fileErrorText(FileError::WriteFailed, m_dir / "table.tbl");
  EXPECT_NE(message.find("table.tbl"), std::string::npos) << message;
  EXPECT_NE(message.find("disk full"), std::string::npos) << message;
}

void killSelf() { ::raise(SIGKILL); }

TEST_F(WriteFaultTest, KilledBeforeTheRenameKeepsTheOldFileAndTheNextWriteCleansUp) {
  const fs::path file = m_dir / "varezor.ini";
  const std::string old = "\"[Variables]\"\r\n#FALSE#\r\n";
  ASSERT_EQ(replaceFileContents(file, old), FileError::None);

  const pid_t child = ::fork();
  if (child == 0) {
    setBeforeRenameHookForTesting(&killSelf);
    (void)replaceFileContents(file, "the new text, written whole");
    ::_exit(1);  // not reached: the hook kills the process
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // The kill left the complete temporary file; the file itself is untouched.
  EXPECT_EQ(text(file), old);
  std::string leftover;
  for (const auto& name : names())
    if (name != "varezor.ini") leftover = name;
  EXPECT_EQ(names().size(), 2u);
  EXPECT_TRUE(leftover.starts_with(".varezor-" + std::to_string(child) + "-") && leftover.ends_with(".tmp"))
      << leftover;
  EXPECT_EQ(text(m_dir / leftover), "the new text, written whole");

  // A living writer's temporary, names that only look like one (a user's
  // "game.tbl.tmp2024_12" among them) and a link are left alone.
  const std::vector<std::string> kept = {".varezor-" + std::to_string(::getppid()) + "-3.tmp", ".varezor-x-1.tmp",
                                         ".varezor-12-.tmp", ".varezor-999999999-1.tmp~", "game.tbl.tmp999999999_12",
                                         "varezor.ini.tmp" + std::to_string(child) + "_0"};
  for (const auto& name : kept) ASSERT_EQ(replaceFileContents(m_dir / name, "keep"), FileError::None);
  fs::create_symlink("varezor.ini", m_dir / ".varezor-999999999-2.tmp");

  // The next start (or the next write of the same file) removes the leftover.
  removeStaleTemporaries(file);
  ASSERT_EQ(replaceFileContents(m_dir / "game.tbl", "41=A\r\n"), FileError::None);
  EXPECT_FALSE(fs::exists(m_dir / leftover));
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(m_dir / name)) << name;
  EXPECT_TRUE(fs::is_symlink(m_dir / ".varezor-999999999-2.tmp"));
  EXPECT_EQ(text(file), old);
}

TEST_F(WriteFaultTest, AKilledWriteOfAHardLinkedFileLeavesAWholeCopyThatIsPutBack) {
  const fs::path file = m_dir / "game.tbl";
  ASSERT_EQ(replaceFileContents(file, std::string(3000, 'o')), FileError::None);
  fs::create_hard_link(file, m_dir / "link.tbl");
  const std::string text2(5000, 'n');
  const pid_t child = ::fork();
  if (child == 0) {
    setBeforeRenameHookForTesting(&killSelf);
    (void)replaceFileContents(file, text2);
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Killed half-way through the file: the whole text is still beside it.
  EXPECT_NE(text(file), text2);
  ASSERT_EQ(names().size(), 3u);
  std::string copy;
  for (const auto& name : names())
    if (name.ends_with(".copy")) copy = name;
  EXPECT_EQ(text(m_dir / copy), text2) << copy;

  removeStaleTemporaries(file);
  EXPECT_EQ(text(file), text2);
  EXPECT_EQ(text(m_dir / "link.tbl"), text2);
  EXPECT_EQ(names().size(), 2u);
}

TEST_F(WriteFaultTest, NamesOfUpTo255BytesAreWritten) {
  for (const std::size_t length : {249u, 255u}) {
    const fs::path file = m_dir / (std::string(length - 4, 'n') + ".tbl");
    EXPECT_EQ(replaceFileContents(file, "41=A\r\n"), FileError::None) << length;
    EXPECT_EQ(replaceFileContents(file, "42=B\r\n"), FileError::None) << length;
    EXPECT_EQ(text(file), "42=B\r\n");
    fs::remove(file);
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(WriteFaultTest, AWriteRemovesWhatAnEarlierKilledWriteLeft) {
  const fs::path file = m_dir / "out.tbl";
  const pid_t child = ::fork();
  if (child == 0) {
    setBeforeRenameHookForTesting(&killSelf);
    (void)replaceFileContents(file, "never renamed");
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(names().size(), 1u);

  ASSERT_EQ(replaceFileContents(file, "41=A\r\n"), FileError::None);
  EXPECT_EQ(names(), std::vector<std::string>{"out.tbl"});
  EXPECT_EQ(text(file), "41=A\r\n");
}

}  // namespace
}  // namespace varezor
#endif
