// The main window's extended search: the Search menu (character set, dakuten
// layout, whole values), the choices' own settings file, and the run that
// goes through the finder library instead of the described engine when the
// user asks for more than it does (another set, whole values, or a file of
// 2 GiB or more). With the defaults nothing here runs and the window behaves
// as described.
//
// The run searches on a worker thread; the window takes the hits in batches
// while it keeps handling events, so Stop, Escape and closing the window end
// the run within a block of the file. Its rows are ExtendedRow items that
// carry the hit and its word for the detail view and Create table.
//
// Edge cases: a set file that cannot be read keeps the previous set and says
// why; a choice of set file read at start that is gone falls back to latin;
// the result limit and Hold Values count as for the described rows; a run
// ended by the limit continues after its last hit when Start is pressed again
// for the same word, file, range and choices.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeWidgetItem>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "charset/charset.h"
#include "charset/word.h"
#include "completionwindow/severalwordswindow.h"
#include "finder/hit.h"
#include "mainwindow/logic/estimate.h"
#include "settings/searchchoices.h"

class Form1;
class QAction;
class QActionGroup;
class QMenu;
class frmIndepthView;

// A row the extended search added: the described row's texts and roles, and
// the hit with the word it was found for.
class ExtendedRow : public QTreeWidgetItem {
public:
  ExtendedRow(varezor::finder::Hit hit, std::shared_ptr<const varezor::charset::Word> word);
  static ExtendedRow* of(QTreeWidgetItem* item) { return dynamic_cast<ExtendedRow*>(item); }
  QVariant data(int column, int role) const override;

  const varezor::finder::Hit& hit() const { return m_hit; }
  const varezor::charset::Word& word() const { return *m_word; }

private:
  varezor::finder::Hit m_hit;
  std::shared_ptr<const varezor::charset::Word> m_word;
};

class ExtendedSearch : public QObject {
  Q_OBJECT
public:
  // Builds the Search menu in the form's menu bar, before `before`.
  ExtendedSearch(Form1& form, QAction* before);
  ~ExtendedSearch() override;

  // Reads the choices file (the window's start-up).
  void loadChoices();
  const varezor::searchchoices::SearchChoices& choices() const { return m_choices; }
  // Makes the choices current, as the menu would, and writes them.
  void setChoices(const varezor::searchchoices::SearchChoices& choices);
  // Reads a set file and makes it the set; false (and a message) when it
  // cannot be read.
  bool chooseSetFile(const QString& path);
  // The Find pointers window's mapping, kept with the choices.
  QString pointerMap() const { return QString::fromStdString(m_choices.pointerMap); }
  void setPointerMap(const QString& map);
  QMenu* menu() const { return m_menu; }
  // Sets the menu's texts in the language in force (at start and whenever
  // the language changes).
  void applyTexts();

  // True when Start goes through the extended search: a choice beyond the
  // described ones, or a current file of 2 GiB or more.
  bool active() const;
  bool running() const { return m_running; }

  // The window's hooks.
  void run();
  void stop();
  void settleFromStart();
  void settleFromEnd();
  void rewriteFields(bool hexadecimal);
  void prepareForFile();
  frmIndepthView* openDetailView(ExtendedRow& row);
  void createTable(ExtendedRow& row);
  // Search > Several words: one window, kept while the main window lives.
  varezor::completionwindow::SeveralWordsWindow* openSeveralWords();

  // The file length from which the described engine cannot name every
  // position (2^31).
  static constexpr std::uint64_t kWideFile = std::uint64_t{1} << 31;

private:
  void buildMenu(QAction* before);
  void showChoices();
  void saveChoices();
  void chooseBuiltin(const QString& name);
  void chooseFromFileCommand();
  std::optional<std::uint64_t> currentFileSize() const;
  // "Minimum Time:" for the range in the fields, at the speed this search has
  // shown (the described engine's estimate while it is the one that runs).
  void showEstimate();
  bool wideFile() const;

  Form1& m_form;
  varezor::searchchoices::SearchChoices m_choices;
  varezor::charset::CharacterSet m_set;
  QMenu* m_menu = nullptr;
  QMenu* m_charsetMenu = nullptr;
  QMenu* m_dakutenMenu = nullptr;
  QMenu* m_valuesMenu = nullptr;
  QActionGroup* m_charsetGroup = nullptr;
  QActionGroup* m_dakutenGroup = nullptr;
  QActionGroup* m_valuesGroup = nullptr;
  QAction* m_fromFile = nullptr;
  QPointer<varezor::completionwindow::SeveralWordsWindow> m_severalWords;

  bool m_running = false;
  std::atomic<bool> m_stop{false};
  // Where a run that the result limit ended goes on, and for what.
  struct Resume {
    QString key;
    std::uint64_t next = 0;
  };
  std::optional<Resume> m_resume;
  double m_bytesPerSecond = varezor::kAssumedSearchSpeed;
};
