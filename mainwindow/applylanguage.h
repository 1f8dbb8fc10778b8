// Writes the UI strings into whichever of the four translated windows are
// given; any of them may be null.
#pragma once

class Form1;
class frmIndepthView;
class dialoggoto;
class frmLanguages;

void ApplyLanguage(Form1* mainWindow, frmIndepthView* detailView, dialoggoto* gotoDialog,
                   frmLanguages* optionsWindow);
