/*
 * Calls applyLanguage on each of the four windows passed in, in the order main window, detail
 * view, goto dialog, options window, skipping any pointer that is null.
 */
#include "mainwindow/applylanguage.h"

#include "detailview/frmindepthview.h"
#include "dialogs/dialoggoto.h"
#include "mainwindow/form1.h"
#include "settings/frmlanguages.h"

void ApplyLanguage(Form1* mainWindow, frmIndepthView* detailView, dialoggoto* gotoDialog,
                   frmLanguages* optionsWindow) {
  if (mainWindow != nullptr) mainWindow->applyLanguage();
  if (detailView != nullptr) detailView->applyLanguage();
  if (gotoDialog != nullptr) gotoDialog->applyLanguage();
  if (optionsWindow != nullptr) optionsWindow->applyLanguage();
}
