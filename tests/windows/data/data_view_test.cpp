// The Data view in a document window: selecting boxes from cells and rows
// from the diagram, undoable cell and field edits, the entry bar, the
// context menu, help, printing, the document's data commands and the
// exports of cells and layers.

#include "windows/data/data_view.h"

#include "engine/data/query_wizard_binding.h"
#include "engine/data/recording_notice.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/number_format_list.h"
#include "engine/model/stored_query.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/message_target.h"
#include "engine/platform/shared_library.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/util/file_dialog_runner.h"
#include "engine/util/spreadsheet_export.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "support/odbc_fixture.h"
#include "support/temp_config.h"
#include "windows/app/child_frame.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/export_data_selection_dlg.h"
#include "windows/data/manage_data_queries_dlg.h"
#include "windows/data/open_workbook_dlg.h"
#include "windows/dialogs/data_field_dialog.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/enter_dialog.h"
#include "windows/widgets/view_switch_splitter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWizard>

#include <gtest/gtest.h>

#include <memory>

namespace vorrel::test {
namespace {

// Drives a live child frame whose right pane shows the data grid, and judges each gesture by what
// it leaves behind: box values, cell texts, the undo count and the messages the recorder hears.
// The base fixture builds four boxes with three fields; the two fixtures derived from it add a
// canned file dialog, and one of them also a scripted query library and a SQLite database. Modal
// windows block the call that opens them, so their answers are queued on a timer beforehand and
// run from the nested event loop. Replaced runners and library paths are static settings that
// outlive a test, so they are put back afterwards.
class FrameRecorder : public MessageTarget {
 public:
  // Detaches in the destructor body, while the list of heard messages still exists.
  ~FrameRecorder() override { DetachMessages(); }
  // Keeps each message as id, wParam, lParam, which is why tests read element 1 for wParam and
  // element 2 for lParam. The sender gets 1 back whatever the message was.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({static_cast<qint64>(id), static_cast<qint64>(wParam), static_cast<qint64>(lParam)});
    return 1;
  }
  // Filters by id and keeps the order of arrival, so back() is the latest report of that kind.
  std::vector<std::array<qint64, 3>> Of(MessageId id) const {
    std::vector<std::array<qint64, 3>> found;
    for (const auto& m : heard)
      if (m[0] == id) found.push_back(m);
    return found;
  }
  // Emptied at the end of the fixture's SetUp, so a test counts what it caused itself.
  std::vector<std::array<qint64, 3>> heard;
};

// Answers every file dialog with one path.
class FixedFileAnswer : public FileDialogRunner {
 public:
  // An empty path plays a cancelled dialog: the result is not accepted and lists no paths. The
  // request is not looked at, so open and save dialogs get the same answer.
  FileDialogResult Run(const FileDialogRequest&) override {
    FileDialogResult result;
    result.accepted = !path.isEmpty();
    if (result.accepted) result.paths = {path};
    return result;
  }
  // Set this before the call that opens the dialog. It stays in force for later dialogs until it
  // is changed.
  QString path;
};

// The kind is the same number that the tests hand to NumberFormatList::FormatValue to build an
// expected cell text. An empty formula makes a field with typed values. Formula letters count from
// the box text in grid column 1, so B is the first field and C the second.
std::unique_ptr<DataField> MakeViewField(const QString& name, int kind, const QString& formula = {}) {
  auto field = std::make_unique<DataField>();
  field->SetName(name);
  field->SetFormatKind(kind);
  field->SetFormula(formula);
  return field;
}

// Closes the next modal window or popup once the event loop runs.
void CloseNextModal() {
  // The timer cannot fire before an event loop runs, so call this ahead of the blocking call; the
  // loop inside that call then closes the window. A popup is closed before a modal window.
  QTimer::singleShot(0, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

// A document window with four boxes whose fields are Cost (General),
// Price (Fixed 0.00) and Total = B + C, showing the Data view.
class DataViewTest : public ::testing::Test {
 protected:
  // The order counts: the frame must exist before the accessors work, the boxes must exist before
  // they get values, and the Data view is shown last so that it is built from finished data.
  void SetUp() override {
    CursorTable::Global().Load();
    // An empty layout step, as these tests look at values and cells and not at where boxes are
    // drawn.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    frame = std::make_unique<CChildFrame>();
    frame->resize(900, 500);
    frame->show();
    frame->OnInitialUpdate();
    // From here on the controller reports to the recorder instead of the real frame, which lets
    // tests read the reports.
    Controller().SetFrame(&recorder);
    // The four lines after the title and the blank line become the boxes of grid rows 1 to 4.
    Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\nThree.\r\nFour.\r\n"));
    DataFieldList& fields = Model().GetDataFields();
    fields.AddField(MakeViewField("Cost", 0));
    fields.AddField(MakeViewField("Price", 4));
    fields.AddField(MakeViewField("Total", 4, "B+C"));
    int n = 0;
    for (Box* box : Model().GetBoxList()->GetBoxes()) {
      // Starts from an empty list so that value i belongs to field i; leftover values would shift
      // the three added below.
      box->GetDataValues().RemoveAll();
      // Box n, counted from 0, gets Cost n + 1 and Price 10 * (n + 1). The third box has 3 and 30,
      // and its Total of 0 becomes 33 once the formulas are computed.
      box->GetDataValues().Add(DataValue(n + 1, QString()));
      box->GetDataValues().Add(DataValue(10 * (n + 1), QString()));
      box->GetDataValues().Add(DataValue(0, QString()));
      ++n;
    }
    // Replaces the zeros put in for Total; without it the calculated column would start out wrong.
    Model().ComputeFormulaValues();
    View().SetUserNotice(&notice);
    frame->SwitchRightView(frame->GetDataViewId());
    QCoreApplication::processEvents();
    // Drops the messages caused by building the window, so they don't mix with those a test
    // provokes.
    recorder.heard.clear();
  }
  // The notice is taken away first because the view is reached through the frame. The frame then
  // goes while the recorder and the notice still live; left to the destructor it would go after
  // them, being declared before them.
  void TearDown() override {
    FileDialogRunner::SetCurrent(nullptr);
    View().SetUserNotice(nullptr);
    frame.reset();
    ViewController::SetLayoutRunner(nullptr);
  }

  ViewController& Controller() { return frame->GetView().GetController(); }
  // Asks the controller on each call, so after a layer is created or switched it gives the model
  // that is current then. Don't keep the reference across such a change.
  DiagramModel& Model() { return *Controller().GetModel(); }
  CZorbDoc& Document() { return frame->GetDocument(); }
  DataView& View() { return *dynamic_cast<DataView*>(frame->GetSplitter().GetPaneView(frame->GetDataViewId())); }
  DataFieldGrid& Grid() { return View().GetGrid(); }
  EnterDialog& Bar() { return *View().GetEntryBar(); }
  int Steps() { return Controller().GetUndoManager().GetUndoCount(); }
  UndoStep* Newest() { return Controller().GetUndoManager().GetNewestStep(0); }
  // The point is in viewport coordinates. A caller that needs another widget's coordinates maps it
  // through the global position first.
  QPoint CellCentre(int row, int column) { return Grid().visualRect(Grid().model()->index(row, column)).center(); }
  // The row is a grid row with the header as 0, but the field counts from 0 without the two
  // leading columns. Grid column 3 is therefore field 1, the Price, and column 4 is field 2, the
  // Total.
  double Value(int row, int field) { return Grid().GetBoxOfRow(row)->GetDataValues().GetAt(field).GetNumber(); }
  // Runs the document's command rather than calling the undo manager, so the refresh of the grid
  // that follows an undo is tested too.
  void Undo(bool redo = false) { Document().OnCommand(redo ? kDocCmdRedo : kDocCmdUndo); }

  std::unique_ptr<CChildFrame> frame;
  FrameRecorder recorder;
  RecordingNotice notice;
};

TEST_F(DataViewTest, ClickingACellSelectsItsBoxAndReportsTheCell) {
  // Four box rows, plus the header in row 0 and the totals in the last row.
  ASSERT_EQ(Grid().GetRowCount(), 4 + 2);
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
  Box* second = Grid().GetBoxOfRow(2);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), second);
  const auto reports = recorder.Of(kMsgStatusText);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back()[1], DataView::kStatusTextId);
  // The row sits in the low 16 bits and the column above them: row 2, column 3 gives 2 + 196608 =
  // 196610.
  EXPECT_EQ(reports.back()[2], 2 | (3 << 16));
  // Column 1 is A, so column 3 reads as C; the row number is used as it is.
  EXPECT_EQ(Bar().GetAddress(), QStringLiteral("C2"));

