// What every main window test shares: a recording stand-in for the message
// boxes, dialogs, clipboard and help viewer; a program folder of its own
// (with a copy of the real search-core library when the test needs it); and
// generated ROM files with planted words.
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/form1.h"
#include "platform/platform.h"
#include "tests/support/recordingservices.h"

class QTreeWidget;

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The planted word of the generated ROMs and its encoding: every character's
// code plus 0x3F, so the hit shows A=80 a=A0 1=70.
inline constexpr char kWord[] = "Hello1";
inline constexpr int kShift = 0x3F;
inline const QString kValues = "A=80 a=A0 1=70";

// `size` bytes of 0 with the word planted at each offset (8 bits: one byte
// per character; 16 bits: the character then 0x00).
std::string romWithHits(std::size_t size, const std::vector<int>& offsets, bool sixteen = false);
// A ROM with `count` hits every `spacing` bytes from `first`.
std::vector<int> hitOffsets(int count, int first, int spacing);

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QString folder() const { return m_dir.path(); }
  QString path(const QString& name) const { return m_dir.filePath(name); }
  void installLibrary();
  QString writeFile(const QString& name, const std::string& bytes);
  std::string readFile(const QString& name) const;

  // A main window after its start-up, with the library installed.
  Form1& start();
  // File > Open with the given answer of the dialog.
  void open(const QString& file);
  // File > Load table with the given answer of the dialog.
  void loadTable(const QString& file);
  // Types the word, picks the tab and presses Start.
  void search(const QString& word, int tab = 0);

  template <typename T>
  T* child(const char* name) {
    T* found = m_form->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QTreeWidget* list();
  QStringList column(int index);
  void selectRow(int row);

  QTemporaryDir m_dir;
  RecordingServices m_services;
  std::unique_ptr<Form1> m_form;
};
