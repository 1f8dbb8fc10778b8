// How the windows read a UI string: the loaded language's text, or its
// built-in English while that entry is empty, so no caption is ever blank.
#pragma once
#include <QString>

#include "settings/languages.h"

namespace varezor {

inline QString uiText(languages::Ui entry) {
  return QString::fromStdString(languages::textOrBuiltIn(entry));
}

}  // namespace varezor
