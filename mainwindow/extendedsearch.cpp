/*
 * Adds a Search menu to the main window whose choices (character set, dakuten layout, whole-value
 * width and byte order) are saved on each change and decide whether the extended search replaces
 * the described one: a set other than latin, a whole-value width, or a file of kWideFile bytes or
 * more. run compiles the typed word against the chosen set and searches the file on a worker
 * thread. The worker passes hits and progress through a mutex-guarded Mailbox, and the window's
 * thread turns each batch into ExtendedRow rows while it keeps handling events. A run cut short by
 * the result limit keeps a Resume key, so the same search later goes on after its last hit. A
 * row's commands open a detail view that decodes through the hit's set, or turn the hit into table
 * entries; the Several words window is made once and reused.
 */
#include "mainwindow/extendedsearch.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "common/cp1252.h"
#include "common/programfolder.h"
#include "common/showtime.h"
#include "common/textfile.h"
#include "completionwindow/failuretext.h"
#include "detailview/frmindepthview.h"
#include "finder/filesource.h"
#include "finder/hittext.h"
#include "finder/search.h"
#include "mainwindow/applylanguage.h"
#include "mainwindow/form1.h"
#include "mainwindow/logic/hittable.h"
#include "mainwindow/logic/widerange.h"
#include "mainwindow/statuslabel.h"
#include "platform/platform.h"
#include "settings/iniloader.h"
#include "settings/languages.h"
#include "settings/uitext.h"

using varezor::languages::Ui;
using varezor::uiText;
namespace fs = std::filesystem;
namespace finder = varezor::finder;
namespace charset = varezor::charset;
namespace sc = varezor::searchchoices;
namespace ini = varezor::iniloader;

