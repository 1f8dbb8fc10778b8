// The "Find pointers" window: for one offset of a ROM (the target), the
// places that hold a pointer to it and the pointer tables among them, under
// a mapping (auto first: the one the file's header names), a width and a
// byte order chosen here. The target's text is shown decoded through the
// main window's table, or as hexadecimal bytes without one. Double-clicking
// a pointer asks the main window for a detail view at the pointer.
//
// The window knows nothing of the main window: what it needs comes through
// Hooks.
#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "pointers/mapping.h"
#include "pointers/scan.h"
#include "pointers/tables.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace varezor::tablefile {
class TableSet;
}

namespace varezor::pointerswindow {

class PointersWindow : public QWidget {
  Q_OBJECT
public:
  struct Hooks {
    // A detail view of `file` at `offset`.
    std::function<void(const QString& file, std::uint64_t offset)> showDetail;
    // The bytes as text through the loaded table; nothing without a table.
    std::function<std::optional<QString>(std::string_view bytes)> decode;
    // The loaded table, whose end tokens and text mark the strings a
    // pointer table points at; nothing: the targets must increase instead.
    std::function<const tablefile::TableSet*()> table;
    // Told the mapping's name ("auto", "snes-lorom", ...) when the user picks one.
    std::function<void(const QString& map)> mappingChosen;
    // Extract script... on a table found: its strings into the Script window,
    // read with the mapping, width and byte order shown.
    std::function<void(const QString& file, const pointers::PointerTable& table, const QString& map, int width,
                       bool bigEndian)>
        extractScript;
  };

  explicit PointersWindow(Hooks hooks, QWidget* parent = nullptr);

  // The file and offset to find pointers to; `map` ("auto" or a mapping's
  // name) is chosen in the combo. Clears the lists; Find fills them.
  void setTarget(const QString& file, std::uint64_t target, const QString& map = QStringLiteral("auto"));
  // Finds the pointers and tables with the choices shown.
  void find();

  const std::vector<pointers::Pointer>& found() const { return m_pointers; }
  const std::vector<pointers::PointerTable>& tables() const { return m_tables; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void buildControls();
  void applyTexts();
  void mappingPicked();
  // The mapping the combo names (auto: the detected one).
  pointers::MapKind chosenKind() const;
  pointers::Mapping makeMapping(pointers::MapKind kind) const;
  void showTargetText();
  void fillLists(const pointers::Mapping& map, int width);
  void pointerActivated(QTreeWidgetItem* item);
  void extractCurrentTable();

  Hooks m_hooks;
  QString m_file;
  std::uint64_t m_target = 0;
  std::vector<std::uint8_t> m_head;  // the file's first bytes, for the mapping
  std::uint64_t m_size = 0;
  pointers::MapKind m_detected = pointers::MapKind::Linear;
  std::vector<pointers::Pointer> m_pointers;
  std::vector<pointers::PointerTable> m_tables;
  QString m_status;
  bool m_filling = false;

  QLabel* m_lblTarget = nullptr;
  QLabel* m_lblText = nullptr;
  QLabel* m_lblMapping = nullptr;
  QLabel* m_lblWidth = nullptr;
  QLabel* m_lblOrder = nullptr;
  QComboBox* m_cboMapping = nullptr;
  QComboBox* m_cboWidth = nullptr;
  QComboBox* m_cboOrder = nullptr;
  QPushButton* m_cmdFind = nullptr;
  QLabel* m_lblPointers = nullptr;
  QTreeWidget* m_lstPointers = nullptr;
  QLabel* m_lblTables = nullptr;
  QTreeWidget* m_lstTables = nullptr;
  QPushButton* m_cmdExtract = nullptr;
  QLabel* m_lblStatus = nullptr;
};

}  // namespace varezor::pointerswindow
