// The several-words window driven as a user would: words typed with the
// keyboard, buttons and check boxes clicked with the mouse.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

#include "completionwindow/severalwordswindow.h"
#include "platform/platform.h"
#include "platform/translator.h"
#include "tests/support/plantedtext.h"
#include "tests/support/tempfolder.h"
#include "tests/support/x11keys.h"

using namespace varezor;
using namespace varezor::completionwindow;

namespace {

struct Recorder : platform::Services {
  std::vector<QString> messages;
  std::deque<std::optional<QString>> openAnswers, saveAnswers;
  std::vector<QString> saveNames;
  void critical(QWidget*, const QString& text, const QString&) override { messages.push_back(text); }
  std::optional<QString> openFile(QWidget*, const QString&, const QString&, const QString&) override {
    return next(openAnswers);
  }
  std::optional<QString> saveFile(QWidget*, const QString&, const QString& name) override {
    saveNames.push_back(name);
    return next(saveAnswers);
  }
  void setClipboardText(const QString&) override {}
  QString clipboardText() override { return {}; }
  void showHelp(QWidget*, const QString&) override {}

private:
  static std::optional<QString> next(std::deque<std::optional<QString>>& answers) {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

class SeveralWordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setServices(&m_services);
    m_rom = qpath(m_dir.write("rom.bin", test::encodePlanted(test::plantedStrings())));
    m_file = m_rom;
  }
  void TearDown() override {
    m_window.reset();
    platform::setServices(nullptr);
  }