namespace {

// Goes through UTF-16, so the path keeps every character the QString holds whatever the local
// 8-bit encoding is.
fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The bytes around a hit as the described rows' ASCII and hexadecimal views
// show them: 16 before, 15 after the word.
constexpr std::size_t kBefore = 16;
constexpr std::size_t kAfter = 15;

// Windows-1252 bytes as the described ASCII view shows them: "." for those
// that show nothing.
std::string asciiView(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  for (std::uint8_t b : bytes) {
    // Control bytes below 32, DEL, and the five positions Windows-1252 leaves undefined (0x81,
    // 0x8D, 0x8F, 0x90, 0x9D) show as a dot; every other byte is kept as it is.
    const bool blank = b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    s += blank ? '.' : static_cast<char>(b);
  }
  return s;
}

// Writes each byte as two uppercase hexadecimal digits, separated by single spaces: {0x0A, 0xFF}
// gives "0A FF", and no bytes give an empty string.
std::string numericView(const std::vector<std::uint8_t>& bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    if (!s.empty()) s += ' ';
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

// Writes one "name=value" pair per base of the hit, joined by spaces, with the value as baseText
// writes it for the hit's width; a hit without bases gives empty text.
QString basesText(const finder::Hit& hit) {
  std::string text;
  for (const finder::Base& b : hit.bases)
    text += (text.empty() ? "" : " ") + charset::encodeUtf8(b.first) + "=" + finder::baseText(b.value, hit.width);
  return fromUtf8(text);
}

// A hit with the texts its row shows, made on the search's thread.
struct Found {
  // Built on the worker thread, so the window's thread only has to wrap these texts in rows.
  finder::Hit hit;
  std::string preview, ascii, numeric;
};

// What the search's thread hands to the window: hits in file order, how far
// it has come, and whether it is done.
struct Mailbox {
  // The mutex guards found, done and result; position is atomic because progress stores it without
  // the lock while the window reads it on each pass.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Found> found;
  std::atomic<std::uint64_t> position{0};
  bool done = false;
  finder::SearchResult result;
};

// Runs on the search's thread and opens its own FileSource, so it can read the bytes around each
// hit without touching the window's state.
class MailboxSink : public finder::HitSink {
public:
  MailboxSink(Mailbox& box, const finder::WordPattern& pattern, const fs::path& path, std::uint64_t limit,
              const std::atomic<bool>& stop)
      : m_box(box), m_pattern(pattern), m_file(finder::FileSource::open(path)), m_limit(limit), m_stop(stop) {}

  // When the file could not be opened the three texts stay empty, but the hit is still posted. The
  // return value tells the search whether to go on: with a limit of 3, the third hit makes m_taken
  // 3 and 3 < 3 is false, so the search stops; a set stop flag stops it too.
  bool take(const finder::Hit& hit) override {
    Found f{hit, {}, {}, {}};
    if (m_file) {
      f.preview = finder::previewText(m_pattern.word(), hit, *m_file, m_pattern.span());
      const finder::Around around = finder::readAround(*m_file, hit.offset, m_pattern.span(), kBefore, kAfter);
      f.ascii = asciiView(around.bytes);
      f.numeric = numericView(around.bytes);
    }
    {
      const std::lock_guard lock(m_box.mutex);
      m_box.found.push_back(std::move(f));
    }
    // Notified after the lock is released, so the woken window thread does not block on the mutex
    // it was just signalled about.
    m_box.changed.notify_one();
    return ++m_taken < m_limit && !m_stop.load();
  }
  // A plain atomic store with no lock, so frequent progress reports never wait on the window.
  void progress(std::uint64_t position) override { m_box.position.store(position); }

private:
  Mailbox& m_box;
  const finder::WordPattern& m_pattern;
  std::optional<finder::FileSource> m_file;
  std::uint64_t m_limit;
  std::uint64_t m_taken = 0;
  const std::atomic<bool>& m_stop;
};

// Rows of a detail view decoded through the hit's set: the units on the
// hit's grid from the row's offset on.
QString decodeRow(const charset::Word& word, const finder::Hit& hit, std::int64_t rowOffset, const QString& file) {
  // Gives empty text when the file cannot be opened, the row offset is negative or the read fails.
  // Otherwise it decodes up to 16 bytes read from the row's first position on the hit's unit grid.
  const auto source = finder::FileSource::open(toPath(file));
  if (!source || rowOffset < 0) return {};
  const auto unit = static_cast<std::uint64_t>(hit.width / 8);
  const auto row = static_cast<std::uint64_t>(rowOffset);
  // First offset at or after the row that is congruent to the hit's offset modulo the unit: with
  // width 16 (unit 2), hit offset 5 and row 16, (1 + 2 - 0) % 2 = 1, so start is 17.
  const std::uint64_t start = row + (hit.offset % unit + unit - row % unit) % unit;
  std::uint8_t bytes[16];
  const auto got = source->readAt(start, bytes, sizeof bytes);
  if (!got) return {};
  return fromUtf8(finder::decodeUnits(word, hit, bytes, *got));
}

}  // namespace

// ---- rows ------------------------------------------------------------------

ExtendedRow::ExtendedRow(finder::Hit hit, std::shared_ptr<const charset::Word> word)
    : m_hit(std::move(hit)), m_word(std::move(word)) {}

// Passes every column and role through to QTreeWidgetItem, with the single exception below.
QVariant ExtendedRow::data(int column, int role) const {
  // As the described rows: the third column's tip shows the whole cell.
  if (column == 2 && role == Qt::ToolTipRole) return QTreeWidgetItem::data(2, Qt::DisplayRole);
  return QTreeWidgetItem::data(column, role);
}

// ---- the menu and its choices ----------------------------------------------

ExtendedSearch::ExtendedSearch(Form1& form, QAction* before) : m_form(form) {
  // Latin stands until loadChoices or a menu choice replaces it; the result of builtinSet is
  // dereferenced directly.
  m_set = *charset::builtinSet("latin");
  buildMenu(before);
  showChoices();
}

ExtendedSearch::~ExtendedSearch() = default;

// Actions are created with empty texts and found again by object name in applyTexts and
// showChoices, so the object names given here must match those used there. Each QActionGroup keeps
// its submenu to one checked entry.
void ExtendedSearch::buildMenu(QAction* before) {
  m_menu = new QMenu(&m_form);
  m_menu->setObjectName("mnuSearch");
  m_form.menuBar()->insertMenu(before, m_menu);

  m_charsetMenu = m_menu->addMenu(QString());
  m_charsetMenu->setObjectName("mnuCharset");
  m_charsetGroup = new QActionGroup(this);
  for (const char* name : {"latin", "hiragana", "katakana", "hiragana-unicode", "katakana-unicode", "cyrillic"}) {
    QAction* a = m_charsetMenu->addAction(QString());
    a->setObjectName(QString("charset-%1").arg(name));
    a->setCheckable(true);
    m_charsetGroup->addAction(a);
    const QString setName = name;
    connect(a, &QAction::triggered, this, [this, setName] { chooseBuiltin(setName); });
  }
  m_charsetMenu->addSeparator();
  m_fromFile = m_charsetMenu->addAction(QString());
  m_fromFile->setObjectName("charset-file");
  m_fromFile->setCheckable(true);
  m_charsetGroup->addAction(m_fromFile);
  connect(m_fromFile, &QAction::triggered, this, [this] { chooseFromFileCommand(); });

  m_dakutenMenu = m_menu->addMenu(QString());
  m_dakutenMenu->setObjectName("mnuDakuten");
  m_dakutenGroup = new QActionGroup(this);
  for (const char* name : {"own", "mark", "ignore"}) {
    QAction* a = m_dakutenMenu->addAction(QString());
    a->setObjectName(QString("dakuten-%1").arg(name));
    a->setCheckable(true);
    m_dakutenGroup->addAction(a);
    const std::string layout = name;
    // Stores the layout's name, then saveChoices re-checks the menus and writes the choices file.
    connect(a, &QAction::triggered, this, [this, layout] {
      m_choices.dakuten = layout;
      saveChoices();
    });
  }

  m_valuesMenu = m_menu->addMenu(QString());
  m_valuesMenu->setObjectName("mnuWholeValues");
  m_valuesGroup = new QActionGroup(this);
  for (const sc::WholeValues value :
       {sc::WholeValues::Off, sc::WholeValues::Le16, sc::WholeValues::Be16, sc::WholeValues::Le32,
        sc::WholeValues::Be32}) {
    QAction* a = m_valuesMenu->addAction(QString());
    a->setObjectName(QString("values-%1").arg(sc::wholeValuesName(value)));
    a->setCheckable(true);
    m_valuesGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, value] {
      m_choices.wholeValues = value;
      saveChoices();
    });
  }

  m_menu->addSeparator();
  QAction* several = m_menu->addAction(QString());
  several->setObjectName("mnuSeveralWords");
  connect(several, &QAction::triggered, this, [this] { openSeveralWords(); });
  applyTexts();
}