  // The diagram's selection brings its row back.
  Box* fourth = Grid().GetBoxOfRow(4);
  Controller().GetSelection().SelectObject(fourth, 0);
  SendMessage(&View(), kMsgPanelSelectionChanged);
  // The selection covers the row from the box text in column 1 to the last field and leaves out
  // the number in column 0.
  EXPECT_EQ(Grid().GetSelectedCellRange(), (CellRange{4, 1, 4, Grid().GetColumnCount() - 1}));
  // Only the row is reported for a whole row: the column part in the high bits is 0.
  EXPECT_EQ(recorder.Of(kMsgStatusText).back()[2], 4);
}

TEST_F(DataViewTest, ACellEditIsOneBoxDataStepThatUndoAndRedoShowAgain) {
  const int before = Steps();
  // Plays an edit by hand: the cell takes the new text, then EditEnded announces it as the end of
  // in-place typing would. The value reaches the box and the undo list through that signal.
  Grid().SetCurrentCell(2, 3);
  Grid().SetCellText(2, 3, QStringLiteral("5"));
  Controller().GetSelection().SelectObject(Grid().GetBoxOfRow(2), 0);
  emit Grid().EditEnded(2, 3);
  ASSERT_EQ(Steps(), before + 1);
  EXPECT_EQ(Newest()->GetAction(), kUndoChangeBoxData);
  // For this kind of step the old value holds the index of the changed box, not the former cell
  // content.
  EXPECT_EQ(Newest()->GetOldValue(), Grid().GetBoxIndexOfRow(2));
  EXPECT_EQ(Newest()->GetNewValue(), 1);
  EXPECT_EQ(Value(2, 1), 5);
  // The calculated field followed, and the entry bar shows the new value.
  EXPECT_EQ(Value(2, 2), 2 + 5);
  // The bar writes a whole number with a trailing point, while the cell uses the format of its
  // field.
  EXPECT_EQ(Bar().GetContent(), QStringLiteral("5."));

  Undo();
  EXPECT_EQ(Value(2, 1), 20);
  // The expected text comes from the formatter itself, so the test doesn't depend on how this
  // format is spelled.
  EXPECT_EQ(Grid().GetItemText(2, 3), NumberFormatList().FormatValue(4, 20, QString()));
  Undo(true);
  EXPECT_EQ(Value(2, 1), 5);
  EXPECT_EQ(Grid().GetItemText(2, 3), NumberFormatList().FormatValue(4, 5, QString()));
}

TEST_F(DataViewTest, ABoxRowRefreshedFromOutsideRecalculatesItsFormulaAndTheTotals) {
  // As the Box Information window's data page leaves a box: new values,
  // the calculated one stale.
  Box* second = Grid().GetBoxOfRow(2);
  // Written straight into the box, past the grid, so Total still holds 22 until the message below
  // arrives.
  second->GetDataValues().GetAt(1).SetNumber(7);
  // The message carries the index of the box, not its grid row.
  SendMessage(&View(), kMsgRefreshBoxRow, static_cast<WPARAM>(Grid().GetBoxIndexOfRow(2)));
  EXPECT_EQ(Value(2, 2), 2 + 7);
  EXPECT_EQ(Grid().GetItemText(2, 4), NumberFormatList().FormatValue(4, 9, QString()));
  const int totals = Grid().GetRowCount() - 1;
  // The totals row must be recomputed as well: 10 + 7 + 30 + 40 = 87, where it was 100 before.
  EXPECT_EQ(Grid().GetItemText(totals, 3), NumberFormatList().FormatValue(4, 10 + 7 + 30 + 40, QString()));
}

TEST_F(DataViewTest, TemplateFieldsAreOneStepEachAndKeepOrReplaceTheLayersFields) {
  DataFieldList templ;
  templ.AddField(MakeViewField("Hours", 4));
  templ.AddField(MakeViewField("Owner", 0));
  templ.AddField(MakeViewField("Due", 13));
  struct Case {
    int replace;
    QStringList names;
  };
  const Case cases[] = {
      {0, {"Cost", "Price", "Total", "Hours", "Owner", "Due"}},
      {1, {"Hours", "Owner", "Due"}},
  };
  for (const Case& c : cases) {
    const int before = Steps();
    View().AddTemplateFields(templ, c.replace);
    // Replacing takes no extra steps: dropping the old fields is covered by the three steps of the
    // added ones.
    EXPECT_EQ(Steps(), before + 3) << c.replace;
    EXPECT_EQ(Newest()->GetAction(), kUndoChangeDataField);
    QStringList names;
    Model().GetDataFields().GetNames(names);
    EXPECT_EQ(names, c.names) << c.replace;
    // The grid was rebuilt with a column per field, and every box has a
    // value per field.
    EXPECT_EQ(Grid().GetColumnCount(), c.names.size() + DataFieldGrid::kFirstDataColumn);
    // Values must stay parallel to the fields, so the first box has six values in the first case
    // and three in the second.
    EXPECT_EQ(Grid().GetBoxOfRow(1)->GetDataValues().GetCount(), c.names.size());
    // Three undos give the fields back.
    for (int i = 0; i < 3; ++i) Undo();
    names.clear();
    Model().GetDataFields().GetNames(names);
    // Holds for both cases, so the undo also brings back the fields that a replacing template
    // removed. The second case then starts from the same fields as the first.
    EXPECT_EQ(names, (QStringList{"Cost", "Price", "Total"})) << c.replace;
    EXPECT_EQ(Grid().GetColumnCount(), 3 + DataFieldGrid::kFirstDataColumn);
  }
}

