// The windowed program: the main window's start-up is the whole start-up.
#include <QApplication>

#include "dialogs/dialoggoto.h"
#include "mainwindow/form1.h"
#include "settings/frmlanguages.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Orbisk X");
  installGotoDialogFactory();

  int result = 1;
  {
    Form1 window;
    if (window.load()) {
      window.show();
      result = QApplication::exec();
    }
  }
  // The options window has no parent: it goes before the application does.
  frmLanguages::destroyInstance();
  return result;
}