// Each text is set on the action found by its object name; a name with no matching action is
// skipped without error.
void ExtendedSearch::applyTexts() {
  m_menu->setTitle(tr("&Search"));
  m_charsetMenu->setTitle(tr("&Character set"));
  m_dakutenMenu->setTitle(tr("&Dakuten"));
  m_valuesMenu->setTitle(tr("&Whole values"));
  const std::pair<const char*, QString> texts[] = {
      {"charset-latin", tr("&Latin (A-Z, a-z, 0-9)")},
      {"charset-hiragana", tr("&Hiragana (gojuon order)")},
      {"charset-katakana", tr("&Katakana (gojuon order)")},
      {"charset-hiragana-unicode", tr("Hiragana (&Unicode order)")},
      {"charset-katakana-unicode", tr("Katakana (U&nicode order)")},
      {"charset-cyrillic", tr("C&yrillic")},
      {"charset-file", tr("From &file...")},
      {"dakuten-own", tr("&Own values (\u304C is a character of its own)")},
      {"dakuten-mark", tr("&Mark after the kana (\u304B then \u309B)")},
      {"dakuten-ignore", tr("&Ignored (\u304C stored as \u304B)")},
      {"values-off", tr("&Off (the tab's 8- or 16-bit search)")},
      {"values-16le", tr("16-bit, &little-endian")},
      {"values-16be", tr("16-bit, &big-endian")},
      {"values-32le", tr("32-bit, l&ittle-endian")},
      {"values-32be", tr("32-bit, bi&g-endian")},
      {"mnuSeveralWords", tr("Se&veral words...")},
  };
  for (const auto& [name, text] : texts)
    if (auto* action = m_menu->findChild<QAction*>(name)) action->setText(text);
}

void ExtendedSearch::showChoices() {
  const QString set = m_choices.charset == "file" ? QString("file") : QString::fromStdString(m_choices.charset);
  // Checks exactly the action whose object name matches the current choice, so a charset name
  // without an action leaves nothing checked.
  for (QAction* a : m_charsetGroup->actions()) a->setChecked(a->objectName() == "charset-" + set);
  for (QAction* a : m_dakutenGroup->actions())
    a->setChecked(a->objectName() == "dakuten-" + QString::fromStdString(m_choices.dakuten));
  for (QAction* a : m_valuesGroup->actions())
    a->setChecked(a->objectName() == QString("values-%1").arg(sc::wholeValuesName(m_choices.wholeValues)));
  // The layout means something only where voiced kana can stand: the kana
  // sets and sets read from a file.
  m_dakutenMenu->setEnabled(m_choices.charset != "latin" && m_choices.charset != "cyrillic");
  // The tip names the set file only while the set comes from a file; otherwise it is cleared.
  m_fromFile->setToolTip(m_choices.charset == "file" ? QString::fromStdString(m_choices.setFile) : QString());
  showEstimate();
}