TEST_F(DataViewTest, RenamingAFieldIsAFieldStepThatDropsTheTextLayouts) {
  // Takes the place of the dialog's modal run: it types the name, accepts, and returns the result
  // the caller would get from the user.
  DataFieldDialog::SetRunner([](DataFieldDialog& dialog) {
    dialog.GetNameEdit().setText(QStringLiteral("Amount"));
    dialog.accept();
    return dialog.result();
  });
  // Selects the whole Cost column below the header, totals row included, which is a selection that
  // Rename accepts.
  Grid().SetSelectedRange({1, 2, Grid().GetRowCount() - 1, 2});
  ASSERT_TRUE(View().IsCommandEnabled(DataView::kCmdRenameDataField));
  const int before = Steps();
  EXPECT_TRUE(View().RunCommand(DataView::kCmdRenameDataField));
  // Put back at once; otherwise this answer would also serve field dialogs in later tests.
  DataFieldDialog::SetRunner({});
  // A lower bound only, as a rename may record more than its own step. The field step must still
  // be the newest, which the next line checks.
  EXPECT_GE(Steps(), before + 1);
  EXPECT_EQ(Newest()->GetAction(), kUndoChangeDataField);
  EXPECT_EQ(Model().GetDataFields().GetField(0)->GetName(), QStringLiteral("Amount"));
  EXPECT_EQ(Grid().GetItemText(0, 2), QStringLiteral("Amount"));
  // Values stay with the renamed field.
  EXPECT_EQ(Value(3, 0), 3);
}

TEST_F(DataViewTest, AHiddenViewIgnoresRebuildsAndKeepsItsColumnWidths) {
  Grid().SetColumnWidth(3, 123);
  // After a refresh with 1 the width of grid column 3 is found in field 1, from where a later
  // rebuild can take it.
  SendMessage(&View(), kMsgRefresh, 1);
  EXPECT_EQ(Model().GetDataFields().GetField(1)->GetColumnWidth(), 123);
  frame->SwitchRightView(frame->GetEditorViewId());
  ASSERT_FALSE(View().isVisible());
  Model().GetDataFields().AddField(MakeViewField("Late", 0));
  // The model has four fields now, but the hidden view lets the message pass and keeps its five
  // columns.
  SendMessage(&View(), kMsgRefresh, 0);
  EXPECT_EQ(Grid().GetColumnCount(), 3 + DataFieldGrid::kFirstDataColumn);
  // Showing the view makes up for the skipped refresh: the late field gets its column, and column
  // 3 gets its width of 123 back.
  frame->SwitchRightView(frame->GetDataViewId());
  EXPECT_EQ(Grid().GetColumnCount(), 4 + DataFieldGrid::kFirstDataColumn);
  EXPECT_EQ(Grid().GetColumnWidth(3), 123);
}

TEST_F(DataViewTest, ALayerWithoutBoxesShowsTheHeaderAndTakesNoText) {
  Controller().SetScriptAndApply(QString());
  // Any box left by the empty script is made invisible, since only visible boxes should give rows.
  for (Box* box : Model().GetBoxList()->GetBoxes()) box->GetFormat().SetVisible(false);
  SendMessage(&View(), kMsgRefresh, 0);
  // With no boxes the totals row is left out too, so the header stands alone.
  EXPECT_EQ(Grid().GetRowCount(), 1);
  const int before = Steps();
  const QString text = QStringLiteral("7");
  // The text travels as a pointer in lParam, so the string has to live until the call returns.
  SendMessage(&View(), kMsgEnterCellText, 0, reinterpret_cast<LPARAM>(&text));
  EXPECT_EQ(Steps(), before);
  EXPECT_FALSE(Bar().GetContentEdit()->isEnabled());
}

TEST_F(DataViewTest, TheEntryBarFollowsTheCellAndCommitsOrRestoresItsText) {
  struct Case {
    int row;
    int column;
    bool enabled;
  };
  // A value, a calculated value, a box text, the header and the totals.
  const Case cases[] = {{1, 2, true}, {1, 4, false}, {1, 1, false}, {0, 2, false}, {5, 2, false}};
  for (const Case& c : cases) {
    Grid().SetCurrentCell(c.row, c.column);
    // Called explicitly so that the check doesn't depend on whether setting the current cell
    // already updated the bar.
    View().UpdateEntryBar();
    EXPECT_EQ(Bar().GetContentEdit()->isEnabled(), c.enabled) << c.row << "," << c.column;
  }
  Grid().SelectCell(3, 3);
  View().UpdateEntryBar();
  // Row 3, column 3 is the Price of the third box, 10 * 3, written the way the bar writes whole
  // numbers.
  EXPECT_EQ(Bar().GetContent(), QStringLiteral("30."));
  // Enter in the bar commits its text as one step.
  const int before = Steps();
  Bar().GetContentEdit()->setText(QStringLiteral("42"));
  QTest::keyClick(Bar().GetContentEdit(), Qt::Key_Return);
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(Value(3, 1), 42);
  // Escape shows the text it showed before.
  Bar().GetContentEdit()->setText(QStringLiteral("99"));
  QTest::keyClick(Bar().GetContentEdit(), Qt::Key_Escape);
  // Escape goes back to the text the bar showed after the commit, 42 with its point, and not to
  // the 30 from before it. Nothing reaches the box.
  EXPECT_EQ(Bar().GetContentEdit()->text(), QStringLiteral("42."));
  EXPECT_EQ(Value(3, 1), 42);
  // The controller's switch of layers only gives the grid the focus.
  SendMessage(&View(), kMsgEnterCellText, 0, 0);
  // A null text pointer means that there is no text to enter, so no step is added.
  EXPECT_EQ(Steps(), before + 1);
}

TEST_F(DataViewTest, TheContextMenuKeepsABlockAndMovesASingleCell) {
  Grid().SetSelectedRange({1, 2, 3, 3});
  // Has to be queued first: the menu runs its own event loop inside OnContextMenu.
  CloseNextModal();
  // The view wants a point in its own coordinates, so the grid point goes through the global
  // position.
  View().OnContextMenu(View().mapFromGlobal(Grid().viewport()->mapToGlobal(CellCentre(4, 4))));
  // The click at row 4, column 4 lies outside the block, and the block still stays selected.
  EXPECT_EQ(Grid().GetSelectedCellRange(), (CellRange{1, 2, 3, 3}));

  Grid().SetSelectedRange({1, 2, 1, 2});
  CloseNextModal();
  View().OnContextMenu(View().mapFromGlobal(Grid().viewport()->mapToGlobal(CellCentre(4, 3))));
  // With a single cell selected, the selection moves to the cell under the pointer, so the menu's
  // commands act on what was clicked.
  EXPECT_EQ(Grid().GetSelectedCellRange(), (CellRange{4, 3, 4, 3}));

  // Builds the menu without showing it, so its entries can be read; their order is part of the
  // check.
  const std::unique_ptr<QMenu> menu = View().BuildContextMenu();
  QList<CommandId> ids;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) ids.append(action->data().toUInt());
  EXPECT_EQ(ids, (QList<CommandId>{57635, 57634, 57637, 32807, 32808, 32809, 32965, 32979}));
}

