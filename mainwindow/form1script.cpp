// File > Script: the script window, placed into the open ROM.
#include <QAction>
#include <QMenu>

#include "mainwindow/form1.h"
#include "platform/platform.h"
#include "scriptwindow/scriptwindow.h"

void Form1::buildScriptMenu() {
  m_mnuScript = new QAction(tr("&Script..."), this);
  m_mnuScript->setObjectName("mnuScript");
  // Beside the table commands, before Close.
  m_mnu1->insertAction(m_mnu12, m_mnuScript);
  m_mnu1->insertSeparator(m_mnu12);
  connect(m_mnuScript, &QAction::triggered, this, [this] { scriptWindowCommand(); });
}

varezor::scriptwindow::ScriptWindow* Form1::scriptWindowCommand() {
  if (!m_scriptWindow) {
    m_scriptWindow = new varezor::scriptwindow::ScriptWindow();
    m_scriptWindow->setAttribute(Qt::WA_DeleteOnClose);
    varezor::platform::registerWindow(m_scriptWindow);
  }
  m_scriptWindow->setRom(currentFile());
  m_scriptWindow->show();
  m_scriptWindow->raise();
  return m_scriptWindow;
}