// Menus are re-shown before writing, so the new choice appears even when the write fails. A
// failure only shows an error; m_choices keeps the choice for this session.
void ExtendedSearch::saveChoices() {
  showChoices();
  const varezor::FileError error = sc::saveChoices(m_choices);
  if (error != varezor::FileError::None)
    varezor::platform::services().critical(
        &m_form, fromUtf8(varezor::fileErrorText(error, sc::choicesPath())) + "\n" + tr("The choice holds until the program ends."),
        uiText(Ui::ErrorTitle));
}

// A saved file set that can no longer be read falls back to latin. Any other saved name is passed
// to builtinSet and dereferenced.
void ExtendedSearch::loadChoices() {
  m_choices = sc::loadChoices();
  if (m_choices.charset == "file") {
    // A set file that went away since the last run: latin, without a
    // message at start; the file is written again at the next choice.
    auto read = charset::readSetFile(fs::path(std::u8string(m_choices.setFile.begin(), m_choices.setFile.end())));
    if (read.set) {
      m_set = std::move(*read.set);
    } else {
      m_choices.charset = "latin";
      m_choices.setFile.clear();
    }
  }
  if (m_choices.charset != "file") m_set = *charset::builtinSet(m_choices.charset);
  showChoices();
}

// When a file set cannot be read, chooseSetFile has already shown the error and nothing else
// changes. A builtin name that builtinSet rejects keeps the current set, but dakuten and whole
// values are still taken.
void ExtendedSearch::setChoices(const sc::SearchChoices& choices) {
  if (choices.charset == "file") {
    if (!chooseSetFile(fromUtf8(choices.setFile))) return;
  } else if (auto set = charset::builtinSet(choices.charset)) {
    m_set = std::move(*set);
    m_choices.charset = choices.charset;
    m_choices.setFile.clear();
  }
  m_choices.dakuten = choices.dakuten;
  m_choices.wholeValues = choices.wholeValues;
  saveChoices();
}

// Returns early when the map is unchanged, so the choices file is written only on a real change.
void ExtendedSearch::setPointerMap(const QString& map) {
  if (map.toStdString() == m_choices.pointerMap) return;
  m_choices.pointerMap = map.toStdString();
  saveChoices();
}

// A name builtinSet does not know changes nothing.
void ExtendedSearch::chooseBuiltin(const QString& name) {
  auto set = charset::builtinSet(name.toStdString());
  if (!set) return;
  m_set = std::move(*set);
  m_choices.charset = name.toStdString();
  m_choices.setFile.clear();
  saveChoices();
}

void ExtendedSearch::chooseFromFileCommand() {
  // The dialog opens in the folder of the current set file, or in the program's folder when no set
  // file was chosen.
  const QString folder = m_choices.setFile.empty()
                             ? QString::fromStdU16String(varezor::programFolder().u16string())
                             : QString::fromStdU16String(fs::path(std::u8string(m_choices.setFile.begin(), m_choices.setFile.end())).parent_path().u16string());
  const std::optional<QString> chosen = varezor::platform::services().openFile(
      &m_form, tr("Character sets (*.txt)|*.txt|All files|*.*"), folder, QString());
  // Cancelled: the set in force stays checked.
  if (!chosen) {
    showChoices();
    return;
  }
  chooseSetFile(*chosen);
}

// On a read failure it shows the error, re-shows the choices so the previous set is checked again
// instead of From file, and returns false. On success the set, the path and the choice are saved
// together.
bool ExtendedSearch::chooseSetFile(const QString& path) {
  auto read = charset::readSetFile(toPath(path));
  if (!read.set) {
    varezor::platform::services().critical(
        &m_form, fromUtf8(charset::setFileErrorText(read, path.toStdString())) + "\n" + tr("The character set stays as it was."),
        uiText(Ui::ErrorTitle));
    showChoices();
    return false;
  }
  m_set = std::move(*read.set);
  m_choices.charset = "file";
  m_choices.setFile = path.toStdString();
  saveChoices();
  return true;
}

// ---- when the extended search runs -----------------------------------------

std::optional<std::uint64_t> ExtendedSearch::currentFileSize() const {
  // Nothing when no file is open or its size cannot be read; callers take that as an unreadable
  // file.
  if (m_form.m_currentFile.isEmpty()) return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(toPath(m_form.m_currentFile), error);
  if (error) return std::nullopt;
  return size;
}

bool ExtendedSearch::wideFile() const {
  const auto size = currentFileSize();
  return size && *size >= kWideFile;
}

