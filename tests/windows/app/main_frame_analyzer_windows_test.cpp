// Probabilities and What IF ? as the program's main window opens them: the
// Analyzer's commands of the built menu, on the box selected in the diagram.

#include "engine/document/document_commands.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/analyzer/probabilities_dialog.h"
#include "windows/analyzer/what_if_dialog.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/view/view_command_ids.h"
#include "windows/widgets/grid_ctrl.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Drives the Analyzer's two windows through the main frame's own commands and checks what they
// show for the selected box. The fixture is a template on the window id, so one body serves both
// windows and the id picks the registration function handed to the base. A test calls
// SelectWithAnalyzer first, then Run, which triggers the command's action, and then reads the
// window that opened. The last test goes the same way to the Analyzer view and on to the
// clipboard.
template <int WindowId>
class MainFrameAnalyzerWindowTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameAnalyzerWindowTest()
      : MainFrameToolWindowFixture(WindowId, WindowId == kProbabilitiesWindow ? RegisterProbabilitiesWindow
                                                                               : RegisterWhatIfWindow) {}

  // The Analyzer on with its Analysis tab, the second box selected.
  void SelectWithAnalyzer() {
    Controller().SetAnalyzerMode(1);
    Controller().SetAnalyzerEditPermission(1);
    Controller().GetSelection().SelectObject(BoxNumber(2), 0);
    QCoreApplication::sendPostedEvents();
  }
  void Run(CommandId id) {
    // A disabled QAction ignores trigger(), so the enabled state is brought up to date for the
    // current selection first. A failed ASSERT returns from Run alone and the calling test goes
    // on, which is why callers check the window again.
    frame.UpdateCommands();
    QAction* action = frame.CommandAction(id, true);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  }
};

using MainFrameProbabilitiesTest = MainFrameAnalyzerWindowTest<kProbabilitiesWindow>;
using MainFrameWhatIfTest = MainFrameAnalyzerWindowTest<kWhatIfWindow>;

TEST_F(MainFrameProbabilitiesTest, TheCommandOpensTheWindowOnTheSelectedBox) {
  SelectWithAnalyzer();
  Run(kDocCmdProbabilities);
  ProbabilitiesDialog* window = OpenToolWindow<ProbabilitiesDialog>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetBox(), BoxNumber(2));
  EXPECT_TRUE(window->GetMessageText()->text().contains(QStringLiteral("only one outgoing connection")));
}

TEST_F(MainFrameWhatIfTest, TheCommandOpensTheWindowOnTheSelectedBox) {
  SelectWithAnalyzer();
  AnalysisData& paths = Controller().GetPathList();
  paths.StartManualPath()->AddBox(BoxNumber(2));
  Run(kDocCmdWhatIf);
  WhatIfDialog* window = OpenToolWindow<WhatIfDialog>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetBox(), BoxNumber(2));
  EXPECT_EQ(window->GetOriginalGrid()->GetItemText(1, 0), "Two.");
}

// Edit > Copy while the Analyzer view has the focus copies the cells of the
// Explorer's grid clicked last.
TEST_F(MainFrameProbabilitiesTest, EditCopyInTheAnalyzerCopiesTheGridClickedLast) {
  SelectWithAnalyzer();
  Run(CChildFrame::kCmdAnalyzerView);
  auto* view = dynamic_cast<AnalyzerView*>(child->GetDocument().GetAnalyzerView());
  ASSERT_TRUE(view && view->isVisible());
  AnalysisData& paths = Controller().GetPathList();
  AnalysisPath* path = paths.StartManualPath();
  path->AddBox(BoxNumber(1));
  path->SetName(QStringLiteral("Walked"));
  // The path was built directly in the data, so the tree is marked dirty and the path selected
  // before the refresh; the grid is read only after that.
  paths.SetTreeDirty(1);
  paths.SetSelectedPath(path->GetIndex());
  SendMessage(view, kMsgRefresh);
  GridCtrl& totals = *view->GetExplorer()->GetTotalsGrid();
  ASSERT_EQ(totals.GetItemText(1, 1), "Walked");
  emit totals.CellClicked(1, 1);
  totals.SetSelectedRange(CellRange{1, 1, 1, 1});
  // Qt gives a widget the keyboard focus only in the active window, so the frame is activated
  // before setFocus.
  QApplication::setActiveWindow(&frame);
  totals.setFocus();
  // Emptied so that the text found below can only come from the copy command.
  QApplication::clipboard()->clear();
  Run(kCmdEditCopy);
  EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "Walked");
}

}  // namespace
}  // namespace vorrel
