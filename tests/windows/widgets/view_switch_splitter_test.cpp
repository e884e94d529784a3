/*
 * Checks a splitter whose panes can each hold several views, with one of them shown at a time. A
 * test fills the panes through factories that make labels, then uses the returned view ids to ask
 * which view is visible and which control id it carries. The window around the splitter records
 * messages, which shows when the splitter reports a moved bar.
 */
#include "windows/widgets/view_switch_splitter.h"

#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

class ViewSwitchSplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame.resize(600, 300);
    m_splitter = new ViewSwitchSplitter(&m_frame);
    m_splitter->setGeometry(0, 0, 600, 300);
    // The window has to be shown, since isVisible() is false for a child of a hidden window and
    // the visibility checks rest on it.
    m_frame.show();
  }

  static ViewSwitchSplitter::ViewFactory Label(const char* text) {
    // The lambda keeps only the pointer, so the text must live until the factory has run, as a
    // string literal does.
    return [text](QWidget* pane) { return new QLabel(QString::fromLatin1(text), pane); };
  }

  RecordingDialog m_frame;
  ViewSwitchSplitter* m_splitter = nullptr;
};

}  // namespace

TEST_F(ViewSwitchSplitterTest, NumbersViewsInCreationOrderAndShowsTheLastOfAPane) {
  EXPECT_EQ(m_splitter->CreatePaneView(0, 0, Label("diagram")), 1);
  EXPECT_EQ(m_splitter->CreatePaneView(0, 1, Label("editor")), 2);
  EXPECT_EQ(m_splitter->CreatePaneView(0, 1, Label("outline")), 3);
  EXPECT_EQ(m_splitter->CreatePaneView(0, 1, Label("data")), 4);
  EXPECT_EQ(m_splitter->CreatePaneView(0, 1, Label("analyzer")), 5);
  EXPECT_EQ(m_splitter->GetShownView(0, 1), 5);
  // Only the shown view of a pane carries the pane's control id; the views behind it have 0, so a
  // lookup by id finds one view per pane.
  for (int id = 2; id <= 4; ++id) {
    EXPECT_FALSE(m_splitter->GetPaneView(id)->isVisible()) << id;
    EXPECT_EQ(ControlIdOf(m_splitter->GetPaneView(id)), 0) << id;
  }
  EXPECT_TRUE(m_splitter->GetPaneView(5)->isVisible());
  EXPECT_TRUE(m_splitter->GetPaneView(1)->isVisible());
  EXPECT_EQ(ControlIdOf(m_splitter->GetPaneView(1)), ViewSwitchSplitter::kFirstPaneId);
  EXPECT_EQ(ControlIdOf(m_splitter->GetPaneView(5)), ViewSwitchSplitter::kFirstPaneId + 1);
  // Ids start at 1, so with five views 6 is the first one not handed out.
  EXPECT_EQ(m_splitter->GetPaneView(6), nullptr);
}

TEST_F(ViewSwitchSplitterTest, SwitchesAViewBackIntoItsPane) {
  m_splitter->CreatePaneView(0, 0, Label("diagram"));
  const int editor = m_splitter->CreatePaneView(0, 1, Label("editor"));
  const int outline = m_splitter->CreatePaneView(0, 1, Label("outline"));
  m_splitter->SwitchView(editor);
  EXPECT_EQ(m_splitter->GetShownView(0, 1), editor);
  EXPECT_TRUE(m_splitter->GetPaneView(editor)->isVisible());
  EXPECT_FALSE(m_splitter->GetPaneView(outline)->isVisible());
  // The view shown already shows again; ids never handed out change nothing.
  m_splitter->SwitchView(editor);
  m_splitter->SwitchView(42);
  m_splitter->SwitchView(-1);
  EXPECT_EQ(m_splitter->GetShownView(0, 1), editor);
  EXPECT_TRUE(m_splitter->GetPaneView(editor)->isVisible());
  // Switching in pane (0, 1) must leave the view of the other pane shown.
  EXPECT_TRUE(m_splitter->GetPaneView(1)->isVisible());
}

