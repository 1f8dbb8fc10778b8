// The windowed program: the main window's start-up is the whole start-up.
#include <QApplication>

#include "dialogs/dialoggoto.h"
#include "mainwindow/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Orbisk X");
  installGotoDialogFactory();

  Form1 window;
  if (!window.load()) return 1;
  window.show();
  return QApplication::exec();
}
