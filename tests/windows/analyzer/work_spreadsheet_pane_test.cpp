/*
 * Exercises the work spreadsheet pane without its real surroundings: a recording view and a
 * recording notice take the places of the Analyzer and the user. The fixture fills the sheet with
 * known cells, and the tests then drive the pane by selection, menu command and clipboard. Two of
 * them carry the sheet through a layer list, one of these also through a written document, to see
 * what a save and a load keep. Cells are counted from 1, so the title row is row 1 and the numbers
 * fill rows 2 to 4.
 */
#include "windows/analyzer/work_spreadsheet_pane.h"

#include "engine/data/recording_notice.h"
#include "engine/document/document_stream.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/instant_chart_dialog.h"
#include "windows/widgets/sheet_widget.h"

#include <gtest/gtest.h>

#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>

namespace vorrel {
namespace {

// Keeps the windows that register with it, standing in for the Analyzer
// view.
class RegisteringView : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM lParam) override {
    if (id == kMsgRegisterWindow) registered.push_back(lParam);
    return 0;
  }
  std::vector<LPARAM> registered;
};

// A work sheet of three rows of two numbers under a title row.
class WorkSpreadsheetPaneTest : public ::testing::Test {
 protected:
  WorkSpreadsheetPaneTest() : pane(&view, nullptr, &notice) {
    pane.resize(800, 600);
    Sheet cells;
    // Tabs part the columns and CR LF the rows, so "1" lands in cell (2, 1) and "30" in cell (4,
    // 2). The expected positions in the tests rest on this.
    cells.ReadTabText(QStringLiteral("A\tB\r\n1\t10\r\n2\t20\r\n3\t30"), QStringLiteral("Work"));
    pane.GetSheet()->SetSheet(cells);
  }
  void Select(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    // The range is set first and the signal is then emitted by hand, so a slot that reads the
    // selection finds the new one.
    pane.GetSheet()->SetSelectedRange(CellRange{firstRow, firstColumn, lastRow, lastColumn});
    emit pane.GetSheet()->SelectionChangedAt(firstRow, firstColumn);
  }
  QString Cell(int row, int column) const { return pane.GetSheet()->GetSheet().GetCellText(row, column); }

  // The pane holds pointers to the view and the notice. Members are built in this order and
  // destroyed in reverse, so both outlive the pane.
  RegisteringView view;
  test::RecordingNotice notice;
  WorkSpreadsheetPane pane;
};

TEST_F(WorkSpreadsheetPaneTest, AChartRequestIsAnsweredOnlyAfterASelection) {
  InstantChartDialog chart(nullptr);
  pane.FillInstantChart(&chart, QStringLiteral("Plan"));
  EXPECT_TRUE(view.registered.empty()) << "no cells selected yet";
  EXPECT_EQ(chart.GetContent().values.GetColumns(), 3) << "the placeholder stays";

  // Rows 2 to 4 by columns 1 to 2 give an array of 3 by 2; its element (3, 2) is sheet cell (4,
  // 2), which holds 30.
  Select(2, 1, 4, 2);
  pane.FillInstantChart(&chart, QStringLiteral("Plan"));
  ASSERT_EQ(view.registered.size(), 1u);
  const ChartDataArray& values = chart.GetContent().values;
  ASSERT_EQ(values.GetRows(), 3);
  ASSERT_EQ(values.GetColumns(), 2);
  EXPECT_EQ(values.GetAt(3, 2), 30);
  EXPECT_EQ(chart.GetContent().title, "Work Spreadsheet");
  EXPECT_EQ(chart.windowTitle(), "Chart : Plan");

  // Whole columns: an empty chart.
  Select(1, 1, pane.GetSheet()->GetRowCount() - 1, 2);
  // The same dialog is filled again, so an empty array shows that the earlier 3 by 2 values were
  // replaced.
  pane.FillInstantChart(&chart, QStringLiteral("Plan"));
  EXPECT_TRUE(chart.GetContent().values.IsEmpty());
}

