// The windowed program: the main window's start-up is the whole start-up.
// `varezor FILE` then opens FILE as File > Open would.
#include <csignal>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include "common/settingsfolder.h"
#include "dialogs/dialoggoto.h"
#include "mainwindow/form1.h"
#include "settings/frmlanguages.h"

int main(int argc, char* argv[]) {
#if defined(SIGXFSZ)
  // Past a file-size limit a save fails like on a full disk and says so,
  // instead of the signal ending the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName("Orbisk X");
  QApplication::setApplicationVersion(QStringLiteral(VAREZOR_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QApplication::translate(
      "main", "Relative search in ROM files: finds a word stored in a game's own text encoding."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QApplication::translate("main", "FILE"),
                               QApplication::translate("main", "ROM file to open at start."),
                               QApplication::translate("main", "[FILE]"));
  parser.process(app);

  // An installed program's folder is read-only: the settings then live in
  // the user's configuration folder (~/.config/varezor, %LOCALAPPDATA%\varezor).
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (!config.isEmpty()) {
    varezor::setUserSettingsFolder(std::filesystem::path(QDir(config).filePath("varezor").toStdU16String()));
  }
  installGotoDialogFactory();

  int result = 1;
  {
    Form1 window;
    if (window.load()) {
      window.show();
      if (!parser.positionalArguments().isEmpty()) {
        window.openFile(QDir::current().absoluteFilePath(parser.positionalArguments().constFirst()));
      }
      result = QApplication::exec();
    }
  }
  // The options window has no parent: it goes before the application does.
  frmLanguages::destroyInstance();
  return result;
}