TEST_F(DataViewTest, ABlockDraggedWithTheMouseMovesItsValuesAndCtrlCopiesThem) {
  // The drop lands at the point and with the keys the runner is told.
  QPoint dropAt;
  Qt::KeyboardModifiers keys;
  Qt::DropAction taken = Qt::IgnoreAction;
  // Stands where the blocking system drag would run and sends the events itself. The lambda refers
  // to locals of this test, so it must be removed before the test ends.
  GridCtrl::SetDragRunner([&](QDrag& drag) {
    QDropEvent drop(dropAt, Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton, keys);
    // As the window system delivers it: the drag enters and moves over the
    // grid before it drops.
    QDragEnterEvent enter(dropAt, Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton, keys);
    QApplication::sendEvent(Grid().viewport(), &enter);
    QDragMoveEvent over(dropAt, Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton, keys);
    QApplication::sendEvent(Grid().viewport(), &over);
    QApplication::sendEvent(Grid().viewport(), &drop);
    // A drop that the grid refuses counts as no action, which tells the grid to leave the source
    // cells alone.
    taken = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return taken;
  });
  // One complete gesture: press on a source cell, move with the button held, release at the
  // target. The target and the keys are stored first because the runner reads them during the
  // move.
  const auto drag = [&](int row, int column, int toRow, int toColumn, Qt::KeyboardModifiers withKeys = {}) {
    dropAt = CellCentre(toRow, toColumn);
    keys = withKeys;
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    const QPoint to = CellCentre(toRow, toColumn);
    // Built by hand so that the event names the left button as held; a move without it would not
    // be a drag.
    QMouseEvent move(QEvent::MouseMove, to, Grid().viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Grid().viewport(), &move);
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, CellCentre(toRow, toColumn));
  };

  // The Cost of boxes 1 and 2 onto the Price of boxes 3 and 4: a move.
  Grid().SetSelectedRange({1, 2, 2, 2});
  const int before = Steps();
  // The offset is two rows down and one column right, so Cost 1 and 2 land in Price of rows 3 and
  // 4.
  drag(1, 2, 3, 3);
  EXPECT_EQ(taken, Qt::MoveAction);
  EXPECT_EQ(Value(3, 1), 1);
  EXPECT_EQ(Value(4, 1), 2);
  // A moved cell is left with 0 and its row stays where it is.
  EXPECT_EQ(Value(1, 0), 0);
  EXPECT_EQ(Value(2, 0), 0);
  // The calculated field and the landing block follow; each cell is a step.
  EXPECT_EQ(Value(3, 2), 3 + 1);
  EXPECT_EQ(Grid().GetSelectedCellRange(), (CellRange{3, 3, 4, 3}));
  // Two cells written and two emptied make four steps.
  EXPECT_EQ(Steps(), before + 4);
  Undo();
  // One undo takes back a single cell. The landing cell of row 4 was written last, so it is the
  // first to return; the emptied sources stay at 0.
  EXPECT_EQ(Value(4, 1), 40);

  // With Ctrl the source keeps its values.
  Grid().SetSelectedRange({3, 2, 4, 2});
  // Copies Cost 3 and 4 from rows 3 and 4 up into Price of rows 1 and 2.
  drag(3, 2, 1, 3, Qt::ControlModifier);
  EXPECT_EQ(taken, Qt::CopyAction);
  EXPECT_EQ(Value(1, 1), 3);
  EXPECT_EQ(Value(2, 1), 4);
  EXPECT_EQ(Value(3, 0), 3);

  // Box texts, numbers and calculated cells are never written, a value that
  // finds no cell to take it stays where it was, and a drop where the block
  // came from changes nothing.
  const int steps = Steps();
  struct Drop {
    CellRange block;
    int toRow, toColumn;
  };
  // The targets in turn are the box texts in column 1, the numbers in column 0, the block's own
  // place, and the calculated Total in column 4.
  for (const Drop& d : {Drop{{3, 2, 4, 2}, 1, 1}, Drop{{3, 2, 4, 2}, 4, 0}, Drop{{3, 2, 4, 2}, 3, 2},
                        Drop{{1, 3, 1, 3}, 1, 4}}) {
    // Selected anew each time, since the drag starts on a cell of the block and must carry all of
    // it.
    Grid().SetSelectedRange(d.block);
    drag(d.block.minRow, d.block.minCol, d.toRow, d.toColumn);
  }
  EXPECT_EQ(Grid().GetItemText(1, 1), QStringLiteral("One."));
  EXPECT_EQ(Value(3, 0), 3);
  EXPECT_EQ(Value(1, 1), 3);
  // Not even a step without effect may be recorded for a refused drop.
  EXPECT_EQ(Steps(), steps);

  // A click on the selection without moving is a click: the cell alone.
  Grid().SetSelectedRange({1, 2, 4, 3});
  // The press falls inside the selection, where a drag could start. The release without movement
  // must therefore still cut the selection down to the clicked cell.
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
  EXPECT_EQ(Grid().GetSelectedCellRange(), (CellRange{2, 3, 2, 3}));
  GridCtrl::SetDragRunner(nullptr);

  // Text dropped from another program lands as a paste.
  QMimeData outside;
  // A tab separates cells and the line end closes the row, so 7 goes to Cost and 8 to the Price
  // beside it.
  outside.setText(QStringLiteral("7\t8\r\n"));
  QDragEnterEvent enter(CellCentre(4, 2), Qt::CopyAction, &outside, Qt::LeftButton, {});
  QApplication::sendEvent(Grid().viewport(), &enter);
  QDropEvent drop(CellCentre(4, 2), Qt::CopyAction, &outside, Qt::LeftButton, {});
  QApplication::sendEvent(Grid().viewport(), &drop);
  EXPECT_EQ(Value(4, 0), 7);
  EXPECT_EQ(Value(4, 1), 8);
}

TEST_F(DataViewTest, HelpPrintingAndPreview) {
  EXPECT_EQ(SendMessage(&View(), kMsgHelpRequest), 1);

  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("data.pdf")));
  EXPECT_EQ(View().PrintTo(printer), 1);
  EXPECT_GT(QFile(dir.filePath(QStringLiteral("data.pdf"))).size(), 0);

  // The preview runs modally inside RunCommand, so its closing is queued beforehand.
  CloseNextModal();
  View().RunCommand(DataView::kCmdFilePrintPreview);
  const auto previews = recorder.Of(kMsgPrintPreview);
  // The frame is told twice, with 1 first and 0 afterwards, so it can undo whatever it changed for
  // the preview.
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[0][1], 1);
  EXPECT_EQ(previews[1][1], 0);
}

