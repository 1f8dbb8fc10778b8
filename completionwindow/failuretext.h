// The texts of the failures the libraries report as values (a search that
// could not read its file, a word that cannot be searched, a file that could
// not be written), chosen here so that they follow the language in force.
#pragma once
#include <QCoreApplication>
#include <QString>

#include "charset/word.h"
#include "common/textfile.h"
#include "finder/search.h"

namespace varezor::completionwindow {

class FailureText {
  Q_DECLARE_TR_FUNCTIONS(FailureText)
public:
  // Empty for a search that finished or was stopped.
  static QString search(const finder::SearchResult& result, const QString& file);
  static QString word(charset::WordError error, const QString& setName);
  static QString fileError(FileError error);
};

}  // namespace varezor::completionwindow
