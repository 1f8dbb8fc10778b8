// Qt translations for the texts the windows add beyond the UI string table
// (tr() texts), following the language chosen in the options window. The
// captions of the UI string table come from languages.dat and are not touched.
//
// Edge cases: English, an empty header and any header without a translation
// of ours leave the English source texts, silently.
#pragma once
#include <QString>
#include <string>

namespace varezor::platform {

// The translation suffix ("it", "de", "es", "fr") for a language header line
// as the language module reports it ("[Italiano]", UTF-8); empty for English
// and for headers we have no translation for.
QString translationLocale(const std::string& languageHeader);

// Installs the translation of the header's language, and Qt's own for its
// standard buttons and dialogs where the system has it, in place of those
// installed before (none for English or an unknown header). Windows get a
// LanguageChange event at every call, so that they rewrite their texts.
void applyTranslation(const std::string& languageHeader);

}  // namespace varezor::platform