TEST_F(DataViewTest, TheDocumentsDataCommandsFollowTheViewTheGridAndTheQueries) {
  // The expected vectors below follow this order.
  const CommandId ids[] = {kDocCmdLoadDataTemplate, kDocCmdImportDataFile,    kDocCmdNewQuery,
                           kDocCmdRunSavedQuery,    kDocCmdManageDataQueries, kDocCmdRefreshAllQueries};
  const auto states = [&] {
    std::vector<bool> enabled;
    for (CommandId id : ids) enabled.push_back(Document().OnUpdateCommand(id).enabled);
    return enabled;
  };
  Grid().SetSelectedRange({1, 2, 2, 3});
  // Managing and refreshing need a stored query; the other four go by the selection and the view.
  EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true, false, false}));
  StoredQuery query;
  query.name = QStringLiteral("q");
  Model().GetQueries().AddCopy(&query);
  EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true, true, true}));
  // Outside the data cells no data can come in.
  Grid().SetSelectedRange({1, 1, 1, 1});
  // Column 1 holds box texts, so import, new query and saved query are off. The template adds
  // whole fields and stays on, and the stored query keeps the last two on.
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, true, true}));
  frame->SwitchRightView(frame->GetEditorViewId());
  // Without the Data view on screen all six are off, even though the layer still has a stored
  // query.
  EXPECT_EQ(states(), (std::vector<bool>(6, false)));
}

// --- Exports.

// Runs Debian's own Python with the script; its standard output.
QString Python(const QString& script) {
  // Waits up to 60 seconds. Only standard output comes back, so a script that fails gives an empty
  // or cut text and the caller's comparison fails.
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
  python.waitForFinished(60000);
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// The sheets of a workbook as "name: cell|cell|...;row..." lines.
QString ReadWorkbook(const QString& path) {
  // The workbook is handed over as an open file because openpyxl refuses a path ending in .xls by
  // its name alone. An empty cell prints as nothing between two bars.
  return Python(QStringLiteral("import openpyxl\n"
                               "wb = openpyxl.load_workbook(open(r'%1', 'rb'))\n"
                               "for ws in wb.worksheets:\n"
                               "  print(ws.title + ': ' + ';'.join('|'.join('' if v is None else str(v) for v in r)"
                               " for r in ws.iter_rows(values_only=True)))\n")
                    .arg(path));
}

class DataExportTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    // The base TearDown removes the runner again, so this fixture needs no TearDown of its own.
    FileDialogRunner::SetCurrent(&files);
  }
  // A file that can't be opened gives a marker text instead of nothing, so a missing file is not
  // taken for an empty one.
  QByteArray FileBytes(const QString& name) {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir;
  FixedFileAnswer files;
};

TEST_F(DataExportTest, CsvOfTheSelectedBlockQuotesEveryCellAndEndsLinesWithCrLf) {
  Grid().SetItemText(1, 1, QStringLiteral("One, \"first\""));
  Grid().SetSelectedRange({1, 1, 2, 3});
  // The current cell matters to the export as well as the selection, as the second half of this
  // test shows, so it is put at the corner of the block.
  Grid().SetCurrentCell(1, 1);
  files.path = dir.filePath(QStringLiteral("block.csv"));
  EXPECT_EQ(Grid().ExportCsv(), 1);
  // Quotes inside a cell are doubled and the cell is quoted as a whole, which keeps its comma from
  // splitting it.
  const QString line1 = QStringLiteral("\"One, \"\"first\"\"\",\"%1\",\"%2\"\r\n")
                            .arg(Grid().GetItemText(1, 2), Grid().GetItemText(1, 3));
  const QString line2 =
      QStringLiteral("\"Two.\",\"%1\",\"%2\"\r\n").arg(Grid().GetItemText(2, 2), Grid().GetItemText(2, 3));
  EXPECT_EQ(FileBytes(QStringLiteral("block.csv")), (line1 + line2).toUtf8());

  // A current cell right of the block gives an empty file.
  Grid().SetCurrentCell(1, 4);
  files.path = dir.filePath(QStringLiteral("empty.csv"));
  EXPECT_EQ(Grid().ExportCsv(), 1);
  // The export still counts as done: it returns 1 and the file exists with no bytes in it.
  EXPECT_EQ(FileBytes(QStringLiteral("empty.csv")), QByteArray());

  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(DataExportTest, AFailedWriteSaysSoAndReportsFailure) {
  Grid().SetSelectedRange({1, 2, 1, 2});
  Grid().SetCurrentCell(1, 2);
  // The folder doesn't exist, so the file cannot be created.
  files.path = dir.filePath(QStringLiteral("no/such/folder/cells.csv"));
  EXPECT_EQ(Grid().ExportCsv(), 0);
  EXPECT_EQ(notice.messages.size(), 1);
  // This export takes its path directly and asks no file dialog, but a failure is reported in the
  // same way.
  EXPECT_EQ(Grid().ExportLayersToWorkbook({0}, dir.filePath(QStringLiteral("no/such/folder/t.xls"))), 0);
  EXPECT_EQ(notice.messages.size(), 2);
  // A failed workbook offers the comma-separated file instead.
  notice.answerYes = false;
  files.path = dir.filePath(QStringLiteral("no/such/folder/cells.xls"));
  EXPECT_EQ(Grid().ExportToExcel(), 0);
  // The offer is declined, so the export returns 0 after exactly one question.
  EXPECT_EQ(notice.questions, QStringList{LoadResourceString(kWorkbookFailedMessageId)});
}

TEST_F(DataExportTest, TheSelectionGoesIntoAWorkbookThatTheUserMayOpen) {
  Grid().SetSelectedRange({1, 2, 2, 3});
  Grid().SetCurrentCell(1, 2);
  files.path = dir.filePath(QStringLiteral("cells.xls"));
  // Declines the offer to open the finished workbook, so no other program is started. The export
  // itself still succeeds.
  notice.answerYes = false;
  EXPECT_EQ(Grid().ExportToExcel(), 1);
  EXPECT_EQ(notice.questions.size(), 1);
  EXPECT_EQ(ReadWorkbook(files.path), QStringLiteral("Sheet1: %1|%2;%3|%4")
                                          .arg(Grid().GetItemText(1, 2), Grid().GetItemText(1, 3),
                                               Grid().GetItemText(2, 2), Grid().GetItemText(2, 3)));
}

TEST_F(DataExportTest, LayersGoOneWorksheetEachNamedValidAndUnique) {
  LayerList& layers = Controller().GetLayerList();
  // A slash is not allowed in a worksheet name, and two layers share this one. The export must
  // turn it into Plan_A and Plan_A1, and give the third layer, which has no name, a name of its
  // own.
  Model().SetName(QStringLiteral("Plan/A"));
  Controller().CreateLayer();
  Model().SetName(QStringLiteral("Plan/A"));
  Controller().CreateLayer();
  Model().SetName(QString());
  // A table wider than the alphabet is written whole.
  for (int i = 0; i < 30; ++i) Model().GetDataFields().AddField(MakeViewField(QStringLiteral("F%1").arg(i), 0));
  // Goes back to the first layer, so the export has to visit the others itself and then return
  // here.
  Controller().SwitchToLayer(0);
  ASSERT_EQ(layers.GetLayerCount(), 3);
  const QString path = dir.filePath(QStringLiteral("layers.xls"));
  EXPECT_EQ(Grid().ExportLayersToWorkbook({0, 1, 2}, path), 1);
  const QStringList sheets = ReadWorkbook(path).split(u'\n');
  ASSERT_EQ(sheets.size(), 3);
  // The bar right after the colon shows that the first header cell is empty.
  EXPECT_TRUE(sheets[0].startsWith(QStringLiteral("Plan_A: |")));
  EXPECT_TRUE(sheets[1].startsWith(QStringLiteral("Plan_A1: ")));
  EXPECT_TRUE(sheets[2].startsWith(QStringLiteral("Empty Name: ")));
  // F29 is the last of the thirty added fields. With the two leading columns they pass Z, so a
  // column name of one letter would not reach it.
  EXPECT_TRUE(sheets[2].contains(QStringLiteral("F29"))) << sheets[2].toStdString();
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);
  // The grid shows the first layer again with its five columns, and not the wide table of the last
  // one.
  EXPECT_EQ(Grid().GetColumnCount(), 3 + DataFieldGrid::kFirstDataColumn);

  // Through the dialog: all layers.
  QTimer::singleShot(0, [] {
    // Runs from inside the dialog's own loop, so the dialog is found as the active modal widget.
    auto* dialog = qobject_cast<EXPORT_DATA_SELECTION_DLG*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->Button(EXPORT_DATA_SELECTION_DLG::kAllLayers)->click();
    dialog->accept();
  });
  const QString all = dir.filePath(QStringLiteral("all.xls"));
  EXPECT_EQ(View().ExportLayersToExcel(all), 1);
  EXPECT_EQ(ReadWorkbook(all).split(u'\n').size(), 3);
}