// The extended search replaces the described one when any of these three holds; with latin, whole
// values off and a smaller file the described search runs.
bool ExtendedSearch::active() const {
  return m_choices.charset != "latin" || m_choices.wholeValues != sc::WholeValues::Off || wideFile();
}

// ---- the offset fields over 64 bits ----------------------------------------

namespace {

varezor::OffsetBase baseOf(const QRadioButton* optHex) {
  return optHex->isChecked() ? varezor::OffsetBase::Hexadecimal : varezor::OffsetBase::Decimal;
}

}  // namespace

// Only while the extended search is active does this estimate cover the range from the wide offset
// fields. An empty end means the file size and a larger end is cut to it. From 100 with an empty
// end on a 1000-byte file gives 900 bytes; a start past the end gives 0.
void ExtendedSearch::showEstimate() {
  Form1& f = m_form;
  if (f.m_currentFile.isEmpty()) return;
  if (!active()) {
    // The described estimate again, where the engine's range allows one.
    if (f.m_engine && f.m_engine->StartPoint() <= f.m_engine->EndPoint())
      f.m_lblTime->setText(QString::fromStdString(varezor::showtime(f.m_engine->GetTime())));
    return;
  }
  const auto base = baseOf(f.m_optHex);
  const std::uint64_t size = currentFileSize().value_or(0);
  const auto from = static_cast<std::uint64_t>(varezor::ReadWideOffsetText(f.m_txtOffset->text().toStdString(), base));
  const QString endText = f.m_txtEndoffset->text();
  const std::uint64_t to =
      endText.isEmpty() ? size
                        : std::min<std::uint64_t>(static_cast<std::uint64_t>(varezor::ReadWideOffsetText(endText.toStdString(), base)), size);
  f.m_lblTime->setText(QString::fromStdString(varezor::showtime(varezor::estimatedSeconds(to > from ? to - from : 0, m_bytesPerSecond))));
}

void ExtendedSearch::settleFromStart() {
  const varezor::WideRange r = varezor::SettleWideRangeFromStart(
      m_form.m_txtOffset->text().toStdString(), m_form.m_txtEndoffset->text().toStdString(), baseOf(m_form.m_optHex));
  m_form.m_txtOffset->setText(QString::fromStdString(r.startText));
  m_form.m_txtEndoffset->setText(QString::fromStdString(r.endText));
  showEstimate();
}
void ExtendedSearch::settleFromEnd() {
  const auto size = currentFileSize();
  // An unknown size is passed as -1.
  const varezor::WideRange r = varezor::SettleWideRangeFromEnd(
      m_form.m_txtOffset->text().toStdString(), m_form.m_txtEndoffset->text().toStdString(), baseOf(m_form.m_optHex),
      size ? static_cast<std::int64_t>(*size) : -1);
  m_form.m_txtOffset->setText(QString::fromStdString(r.startText));
  m_form.m_txtEndoffset->setText(QString::fromStdString(r.endText));
  showEstimate();
}
// Rewrites both offset fields in the newly chosen base, so their values stay the same when only
// their notation changes.
void ExtendedSearch::rewriteFields(bool hexadecimal) {
  const auto base = hexadecimal ? varezor::OffsetBase::Hexadecimal : varezor::OffsetBase::Decimal;
  for (QLineEdit* field : {m_form.m_txtOffset, m_form.m_txtEndoffset})
    field->setText(QString::fromStdString(varezor::WideBaseText(field->text().toStdString(), base)));
}

void ExtendedSearch::prepareForFile() {
  // The described end stops at the last position 32 bits can name; the
  // extended search takes such a file whole.
  if (const auto size = currentFileSize(); size && *size >= kWideFile)
    m_form.m_txtEndoffset->setText(QString::number(static_cast<qulonglong>(*size)));
  showEstimate();
}
// ---- the run ---------------------------------------------------------------

void ExtendedSearch::stop() {
  // Only raises the flag; the sink's take and searchFile see it and end the run.
  if (m_running) m_stop.store(true);
}

