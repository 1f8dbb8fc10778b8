// The options window: result limit, hold-values switch and language. One
// instance for the whole run, created hidden on first use; the main window
// opens it with openFor(), which keeps the opener disabled until it closes.
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLanguages : public QWidget {
  Q_OBJECT

public:
  // The single instance, created hidden the first time it is asked for.
  static frmLanguages* instance();
  // The instance if it exists, else nullptr (no window is created).
  static frmLanguages* existingInstance();
  // Deletes the instance (end of the program, tests).
  static void destroyInstance();

  // Shows the window and disables `opener` until the window closes, by Ok,
  // Cancel or the close box. A window already open is only raised.
  void openFor(QWidget* opener);

  // Writes the window's captions from the UI string table.
  void applyLanguage();

  // Handlers, public so that the program's tests can drive them.
  void onActivate();  // refills the controls from the settings
  void onApply();     // cmdSetlang
  void onOk();        // cmdDefualt
  void onCancel();    // cmdCancel

signals:
  // Apply or Ok has stored new values of HoldValues and MaxResults (the main
  // window updates its Hold Values check mark).
  void settingsApplied();

protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  frmLanguages();
  void storeControls(bool hold, const QString& limitText);

  QGroupBox* m_frmGeneral;
  QLabel* m_lblMaxres;
  QLineEdit* m_txtResults;
  QLabel* m_lblHold;
  QCheckBox* m_chkHold;
  QGroupBox* m_frmLang;
  QLabel* m_lblChooseLang;
  QComboBox* m_cmbLang;
  QPushButton* m_cmdDefualt;
  QPushButton* m_cmdCancel;
  QPushButton* m_cmdSetlang;
  bool m_inHandler = false;
};