// --- Data from outside.

class DataQueryTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    FileDialogRunner::SetCurrent(&files);
    QueryWizardBinding::SetLibraryPath(QStringLiteral(QUERY_WIZARD_STANDIN));
    // Opens the same library that the binding was just given, so that a setting made through the
    // resolved function is there when the wizard call reads it.
    ASSERT_TRUE(control.Load(QStringLiteral(QUERY_WIZARD_STANDIN)));
    set = reinterpret_cast<void (*)(int, const char*)>(control.Resolve("standin_set"));
    database = OdbcFolder::Shared().SqliteDatabase(QStringLiteral("Sales"));
    // Three rows, one with a NULL label, so tests can tell a short result and an empty value from
    // cells that were left alone.
    ASSERT_TRUE(OdbcFolder::Shared().MakeSqlite(
        QStringLiteral("Sales"), QStringLiteral("create table items (cost real, price real, label text);"
                                                "insert into items values (7, 70, 'a'), (8, 80, NULL), (9, 90, 'c');")));
  }
  // The library path is reset here; the base then takes care of the dialogs, the frame and the
  // layout runner.
  void TearDown() override {
    QueryWizardBinding::SetLibraryPath(QString());
    DataViewTest::TearDown();
  }
  // Hands the library the command text that its wizard is to return, then runs the view's command
  // as the menu would.
  void NewQuery(const char* command) {
    set(0, command);
    View().RunDataCommand(kDocCmdNewQuery);
  }
  // Counts with a separate process that opens the database file, so the answer doesn't rest on the
  // connection under test.
  int Rows() {
    return Python(
               QStringLiteral(
                   "import sqlite3\nprint(sqlite3.connect(r'%1').execute('select count(*) from items').fetchone()[0])")
                   .arg(database))
        .toInt();
  }

  QTemporaryDir dir;
  QString database;
  FixedFileAnswer files;
  SharedLibrary control;
  // Points into the loaded library, so it can be called only while control keeps that library
  // open.
  void (*set)(int, const char*) = nullptr;
};

TEST_F(DataQueryTest, ANewQueryFillsTheSelectionAndIsStoredWithoutItsPassword) {
  Grid().SetSelectedRange({1, 2, 2, 3});
  const int before = Steps();
  NewQuery("GET DATA /TYPE=ODBC /CONNECT='DSN=Sales;PWD=topsecret;' /SELECT cost, price FROM items.");
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
  // All four cells together are one step, unlike a dragged block, where each cell is a step.
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(Newest()->GetAction(), kUndoChangeDataField);
  // The first result row, 7 and 70, fills grid row 1 and the second fills row 2. The third finds
  // no selected row and is dropped.
  EXPECT_EQ(Value(1, 0), 7);
  EXPECT_EQ(Value(1, 1), 70);
  EXPECT_EQ(Value(2, 0), 8);
  EXPECT_EQ(Grid().GetItemText(2, 3), NumberFormatList().FormatValue(4, 80, QString()));
  // Only the selection was filled.
  EXPECT_EQ(Value(3, 0), 3);
  ASSERT_EQ(Model().GetQueries().GetCount(), 1);
  const StoredQuery* query = Model().GetQueries().GetAt(0);
  EXPECT_EQ(query->name, QStringLiteral("Vorrel Query Name_0"));
  // The order is first row, first column, last row, last column.
  EXPECT_EQ(std::vector<int>(query->range, query->range + 4), (std::vector<int>{1, 2, 2, 3}));
  // The password entry is cut out and the rest of the string kept. The password itself has to be
  // remembered outside the stored query for the refresh below to connect.
  EXPECT_EQ(query->connection, QStringLiteral("DSN=Sales;"));
  // The period that ends the command is not part of the statement.
  EXPECT_EQ(query->select, QStringLiteral("SELECT cost, price FROM items"));
  EXPECT_TRUE(query->queryFile.isEmpty());

  // A refresh fills no more than the stored range, with the password of
  // this run.
  for (int row = 1; row <= 4; ++row) Grid().SetItemText(row, 2, QStringLiteral("0")), Grid().CommitCell(row, 2);
  Document().OnCommand(kDocCmdRefreshAllQueries);
  EXPECT_EQ(Value(1, 0), 7);
  EXPECT_EQ(Value(2, 0), 8);
  // The query yields three rows, but the stored range ends at row 2, so the 0 typed into row 3
  // stays.
  EXPECT_EQ(Value(3, 0), 0);
  // Undo takes the refresh back.
  Undo();
  EXPECT_EQ(Value(1, 0), 0);
}

TEST_F(DataQueryTest, StoredRangesAreClippedToTheDataCellsOfTodaysGrid) {
  StoredQuery query;
  query.connection = QStringLiteral("DSN=Sales");
  query.select = QStringLiteral("SELECT label, cost, price, cost, cost FROM items");
  // Reaches past the grid on all sides. Clipping must leave rows 1 to 4 and the typed columns 2
  // and 3.
  const int range[4] = {-3, 0, 400, 900};
  std::copy(range, range + 4, query.range);
  Model().GetQueries().AddCopy(&query);
  const QString boxText = Grid().GetItemText(1, 1);
  View().RunStoredQuery(0);
  EXPECT_EQ(Grid().GetItemText(0, 2), QStringLiteral("Cost"));
  EXPECT_EQ(Grid().GetItemText(1, 1), boxText);
  // Columns 2 and 3 took the first two columns of the result; the
  // calculated column and the totals row kept theirs.
  EXPECT_EQ(Grid().GetItemText(1, 2), QStringLiteral("a"));
  // The result's second column, cost, lands in Price because label took the first place.
  EXPECT_EQ(Value(1, 1), 7);
  // The text a counts as 0 in the formula, so the Total is 0 + 7.
  EXPECT_EQ(Value(1, 2), 0 + 7);
  // The label of the second row is NULL, which empties the cell instead of keeping its old value.
  EXPECT_EQ(Grid().GetItemText(2, 2), QString());
  // The result has three rows, so the fourth box keeps its Price although the range covers it.
  EXPECT_EQ(Value(4, 1), 40);
}

