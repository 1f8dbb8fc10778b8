// The About window: a small frameless window with the program's logo, its
// version and three credit lines. It blocks its opener until it is closed with
// "Close" or Escape, whichever way it goes the opener is enabled again.
#pragma once
#include <QPixmap>
#include <QWidget>

class frmSplash : public QWidget {
  Q_OBJECT
public:
  // Shows the About window centred on the screen and disables `opener` (may be
  // null) until it closes. While one is open, returns that one.
  static frmSplash* openFor(QWidget* opener);
  ~frmSplash() override;

  // The 212 by 100 pixel logo, drawn at run time.
  static QPixmap logo();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  frmSplash();
  void onCommand1Click();
};