TEST_F(ViewSwitchSplitterTest, AFailedCreationKeepsTheEarlierViewAndTheNextIdInTurn) {
  m_splitter->CreatePaneView(0, 0, Label("diagram"));
  const int editor = m_splitter->CreatePaneView(0, 1, Label("editor"));
  // A factory that returns null gives -1 and uses up no id, so the next view is 3. The editor must
  // be visible again with its pane id, as if nothing had been tried.
  EXPECT_EQ(m_splitter->CreatePaneView(0, 1, [](QWidget*) -> QWidget* { return nullptr; }), -1);
  EXPECT_EQ(m_splitter->GetShownView(0, 1), editor);
  EXPECT_TRUE(m_splitter->GetPaneView(editor)->isVisible());
  EXPECT_EQ(ControlIdOf(m_splitter->GetPaneView(editor)), ViewSwitchSplitter::kFirstPaneId + 1);
  EXPECT_EQ(m_splitter->CreatePaneView(0, 1, Label("data")), 3);
  // A cell outside the splitter is refused as well, even with a working factory.
  EXPECT_EQ(m_splitter->CreatePaneView(3, 3, Label("nowhere")), -1);
}

TEST_F(ViewSwitchSplitterTest, TurningTwiceRestoresPaneIdsAndSizes) {
  m_splitter->CreatePaneView(0, 0, Label("diagram"));
  const int editor = m_splitter->CreatePaneView(0, 1, Label("editor"));
  m_splitter->SetPaneSizes(200, 396);
  const auto before = m_splitter->GetPaneSizes();
  EXPECT_EQ(m_splitter->ToggleOrientation(), 2);
  EXPECT_TRUE(m_splitter->IsStacked());
  EXPECT_EQ(m_splitter->orientation(), Qt::Vertical);
  // The control id is the first pane id plus row * 16 + column. Turning moves the editor from (0,
  // 1) to (1, 0), so its offset goes from 1 to 16 and back.
  EXPECT_EQ(ControlIdOf(m_splitter->GetPaneView(editor)), ViewSwitchSplitter::kFirstPaneId + 16);
  EXPECT_EQ(m_splitter->GetShownView(1, 0), editor);
  EXPECT_EQ(m_splitter->ToggleOrientation(), 1);
  EXPECT_FALSE(m_splitter->IsStacked());
  EXPECT_EQ(ControlIdOf(m_splitter->GetPaneView(editor)), ViewSwitchSplitter::kFirstPaneId + 1);
  EXPECT_EQ(m_splitter->GetShownView(0, 1), editor);
  const auto after = m_splitter->GetPaneSizes();
  // The length to share out goes from 600 to 300 and back, so rounding may cost a pixel.
  EXPECT_NEAR(after.first, before.first, 1);
  EXPECT_NEAR(after.second, before.second, 1);
}

TEST_F(ViewSwitchSplitterTest, TellsItsWindowWhenTheBarWasReleased) {
  m_splitter->CreatePaneView(0, 0, Label("diagram"));
  m_splitter->CreatePaneView(0, 1, Label("editor"));
  // QSplitter's handle 0 lies before the first pane and is always hidden; handle 1 is the bar
  // between the two.
  QSplitterHandle* bar = m_splitter->handle(1);
  ASSERT_NE(bar, nullptr);
  const QPoint middle = bar->rect().center();
  QTest::mousePress(bar, Qt::LeftButton, {}, middle);
  QTest::mouseMove(bar, middle + QPoint(-50, 0));
  // Nothing may be sent while the bar is still held; the one message comes with the release.
  EXPECT_TRUE(m_frame.messages.empty());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, middle + QPoint(-50, 0));
  ASSERT_EQ(m_frame.Ids(), std::vector<MessageId>{kMsgSplitterMoved});
  EXPECT_EQ(m_frame.messages[0].wParam, 0u);
}
