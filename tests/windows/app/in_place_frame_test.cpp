// The in-place frame with a plain window as the container's frame: while
// it has its control bars it stands in for the main frame, its tool bar sits
// in the container, and going it closes the tool windows and gives the
// main frame back.

#include "engine/document/document_automation.h"
#include "engine/document/document_commands.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/selection.h"
#include "engine/view/tool_window.h"
#include "engine/view/window_list.h"
#include "windows/app/in_place_frame.h"
#include "windows/widgets/tool_bar_creation.h"
#include "zorb_app_fixture.h"

#include <QAction>
#include <QMainWindow>
#include <QSizeGrip>
#include <QToolBar>

namespace vorrel::test {
namespace {

// A modeless window that records what the program tells it.
class RecordingToolWindow : public ToolWindow {
 public:
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    if (id == kMsgSelectionBroadcast) broadcasts.append({static_cast<int>(wParam), lParam});
    return 1;
  }
  void SetTarget(DiagramObject*) override {}
  bool HasWindow() const override { return true; }
  Rect GetWindowRect() const override { return {}; }
  void MoveWindow(const Rect&) override {}
  void TakeFocus() override {}
  void ShowNormal() override {}
  void Close() override { ++closed; }

  QList<QPair<int, LPARAM>> broadcasts;
  int closed = 0;
};

class InPlaceFrameTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    app.CreateMainFrame().show();
    own = app.NewDocument();
    embedded.OnNewDocument();
    embedded.GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nFirst.\r\nSecond.\r\n"));
    container.resize(600, 400);
    container.show();
  }
  void TearDown() override {
    WindowList::Global().Remove(&tool);
    ZorbAppFixture::TearDown();
  }

  CChildFrame* own = nullptr;
  CZorbDoc embedded;
  QMainWindow container;
  RecordingToolWindow tool;
};

TEST_F(InPlaceFrameTest, StandsInForTheMainFrameFromItsControlBarsToItsEnd) {
  auto frame = std::make_unique<CInPlaceFrame>();
  ASSERT_EQ(frame->OnCreate(), 0);
  ASSERT_NE(frame->GetResizeBar(), nullptr);
  EXPECT_TRUE(frame->GetResizeBar()->isVisibleTo(frame.get()));
  EXPECT_EQ(frame->GetResizeBar()->property("controlId").toInt(), CInPlaceFrame::kResizeBarId);
  EXPECT_TRUE(frame->acceptDrops());
  frame->SetDocument(&embedded);
  // Until it has its bars the program's own window answers.
  EXPECT_EQ(app.GetMainFrame(), app.GetMainWindow());
  EXPECT_EQ(app.GetActiveDocument(), &own->GetDocument());

  ASSERT_TRUE(frame->OnCreateControlBars(&container, nullptr));
  EXPECT_EQ(app.GetMainFrame(), frame.get());
  EXPECT_EQ(app.GetActiveDocument(), &embedded);
  EXPECT_EQ(app.GetActiveDiagram(), &embedded.GetViewController());

  // The selection broadcast (0x817) reaches the tool windows with the
  // embedded document's selection.
  WindowList::Global().Add(&tool, 9001);
  for (Box* box : embedded.GetCurrentModel()->GetBoxList()->GetBoxes())
    if (box->GetText() == QLatin1String("First.")) embedded.GetAutomation().SelectBox(box->GetPosition() + 1);
  Selection& selection = embedded.GetViewController().GetSelection();
  tool.broadcasts.clear();
  EXPECT_EQ(SendMessage(frame.get(), kMsgSelectionChanged), 1);
  ASSERT_EQ(tool.broadcasts.size(), 1);
  EXPECT_EQ(tool.broadcasts[0].first, selection.GetCount());
  EXPECT_EQ(tool.broadcasts[0].second, reinterpret_cast<LPARAM>(selection.GetCurrentObject()));
  EXPECT_NE(tool.broadcasts[0].second, 0);

  // Going, it closes the tool windows and gives the main frame back.
  frame.reset();
  EXPECT_EQ(tool.closed, 1);
  EXPECT_EQ(WindowList::Global().GetCount(), 0);
  EXPECT_EQ(app.GetMainFrame(), app.GetMainWindow());
  EXPECT_EQ(app.GetActiveDocument(), &own->GetDocument());
  // Its tool bar went with it.
  EXPECT_TRUE(container.findChildren<QToolBar*>().isEmpty());
}

TEST_F(InPlaceFrameTest, ItsToolBarSitsInTheContainerWithTheCommandsInOrderAndRunsThemOnTheDocument) {
  CInPlaceFrame frame;
  ASSERT_EQ(frame.OnCreate(), 0);
  frame.SetDocument(&embedded);
  ASSERT_TRUE(frame.OnCreateControlBars(&container, nullptr));
  QToolBar* bar = frame.GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), &container);
  EXPECT_EQ(container.toolBarArea(bar), Qt::TopToolBarArea);
  EXPECT_EQ(bar->objectName(), QStringLiteral("toolBar%1").arg(CInPlaceFrame::kToolBarId));
  EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
  QList<int> commands;
  for (QAction* button : ToolBarButtons(bar)) {
    commands.append(button->isSeparator() ? 0 : button->data().toInt());
    if (!button->isSeparator()) {
      EXPECT_FALSE(button->icon().isNull()) << button->data().toInt();
      EXPECT_TRUE(button->isEnabled()) << button->data().toInt();
    }
  }
  EXPECT_EQ(commands, (QList<int>{57635, 57634, 57637, 0,     32781, 32782, 33056, 33012, 0,     32886, 32854, 32834,
                                  32835, 32836, 32837, 33038, 33006, 33007, 33091, 32821, 32825, 32827, 32785}));
  // Commands sent to the frame go to the embedded document.
  const int layers = embedded.GetLayers().GetLayerCount();
  EXPECT_EQ(SendMessage(&frame, kMsgCommand, kDocCmdCreateLayer), 1);
  EXPECT_EQ(embedded.GetLayers().GetLayerCount(), layers + 1);
  // Without a container frame nothing is docked, but the frame stands in.
  CInPlaceFrame lone;
  EXPECT_FALSE(lone.OnCreateControlBars(nullptr, nullptr));
  EXPECT_EQ(app.GetMainFrame(), &lone);
}

}  // namespace
}  // namespace vorrel::test