TEST_F(DataQueryTest, FailuresShowTheirMessageAndStoreNothing) {
  Grid().SetSelectedRange({1, 2, 3, 2});
  const int before = Steps();
  struct Case {
    const char* command;
    int message;
  };
  // An unknown data source has its own message. An unknown table and a command with a second
  // statement after a semicolon share the other one, also when the first part is a valid SELECT.
  const Case cases[] = {
      {"/CONNECT='DSN=Nowhere' /SELECT cost FROM items.", 6707},
      {"/CONNECT='DSN=Sales' /SELECT nothing FROM nowhere.", 6708},
      {"/CONNECT='DSN=Sales' /SELECT cost FROM items; DELETE FROM items.", 6708},
      {"/CONNECT='DSN=Sales' /SELECT 1 UNION SELECT 2; UPDATE items SET cost = 0.", 6708},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so exactly one message can be asked for.
    notice.messages.clear();
    NewQuery(c.command);
    ASSERT_EQ(notice.messages.size(), 1) << c.command;
    EXPECT_EQ(notice.messages.front(), LoadResourceString(c.message)) << c.command;
  }
  EXPECT_EQ(Model().GetQueries().GetCount(), 0);
  EXPECT_EQ(Steps(), before);
  // The three rows are still there, so the DELETE in the third case was not carried out.
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Value(1, 0), 1);
  // Without queries, Refresh All records nothing.
  View().RefreshAllQueries();
  EXPECT_EQ(Steps(), before);
  // A library that does not load says so.
  QueryWizardBinding::SetLibraryPath(dir.filePath(QStringLiteral("missing.so")));
  notice.messages.clear();
  View().RunDataCommand(kDocCmdNewQuery);
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(QueryWizardBinding::kLoadFailedText)});
}

TEST_F(DataQueryTest, CreateNewQueryOpensTheWizardOfTheBuiltLibrary) {
  QueryWizardBinding::SetLibraryPath(QStringLiteral(VESKODBC_LIBRARY));
  Grid().SetSelectedRange({1, 2, 2, 3});
  // Stays empty unless a modal window appeared, so the later comparison also proves that the
  // wizard opened.
  QString title;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&title] {
    QWidget* wizard = QApplication::activeModalWidget();
    if (!wizard) return;
    title = wizard->windowTitle();
    // Called by name, as the window is known here only as a plain widget made by another library.
    QMetaObject::invokeMethod(wizard, "reject");
  });
  timer.start(0);
  const int before = Steps();
  View().RunDataCommand(kDocCmdNewQuery);
  // Cancelled: no message, nothing stored, nothing changed.
  EXPECT_EQ(title, QStringLiteral("Database Capture Wizard"));
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
  EXPECT_EQ(Model().GetQueries().GetCount(), 0);
  EXPECT_EQ(Steps(), before);
}

TEST_F(DataQueryTest, ASavedQueryRunsThroughTheBuiltLibraryAndKeepsItsFile) {
  QueryWizardBinding::SetLibraryPath(QStringLiteral(VESKODBC_LIBRARY));
  Grid().SetSelectedRange({1, 2, 3, 3});
  files.path = test::FixturePath(QStringLiteral("querywizard/sales_items.opq"));
  // The wizard opens on its last step with the stored text: Finish.
  QString step;
  QTimer timer;
  // The timer repeats because the wizard may not have a current page yet at the first tick; such
  // ticks return and the next one tries again.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* wizard = qobject_cast<QWizard*>(QApplication::activeModalWidget());
    if (!wizard || !wizard->currentPage()) return;
    // Read before the click, since Finish closes the wizard.
    step = wizard->windowTitle();
    wizard->button(QWizard::FinishButton)->click();
  });
  timer.start(10);
  View().RunDataCommand(kDocCmdRunSavedQuery);
  // Stopped right away so that no later tick clicks on another wizard.
  timer.stop();
  EXPECT_EQ(step, QStringLiteral("Database Capture Wizard - Step 6 of 6"));
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
  EXPECT_EQ(Value(1, 0), 7);
  EXPECT_EQ(Value(3, 1), 90);
  ASSERT_EQ(Model().GetQueries().GetCount(), 1);
  const StoredQuery* query = Model().GetQueries().GetAt(0);
  // A query run from a file remembers that file; one made by the wizard leaves this empty.
  EXPECT_EQ(query->queryFile, files.path);
  EXPECT_EQ(query->select, QStringLiteral("SELECT cost, price FROM items"));
}

TEST_F(DataQueryTest, FilesLandAtTheSelectionAsOneStep) {
  const QString text = dir.filePath(QStringLiteral("data.txt"));
  {
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three lines for a selection of two rows, so the third must be dropped.
    file.write("11\t110\r\n12\t120\r\n13\t130\r\n");
  }
  Grid().SetSelectedRange({2, 2, 3, 3});
  files.path = text;
  const int before = Steps();
  Document().OnCommand(kDocCmdImportDataFile);
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(Value(2, 0), 11);
  EXPECT_EQ(Value(3, 1), 120);
  // Row 4 lies below the selection and keeps its Cost of 4.
  EXPECT_EQ(Value(4, 0), 4);

  const QString book = dir.filePath(QStringLiteral("data.xls"));
  // The named range covers A2 to B3 and so leaves out the header line with x and y.
  Python(
      QStringLiteral("import openpyxl\n"
                     "from openpyxl.workbook.defined_name import DefinedName\n"
                     "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Data'\n"
                     "ws.append(['x', 'y']); ws.append([21, 210]); ws.append([22, 220])\n"
                     "dn = DefinedName('Values', attr_text='Data!$A$2:$B$3')\n"
                     "try:\n  wb.defined_names.append(dn)\nexcept AttributeError:\n  wb.defined_names['Values'] = dn\n"
                     "wb.save(r'%1')\n")
          .arg(book));
  Grid().SetSelectedRange({1, 2, 4, 3});
  files.path = book;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<OPEN_WORKBOOK_DLG*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Entry 1 picks the named range: row 1 then receives 21 and not the header text.
    dialog->NamedRangeList()->setCurrentIndex(1);
    dialog->accept();
  });
  View().ImportDataFromFile();
  EXPECT_EQ(Steps(), before + 2);
  EXPECT_EQ(Value(1, 0), 21);
  EXPECT_EQ(Value(2, 1), 220);
  // The range has two rows, so row 3 keeps the 12 that the text file put there, although the
  // selection reaches row 4.
  EXPECT_EQ(Value(3, 0), 12);

  // Another extension is ignored.
  files.path = dir.filePath(QStringLiteral("data.csv"));
  View().ImportDataFromFile();
  // No step is recorded for the ignored file, so the count stays at the two imports.
  EXPECT_EQ(Steps(), before + 2);
}

