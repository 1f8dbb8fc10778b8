// File > Script: the script window, placed into the open ROM, and filled
// from a pointer table found in the Find pointers window.
// Before any Qt header: Qt's "emit" macro would spoil the codec's emit().
#include "script/extract.h"
#include "script/pointervalue.h"
#include "tablefile/codec.h"

#include <QAction>
#include <QMenu>

#include "mainwindow/form1.h"
#include "common/textfile.h"
#include "platform/platform.h"
#include "settings/uitext.h"
#include "scriptwindow/scriptwindow.h"

// Adds the Script command to the File menu just before Close, with a separator below it so that
// Close stays in a group of its own.
void Form1::buildScriptMenu() {
  m_mnuScript = new QAction(tr("&Script..."), this);
  m_mnuScript->setObjectName("mnuScript");
  // Beside the table commands, before Close.
  m_mnu1->insertAction(m_mnu12, m_mnuScript);
  m_mnu1->insertSeparator(m_mnu12);
  connect(m_mnuScript, &QAction::triggered, this, [this] { scriptWindowCommand(); });
}

// The window is made only once and then reused. Each call points it at the open file and brings it
// to the front. It is returned so that a caller can fill it.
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

void Form1::extractScriptCommand(const QString& rom, std::uint64_t at, std::uint64_t count, std::uint64_t stride,
                                 const QString& map, int width, bool bigEndian) {
  namespace vs = varezor::script;
  // fail returns nothing, so "return fail(...)" shows the error and ends the command in one step.
  auto fail = [this](const QString& text) {
    varezor::platform::services().critical(this, text, varezor::uiText(varezor::languages::Ui::ErrorTitle));
  };
  const varezor::tablefile::TableSet* tables = loadedTables();
  if (tables == nullptr) return fail(tr("Load the game's table first: a script's text is read through it."));
  std::string bytes;
  const QByteArray path = rom.toUtf8();
  if (!varezor::readFileBytes(std::filesystem::path(std::u8string(path.begin(), path.end())), bytes))
    return fail(tr("Cannot read %1.").arg(rom));
  // The span only views bytes, so the string must outlive the extraction.
  const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::string error;
  const auto format = vs::resolveFormat(map.toStdString(), width, bigEndian ? vs::ByteOrder::Big : vs::ByteOrder::Little,
                                        0, false, file, error);
  // The block stays empty when the format cannot be resolved, so the one message below reports
  // either failure with whatever error text was set.
  std::optional<vs::Block> block;
  if (format) {
    const varezor::tablefile::Codec codec(*tables);
    block = vs::extractBlock(codec, file, vs::ExtractRequest{*format, vs::PointerTable{at, count, stride}, 0, 0}, error);
  }
  if (!block) return fail(tr("Cannot extract a script: %1").arg(QString::fromStdString(error)));
  // The script records the ROM's path, size, CRC-32 and table path, and holds the one block
  // extracted.
  const vs::Script made{rom.toStdString(), bytes.size(), vs::crc32Of(file), loadedTablePath().toStdString(), {},
                        {std::move(*block)}};
  varezor::scriptwindow::ScriptWindow* window = scriptWindowCommand();
  // scriptWindowCommand points the window at the open file, so the extracted ROM, which may be a
  // different file, is set here.
  window->setRom(rom);
  window->showScript(made, loadedTablePath());
}