void ExtendedSearch::run() {
  Form1& f = m_form;
  // Refuses while either this search or the main window's run is going.
  if (m_running || f.m_run.running()) return;
  m_running = true;
  f.m_run.setRunning(true);
  // The destructor runs on every return below, including the early error returns, so both running
  // flags and the stop flag are always cleared.
  struct Reset {
    ExtendedSearch& search;
    ~Reset() {
      search.m_running = false;
      search.m_form.m_run.setRunning(false);
      search.m_stop.store(false);
    }
  } reset{*this};
  m_stop.store(false);

  // With HoldValues 0 the list starts empty. Otherwise the held rows are converted to decimal,
  // because the offset header is set to decimal next and the new rows are written in decimal.
  if (ini::settings().HoldValues == 0) {
    f.m_run.dropWaitingRows();
    f.m_lstResults->clear();
  } else {
    f.convertHeldRowsToDecimal();
  }
  f.m_lstResults->headerItem()->setText(0, uiText(Ui::OffsetDec));

  const QString typed = f.m_txtWord->text();
  if (typed.isEmpty()) {
    f.showError(uiText(Ui::SpecifyWord));
    return;
  }
  // An unknown layout name falls back to Own.
  const auto layout = charset::parseDakuten(m_choices.dakuten).value_or(charset::Dakuten::Own);
  auto compiled = charset::compileWord(typed.toStdString(), m_set, layout);
  if (!compiled.word) {
    f.showError(tr("The word cannot be searched: %1").arg(fromUtf8(charset::wordErrorText(compiled.error, m_set.name()))));
    return;
  }
  int width = sc::wholeValuesWidth(m_choices.wholeValues);
  auto order = sc::wholeValuesBigEndian(m_choices.wholeValues) ? finder::ByteOrder::Big : finder::ByteOrder::Little;
  // A width of 0 means whole values are off, and the command tab decides: the first tab searches
  // 8-bit values, any other 16-bit.
  if (width == 0) width = f.m_TabCommand->currentIndex() == 0 ? 8 : 16;
  // Shared, so every row and every detail view made from this run keep the same compiled word.
  const auto word = std::make_shared<const charset::Word>(std::move(*compiled.word));
  const finder::WordPattern pattern(*word, width, order);

  const QString file = f.m_currentFile;
  const fs::path path = toPath(file);
  const std::optional<std::uint64_t> measured = currentFileSize();
  const std::uint64_t size = measured.value_or(0);
  const auto base = baseOf(f.m_optHex);
  finder::SearchSettings settings;
  settings.from = static_cast<std::uint64_t>(varezor::ReadWideOffsetText(f.m_txtOffset->text().toStdString(), base));
  const QString endText = f.m_txtEndoffset->text();
  // An empty end field means the whole file, and an end past the file is cut to its size.
  settings.to = endText.isEmpty() ? size
                                  : std::min<std::uint64_t>(static_cast<std::uint64_t>(varezor::ReadWideOffsetText(endText.toStdString(), base)), size);
  // hardware_concurrency may return 0, which the clamp raises to 1; more than 8 is cut to 8.
  settings.threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // Taken before a resume can move from, so the progress bar still spans the whole range.
  const std::uint64_t rangeStart = settings.from;

  // A run the limit ended goes on behind its last hit.
  const QString key = QString("%1\n%2\n%3\n%4 %5 %6 %7")
                          .arg(file, typed, fromUtf8(sc::choicesText(m_choices)))
                          .arg(width)
                          .arg(static_cast<int>(order))
                          .arg(static_cast<qulonglong>(settings.from))
                          .arg(static_cast<qulonglong>(settings.to));
  const qint64 held = f.m_lstResults->topLevelItemCount();
  // Room left in the list: MaxResults 500 with 480 rows held gives 20, and more rows held than
  // allowed gives 0.
  const qint64 limit = std::max<qint64>(qint64{ini::settings().MaxResults} - held, 0);
  // A matching resume starts the search one byte after the last listed hit.
  if (m_resume && m_resume->key == key) settings.from = std::max(settings.from, m_resume->next);
  // A full list searches nothing and keeps where to go on.
  if (limit > 0) m_resume.reset();

  // The bar counts bytes while they fit its range, else thousandths.
  const bool scaled = settings.to > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (scaled) {
    f.m_prgRicerca->setRange(0, 1000);
    f.m_prgRicerca->setValue(0);
  } else {
    f.setProgressRange(static_cast<std::int32_t>(rangeStart), static_cast<std::int32_t>(settings.to));
  }
  // Clamps the position into the range. Scaled, rangeStart 0, end 4,000,000,000 and position
  // 1,000,000,000 give 250. The tip is reset only when its text changes.
  auto showPosition = [&](std::uint64_t position) {
    position = std::clamp(position, rangeStart, std::max(rangeStart, settings.to));
    int value = static_cast<int>(position);
    if (scaled)
      value = settings.to > rangeStart
                  ? static_cast<int>(static_cast<double>(position - rangeStart) / static_cast<double>(settings.to - rangeStart) * 1000)
                  : 1000;
    f.m_prgRicerca->setValue(std::clamp(value, f.m_prgRicerca->minimum(), f.m_prgRicerca->maximum()));
    const QString tip = QString::number(static_cast<qulonglong>(position));
    if (f.m_prgRicerca->toolTip() != tip) f.m_prgRicerca->setToolTip(tip);
  };
  f.m_lblIncorso->setText(uiText(Ui::SearchInProgress));
  QElapsedTimer timer;
  timer.start();

  std::uint64_t listed = 0;
  std::uint64_t lastOffset = 0;
  // Clears the batch it consumed, so the same vector can be swapped with the mailbox again;
  // lastOffset ends on the last hit in file order, which the resume needs.
  auto addRows = [&](std::vector<Found>& found) {
    QList<QTreeWidgetItem*> rows;
    for (Found& h : found) {
      auto* row = new ExtendedRow(h.hit, word);
      row->setFlags(row->flags() | Qt::ItemNeverHasChildren);
      const QString preview = fromUtf8(h.preview);
      row->setText(0, QString::number(static_cast<qulonglong>(h.hit.offset)));
      row->setText(1, basesText(h.hit));
      // The Preview column reads through the loaded table, as for the described rows.
      row->setText(2, f.tableLoaded() ? f.tablePreview(file, static_cast<std::int64_t>(h.hit.offset)) : preview);
      row->setData(0, Form1::TagRole, file);
      row->setData(0, Form1::AnteprimaRole, preview);
      // The ASCII view is Windows-1252 bytes, converted to UTF-8 before it becomes a QString.
      row->setData(0, Form1::AsciiRole, fromUtf8(varezor::cp1252ToUtf8(h.ascii)));
      row->setData(0, Form1::NumericRole, QString::fromLatin1(h.numeric));
      rows.append(row);
      lastOffset = h.hit.offset;
    }
    listed += static_cast<std::uint64_t>(found.size());
    found.clear();
    if (!rows.isEmpty()) f.m_lstResults->addTopLevelItems(rows);
  };

  finder::SearchResult result;
  if (!measured) {
    // Gone or unreadable since it was opened: said as the search would say it.
    result.status = fs::exists(path) ? finder::SearchStatus::CannotOpen : finder::SearchStatus::Missing;
  } else if (limit > 0 && !pattern.possible()) {
    f.showError(tr("The word's letters lie further apart than %1-bit values reach: nothing can match.").arg(width));
  } else if (limit > 0 && settings.from < settings.to) {
    Mailbox box;
    box.position.store(settings.from);
    MailboxSink sink(box, pattern, path, static_cast<std::uint64_t>(limit), m_stop);
    // The worker captures locals by reference; joining it before this block ends keeps box, sink,
    // pattern and settings alive for its whole run.
    std::thread worker([&] {
      finder::SearchResult r = finder::searchFile(path, pattern, settings, sink, &m_stop);
      {
        const std::lock_guard lock(box.mutex);
        box.result = r;
        box.done = true;
      }
      box.changed.notify_one();
    });
    // The window keeps handling its events (Stop, Escape, the menus) while
    // the hits come in; rows join the list in batches.
    std::vector<Found> batch;
    // Each pass handles events for up to 20 ms, waits up to 30 ms for hits or the end, and swaps
    // out every waiting hit under the lock. Rows and progress are then added without holding the
    // lock.
    for (bool done = false; !done;) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      {
        std::unique_lock lock(box.mutex);
        box.changed.wait_for(lock, std::chrono::milliseconds(30), [&] { return box.done || !box.found.empty(); });
        batch.swap(box.found);
        done = box.done;
      }
      addRows(batch);
      showPosition(box.position.load());
    }
    worker.join();
    // After the join, hits posted after the loop's last swap are added here.
    addRows(box.found);
    result = box.result;
    // A run that finished, or that the limit rather than the user stopped, shows its end: the last
    // hit's offset when the limit was reached, else the range end.
    if (result.status == finder::SearchStatus::Finished || (result.status == finder::SearchStatus::Stopped && !m_stop.load()))
      showPosition(listed >= static_cast<std::uint64_t>(limit) ? lastOffset : settings.to);
  }
  // Any other status is reported through FailureText.
  if (result.status != finder::SearchStatus::Finished && result.status != finder::SearchStatus::Stopped)
    f.showError(varezor::completionwindow::FailureText::search(result, file));
  // The limit was reached without a user stop, so the same search can go on one byte after the
  // last listed hit.
  if (limit > 0 && listed >= static_cast<std::uint64_t>(limit) && !m_stop.load())
    m_resume = Resume{key, lastOffset + 1};

  const float elapsed = static_cast<float>(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  f.m_lblIncorso->setTextKeepingPhrase(uiText(Ui::SearchEndedIn), QString::fromStdString(varezor::showtime(elapsed)));
  // The estimate learns this search's real speed from a run through a range
  // long enough to measure.
  if (result.status == finder::SearchStatus::Finished && !m_stop.load())
    m_bytesPerSecond = varezor::measuredSpeed(m_bytesPerSecond, settings.to - std::min(settings.from, settings.to), timer.nsecsElapsed());
  showEstimate();
  // Unscaled, the bar's value is a byte offset, which the tip shows.
  if (!scaled) f.m_prgRicerca->setToolTip(QString::number(f.m_prgRicerca->value()));
  // Reached only once a run got past its early checks, whatever its outcome.
  for (QAction* item : {f.m_ppmnucopy, f.m_ppmnusave, f.m_ppmenucrea, f.m_ppmenudstry}) item->setEnabled(true);
  f.m_lstResults->viewport()->update();
}