TEST_F(WorkSpreadsheetPaneTest, TheMenuCommandsEditTheSelection) {
  Select(2, 1, 2, 2);
  // Inserting answers with entire rows and deleting with a vertical shift, so one test covers both
  // kinds of move.
  pane.SetShiftAsker([](bool inserting) { return inserting ? WorkSpreadsheetPane::kEntireRows : WorkSpreadsheetPane::kShiftVertically; });
  pane.RunCommand(WorkSpreadsheetPane::kInsertCommand);
  EXPECT_EQ(Cell(2, 1), "");
  EXPECT_EQ(Cell(3, 1), "1") << "the rows moved down";
  // Only column 1 is selected. After the insertion it holds "1" in row 3 and "2" in row 4, so the
  // deletion brings "2" up while "10" stays beside it.
  Select(3, 1, 3, 1);
  pane.RunCommand(WorkSpreadsheetPane::kDeleteCommand);
  EXPECT_EQ(Cell(3, 1), "2") << "the column's cells moved up";
  EXPECT_EQ(Cell(3, 2), "10") << "the other column stays";

  Select(3, 2, 3, 2);
  pane.SetFormatAsker([](const QString&) { return QStringLiteral("0.00"); });
  pane.RunCommand(WorkSpreadsheetPane::kFormatCommand);
  EXPECT_EQ(pane.GetSheet()->GetItemText(3, 2), "10.00") << "shown in its format";
  EXPECT_EQ(Cell(3, 2), "10") << "kept as typed";

  pane.RunCommand(WorkSpreadsheetPane::kCopyCommand);
  // The copy takes the displayed text, not the typed one, and ends the row with CR LF.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "10.00\r\n");
  pane.RunCommand(WorkSpreadsheetPane::kClearCommand);
  EXPECT_EQ(Cell(3, 2), "");
  pane.GetSheet()->SetFocusCell(6, 3);
  // The paste starts at the focus cell (6, 3), so "y" belongs in (6, 4) and the second line in (7,
  // 3).
  QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\r\n\x01z"));
  pane.RunCommand(WorkSpreadsheetPane::kPasteCommand);
  EXPECT_EQ(Cell(6, 4), "y");
  EXPECT_EQ(Cell(7, 3), QStringLiteral("\x01z"));

  Select(2, 1, 4, 2);
  pane.RunCommand(WorkSpreadsheetPane::kCreateChartCommand);
  ASSERT_EQ(pane.GetChartObjects().size(), 1u);
  // The chart's first corner is the selection's last cell, (4, 2); it reaches 10 rows and 4
  // columns further, to (14, 6).
  const WorkSheetChart& chart = pane.GetChartObjects().front();
  EXPECT_EQ(chart.place.firstRow, 4);
  EXPECT_EQ(chart.place.firstColumn, 2);
  EXPECT_EQ(chart.place.lastRow, 14);
  EXPECT_EQ(chart.place.lastColumn, 6);
}

TEST_F(WorkSpreadsheetPaneTest, TheSheetTravelsWithTheDocument) {
  Select(2, 1, 4, 2);
  pane.RunCommand(WorkSpreadsheetPane::kCreateChartCommand);
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nA.\r\n"));
  pane.Save(controller.GetLayerList());
  const DocumentWriteResult written = WriteDocumentStream(controller.GetLayerList());
  ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);
  DocumentReadResult read = ReadDocumentStream(written.contents);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);

  // A fresh pane has none of these cells, so what it shows can only come from the document read
  // back.
  WorkSpreadsheetPane reopened(&view, nullptr, &notice);
  reopened.Load(*read.document);
  EXPECT_EQ(reopened.GetSheet()->GetSheet().GetCellText(4, 2), "30");
  EXPECT_EQ(reopened.GetChartObjects().size(), 1u);
  EXPECT_FALSE(reopened.IsKeepingStoredBlock());
}

TEST_F(WorkSpreadsheetPaneTest, AnUnreadableStoredSheetSurvivesUntilTheUserStartsANewOne) {
  LayerList layers;
  // The length is given because the block holds zero bytes, at which a plain string would end: 4
  // bytes and 6 letters make 10.
  const QByteArray foreign("\x06\x00\x00\x00" "OLE2..", 10);
  layers.SetWorkSpreadsheet(foreign, 6);
  pane.Load(layers);
  EXPECT_TRUE(pane.IsKeepingStoredBlock());
  EXPECT_FALSE(pane.GetSheet()->IsEditable());

  notice.answerYes = false;
  // Answering no must leave the block alone, so the save that follows writes the same bytes.
  pane.RunCommand(WorkSpreadsheetPane::kClearCommand);
  EXPECT_EQ(notice.questions.size(), 1);
  pane.Save(layers);
  EXPECT_EQ(layers.GetWorkSpreadsheet(), foreign) << "written back unchanged";

  notice.answerYes = true;
  pane.GetSheet()->SetFocusCell(1, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("new"));
  // With yes the paste goes through on a new sheet, and the next save replaces the foreign block
  // with one that can be read.
  pane.RunCommand(WorkSpreadsheetPane::kPasteCommand);
  EXPECT_FALSE(pane.IsKeepingStoredBlock());
  pane.Save(layers);
  WorkSheetContent saved;
  ASSERT_EQ(ReadWorkSheetBlock(layers.GetWorkSpreadsheet(), saved), WorkSheetReadStatus::kRead);
  EXPECT_EQ(saved.sheet.GetCellText(1, 1), "new");
}

}  // namespace
}  // namespace vorrel
