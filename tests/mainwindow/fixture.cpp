#include "tests/mainwindow/fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "common/programfolder.h"
#include "platform/platform.h"
#include "settings/frmlanguages.h"
#include "settings/iniloader.h"
#include "settings/languages.h"

std::string romWithHits(std::size_t size, const std::vector<int>& offsets, bool sixteen) {
  std::string rom(size, '\0');
  const std::string word = kWord;
  for (int offset : offsets) {
    for (std::size_t k = 0; k < word.size(); ++k) {
      const std::size_t at = static_cast<std::size_t>(offset) + (sixteen ? 2 * k : k);
      rom.at(at) = static_cast<char>(word[k] + kShift);
    }
  }
  return rom;
}

std::vector<int> hitOffsets(int count, int first, int spacing) {
  std::vector<int> offsets;
  for (int i = 0; i < count; ++i) offsets.push_back(first + i * spacing);
  return offsets;
}

void MainWindowTest::SetUp() {
  ASSERT_TRUE(m_dir.isValid());
  varezor::setProgramFolder(std::filesystem::path(m_dir.path().toStdString()));
  varezor::platform::setServices(&m_services);
  varezor::languages::resetForTesting();
  varezor::iniloader::SetDefaultSettings();
}

void MainWindowTest::TearDown() {
  if (m_form) {
    m_form->hide();
    m_form.reset();
  }
  frmLanguages::destroyInstance();
  // Windows left with unsaved edits close too, so that none outlives its test.
  m_services.unsavedAnswers.assign(16, varezor::platform::Services::Unsaved::Discard);
  varezor::platform::closeAllRegisteredWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  varezor::platform::setServices(nullptr);
  varezor::languages::resetForTesting();
  varezor::iniloader::SetDefaultSettings();
  varezor::setProgramFolder({});
}

void MainWindowTest::installLibrary() {
  const QString source = QString(VAREZOR_TEST_BIN_DIR) + "/sirvane4.dll";
  QFile::remove(path("sirvane4.dll"));
  ASSERT_TRUE(QFile::copy(source, path("sirvane4.dll"))) << source.toStdString();
}

QString MainWindowTest::writeFile(const QString& name, const std::string& bytes) {
  const QString file = path(name);
  std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.good()) << file.toStdString();
  return file;
}

std::string MainWindowTest::readFile(const QString& name) const {
  QFile file(name.startsWith('/') ? name : path(name));
  if (!file.open(QIODevice::ReadOnly)) return "(missing)";
  return file.readAll().toStdString();
}

Form1& MainWindowTest::start() {
  installLibrary();
  m_form = std::make_unique<Form1>();
  EXPECT_TRUE(m_form->load());
  return *m_form;
}

void MainWindowTest::open(const QString& file) {
  m_services.openAnswers.push_back(file);
  child<QAction>("mnu11")->trigger();
}

void MainWindowTest::loadTable(const QString& file) {
  m_services.openAnswers.push_back(file);
  child<QAction>("mnuLoadTable")->trigger();
}

void MainWindowTest::search(const QString& word, int tab) {
  child<QTabBar>("TabCommand")->setCurrentIndex(tab);
  child<QLineEdit>("txtWord")->setText(word);
  QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
}

QTreeWidget* MainWindowTest::list() { return child<QTreeWidget>("lstResults"); }

QStringList MainWindowTest::column(int index) {
  QStringList texts;
  for (int i = 0; i < list()->topLevelItemCount(); ++i) texts << list()->topLevelItem(i)->text(index);
  return texts;
}

void MainWindowTest::selectRow(int row) {
  list()->clearSelection();
  list()->topLevelItem(row)->setSelected(true);
}