// ---- a row's commands ------------------------------------------------------

frmIndepthView* ExtendedSearch::openDetailView(ExtendedRow& row) {
  Form1& f = m_form;
  // Nothing is opened without m_core.
  if (!f.m_core) return nullptr;
  const finder::Hit hit = row.hit();
  const QString file = row.data(0, Form1::TagRole).toString();
  auto* view = new frmIndepthView(*f.m_core);
  ApplyLanguage(nullptr, view, nullptr, nullptr);
  // The whole file, as the search took it.
  view->setWideOffsets(true);
  // Starts the view on the 16-byte row that holds the hit: offset 0x1237 opens at 0x1230.
  view->setOffset(static_cast<std::int64_t>(hit.offset - hit.offset % 16));
  view->setFileName(file);
  view->setWindowTitle(file);
  // A copy of the row's word, held by the decoder, keeps decoding after the row is deleted.
  auto word = std::make_shared<const charset::Word>(row.word());
  view->setLineDecoder([word, hit](std::int64_t rowOffset, const QString& fileName) {
    return decodeRow(*word, hit, rowOffset, fileName);
  });
  f.attachTableDecoder(view);  // a loaded table decodes before the hit's set
  f.attachFindPointers(view);  // form1pointers.cpp
  view->show();
  return view;
}

