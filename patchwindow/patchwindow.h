// The patch windows: Create patch (original, modified, output, format) and
// Apply patch (original, patch, output, ignore checksums), each reporting in
// its own window what was written or why nothing was; and the ROM info
// window, which follows the file the main window opens.
#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace varezor::patchwindow {

class PatchWindow : public QDialog {
  Q_OBJECT
public:
  enum class Mode { Create, Apply };
  PatchWindow(Mode mode, const QString& original, QWidget* parent);
  void run();  // what the Create/Apply button does

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyTexts();
  void browse(int field);
  void suggestOutput();
  Mode m_mode;
  QLabel* m_labels[3] = {};
  QLineEdit* m_paths[3] = {};
  QPushButton* m_browse[3] = {};
  QLabel* m_formatLabel = nullptr;
  QComboBox* m_format = nullptr;
  QCheckBox* m_ignore = nullptr;
  QPushButton* m_run = nullptr;
  QPushButton* m_close = nullptr;
  QLabel* m_report = nullptr;
};

class RomInfoWindow : public QDialog {
  Q_OBJECT
public:
  explicit RomInfoWindow(QWidget* parent);
  void showFile(const QString& path);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  QString m_path;
  QLabel* m_text = nullptr;
  QPushButton* m_close = nullptr;
};

// The three entries of the File menu and the windows they open.
class PatchCommands : public QObject {
  Q_OBJECT
public:
  // Inserts the entries into `fileMenu` before `before`; `currentFile` gives
  // the ROM the main window has open (empty: none).
  PatchCommands(QWidget* window, QMenu* fileMenu, QAction* before, std::function<QString()> currentFile);
  void applyTexts();
  // The main window opened a file: an open ROM info window shows it.
  void fileOpened(const QString& path);

private:
  QWidget* m_window;
  std::function<QString()> m_currentFile;
  QAction* m_create = nullptr;
  QAction* m_apply = nullptr;
  QAction* m_info = nullptr;
  QPointer<RomInfoWindow> m_infoWindow;
};

}  // namespace varezor::patchwindow
