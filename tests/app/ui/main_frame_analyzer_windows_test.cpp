// Probabilities and What IF ? as the program's main window opens them: the
// Analyzer's commands of the built menu, on the box selected in the diagram.

#include "analyzer/analysis_data.h"
#include "analyzer/analysis_path.h"
#include "analyzer/ui/probabilities_dialog.h"
#include "analyzer/ui/what_if_dialog.h"
#include "app/ui/main_frame.h"
#include "app/ui/main_frame_tool_window_fixture.h"
#include "controls/grid_ctrl.h"
#include "document/document_commands.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// One fixture serves both windows; the template argument is the window's id, and the two aliases
// below give each its own test suite.
template <int WindowId>
class MainFrameAnalyzerWindowTest : public MainFrameToolWindowFixture {
 protected:
  // The id also picks the registration function: any id other than kProbabilitiesWindow gets
  // RegisterWhatIfWindow.
  MainFrameAnalyzerWindowTest()
      : MainFrameToolWindowFixture(WindowId, WindowId == kProbabilitiesWindow ? RegisterProbabilitiesWindow
                                                                               : RegisterWhatIfWindow) {}

  // The Analyzer on with its Analysis tab, the second box selected.
  void SelectWithAnalyzer() {
    Controller().SetAnalyzerMode(1);
    Controller().SetAnalyzerEditPermission(1);
    Controller().GetSelection().SelectObject(BoxNumber(2), 0);
    // Lets the events posted by the mode change and the selection arrive before a command is run.
    QCoreApplication::sendPostedEvents();
  }
  void Run(CommandId id) {
    // The commands are brought up to date first, so that the action's enabled state reflects the
    // selection. A failed ASSERT leaves this helper only; the calling test goes on and then checks
    // for the window itself.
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
  // Besides the right box, the message shows that the window has examined it: the second box has a
  // single outgoing connection.
  EXPECT_TRUE(window->GetMessageText()->text().contains(QStringLiteral("only one outgoing connection")));
}

TEST_F(MainFrameWhatIfTest, TheCommandOpensTheWindowOnTheSelectedBox) {
  SelectWithAnalyzer();
  AnalysisData& paths = Controller().GetPathList();
  // A path holding the selected box is started before the window opens, so that the grid has a row
  // to show; the last check finds the box's text there.
  paths.StartManualPath()->AddBox(BoxNumber(2));
  Run(kDocCmdWhatIf);
  WhatIfDialog* window = OpenToolWindow<WhatIfDialog>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetBox(), BoxNumber(2));
  EXPECT_EQ(window->GetOriginalGrid()->GetItemText(1, 0), "Two.");
}

}  // namespace
}  // namespace vorrel
