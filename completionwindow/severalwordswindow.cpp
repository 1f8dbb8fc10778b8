#include "completionwindow/severalwordswindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <filesystem>

#include "common/textfile.h"
#include "completionwindow/failuretext.h"
#include "finder/hittext.h"
#include "hits/completion.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace varezor::completionwindow {
namespace {

fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString keyText(std::uint64_t value, const hits::Group& group) {
  return QString::fromStdString(hits::hexKey(finder::storedBytes(value, group.width, group.order)));
}

}  // namespace

SeveralWordsWindow::SeveralWordsWindow(Host host, QWidget* parent) : QDialog(parent), m_host(std::move(host)) {
  setObjectName("frmSeveralWords");
  auto* layout = new QVBoxLayout(this);

  auto* prompt = m_prompt = new QLabel(this);
  layout->addWidget(prompt);
  m_words = new QPlainTextEdit(this);
  m_words->setObjectName("txtWords");
  m_words->setTabChangesFocus(true);
  prompt->setBuddy(m_words);
  layout->addWidget(m_words, 1);

  auto* row = new QHBoxLayout;
  m_loadList = new QPushButton(this);
  m_loadList->setObjectName("cmdLoadList");
  m_search = new QPushButton(this);
  m_search->setObjectName("cmdSearchWords");
  m_cancel = new QPushButton(this);
  m_cancel->setObjectName("cmdCancelWords");
  m_cancel->setEnabled(false);
  for (QPushButton* b : {m_loadList, m_search, m_cancel}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  layout->addLayout(row);
  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName("prgWords");
  m_progressBar->setRange(0, 1000);
  m_progressBar->setValue(0);
  m_progressBar->setTextVisible(false);
  layout->addWidget(m_progressBar);
  m_status = new QLabel(this);
  m_status->setObjectName("lblWordsStatus");
  m_status->setWordWrap(true);
  layout->addWidget(m_status);

  m_completion = new QGroupBox(this);
  m_completion->setObjectName("fraCompletion");
  auto* inner = new QVBoxLayout(m_completion);
  m_encoding = new QLabel(m_completion);
  m_encoding->setObjectName("lblEncoding");
  m_encoding->setWordWrap(true);
  m_encoding->setTextInteractionFlags(Qt::TextSelectableByMouse);
  inner->addWidget(m_encoding);
  m_entriesCaption = new QLabel(m_completion);
  inner->addWidget(m_entriesCaption);
  m_entries = new QListWidget(m_completion);
  m_entries->setObjectName("lstEntries");
  inner->addWidget(m_entries, 1);
  m_proposedCaption = new QLabel(m_completion);
  inner->addWidget(m_proposedCaption);
  m_space = new QCheckBox(m_completion);
  m_space->setObjectName("chkSpace");
  m_end = new QCheckBox(m_completion);
  m_end->setObjectName("chkEnd");
  m_lineBreak = new QCheckBox(m_completion);
  m_lineBreak->setObjectName("chkLineBreak");
  for (QCheckBox* c : {m_space, m_end, m_lineBreak}) inner->addWidget(c);
  m_accept = new QPushButton(m_completion);
  m_accept->setObjectName("cmdAcceptCompletion");
  m_accept->setAutoDefault(false);
  inner->addWidget(m_accept, 0, Qt::AlignRight);
  layout->addWidget(m_completion, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName("cmdCloseWords");
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(m_loadList, &QPushButton::clicked, this, [this] { loadListCommand(); });
  connect(m_search, &QPushButton::clicked, this, [this] { searchCommand(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { cancelCommand(); });
  connect(m_accept, &QPushButton::clicked, this, [this] { acceptCommand(); });
  m_timer = new QTimer(this);
  m_timer->setInterval(40);
  connect(m_timer, &QTimer::timeout, this, [this] { poll(); });

  applyTexts();
  showOutcome();
  resize(520, 600);
}

void SeveralWordsWindow::applyTexts() {
  setWindowTitle(tr("Several words and table completion"));
  m_prompt->setText(tr("&Words, one a line:"));
  m_loadList->setText(tr("&Load list..."));
  m_search->setText(tr("&Search"));
  m_cancel->setText(tr("&Cancel"));
  m_completion->setTitle(tr("Table completion"));
  m_entriesCaption->setText(tr("Entries it gives:"));
  m_proposedCaption->setText(tr("Proposed from the text around the hits:"));
}

void SeveralWordsWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    applyTexts();
    // The outcome's texts and the status line too, leaving the boxes as the
    // user ticked them.
    showOutcomeTexts();
    if (m_statusText) m_status->setText(m_statusText());
  }
  // Back from the main window, where another file may have been opened.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) dropStaleOutcome();
  QDialog::changeEvent(event);
}

SeveralWordsWindow::~SeveralWordsWindow() { stopWorker(); }

void SeveralWordsWindow::say(std::function<QString()> text) {
  m_statusText = std::move(text);
  m_status->setText(m_statusText ? m_statusText() : QString());
}

void SeveralWordsWindow::complain(std::function<QString()> text) {
  say(std::move(text));
  platform::services().critical(this, m_status->text(), tr("Several words"));
}

// ---- the words ---------------------------------------------------------------

void SeveralWordsWindow::loadListCommand() {
  // Lists usually lie beside the ROM they were made for.
  const QString rom = m_file.isEmpty() && m_host.currentFile ? m_host.currentFile() : m_file;
  const std::optional<QString> chosen = platform::services().openFile(
      this, tr("Word lists (*.txt)") + "|*.txt|" + tr("All files") + "|*.*",
      rom.isEmpty() ? QString() : QFileInfo(rom).absolutePath(), QString());
  if (!chosen) return;
  std::string bytes;
  std::error_code ec;
  if (!fs::is_regular_file(toPath(*chosen), ec) || !readFileBytes(toPath(*chosen), bytes)) {
    complain([file = *chosen] { return tr("Cannot read the word list %1: no such file, or not a readable file.").arg(file); });
    return;
  }
  const WordList list = readWordList(bytes);
  if (list.badLine != 0) {
    complain([file = *chosen, line = list.badLine] {
      return tr("The word list %1 is not UTF-8 text (line %2); nothing was loaded.").arg(file).arg(line);
    });
    return;
  }
  if (list.words.empty()) {
    complain([file = *chosen] { return tr("The word list %1 holds no word.").arg(file); });
    return;
  }
  QStringList lines;
  for (const std::string& w : list.words) lines << fromUtf8(w);
  m_words->setPlainText(lines.join('\n'));
  say([n = static_cast<int>(lines.size()), name = QFileInfo(*chosen).fileName()] {
    return tr("%n words loaded from %1.", nullptr, n).arg(name);
  });
}

// ---- the run -------------------------------------------------------------------

void SeveralWordsWindow::searchCommand() {
  if (running()) return;
  const QString file = m_host.currentFile ? m_host.currentFile() : QString();
  if (file.isEmpty()) {
    complain([] { return tr("No file is open: open a ROM file first, then search the words."); });
    return;
  }
  const QByteArray typed = m_words->toPlainText().toUtf8();
  const WordList list = readWordList(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
  if (list.words.empty()) {
    complain([] { return tr("The word list is empty: type the words one a line, or load a list."); });
    return;
  }
  auto prepared = std::make_unique<PreparedWords>(prepareWords(list.words, m_host.choice ? m_host.choice() : WordsChoice{}));
  if (!prepared->ok()) {
    const QString word = fromUtf8(prepared->badWord);
    if (prepared->notWindows1252)
      complain([word] {
        return tr("\"%1\" holds characters that Windows-1252 cannot write. Choose a character set in the Search menu "
                  "to search it.").arg(word);
      });
    else
      complain([word, error = prepared->error, set = fromUtf8(prepared->choice.set.name())] {
        return tr("\"%1\" cannot be searched: %2").arg(word, FailureText::word(error, set));
      });
    return;
  }
  if (prepared->texts.empty()) {
    complain([] { return tr("Every word is one letter: such a word matches at every offset. Type longer words."); });
    return;
  }

  m_file = file;
  std::error_code ec;
  const auto size = fs::file_size(toPath(file), ec);
  m_fileSize = ec ? 0 : static_cast<std::uint64_t>(size);
  m_prepared = std::move(prepared);
  m_result = std::make_unique<WordsOutcome>();
  m_outcome.reset();
  m_progress.position.store(0);
  m_progress.stop.store(false);
  m_done.store(false);
  m_progressBar->setValue(0);
  showOutcome();
  showIdle(false);
  say([n = static_cast<int>(m_prepared->texts.size())] { return tr("Searching %n words...", nullptr, n); });
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  m_worker = std::thread([this, path = toPath(file), threads] {
    *m_result = runWords(path, *m_prepared, m_progress, threads);
    m_done.store(true);
  });
  m_timer->start();
}

void SeveralWordsWindow::cancelCommand() {
  if (!running()) return;
  m_progress.stop.store(true);
  say([] { return tr("Cancelling..."); });
}

void SeveralWordsWindow::poll() {
  if (m_fileSize > 0) {
    const std::uint64_t at = std::min(m_progress.position.load(), m_fileSize);
    m_progressBar->setValue(static_cast<int>(static_cast<double>(at) / static_cast<double>(m_fileSize) * 1000));
  }
  if (m_done.load()) finishRun();
}

void SeveralWordsWindow::stopWorker() {
  if (!m_worker.joinable()) return;
  m_progress.stop.store(true);
  m_worker.join();
  m_timer->stop();
}

void SeveralWordsWindow::finishRun() {
  m_timer->stop();
  if (m_worker.joinable()) m_worker.join();
  showIdle(true);
  const WordsOutcome& r = *m_result;
  switch (r.status) {
    case WordsStatus::Cancelled:
      say([] { return tr("Search cancelled."); });
      break;
    case WordsStatus::FileError:
      complain([failure = r.failure, file = m_file] { return FailureText::search(failure, file); });
      break;
    case WordsStatus::NoHit:
      m_progressBar->setValue(1000);
      complain([file = m_file] { return tr("None of the words was found in %1 with the search choices in force.").arg(file); });
      break;
    case WordsStatus::Done: {
      m_progressBar->setValue(1000);
      m_outcome = r;
      QStringList missing, oneLetter;
      std::uint64_t total = 0;
      for (std::size_t k = 0; k < r.texts.size(); ++k) {
        total += r.wordHits[k];
        if (r.wordHits[k] == 0) missing << fromUtf8(r.texts[k]);
      }
      for (const std::string& w : m_prepared->oneLetter) oneLetter << fromUtf8(w);
      say([total, missing, oneLetter] {
        QString text = tr("%n hits.", nullptr, static_cast<int>(std::min<std::uint64_t>(total, INT_MAX)));
        if (!missing.isEmpty()) text += ' ' + tr("Not found: %1.").arg(missing.join(", "));
        if (!oneLetter.isEmpty())
          text += ' ' + tr("Left out, as one letter matches at every offset: %1.").arg(oneLetter.join(", "));
        return text;
      });
      break;
    }
  }
  showOutcome();
  emit runEnded();
}

void SeveralWordsWindow::showIdle(bool idle) {
  m_search->setEnabled(idle);
  m_loadList->setEnabled(idle);
  m_words->setReadOnly(!idle);
  m_cancel->setEnabled(!idle);
  m_accept->setEnabled(idle && m_outcome.has_value());
}

// ---- the completion --------------------------------------------------------------

void SeveralWordsWindow::showOutcome() {
  m_entries->clear();
  if (!m_outcome) {
    for (QCheckBox* c : {m_space, m_end, m_lineBreak}) {
      c->setChecked(false);
      c->setEnabled(false);
    }
    m_accept->setEnabled(false);
    showOutcomeTexts();
    return;
  }
  const WordsOutcome& o = *m_outcome;
  for (const hits::TableLine& l : o.classes)
    m_entries->addItem(QString::fromStdString(hits::hexKey(l.key)) + "=" + fromUtf8(l.text));
  for (const auto& [box, found] : {std::pair{m_space, o.proposals.space.has_value()},
                                   std::pair{m_end, o.proposals.end.has_value()},
                                   std::pair{m_lineBreak, o.proposals.lineBreak.has_value()}}) {
    box->setEnabled(found);
  }
  // Little evidence is offered, not taken: the user ticks it if it looks right.
  m_space->setChecked(hits::wellFounded(o.proposals.space));
  m_end->setChecked(hits::wellFounded(o.proposals.end));
  m_lineBreak->setChecked(hits::wellFounded(o.proposals.lineBreak));
  m_accept->setEnabled(!running());
  showOutcomeTexts();
}

void SeveralWordsWindow::showOutcomeTexts() {
  refreshTableState();
  if (!m_outcome) {
    m_encoding->setText(tr("Search the words to see the encoding they agree on."));
    m_space->setText(tr("Space"));
    m_end->setText(tr("End of string"));
    m_lineBreak->setText(tr("Line break"));
    return;
  }
  const WordsOutcome& o = *m_outcome;
  const hits::Group& g = o.best;
  QStringList agreeing;
  for (const std::size_t k : g.words) agreeing << fromUtf8(o.texts[k]);
  const QString order = g.width == 8 ? QString()
                        : g.order == finder::ByteOrder::Little ? tr(", little-endian")
                                                               : tr(", big-endian");
  m_encoding->setText(tr("Encoding: %1 (%2-bit%3)").arg(fromUtf8(valuesText(g))).arg(g.width).arg(order) + "\n" +
                      tr("%1 of %2 words agree on it, with %3 hits: %4")
                          .arg(g.words.size())
                          .arg(o.texts.size())
                          .arg(static_cast<qulonglong>(g.count))
                          .arg(agreeing.join(", ")));
  struct Shown {
    QCheckBox* box;
    const std::optional<hits::Evidence>& found;
    QString some;  // %1 key, %2 count
    QString none;
  };
  const Shown shown[] = {
      {m_space, o.proposals.space, tr("Space: %1 (seen %2 times between words)"), tr("Space: none found")},
      {m_end, o.proposals.end, tr("End of string: /%1 (seen %2 times after text)"), tr("End of string: none found")},
      {m_lineBreak, o.proposals.lineBreak, tr("Line break: %1 (seen %2 times between text)"),
       tr("Line break: none found")},
  };
  for (const Shown& s : shown)
    s.box->setText(s.found ? s.some.arg(keyText(s.found->value, g)).arg(static_cast<qulonglong>(s.found->count))
                           : s.none);
}

void SeveralWordsWindow::refreshTableState() {
  dropStaleOutcome();
  const bool loaded = m_host.tableLoaded && m_host.tableLoaded();
  m_accept->setText(loaded ? tr("&Add to the loaded table...") : tr("Sa&ve as a table file..."));
}

bool SeveralWordsWindow::dropStaleOutcome() {
  if (!m_outcome || running() || !m_prepared) return false;
  // A result belongs to the file and the choices it was found with; another
  // game's table must never receive it.
  const QString current = m_host.currentFile ? m_host.currentFile() : QString();
  const WordsChoice now = m_host.choice ? m_host.choice() : m_prepared->choice;
  const WordsChoice& then = m_prepared->choice;
  const bool sameFile = !current.isEmpty() && (current == m_file || sameExistingFile(toPath(current), toPath(m_file)));
  const bool sameChoice = now.set.name() == then.set.name() && now.layout == then.layout && now.width == then.width &&
                          now.order == then.order && now.described == then.described;
  if (sameFile && sameChoice) return false;
  m_outcome.reset();
  showOutcome();
  if (!sameFile)
    say([file = QFileInfo(m_file).fileName()] {
      return tr("The result was found in %1, which is no longer the open file: search again.").arg(file);
    });
  else
    say([] { return tr("The search choices have changed since the words were searched: search again."); });
  return true;
}

void SeveralWordsWindow::acceptCommand() {
  if (!m_outcome || running() || dropStaleOutcome()) return;
  const std::vector<hits::TableLine> lines =
      acceptedLines(*m_outcome, m_space->isChecked(), m_end->isChecked(), m_lineBreak->isChecked());
  if (m_host.tableLoaded && m_host.tableLoaded()) {
    if (m_host.mergeIntoTable && m_host.mergeIntoTable(tableOf(lines)))
      say([] { return tr("The entries were added to the table."); });
    return;
  }
  const QFileInfo rom(m_file);
  const std::optional<QString> chosen = platform::services().saveFile(
      this, tr("Table file") + "|*.tbl", rom.absoluteDir().filePath(rom.completeBaseName() + ".tbl"));
  if (!chosen) return;
  const QString current = m_host.currentFile ? m_host.currentFile() : QString();
  for (const QString& searched : {m_file, current}) {
    if (!searched.isEmpty() && sameExistingFile(toPath(*chosen), toPath(searched))) {
      complain([file = *chosen] { return tr("Cannot write the table to %1: it is the ROM file being searched.").arg(file); });
      return;
    }
  }
  if (const FileError error = hits::writeTable(toPath(*chosen), lines); error != FileError::None) {
    complain([file = *chosen, error] { return tr("Cannot write %1: %2").arg(file, FailureText::fileError(error)); });
    return;
  }
  say([file = *chosen] { return tr("Saved %1.").arg(file); });
  if (m_host.loadTable) m_host.loadTable(*chosen);
  refreshTableState();
}

// ---- closing -----------------------------------------------------------------------

void SeveralWordsWindow::closeEvent(QCloseEvent* event) {
  // Closing ends the run; its results are of no use to a closed window.
  if (running()) {
    stopWorker();
    finishRun();
  }
  QDialog::closeEvent(event);
}

void SeveralWordsWindow::reject() {
  if (running()) {
    stopWorker();
    finishRun();
  }
  QDialog::reject();
}

}  // namespace varezor::completionwindow