void ExtendedSearch::createTable(ExtendedRow& row) {
  // Into the loaded table when there is one, as for a row of the described search.
  m_form.createTableFromEntries(varezor::hitTable(finder::tableEntries(row.word(), row.hit())),
                                row.data(0, Form1::TagRole).toString());
}

// ---- several words -----------------------------------------------------------

varezor::completionwindow::SeveralWordsWindow* ExtendedSearch::openSeveralWords() {
  namespace cw = varezor::completionwindow;
  // Made once and reused. Its host functions read state each time they are called, so the window
  // always sees the current file, choices and table.
  if (!m_severalWords) {
    cw::Host host;
    host.currentFile = [this] { return m_form.m_currentFile; };
    // The choices in force when Search is pressed, as Start would take them.
    host.choice = [this] {
      cw::WordsChoice choice;
      choice.set = m_set;
      choice.layout = charset::parseDakuten(m_choices.dakuten).value_or(charset::Dakuten::Own);
      choice.width = sc::wholeValuesWidth(m_choices.wholeValues);
      choice.order = sc::wholeValuesBigEndian(m_choices.wholeValues) ? finder::ByteOrder::Big : finder::ByteOrder::Little;
      if (choice.width == 0) choice.width = m_form.m_TabCommand->currentIndex() == 0 ? 8 : 16;
      // Described when the extended search would not be active, matching what Start would run.
      choice.described = !active();
      return choice;
    };
    host.tableLoaded = [this] { return m_form.tableLoaded(); };
    host.mergeIntoTable = [this](const varezor::tablefile::Table& incoming) {
      return m_form.mergeIntoLoaded(incoming, m_form.m_currentFile, Form1::EntriesFrom::Words);
    };
    host.loadTable = [this](const QString& path) { m_form.loadTable(path); };
    m_severalWords = new cw::SeveralWordsWindow(std::move(host), &m_form);
    // Keeps the window's table state in step with the main window's loaded table.
    connect(&m_form, &Form1::tableChanged, m_severalWords, &cw::SeveralWordsWindow::refreshTableState);
  }
  m_severalWords->show();
  m_severalWords->raise();
  m_severalWords->activateWindow();
  return m_severalWords;
}
