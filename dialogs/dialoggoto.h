// The go-to dialog of a detail view: the user types an offset in decimal or,
// with "&h" in front, in hexadecimal, and OK moves the view there. The view is
// disabled while its dialog is open and enabled again however the dialog closes.
//
// Edge cases: an offset beyond the file becomes the file's length; a text that
// is not a whole number (empty, or with ":") leaves the dialog open and the view
// where it was; nothing ever moves a view to a negative offset.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/offsettext.h"
#include "detailview/frmindepthview.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class dialoggoto : public QWidget {
  Q_OBJECT
public:
  // A top-level window without a Qt parent, deleted on close. Disables
  // parentView (may be null) and shows its Offset in decimal.
  explicit dialoggoto(frmIndepthView* parentView);
  ~dialoggoto() override;

  frmIndepthView* ParentView() const { return m_parentView; }

  // Writes the UI strings "Jump to...", "Ok" and "Offset".
  void applyLanguage();

  // Handlers, public so that tests can drive them.
  void onOptDecClick();
  void onOptHexClick();
  void onValidate();   // txtOffset loses the focus
  void onCmdGoto();
  // True when the key filter lets the character through (current base).
  bool acceptsKey(int characterCode) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  varezor::OffsetBase base() const;  // the base the option buttons choose
  QPointer<frmIndepthView> m_parentView;
  QLabel* m_lblGoto = nullptr;
  QLineEdit* m_txtOffset = nullptr;
  QRadioButton* m_optHex = nullptr;
  QRadioButton* m_optDec = nullptr;
  QPushButton* m_cmdGoto = nullptr;
};

// Makes a double-click in any detail view open a go-to dialog for that view
// (applyLanguage of only that dialog, shown non-modal). Call once at start-up.
void installGotoDialogFactory();
