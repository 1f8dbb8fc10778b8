#include "platform/translator.h"

#include <QCoreApplication>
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

std::unique_ptr<QTranslator>& installed() {
  static std::unique_ptr<QTranslator> translator;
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
  auto next = std::make_unique<QTranslator>();
  if (suffix.isEmpty() || !next->load(QStringLiteral("varezor_") + suffix, kResourceFolder)) next.reset();

  auto& current = installed();
  if (current) QCoreApplication::removeTranslator(current.get());
  current = std::move(next);
  if (current) QCoreApplication::installTranslator(current.get());
}

}  // namespace varezor::platform
