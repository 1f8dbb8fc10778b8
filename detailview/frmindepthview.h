// The detail view: a window that shows a ROM file sixteen bytes per row (offset,
// hexadecimal bytes, and the bytes as ASCII or decoded with a hit's letter and
// digit values), with its own scroll bar over the whole file. Several views can
// be open at once; each is a parentless top-level window deleted on close.
//
// Edge cases: an offset past the end shows one row at the file's length; a file
// that cannot be read (deleted, moved, locked) shows empty cells and keeps the
// offset; files under 160,000 bytes scroll one line per step.
#pragma once
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/lettervalues.h"
#include "common/offsettext.h"

class QTreeWidget;
class QScrollBar;

namespace varezor {
class SearchCore;
}

class QAction;

class frmIndepthView : public QWidget {
  Q_OBJECT
public:
  // The library the rows are read through; it must outlive the view.
  explicit frmIndepthView(varezor::SearchCore& core);
  ~frmIndepthView() override;

  // Byte offset of the first row. Setting it does not refill: the view refills
  // on its next activation (or onActivated()).
  std::int64_t Offset() const { return m_offset; }
  void setOffset(std::int64_t offset) { m_offset = offset; }
  // A view opened from a hit of the extended search shows a file of 2 GiB or
  // more whole, with rows past 2^31; otherwise rows stop there, as described.
  bool wideOffsets() const { return m_wide; }
  void setWideOffsets(bool wide) { m_wide = wide; }
  QString FileName() const { return m_fileName; }
  void setFileName(const QString& fileName) { m_fileName = fileName; }
  // Byte values of "A", "a" and "0" that decode the rows.
  const varezor::LetterValues& Values() const { return m_values; }
  void setValues(const varezor::LetterValues& values) { m_values = values; }
  // The same as value texts ("41", "FFEC" for -20, "??"; common/lettervalues.h).
  QString CapitalValue() const { return valueQText(m_values.capital); }
  void setCapitalValue(const QString& value) { m_values.capital = readQText(value); }
  QString SmallValue() const { return valueQText(m_values.small); }
  void setSmallValue(const QString& value) { m_values.small = readQText(value); }
  QString DigitValue() const { return valueQText(m_values.digit); }
  void setDigitValue(const QString& value) { m_values.digit = readQText(value); }

  // Decodes the Preview column's rows instead of the letter values: a hit of
  // the extended search reads its rows through its character set. Empty: the
  // letter values decode.
  using LineDecoder = std::function<QString(std::int64_t rowOffset, const QString& fileName)>;
  void setLineDecoder(LineDecoder decoder) { m_lineDecoder = std::move(decoder); }
  // Decodes a row's bytes for the Preview state instead of the letter
  // values or the line decoder (a loaded character table); nullopt: decode
  // as before. The ASCII state is not affected.
  using PreviewDecoder = std::function<std::optional<QString>(std::string_view bytes)>;
  void setPreviewDecoder(PreviewDecoder decoder) { m_previewDecoder = std::move(decoder); }

  // "Find pointers..." on the rows' context menu hands this the file and the
  // offset under the caret; unset, the rows have no context menu.
  using FindPointers = std::function<void(const QString& fileName, std::int64_t offset)>;
  void setFindPointers(FindPointers hook);
  // The first byte of the current row (the top row when none is current).
  std::int64_t caretOffset() const;

  // Writes the UI strings "Offset [dec]", "Hexadecimal" and "ASCII" into the
  // three column headers. The view keeps the texts it was given; a language
  // change (QEvent::LanguageChange) rewrites them in the new language, each
  // header keeping the state it shows.
  void applyLanguage();

  // Refills the rows from `start` (lowered to the file's length when beyond it).
  void FillView(std::int64_t& start, const QString& fileName);
  // The cell texts of one row (empty when the file cannot be read).
  QString HexLineText(std::int64_t rowOffset, const QString& fileName);
  QString AsciiLineText(std::int64_t rowOffset, const QString& fileName);
  QString DecodeLineText(std::int64_t rowOffset, const QString& fileName);

  // Handlers, public so that the go-to dialog and tests can drive them.
  void onActivated();                 // refill at Offset, rescale the scroll bar
  void onScrollChange(int position);  // the scroll bar's value changed
  void onColumnClick(int column);     // 0-based column index
  void onDoubleClick();               // opens a go-to dialog through the factory
  void onResize();                    // lays out the list and the scroll bar

  // State computed on activation (read by tests).
  std::int32_t PageRows() const { return m_pageRows; }
  std::int32_t ScrollScale() const { return m_scrollScale; }
  std::int32_t LastScrollValue() const { return m_lastScrollValue; }
  std::int64_t TopLine() const { return m_topLine; }

  // How a double-click opens a go-to dialog for a view; installed at start-up
  // by the dialogs module so that this module does not depend on it.
  using GotoDialogFactory = std::function<void(frmIndepthView*)>;
  static void setGotoDialogFactory(GotoDialogFactory factory);

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static QString valueQText(std::optional<std::int32_t> value) {
    return QString::fromStdString(varezor::valueText(value));
  }
  static std::optional<std::int32_t> readQText(const QString& text) {
    return varezor::readValueText(text.toStdString());
  }
  // The base the offset column's title names; nothing for another title.
  std::optional<varezor::OffsetBase> offsetBase() const;
  void followLanguage();
  bool asciiShown() const;
  std::int32_t fitRows() const;
  void fitColumns();
  std::string libraryPath(const QString& fileName) const;
  // Shows the page from a top line and puts the thumb where it belongs.
  void moveToLine(std::int64_t topLine);
  // The file's length as this view takes it (see setWideOffsets).
  std::optional<std::int64_t> length(const QString& fileName) const;

  varezor::SearchCore& m_core;
  QTreeWidget* m_list = nullptr;
  QScrollBar* m_scrollBar = nullptr;

  std::int64_t m_offset = 0;
  bool m_wide = false;
  QString m_fileName;
  varezor::LetterValues m_values;
  LineDecoder m_lineDecoder;

  std::int32_t m_pageRows = 1;
  std::int32_t m_lastScrollValue = 0;
  std::int32_t m_scrollScale = 0;
  std::int64_t m_topLine = 0;

  // Header texts the view was given by applyLanguage.
  QString m_textDec, m_textHex, m_textAscii, m_textPreview;
  PreviewDecoder m_previewDecoder;
  FindPointers m_findPointers;
  QAction* m_findPointersAction = nullptr;
};
