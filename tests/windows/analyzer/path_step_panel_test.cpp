/*
 * Checks the panel that lists a selected box, its successors and its links as grid rows, with the
 * data fields in the columns after the box text. The fixture builds a diagram from script text,
 * joins it to a controller and a view that records commands, and hands the panel its window
 * messages directly. A test changes the selection or a field, sends the message that makes the
 * panel reread the controller, and then compares grid cells. Double clicks are traced further,
 * into the recorded path, the selection and the commands posted to the view.
 */
#include "windows/analyzer/path_step_panel.h"

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/script/script_statement_list.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/widgets/grid_ctrl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace vorrel {
namespace {

// The diagram view: keeps the commands posted to it.
class CommandRecordingView : public ViewWindow, public MessageTarget {
 public:
  ~CommandRecordingView() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM) override {
    // Keeps just the command number from wParam, which is what the link test compares; other
    // messages are answered with 0 and dropped.
    if (id == kMsgCommand) commands.push_back(wParam);
    return 0;
  }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override {}
  std::vector<WPARAM> commands;
};

// "Ask?" leads to "Go." and "Stay." and holds a LINKTO "away"; two data
// fields, the second hidden.
class PathStepPanelTest : public ::testing::Test {
 protected:
  PathStepPanelTest() {
    controller.SetViewWnd(&view);
    controller.SetScriptAndApply(QStringLiteral(
        "Title\r\n\r\n[HEAD]\r\nAsk?\r\n[LINKTO = away]\r\n\t(Yes) Go.\r\n\t(No) Stay.\r\n[LINK = away]\r\nElsewhere.\r\n"));
    for (const char* name : {"Cost", "Time"}) {
      auto field = std::make_unique<DataField>();
      field->SetName(QString::fromLatin1(name));
      controller.GetModel()->GetDataFields().AddField(std::move(field));
    }
    // The links as the last compile left them, with the boxes numbered.
    BoxList* boxes = controller.GetModel()->GetBoxList();
    boxes->RebuildIndex(0);
    boxes->CompileLinks(controller.GetModel()->GetStatements());
    panel.SetController(&controller);
    panel.resize(600, 200);
  }
  ~PathStepPanelTest() override { controller.SetViewWnd(nullptr); }
  // Compares without the branch prefix, so "Go." finds the box shown as "(Yes) Go.". The first
  // match wins, and an unknown text gives null.
  Box* Named(const QString& text) {
    for (Box* box : controller.GetModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  // The selection has to be in place before the message, because the panel fills its rows from the
  // controller's selection when it arrives.
  void Select(Box* box) {
    controller.GetSelection().SelectObject(box, 0);
    panel.OnMessage(kMsgPathRecordingEnded, 0, 0);
  }
  // Starts at row 1 to leave out the header, so entry 0 of the result is the selected box itself.
  QStringList Column(int col) const {
    QStringList texts;
    for (int row = 1; row < panel.GetGrid()->GetRowCount(); ++row) texts << panel.GetGrid()->GetItemText(row, col);
    return texts;
  }
  // Counts from 0 and follows the list i times: Field(0) is Cost and Field(1) is Time. Their grid
  // columns are 2 and 3. i must be below the number of fields.
  DataField* Field(int i) {
    DataField* f = controller.GetModel()->GetDataFields().GetFirstField();
    while (i-- > 0) f = DataFieldList::GetNextField(f);
    return f;
  }

  CommandRecordingView view;
  ViewController controller;
  // Declared after the controller it points to, so it is destroyed first.
  PathStepPanel panel;
};

TEST_F(PathStepPanelTest, RowsShowTheBoxItsSuccessorsAndItsLinks) {
  panel.OnMessage(kMsgPathRecordingEnded, 0, 0);
  EXPECT_EQ(panel.GetGrid()->GetRowCount(), 1) << "nothing selected: the header row only";
  EXPECT_EQ(panel.GetGrid()->GetItemText(0, 1), "Box Text");
  EXPECT_EQ(panel.GetGrid()->GetItemText(0, 3), "Time");

  Select(Named(QStringLiteral("Elsewhere.")));
  EXPECT_EQ(Column(0), (QStringList{"This Step"}));

  Box* ask = Named(QStringLiteral("Ask?"));
  // The line break in the box text has to come out as a space in the row.
  ask->SetText(QStringLiteral("Ask\r\nnow?"));
  Select(ask);
  EXPECT_EQ(Column(0), (QStringList{"This Step", "Next Step(s)", "", ""}));
  EXPECT_EQ(Column(1), (QStringList{"Ask now?", "(Yes) Go.", "(No) Stay.", "away"}));
  // Three boxes for four rows: the link row shows the target's name and has no box behind it.
  EXPECT_EQ(panel.GetBoxes().size(), 3u);
  for (int row = 1; row < 5; ++row) EXPECT_FALSE(panel.GetGrid()->IsCellEditable(row, 1)) << row;
}

TEST_F(PathStepPanelTest, ValuesFollowTheFieldKindAndHiddenFieldsHaveNoWidth) {
  struct Case {
    int kind;
    DataValue value;
    QString shown;
  };
  // Kind 0 shows the text stored with a value and formats the number when there is none. Kind 3
  // goes by the number even if a text is stored, so 12.4 with "twelve" gives "12".
  const Case cases[] = {
      {0, DataValue(2.5, QStringLiteral("low")), QStringLiteral("low")},
      {0, DataValue(2.5), FormatDataValue(0, 2.5, QString())},
      {3, DataValue(12.4, QStringLiteral("twelve")), QStringLiteral("12")},
  };
  Box* ask = Named(QStringLiteral("Ask?"));
  // Values belong to fields by position. The list is emptied for each case and 1 goes in for Cost,
  // so the tested value lands on Time and appears in column 3. RemoveAt counts from 1.
  for (const Case& c : cases) {
    Field(1)->SetFormatKind(c.kind);
    while (ask->GetDataValues().GetCount() > 0) ask->GetDataValues().RemoveAt(1);
    ask->GetDataValues().Add(DataValue(1));
    ask->GetDataValues().Add(c.value);
    Select(ask);
    EXPECT_EQ(panel.GetGrid()->GetItemText(1, 3), c.shown) << c.kind;
  }

  EXPECT_GT(panel.GetGrid()->GetColumnWidth(3), 0);
  Field(1)->SetVisible(0);
  panel.OnMessage(kMsgDataFieldVisibility, 0, 0);
  EXPECT_EQ(panel.GetGrid()->GetColumnWidth(3), 0);
  Select(ask);
  EXPECT_EQ(panel.GetGrid()->GetColumnWidth(3), 0) << "a rebuild keeps it hidden";
  EXPECT_GT(panel.GetGrid()->GetColumnWidth(2), 0);
  Field(1)->SetVisible(1);
  panel.OnMessage(kMsgDataFieldVisibility, 0, 0);
  EXPECT_GT(panel.GetGrid()->GetColumnWidth(3), 0);
}

TEST_F(PathStepPanelTest, DoubleClicksExtendTheWalkOrFollowALink) {
  controller.SetAnalyzerMode(1);
  Box* ask = Named(QStringLiteral("Ask?"));
  AnalysisData& paths = controller.GetPathList();
  paths.StartManualPath();
  paths.SetRecording(1);
  controller.AddBoxToPath(ask, 1);
  Select(ask);

  panel.OnRowDoubleClicked(1);
  panel.OnRowDoubleClicked(0);
  EXPECT_EQ(paths.GetCurrentPath()->GetSteps(), (std::vector<Box*>{ask})) << "the header and the box itself add nothing";
  panel.OnRowDoubleClicked(3);
  EXPECT_EQ(paths.GetCurrentPath()->GetSteps(), (std::vector<Box*>{ask, Named(QStringLiteral("Stay."))}));
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), Named(QStringLiteral("Stay."))) << "and selects it";

  // The click on row 3 moved the selection to Stay., so Ask? has to be selected again before row 4
  // is its link.
  Select(ask);
  panel.OnRowDoubleClicked(4);
  // The command is posted and no event loop runs here, so the queue is flushed by hand. Following
  // a link leaves the path at its two steps.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view.commands, (std::vector<WPARAM>{32925}));
  EXPECT_EQ(paths.GetCurrentPath()->GetStepCount(), 2);
}

TEST_F(PathStepPanelTest, TheAnalyzerViewShowsThePanelOnRequestAndRefreshesIt) {
  AnalyzerView analyzer;
  analyzer.SetController(&controller);
  controller.GetSelection().SelectObject(Named(QStringLiteral("Ask?")), 0);
  analyzer.OnMessage(kMsgPanelSelectionChanged, 0, 0);
  EXPECT_EQ(analyzer.GetWalkPanel()->GetGrid()->GetRowCount(), 0) << "a hidden panel is not filled";
  // Showing the panel fills it from the current selection without another message: the header plus
  // four rows.
  analyzer.ShowWalkPanel(true);
  EXPECT_FALSE(analyzer.GetWalkPanel()->isHidden());
  EXPECT_EQ(analyzer.GetWalkPanel()->GetGrid()->GetRowCount(), 5);
  controller.GetSelection().SelectObject(Named(QStringLiteral("Go.")), 0);
  analyzer.OnMessage(kMsgPanelSelectionChanged, 0, 0);
  EXPECT_EQ(analyzer.GetWalkPanel()->GetGrid()->GetItemText(1, 1), "(Yes) Go.");
  analyzer.ShowWalkPanel(false);
  EXPECT_TRUE(analyzer.GetWalkPanel()->isHidden());
  EXPECT_FALSE(analyzer.IsWalkPanelVisible());
}

}  // namespace
}  // namespace vorrel