  SeveralWordsWindow& window() {
    if (!m_window) {
      Host host;
      host.currentFile = [this] { return m_file; };
      host.choice = [] {
        WordsChoice c;
        c.set = *charset::builtinSet("latin");
        c.described = true;
        return c;
      };
      host.tableLoaded = [this] { return m_tableLoaded; };
      host.mergeIntoTable = [this](const tablefile::Table& incoming) {
        m_merged = incoming;
        return true;
      };
      host.loadTable = [this](const QString& path) { m_loaded.push_back(path); };
      m_window = std::make_unique<SeveralWordsWindow>(std::move(host));
      m_window->show();
    }
    return *m_window;
  }
  template <typename T>
  T* child(const char* name) {
    T* found = window().findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void typeWords(const QStringList& words) {
    auto* box = child<QPlainTextEdit>("txtWords");
    box->setFocus();
    for (const QString& w : words) {
      // Letters beyond ASCII come as an input method gives them: a key
      // event with the text and no key of its own.
      for (const QChar ch : w) {
        if (ch.unicode() < 128) QTest::keyClicks(box, QString(ch));
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
      x11keys::click(box, Qt::Key_Return);
    }
  }
  void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }
  // Search pressed; true when a run started and ended (false when it was
  // refused before running).
  bool searchAndWait() {
    QSignalSpy ended(&window(), &SeveralWordsWindow::runEnded);
    click("cmdSearchWords");
    if (!window().running()) return false;
    return ended.wait(20000);
  }
  QString text(const char* name) {
    if (auto* label = window().findChild<QLabel*>(name)) return label->text();
    return child<QAbstractButton>(name)->text();
  }

  test::TempFolder m_dir;
  Recorder m_services;
  QString m_rom, m_file;
  bool m_tableLoaded = true;
  std::optional<tablefile::Table> m_merged;
  std::vector<QString> m_loaded;
  std::unique_ptr<SeveralWordsWindow> m_window;
};

}  // namespace

TEST_F(SeveralWordsTest, ThreeWordsShowTheirEncodingAndTheSpaceAndEndWithTheirEvidence) {
  typeWords({"HELLO", "world", "1998"});
  ASSERT_TRUE(searchAndWait());
  EXPECT_TRUE(m_services.messages.empty());
  EXPECT_TRUE(text("lblEncoding").contains("A=80 a=A0 0=10")) << text("lblEncoding").toStdString();
  EXPECT_TRUE(text("lblEncoding").contains("3 of 3 words")) << text("lblEncoding").toStdString();
  const QString spaces = QString::number(test::plantedSpaces());
  const QString strings = QString::number(test::plantedStrings().size());
  EXPECT_EQ(text("chkSpace"), QString("Space: 40 (seen %1 times between words)").arg(spaces));
  EXPECT_EQ(text("chkEnd"), QString("End of string: /FF (seen %1 times after text)").arg(strings));
  EXPECT_TRUE(child<QCheckBox>("chkSpace")->isChecked());
  EXPECT_TRUE(child<QCheckBox>("chkEnd")->isChecked());
  EXPECT_FALSE(child<QCheckBox>("chkLineBreak")->isEnabled());
  EXPECT_EQ(child<QWidget>("lstEntries")->findChildren<QWidget*>().isEmpty(), false);
  EXPECT_EQ(window().outcome()->classes.size(), 62u);
}

TEST_F(SeveralWordsTest, TextsFollowTheLanguageAndTheTicksStay) {
  typeWords({"HELLO", "world", "1998"});
  ASSERT_TRUE(searchAndWait());
  QTest::mouseClick(child<QCheckBox>("chkEnd"), Qt::LeftButton);
  ASSERT_FALSE(child<QCheckBox>("chkEnd")->isChecked());
  // Later tests start from the source texts, whatever fails here.
  struct English {
    ~English() { platform::applyTranslation("[English]"); }
  } english;
  platform::applyTranslation("[Deutsch]");
  QCoreApplication::processEvents();
  EXPECT_EQ(text("cmdLoadList"), QString::fromUtf8("Liste &laden..."));
  EXPECT_EQ(text("lblWordsStatus"), "12 Treffer.");
  EXPECT_TRUE(text("chkSpace").startsWith(QString::fromUtf8("Leerzeichen: 40 ("))) << text("chkSpace").toStdString();
  EXPECT_TRUE(child<QCheckBox>("chkSpace")->isChecked());
  EXPECT_FALSE(child<QCheckBox>("chkEnd")->isChecked());
  platform::applyTranslation("[English]");
  QCoreApplication::processEvents();
  EXPECT_EQ(text("cmdLoadList"), "&Load list...");
  EXPECT_FALSE(child<QCheckBox>("chkEnd")->isChecked());
}

TEST_F(SeveralWordsTest, AcceptingMergesTheClassesAndOnlyTheCheckedProposals) {
  const struct {
    const char* name;
    std::vector<const char*> uncheck;
    bool space, end;
  } cases[] = {
      {"both", {}, true, true},
      {"no space", {"chkSpace"}, false, true},
      {"no end", {"chkEnd"}, true, false},
  };
  for (const auto& c : cases) {
    m_window.reset();
    m_merged.reset();
    typeWords({"HELLO", "world", "1998"});
    ASSERT_TRUE(searchAndWait()) << c.name;
    for (const char* box : c.uncheck) click(box);
    click("cmdAcceptCompletion");
    ASSERT_TRUE(m_merged) << c.name;
    EXPECT_EQ(m_merged->size(), 62u + c.space + c.end) << c.name;
    for (const char* key : {"\x87", "\xA0", "\x19"}) EXPECT_NE(m_merged->find(key), nullptr) << c.name << key;
    const tablefile::Entry* space = m_merged->find("\x40");
    EXPECT_EQ(space != nullptr, c.space) << c.name;
    if (space) {
      EXPECT_EQ(space->text, " ");
    }
    const tablefile::Entry* end = m_merged->find("\xFF");
    EXPECT_EQ(end != nullptr, c.end) << c.name;
    if (end) {
      EXPECT_EQ(end->kind, tablefile::EntryKind::End) << c.name;
    }
  }
}

TEST_F(SeveralWordsTest, WithoutALoadedTableANewFileIsSavedButNeverOverTheRom) {
  m_tableLoaded = false;
  typeWords({"HELLO", "world"});
  ASSERT_TRUE(searchAndWait());
  EXPECT_TRUE(text("cmdAcceptCompletion").remove('&').contains("Save as a table file"));
  const std::string romBytes = m_dir.read("rom.bin");
  m_services.saveAnswers.push_back(m_rom);
  click("cmdAcceptCompletion");
  ASSERT_EQ(m_services.messages.size(), 1u);
  EXPECT_TRUE(m_services.messages[0].contains("ROM file")) << m_services.messages[0].toStdString();
  EXPECT_EQ(m_dir.read("rom.bin"), romBytes);
  EXPECT_TRUE(m_services.saveNames.back().endsWith("rom.tbl"));

  const QString table = qpath(m_dir.path() / "new.tbl");
  m_services.saveAnswers.push_back(table);
  click("chkEnd");
  click("cmdAcceptCompletion");
  EXPECT_EQ(m_services.messages.size(), 1u);
  const std::string written = m_dir.read("new.tbl");
  EXPECT_NE(written.find("40= \n"), std::string::npos) << written;
  EXPECT_NE(written.find("87=H\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("FF="), std::string::npos) << written;
  EXPECT_EQ(m_loaded, std::vector<QString>{table});
}

TEST_F(SeveralWordsTest, WhatCannotBeSearchedIsSaidAndNothingRuns) {
  const std::string bad = m_dir.write("latin1.txt", "HELLO\nw\xF6rld\n");
  const std::string blank = m_dir.write("blank.txt", "\n \n");
  const struct {
    const char* name;
    QString file;           // the open ROM file
    QStringList typed;
    std::optional<QString> list;  // Load list's answer
    const char* said;
  } cases[] = {
      {"no file", "", {"HELLO"}, std::nullopt, "No file is open"},
      {"empty list", "rom", {" ", ""}, std::nullopt, "The word list is empty"},
      {"list gone", "rom", {}, qpath(m_dir.path() / "gone.txt"), "Cannot read the word list"},
      {"list not utf-8", "rom", {}, qpath(bad), "is not UTF-8 text (line 2)"},
      {"list without words", "rom", {}, qpath(blank), "holds no word"},
      {"not found", "rom", {"Zebra", "Quilt"}, std::nullopt, "None of the words was found"},
      {"not windows-1252", "rom", {"\u304B"}, std::nullopt, "Windows-1252"},
  };
  for (const auto& c : cases) {
    m_window.reset();
    m_services.messages.clear();
    m_file = c.file == "rom" ? m_rom : c.file;
    if (c.list) {
      m_services.openAnswers.push_back(c.list);
      click("cmdLoadList");
      EXPECT_TRUE(child<QPlainTextEdit>("txtWords")->toPlainText().isEmpty()) << c.name;
    } else {
      typeWords(c.typed);
      EXPECT_TRUE(searchAndWait() || c.file.isEmpty() || !m_services.messages.empty()) << c.name;
    }
    ASSERT_EQ(m_services.messages.size(), 1u) << c.name;
    EXPECT_TRUE(m_services.messages[0].contains(c.said)) << c.name << ": " << m_services.messages[0].toStdString();
    EXPECT_FALSE(window().outcome()) << c.name;
    EXPECT_FALSE(child<QWidget>("cmdAcceptCompletion")->isEnabled()) << c.name;
  }
}

TEST_F(SeveralWordsTest, LittleEvidenceIsOfferedUntickedAndOneLetterWordsAreLeftOut) {
  // Three strings: the end is seen three times, the space five.
  m_file = qpath(m_dir.write("few.bin", test::encodePlanted({"HELLO world", "the world says HELLO", "HELLO again"})));
  typeWords({"HELLO", "a", "world"});
  ASSERT_TRUE(searchAndWait());
  EXPECT_EQ(text("chkEnd"), "End of string: /FF (seen 3 times after text)");
  EXPECT_TRUE(child<QCheckBox>("chkEnd")->isEnabled());
  EXPECT_FALSE(child<QCheckBox>("chkEnd")->isChecked());
  EXPECT_TRUE(child<QCheckBox>("chkSpace")->isChecked());
  EXPECT_EQ(text("lblWordsStatus"), "5 hits. Left out, as one letter matches at every offset: a.");
  EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(SeveralWordsTest, ALoadedListFillsTheBoxAndIsSearched) {
  const std::string list = m_dir.write("words.txt", "\xEF\xBB\xBFHELLO\r\nworld\r\n\r\nHELLO\r\n1998\r\n");
  m_services.openAnswers.push_back(qpath(list));
  click("cmdLoadList");
  EXPECT_EQ(child<QPlainTextEdit>("txtWords")->toPlainText(), "HELLO\nworld\n1998");
  ASSERT_TRUE(searchAndWait());
  ASSERT_TRUE(window().outcome());
  EXPECT_EQ(window().outcome()->best.words.size(), 3u);
}

TEST_F(SeveralWordsTest, CancelAndClosingStopARun) {
  // A gigabyte of zeros (sparse): far more than a run gets through before
  // the click that follows Search.
  const QString big = qpath(m_dir.path() / "big.bin");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64{1} << 30));
  }
  m_file = big;
  typeWords({"HELLO", "world"});
  QSignalSpy ended(&window(), &SeveralWordsWindow::runEnded);
  click("cmdSearchWords");
  ASSERT_TRUE(window().running());
  EXPECT_FALSE(child<QWidget>("cmdSearchWords")->isEnabled());
  click("cmdCancelWords");
  ASSERT_TRUE(!ended.isEmpty() || ended.wait(20000));
  EXPECT_FALSE(window().running());
  EXPECT_EQ(text("lblWordsStatus"), "Search cancelled.");
  EXPECT_FALSE(window().outcome());
  EXPECT_TRUE(child<QWidget>("cmdSearchWords")->isEnabled());
  EXPECT_TRUE(m_services.messages.empty());

  click("cmdSearchWords");
  ASSERT_TRUE(window().running());
  x11keys::click(child<QPlainTextEdit>("txtWords"), Qt::Key_Escape);
  EXPECT_FALSE(window().running());
  EXPECT_FALSE(window().isVisible());
}