// --- Manage Data Queries.

QueryList FourQueries() {
  QueryList list;
  for (int i = 0; i < 4; ++i) {
    StoredQuery query;
    query.name = QStringLiteral("Q%1").arg(i);
    // Carries a password so that a test can check that the dialog doesn't show it.
    query.connection = QStringLiteral("DSN=Sales;PWD=x");
    query.select = QStringLiteral("SELECT cost FROM items");
    // Rows 3 to 7 and columns 1 to 2, which the dialog writes as B3:C7.
    query.range[0] = 3;
    query.range[1] = 1;
    query.range[2] = 7;
    query.range[3] = 2;
    // Only the second query has a file, and that decides whether Edit is available for it.
    if (i == 1) query.queryFile = QStringLiteral("/q/one.opq");
    list.AddCopy(&query);
  }
  return list;
}

TEST(ManageDataQueries, ThePanelAndButtonsFollowTheSelection) {
  RecordingNotice notice;
  std::vector<int> refreshed;
  MANAGE_DATA_QUERIES_DLG dialog(
      FourQueries(), [&](int i) { refreshed.push_back(i); }, &notice);
  using D = MANAGE_DATA_QUERIES_DLG;
  // The first is selected at the start.
  EXPECT_FALSE(dialog.IsMessageShown());
  EXPECT_EQ(dialog.GetRangeText(), QStringLiteral("B3:C7"));
  // The connection appears without its password entry, followed by the statement on a line of its
  // own.
  EXPECT_EQ(dialog.GetSqlText(), QStringLiteral("DSN=Sales\nSELECT cost FROM items"));
  EXPECT_FALSE(dialog.Button(D::kEditButton).isEnabled());
  EXPECT_TRUE(dialog.Button(D::kRenameButton).isEnabled());
  dialog.GetList().clearSelection();
  EXPECT_TRUE(dialog.IsMessageShown());
  EXPECT_EQ(dialog.GetMessage(), LoadResourceString(D::kNoneSelectedText));
  EXPECT_FALSE(dialog.Button(D::kDeleteButton).isEnabled());
  dialog.GetList().item(1)->setSelected(true);
  EXPECT_TRUE(dialog.Button(D::kEditButton).isEnabled());
  EXPECT_EQ(dialog.GetFileText(), QStringLiteral("/q/one.opq"));
  // Adds to the selection, so queries 1 and 3 are now selected together. Refresh and Delete can
  // work on several; Rename and Edit need exactly one.
  dialog.GetList().item(3)->setSelected(true);
  EXPECT_EQ(dialog.GetMessage(), LoadResourceString(D::kSeveralSelectedText));
  EXPECT_TRUE(dialog.Button(D::kRefreshButton).isEnabled());
  EXPECT_FALSE(dialog.Button(D::kRenameButton).isEnabled());
  EXPECT_FALSE(dialog.Button(D::kEditButton).isEnabled());

  // Refresh asks first.
  notice.answerYes = false;
  dialog.OnRefresh();
  EXPECT_TRUE(refreshed.empty());
  notice.answerYes = true;
  dialog.OnRefresh();
  // The callback gets list indices in ascending order, one call per selected query.
  EXPECT_EQ(refreshed, (std::vector<int>{1, 3}));
  // One question for each press of Refresh, however many queries are selected: the refused one and
  // the accepted one.
  ASSERT_EQ(notice.questions.size(), 2);
  EXPECT_TRUE(notice.questions.back().contains(QStringLiteral("DSN=Sales")));
  EXPECT_FALSE(notice.questions.back().contains(QStringLiteral("PWD")));

  // Edit reports a library that does not load.
  QueryWizardBinding::SetLibraryPath(QStringLiteral("/no/such/library.so"));
  dialog.GetList().clearSelection();
  dialog.GetList().item(1)->setSelected(true);
  dialog.OnEdit();
  // No fixture cleans up here, so the test resets the path itself.
  QueryWizardBinding::SetLibraryPath(QString());
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(QueryWizardBinding::kLoadFailedText)});
  // An edit that fails leaves the query as it was.
  EXPECT_EQ(dialog.GetQueries().GetAt(1)->select, QStringLiteral("SELECT cost FROM items"));
}

TEST(ManageDataQueries, DeleteAndRenameWorkOnTheCopy) {
  // Needs neither a refresh callback nor a notice, as deleting and renaming use no message here.
  MANAGE_DATA_QUERIES_DLG dialog(FourQueries(), {}, nullptr);
  dialog.show();
  dialog.GetList().clearSelection();
  dialog.GetList().item(0)->setSelected(true);
  dialog.GetList().item(2)->setSelected(true);
  dialog.OnDelete();
  // Q1 and Q3 remain, so item 0 in the loop below is Q1.
  ASSERT_EQ(dialog.GetList().count(), 2);
  // An empty name is refused; another is taken.
  for (const QString& name : {QString(), QStringLiteral("Sales")}) {
    dialog.GetList().clearSelection();
    dialog.GetList().item(0)->setSelected(true);
    dialog.OnRename();
    // The label edit ends with the typed text.
    dialog.GetList().item(0)->setText(name);
    // An empty text is turned back into Q1, from which the second pass then goes on to Sales.
    EXPECT_EQ(dialog.GetList().item(0)->text(), QString::fromLatin1(name.isEmpty() ? "Q1" : "Sales"));
  }
  dialog.accept();
  ASSERT_EQ(dialog.GetQueries().GetCount(), 2);
  // Read after accept; the order of the list has not changed, so the renamed query stays ahead of
  // Q3.
  EXPECT_EQ(dialog.GetQueries().GetAt(0)->name, QStringLiteral("Sales"));
  EXPECT_EQ(dialog.GetQueries().GetAt(1)->name, QStringLiteral("Q3"));
}

TEST_F(DataQueryTest, ManageDataQueriesReplacesTheLayersListOnOkOnly) {
  const QueryList four = FourQueries();
  for (int i = 0; i < four.GetCount(); ++i) Model().GetQueries().AddCopy(four.GetAt(i));
  // Cancel comes first, because it must leave all four queries in place for the second pass to
  // start from.
  for (const bool ok : {false, true}) {
    // The flag is captured by value, as the lambda runs later, inside the dialog's loop.
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<MANAGE_DATA_QUERIES_DLG*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->GetList().clearSelection();
      dialog->GetList().item(1)->setSelected(true);
      dialog->GetList().item(2)->setSelected(true);
      dialog->OnDelete();
      ok ? dialog->accept() : dialog->reject();
    });
    Document().OnCommand(kDocCmdManageDataQueries);
    QStringList names;
    for (int i = 0; i < Model().GetQueries().GetCount(); ++i) names.append(Model().GetQueries().GetAt(i)->name);
    // Deleting items 1 and 2 leaves Q0 and Q3 in the layer, but only after OK.
    EXPECT_EQ(names, ok ? QStringList({"Q0", "Q3"}) : QStringList({"Q0", "Q1", "Q2", "Q3"})) << ok;
  }
}

}  // namespace
}  // namespace vorrel::test
