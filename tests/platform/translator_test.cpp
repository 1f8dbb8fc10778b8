// The tr() texts follow the chosen language; every shipped .ts file
// translates every tr() text of the sources.
#include "platform/translator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace platform = varezor::platform;

namespace {

// A text added by the window review fixes.
const char kContext[] = "GuiEngineHost";
const char kSource[] = "The search library cannot be used: %1. No search was made.";

QString translated() { return QCoreApplication::translate(kContext, kSource); }

class TranslatorTest : public ::testing::Test {
protected:
  void TearDown() override { platform::applyTranslation("[English]"); }
};

TEST_F(TranslatorTest, EachShippedLanguageGivesItsOwnText) {
  struct Case {
    std::string header;
    QString expected;
  } cases[] = {
      {"[Italiano]", "La libreria di ricerca non può essere usata: %1. Non è stata eseguita alcuna ricerca."},
      {"[Deutsch]", "Die Suchbibliothek kann nicht verwendet werden: %1. Es wurde nicht gesucht."},
      {"[Espa\xC3\xB1ol]", "No se puede usar la biblioteca de búsqueda: %1. No se ha realizado ninguna búsqueda."},
      {"[Fran\xC3\xA7" "ais]", "La bibliothèque de recherche est inutilisable : %1. Aucune recherche n'a été effectuée."},
      // Back to the source texts: the translation before is taken away.
      {"[English]", kSource},
      {"[Italiano]", "La libreria di ricerca non può essere usata: %1. Non è stata eseguita alcuna ricerca."},
      {"[Klingon]", kSource},
      {"[Deutsch]", "Die Suchbibliothek kann nicht verwendet werden: %1. Es wurde nicht gesucht."},
      {"", kSource},
      // Headers compare whole and case-sensitively, as the language module does.
      {"Italiano", kSource},
      {"[italiano]", kSource},
      {"[Italiano] ", kSource},
      // The Windows-1252 bytes of a header never reach us: the module decodes them.
      {"[Espa\xF1ol]", kSource},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    platform::applyTranslation(c.header);
    EXPECT_EQ(translated(), c.expected);
  }
}

TEST_F(TranslatorTest, QtsOwnButtonsFollowTheLanguage) {
  QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel);
  const struct {
    std::string header;
    QString close, cancel;
  } cases[] = {
      {"[Deutsch]", QString::fromUtf8("&Schließen"), "&Abbrechen"},
      {"[Fran\xC3\xA7" "ais]", "&Fermer", "&Annuler"},
      {"[English]", "&Close", "&Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    platform::applyTranslation(c.header);
    QCoreApplication::processEvents();
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove('&'), QString(c.close).remove('&'));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), QString(c.cancel).remove('&'));
  }
}

// ---- the .ts files -------------------------------------------------------

struct Message {
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete" or empty
};
using Key = std::pair<QString, QString>;  // context, source
using Messages = std::map<Key, Message>;

Messages readTs(const QString& file, QString* error) {
  Messages messages;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = "cannot read " + file;
    return messages;
  }
  QXmlStreamReader xml(&in);
  QString context;
  QString source;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      Message message;
      message.type = xml.attributes().value("type").toString();
      message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      messages[{context, source}] = message;
    }
  }
  if (xml.hasError()) *error = file + ": " + xml.errorString();
  return messages;
}

QStringList tsFiles() { return QString(VAREZOR_TS_FILES).split('|', Qt::SkipEmptyParts); }

// Placeholders such as %1 and %L2, each counted once.
std::set<std::string> placeholders(const QString& text) {
  std::set<std::string> found;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    qsizetype j = i + 1;
    if (j < text.size() && text[j] == 'L') ++j;
    qsizetype k = j;
    while (k < text.size() && text[k].isDigit()) ++k;
    if (k > j) found.insert(text.mid(j, k - j).toStdString());
  }
  return found;
}

TEST(TranslationFiles, EveryLanguageHasAFile) { EXPECT_EQ(tsFiles().size(), 4); }

TEST(TranslationFiles, EveryEntryIsFinishedAndKeepsItsPlaceholders) {
  for (const QString& file : tsFiles()) {
    SCOPED_TRACE(file.toStdString());
    QString error;
    const Messages messages = readTs(file, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(messages.empty());
    for (const auto& [key, message] : messages) {
      const std::string where = key.first.toStdString() + ": " + key.second.toStdString();
      EXPECT_TRUE(message.type.isEmpty()) << message.type.toStdString() << " entry: " << where;
      EXPECT_FALSE(message.translation.trimmed().isEmpty()) << "no translation: " << where;
      EXPECT_EQ(placeholders(message.translation), placeholders(key.second)) << where;
    }
  }
}

// lupdate reads the sources afresh into a scratch file: a tr() text that a
// .ts file lacks means the files were not refreshed and translated.
TEST(TranslationFiles, TranslateEveryTextOfTheSources) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString fresh = scratch.filePath("fresh_it.ts");
  QStringList arguments{"-locations", "none", "-source-language", "en", "-extensions", "cpp,h",
                        "-I", VAREZOR_SOURCE_DIR};
  arguments += QString(VAREZOR_TRANSLATED_FOLDERS).split('|', Qt::SkipEmptyParts);
  arguments += {"-ts", fresh};
  QProcess lupdate;
  lupdate.start(VAREZOR_LUPDATE, arguments);
  ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

  QString error;
  const Messages sources = readTs(fresh, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_FALSE(sources.empty());
  for (const QString& file : tsFiles()) {
    SCOPED_TRACE(file.toStdString());
    const Messages shipped = readTs(file, &error);
    for (const auto& [key, unused] : sources) {
      EXPECT_TRUE(shipped.count(key)) << "missing; run the translations-update target and translate: "
                                      << key.first.toStdString() << ": " << key.second.toStdString();
    }
    for (const auto& [key, unused] : shipped) {
      EXPECT_TRUE(sources.count(key)) << "no longer in the sources: " << key.first.toStdString() << ": "
                                      << key.second.toStdString();
    }
  }
}

}  // namespace
