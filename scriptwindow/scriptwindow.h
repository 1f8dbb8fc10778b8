// The Script window: the blocks of a script in a tree, the strings of the
// chosen block in a grid (id, offset, pointers, original, translation, bytes
// used and room, marked when over), a filter, undo and redo of every edit,
// scripts opened and saved, translations imported from and exported to PO
// or CSV, and "Insert..." which shows the dry run's report before it writes
// a new file (never the ROM itself).
#pragma once
#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

#include "script/script.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QUndoStack;

namespace varezor::tablefile {
class Codec;
class ShortestEncoder;
}  // namespace varezor::tablefile

namespace varezor::scriptwindow {

class ScriptWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit ScriptWindow(QWidget* parent = nullptr);
  ~ScriptWindow() override;

  // The ROM the script's strings are placed into (the main window's file).
  void setRom(const QString& path);
  // Loads a JSON script and its table; false after a message.
  bool openScript(const QString& path);
  // A script made elsewhere (extracted in the pointers window), not yet saved.
  bool showScript(const script::Script& script, const QString& tablePath);

  const script::Script& script() const { return m_script; }
  bool isModified() const;

  // Commands, as the toolbar runs them.
  void openCommand();
  bool saveCommand();
  bool saveAsCommand();
  void importCommand();
  void exportCommand();
  void insertCommand();

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  class EditText;
  bool loadTable(const QString& path);
  void fillTree();
  void showBlock(int block);
  void refreshRow(int row);
  void setText(int block, int string, const QString& text);
  void applyTexts();
  void updateTitle();
  bool writeScriptTo(const QString& path);
  void writeInserted(const std::string& bytes);

  script::Script m_script;
  QString m_scriptPath, m_romPath, m_tablePath;
  std::unique_ptr<tablefile::Codec> m_codec;
  std::unique_ptr<tablefile::ShortestEncoder> m_encoder;
  int m_block = -1;
  bool m_filling = false;

  QUndoStack* m_undo = nullptr;
  QTreeWidget* m_tree = nullptr;
  QLineEdit* m_filter = nullptr;
  QLabel* m_filterLabel = nullptr;
  QLineEdit* m_space = nullptr;  // free space for strings that do not fit: FROM-TO[, FROM-TO...]
  QLabel* m_spaceLabel = nullptr;
  QTableView* m_grid = nullptr;
  QStandardItemModel* m_model = nullptr;
  QSortFilterProxyModel* m_proxy = nullptr;
  QPlainTextEdit* m_report = nullptr;
  QAction *m_open = nullptr, *m_save = nullptr, *m_saveAs = nullptr, *m_import = nullptr, *m_export = nullptr,
          *m_insert = nullptr, *m_write = nullptr, *m_undoAction = nullptr, *m_redoAction = nullptr;
  std::string m_pendingInsert;  // the dry run's result, written by "Write new file..."
};

}  // namespace varezor::scriptwindow
