// The document's output and Analyzer commands as the main window offers
// them: File, Export; the Print and Print Preview submenus; the Diagram
// menu's sheets; the Analyzer menu and the Analyzer bar, all running the
// active document's commands.

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_commands.h"
#include "engine/view/view_controller.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Builds a main frame with one document window and looks up its commands by their visible text,
// searching menus depth first. The test checks captions, status tips and enabled states, then
// follows one command from the menu through the Analyzer bar to the analyzer's global idle flag.
// Command states are refreshed after each change of document or analyzer state, before they are
// read or triggered.
QAction* FindItem(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    // Mnemonic marks are dropped before an exact, case-sensitive comparison, so "&Export" matches
    // "Export". An entry's own text is tested before its submenu, so a submenu's title wins over
    // an equal item inside it.
    if (action->text().remove(u'&') == text) return action;
    if (action->menu())
      if (QAction* inner = FindItem(action->menu(), text)) return inner;
  }
  return nullptr;
}

TEST(MainFrameOutput, OutputAndAnalyzerCommandsAreInTheMenusAndOnTheAnalyzerBar) {
  CursorTable::Global().Load();
  CMainFrame frame;
  frame.show();
  auto* child = new CChildFrame;
  frame.AddChildFrame(child);
  child->OnInitialUpdate();
  QCoreApplication::sendPostedEvents();
  frame.UpdateCommands();

  QMenu* file = frame.menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  struct Item {
    const char* text;
    const char* tip;
  };
  for (const Item& item :
       {Item{"Export", "Export document"}, Item{"Current Layer", "Print Diagram"}, Item{"All Layers", ""},
        Item{"Current Editor", ""}, Item{"Print Outline", "Print Outline View"}, Item{"Print Data", "Print Data"},
        Item{"Print Analyzer", "Print Analyzer View"}, Item{"Print Box Information", "Print Box Information"},
        Item{"Print Path", "Print Path"}, Item{"Print Preview Diagram", "Print Preview Diagram"},
        Item{"Print Preview Analyzer", "Print Preview Analyzer"}}) {
    QAction* action = FindItem(file, QString::fromLatin1(item.text));
    ASSERT_NE(action, nullptr) << item.text;
    // An empty tip means that only the entry's presence is checked.
    if (*item.tip) {
      EXPECT_EQ(action->statusTip(), QString::fromLatin1(item.tip)) << item.text;
    }
  }
  // Both lookups can be dereferenced directly, since the loop above has already asserted that
  // these entries exist.
  EXPECT_TRUE(FindItem(file, "Current Layer")->isEnabled()) << "the diagram view shows";
  EXPECT_FALSE(FindItem(file, "Print Path")->isEnabled()) << "no analyzer path";

  QMenu* diagram = nullptr;
  QMenu* analyzer = nullptr;
  for (QAction* action : frame.menuBar()->actions()) {
    if (action->menu() && action->menu()->objectName() == "diagramMenu") diagram = action->menu();
    if (action->menu() && action->menu()->objectName() == "analyzerMenu") analyzer = action->menu();
  }
  ASSERT_NE(diagram, nullptr);
  ASSERT_NE(analyzer, nullptr);
  EXPECT_NE(FindItem(diagram, "Diagram Statistics"), nullptr);
  EXPECT_NE(FindItem(diagram, "Document Properties"), nullptr);

  // The Analyzer bar's Stop button is the menu's Stop, and it runs the
  // document's command.
  QAction* stop = FindItem(analyzer, "Stop");
  ASSERT_NE(stop, nullptr);
  QToolBar* bar = frame.GetToolBar(323);
  ASSERT_NE(bar, nullptr);
  // The bar must hold the very same QAction, not one with an equal caption; that is why enabling
  // and triggering it through the menu also covers the button.
  EXPECT_TRUE(bar->actions().contains(stop));
  EXPECT_TRUE(bar->actions().contains(FindItem(analyzer, "Play Path")));
  ViewController& controller = child->GetView().GetController();
  controller.SetAnalyzerMode(1);
  controller.SetAnalyzerEditPermission(1);
  // Idle 0 stands for a run in progress. Together with the mode and edit permission it is set
  // before UpdateCommands, since Stop must be enabled for trigger() to have an effect.
  SetAnalyzerIdle(0);
  frame.UpdateCommands();
  ASSERT_TRUE(stop->isEnabled());
  stop->trigger();
  // The flag going from 0 to 1 shows that the command reached the analyzer.
  EXPECT_EQ(AnalyzerIdle(), 1);
  controller.SetAnalyzerMode(0);
}

}  // namespace
}  // namespace vorrel
