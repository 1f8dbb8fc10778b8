#include "platform/translator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <memory>
#include <string_view>

namespace varezor::platform {
namespace {

struct LanguageLocale {
  std::string_view header;
  const char* suffix;
};

// The headers of the shipped languages.dat, as the language module decodes
// them (UTF-8); English is the source language and needs no entry.
constexpr std::array<LanguageLocale, 4> kLocales{{
    {"[Italiano]", "it"},
    {"[Deutsch]", "de"},
    {"[Espa\xC3\xB1ol]", "es"},
    {"[Fran\xC3\xA7" "ais]", "fr"},
}};

// Built from translations/varezor_<suffix>.ts and embedded as a resource.
constexpr const char* kResourceFolder = ":/translations";

// Ours, and Qt's own for its standard buttons and dialogs (qtbase_<suffix>,
// from the system's Qt translations: Debian's qt6-translations-l10n).
struct Installed {
  std::unique_ptr<QTranslator> ours, qt;
};

Installed& installed() {
  static Installed translators;
  return translators;
}

std::unique_ptr<QTranslator> loaded(const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(name, folder)) translator.reset();
  return translator;
}

}  // namespace

QString translationLocale(const std::string& languageHeader) {
  for (const LanguageLocale& entry : kLocales) {
    if (entry.header == languageHeader) return QString::fromLatin1(entry.suffix);
  }
  return {};
}

void applyTranslation(const std::string& languageHeader) {
  const QString suffix = translationLocale(languageHeader);
  Installed next;
  // English reads the source texts, with the plural forms of its own file.
  if (suffix.isEmpty()) next.ours = loaded(QStringLiteral("varezor_en"), kResourceFolder);
  if (!suffix.isEmpty()) {
    next.ours = loaded(QStringLiteral("varezor_") + suffix, kResourceFolder);
    // Only with ours: Qt's buttons in one language and ours in another would
    // read worse than English throughout.
    if (next.ours) next.qt = loaded(QStringLiteral("qtbase_") + suffix, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }

  Installed& current = installed();
  const bool changed = current.ours || next.ours;
  for (auto* t : {&current.ours, &current.qt})
    if (*t) QCoreApplication::removeTranslator(t->get());
  current = std::move(next);
  for (auto* t : {&current.qt, &current.ours})
    if (*t) QCoreApplication::installTranslator(t->get());
  // Between two languages without a translation Qt sends nothing, yet the
  // windows' UI strings have changed: they hear of it all the same.
  if (!changed && QCoreApplication::instance()) {
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
  }
}

}  // namespace varezor::platform
