/*
 * Tests for TableModel, driven through Loaded, which parses table text into the model, reads a
 * cell's display text, writes a cell through setData and turns the model's tables back into file
 * text. They check how each entry shows as a row, which cell values are refused, that each edit
 * and each multi-row delete is one undo step, how clashing rows are marked, and sorting and
 * filtering through a proxy. They also check that a save writes every table so that the file reads
 * back equal.
 */
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

#include "tablefile/format.h"
#include "tablewindow/tablemodel.h"

using varezor::tablefile::parseTableText;
using varezor::tablewindow::TableModel;

namespace {

struct Loaded {
  TableModel model;
  // Only the parsed tables are kept; the parse diagnostics are not looked at.
  explicit Loaded(std::string_view text) { model.setTables(parseTableText(text).tables); }
  QString cell(int row, int column) const { return model.data(model.index(row, column)).toString(); }
  bool set(int row, int column, const QVariant& value) { return model.setData(model.index(row, column), value); }
  std::string text() const { return varezor::tablefile::tableFileText(model.tables()); }
};

}  // namespace

TEST(TableModel, ShowsEveryKindInFileOrder) {
  // Only the main table's four entries become rows; the @kana table's 50=ka is not one, and normal
  // and end entries leave the count column empty.
  Loaded t("41=A\n/00=<end>\n$F0=name,2\n!F1=kana,0\n@kana\n50=ka\n");
  ASSERT_EQ(t.model.rowCount(), 4);
  const std::vector<std::vector<QString>> expected = {
      {"41", "A", "normal", ""}, {"00", "<end>", "end", ""}, {"F0", "name", "linked", "2"}, {"F1", "kana", "switch", "0"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < TableModel::ColumnCount; ++c) EXPECT_EQ(t.cell(r, c), expected[r][c]) << r << "," << c;
}

TEST(TableModel, RefusesBadCellsAndChangesNothing) {
  Loaded t("41=A\n");
  struct Case {
    int column;
    QVariant value;
  };
  // Each case breaks one rule: a non-hex digit, an odd number of digits, an empty key or text, a
  // line break in the text, an unknown kind, or a count of 256 or -1.
  for (const Case& c : {Case{TableModel::KeyColumn, "4G"}, Case{TableModel::KeyColumn, "412"},
                        Case{TableModel::KeyColumn, ""}, Case{TableModel::TextColumn, ""},
                        Case{TableModel::TextColumn, "a\nb"}, Case{TableModel::KindColumn, "other"},
                        Case{TableModel::CountColumn, 256}, Case{TableModel::CountColumn, -1}}) {
    EXPECT_FALSE(t.set(0, c.column, c.value)) << c.value.toString().toStdString();
  }
  EXPECT_EQ(t.text(), "41=A\n");
  // A refused value pushes nothing onto the undo stack.
  EXPECT_EQ(t.model.undoStack()->count(), 0);
}

TEST(TableModel, EditsUndoAndRedoOneStepEach) {
  Loaded t("41=A\n42=B\n");
  ASSERT_TRUE(t.set(0, TableModel::TextColumn, "Alpha"));
  ASSERT_TRUE(t.set(1, TableModel::KeyColumn, "8142"));
  ASSERT_TRUE(t.set(1, TableModel::KindColumn, "end"));
  t.model.addRow(2);
  t.model.removeRowsAt({0});
  // Five steps: row 0's text, row 1's key and kind, a new row with key 00 and text "?", and
  // removing row 0.
  EXPECT_EQ(t.text(), "00=?\n/8142=B\n");
  // Each expected text is the state before the latest remaining step, so each undo reverts exactly
  // one step.
  const std::vector<std::string> back = {"00=?\n41=Alpha\n/8142=B\n", "41=Alpha\n/8142=B\n", "41=Alpha\n8142=B\n",
                                         "41=Alpha\n42=B\n", "41=A\n42=B\n"};
  for (const std::string& expected : back) {
    t.model.undoStack()->undo();
    EXPECT_EQ(t.text(), expected);
  }
  for (int i = 0; i < 5; ++i) t.model.undoStack()->redo();
  EXPECT_EQ(t.text(), "00=?\n/8142=B\n");
}

TEST(TableModel, DeletingSeveralRowsIsOneStepAndRestoresTheirPlaces) {
  Loaded t("41=A\n42=B\n43=C\n44=D\n");
  // The list is unsorted and repeats 1, yet only rows 1 and 3 go, leaving A and C.
  t.model.removeRowsAt({3, 1, 1});
  EXPECT_EQ(t.model.rowCount(), 2);
  EXPECT_EQ(t.cell(1, TableModel::TextColumn), "C");
  t.model.undoStack()->undo();
  // One undo puts both rows back in their old places, not at the end.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(t.cell(r, TableModel::TextColumn), QString(QChar('A' + r)));
}

TEST(TableModel, MarksRowsSharingAKeyOrAText) {
  Loaded t("41=A\n42=B\n43=C\n");
  EXPECT_EQ(t.model.conflictCount(), 0);
  ASSERT_TRUE(t.set(2, TableModel::TextColumn, "A"));  // text of row 0
  // Both rows sharing the text are marked; only marked rows get a background brush.
  EXPECT_TRUE(t.model.isConflict(0));
  EXPECT_FALSE(t.model.isConflict(1));
  EXPECT_TRUE(t.model.isConflict(2));
  EXPECT_TRUE(t.model.data(t.model.index(2, 0), Qt::BackgroundRole).isValid());
  EXPECT_FALSE(t.model.data(t.model.index(1, 0), Qt::BackgroundRole).isValid());
  // Row 1 now shares its key with row 0, so all three rows clash; the count is of rows, not of
  // pairs.
  ASSERT_TRUE(t.set(1, TableModel::KeyColumn, "41"));  // key of row 0
  EXPECT_EQ(t.model.conflictCount(), 3);
  t.model.undoStack()->undo();
  t.model.undoStack()->undo();
  EXPECT_EQ(t.model.conflictCount(), 0);
}

TEST(TableModel, SortsAndFiltersThroughAProxy) {
  Loaded t("43=c\n41=b\n42=a\n/00=end\n");
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&t.model);
  // Column -1 makes a row match when any of its columns holds the filter string.
  proxy.setFilterKeyColumn(-1);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  proxy.sort(TableModel::TextColumn);
  QStringList texts;
  for (int r = 0; r < proxy.rowCount(); ++r) texts << proxy.index(r, TableModel::TextColumn).data().toString();
  EXPECT_EQ(texts, (QStringList{"a", "b", "c", "end"}));
  proxy.sort(TableModel::KeyColumn);
  EXPECT_EQ(proxy.index(0, TableModel::KeyColumn).data().toString(), "00");
  proxy.setFilterFixedString("END");  // the kind and the text of the end token
  ASSERT_EQ(proxy.rowCount(), 1);
  EXPECT_EQ(proxy.index(0, TableModel::KeyColumn).data().toString(), "00");
}

TEST(TableModel, SavesWhatReadsBackTheSameWithTheOtherTables) {
  const std::string file = "@main\n41=A\n/00=\\n\n!F1=kana,0\n\n@kana\n50=ka\n";
  Loaded t(file);
  ASSERT_TRUE(t.set(0, TableModel::TextColumn, "Ä"));
  QTemporaryDir dir;
  const QString path = dir.filePath("out.tbl");
  // save is given the original read result as well as the path; an empty string means success, and
  // the undo stack is then clean.
  ASSERT_EQ(t.model.save(path, parseTableText(file)), QString());
  EXPECT_TRUE(t.model.undoStack()->isClean());
  const auto read = varezor::tablefile::readTableFile(QFile::encodeName(path).toStdString());
  EXPECT_TRUE(read.diagnostics.empty());
  EXPECT_EQ(read.tables, t.model.tables());
  ASSERT_EQ(read.tables.tables().size(), 2u);
  // The Ä from row 0 reads back, and the kana table, never shown as rows, is kept.
  EXPECT_EQ(read.tables.main().find("\x41")->text, "Ä");
  EXPECT_EQ(read.tables.tables()[1].find("\x50")->text, "ka");
}
