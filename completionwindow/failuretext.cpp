#include "completionwindow/failuretext.h"

#include "finder/filesource.h"

namespace varezor::completionwindow {

QString FailureText::search(const finder::SearchResult& result, const QString& file) {
  using finder::SearchStatus;
  switch (result.status) {
    case SearchStatus::Finished:
    case SearchStatus::Stopped: return {};
    case SearchStatus::Missing: return tr("Cannot read %1: no such file.").arg(file);
    case SearchStatus::NotRegular: return tr("Cannot read %1: not a regular file.").arg(file);
    case SearchStatus::CannotOpen: return tr("Cannot read %1: the file cannot be opened for reading.").arg(file);
    case SearchStatus::ReadFailed:
      // The system's own words for its error, as it gives them.
      return result.error != 0 ? tr("Reading %1 failed at offset %2: %3")
                                     .arg(file)
                                     .arg(static_cast<qulonglong>(result.failedAt))
                                     .arg(QString::fromStdString(finder::systemErrorText(result.error)))
                               : tr("Reading %1 failed at offset %2: the file shrank.")
                                     .arg(file)
                                     .arg(static_cast<qulonglong>(result.failedAt));
  }
  return {};
}

QString FailureText::word(charset::WordError error, const QString& setName) {
  switch (error) {
    case charset::WordError::None: return {};
    case charset::WordError::Empty: return tr("the word must not be empty");
    case charset::WordError::InvalidUtf8: return tr("the word is not UTF-8 text");
    case charset::WordError::NoClassCharacter:
      return tr("the word has no character of the set \"%1\", so it would match everywhere").arg(setName);
  }
  return {};
}

QString FailureText::fileError(FileError error) {
  switch (error) {
    case FileError::None: return {};
    case FileError::CannotCreate: return tr("a file cannot be created in its folder.");
    case FileError::WriteFailed: return tr("writing failed (is the disk full?); the file is unchanged.");
    case FileError::CannotReplace: return tr("the old file cannot be replaced; it is unchanged.");
    case FileError::NotRegularFile:
      return tr("it is not a regular file (a folder, a device or a pipe); nothing was changed.");
    case FileError::ReadOnly: return tr("the file is read-only; nothing was changed.");
  }
  return tr("it cannot be written.");
}

}  // namespace varezor::completionwindow
