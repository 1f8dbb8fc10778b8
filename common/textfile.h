// The one writer for the text files the program produces (table files, the
// results report, the settings file): Windows-1252 lines ending in CR LF.
// A file is replaced through a temporary file in the same folder and a
// rename, so a failed write never leaves a half-written file behind: either
// the new content is complete or the old file is untouched.
//
// What the path names is respected:
// - a symbolic link is written through: its target gets the text, the link
//   stays a link (a dangling link creates its target);
// - an existing file keeps its permission bits (and, where allowed, owner);
// - a file with several hard links is updated in place, after the text has
//   been written whole to a temporary file, so every link sees it; that file
//   stays beside it until the file is whole again (a killed run's copy is
//   put back by the next write or start in that folder);
// - a path that names something other than a regular file (a device, a
//   pipe, a folder) or a file that is read-only for the user (by its mode
//   bits, also for an administrator) is refused and left unchanged.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varezor {

enum class [[nodiscard]] FileError { None, CannotCreate, WriteFailed, CannotReplace, NotRegularFile, ReadOnly };

// Why a write failed, as the end of a sentence ("the file is read-only;
// nothing was changed."). Empty for None.
std::string fileErrorReason(FileError error);
// A sentence for the user (UTF-8), naming the file: "Cannot write
// <path>: <reason>". Empty for None.
std::string fileErrorText(FileError error, const std::filesystem::path& path);

// True when both paths name the same existing file (device and file number;
// links followed), so a write to one would replace the other.
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Each line followed by CR LF; no lines gives an empty text.
std::string joinCrlfLines(const std::vector<std::string>& lines);

// Writes the bytes to a temporary file beside the file `path` names (see
// above), flushes it and renames it over that file, or copies it into a file
// with several links. On failure the temporary file is removed and the file
// keeps its old content (or stays absent).
FileError replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files ".varezor-<process>-<n>.tmp" that earlier
// writes left in the folder of `path` when their process was killed (of a
// process that no longer runs, regular files of this user only), and puts a
// killed in-place write's whole copy back into its file. Those of running
// processes are left alone. replaceFileContents calls it first, and so may a
// program at start. POSIX only; elsewhere it does nothing.
void removeStaleTemporaries(const std::filesystem::path& path);

// Called by replaceFileContents between the complete temporary file and the
// rename, or half-way through writing a file with several links in place
// (nullptr: nothing); tests stop a process there.
void setBeforeRenameHookForTesting(void (*hook)());

// Held by a command that reads a file and writes it back (a merge) for the
// whole read and write, so that two programs updating the same file take
// turns and neither loses the other's entries: an advisory lock on the folder
// of the file the path names (POSIX; elsewhere nothing). `waiting` is called
// once, before blocking, when another program holds it.
class UpdateLock {
public:
  UpdateLock(const std::filesystem::path& path, const std::function<void()>& waiting);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

private:
  int m_fd = -1;
};

// A new temporary file's name beside `path`: ".varezor-<process>-<n>.tmp",
// the name the stale-file clean-up above knows; never the same twice in a
// process.
std::filesystem::path temporaryFileBeside(const std::filesystem::path& path);

// Reads a whole file; false when it cannot be opened or read.
bool readFileBytes(const std::filesystem::path& path, std::string& out);

}  // namespace varezor
