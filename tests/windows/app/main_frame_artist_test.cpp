// The arrow of the Diagram Tools bar's Artist button: the artist picker opens
// against the button, and the artist chosen in it restyles the active
// layer's clusters as one undo step.

#include "engine/document/document_application.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/view/undo_manager.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/layout/artist_dialog.h"
#include "windows/widgets/tool_bar_creation.h"

#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace vorrel::test {
namespace {

// Clicks the arrow of a tool-bar button and checks where the picker stands, what choosing an
// artist does to the diagram, and when no picker opens. SetUp loads a small script with a yes/no
// decision and a three-way choice, the two heads that Head looks up by type. PressArrow makes the
// click and hands back the visible picker or null. The current artist belongs to the
// DocumentApplication and not to the fixture, so SetUp sets it to 2 and TearDown puts it back to
// 0.
constexpr int kDiagramTools = 175;

// Where the platform shows a pop-up asked to stand at the point: the
// offscreen platform gives windows a frame of its own.
QPoint ShownAt(QPoint asked) {
  // A real pop-up is shown and its position read back, so the expected point carries the same
  // platform offset as the picker's. The probe goes away on return.
  QWidget probe(nullptr, Qt::Popup);
  probe.resize(10, 10);
  probe.move(asked);
  probe.show();
  return probe.pos();
}

class MainFrameArtist : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    app.SetUserNotice(&notice);
    frame = &app.CreateMainFrame();
    frame->show();
    child = app.OpenDocumentFile(Write(QStringLiteral("flow.txt"),
                                       "Plan\r\n\r\n[HEAD]\r\nStart.\r\nIs it late?\r\n\t(Yes) Go home.\r\n"
                                       "\t(No) Work on.\r\nChoose:\r\n\t(A) Alpha.\r\n\t(B) Beta.\r\n"
                                       "\t(C) Gamma.\r\nEnd.\r\n"));
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests may use these
    // pointers unchecked; TearDown still runs.
    ASSERT_NE(child, nullptr);
    tools = frame->GetToolBar(kDiagramTools);
    ASSERT_NE(tools, nullptr);
    // The mouse click needs the widget that the tool bar made for the action, because triggering
    // the action itself would not go through the arrow.
    button = qobject_cast<QToolButton*>(tools->widgetForAction(FindToolBarButton(tools, kArtistCommand)));
    ASSERT_NE(button, nullptr);
    DocumentApplication::Current().SetCurrentArtist(2);
  }
  void TearDown() override {
    DocumentApplication::Current().SetCurrentArtist(0);
    ZorbAppFixture::TearDown();
  }

  // A click on the button's arrow; the picker it opened, if any.
  ArtistDialog* PressArrow() {
    frame->UpdateCommands();
    // Three pixels in from the right edge at half height lies on the arrow: a button 40 wide and
    // 22 high is clicked at (37, 11).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    ArtistDialog* picker = nullptr;
    // A closed picker stays a child of the frame until its deferred delete has run, so only a
    // visible one counts.
    for (ArtistDialog* open : frame->findChildren<ArtistDialog*>())
      if (open->isVisible()) picker = open;
    return picker;
  }
  Box* Head(int type) {
    for (Box* box : child->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
      if (box->GetBoxType() == type) return box;
    return nullptr;
  }

  CMainFrame* frame = nullptr;
  CChildFrame* child = nullptr;
  QToolBar* tools = nullptr;
  QToolButton* button = nullptr;
};

TEST_F(MainFrameArtist, TheArrowOpensThePickerByTheButtonOnTheSideAwayFromTheDock) {
  const QPoint underButton = ShownAt(button->mapToGlobal(QPoint(0, button->height())));
  QPointer<ArtistDialog> below = PressArrow();
  ASSERT_FALSE(below.isNull());
  EXPECT_EQ(below->pos(), underButton);
  EXPECT_EQ(below->GetSelectedArtist(), 2);
  // Kept now because the picker is gone when the place above the button is worked out: with the
  // button's top at 500 and a height of 200, the picker must stand at 300.
  const int height = below->height();
  below->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(below.isNull());

  // Docked at the bottom, the bar opens it above the button.
  frame->addToolBar(Qt::BottomToolBarArea, tools);
  tools->show();
  // Pending layout events move the bar to its new place; without them the button would still map
  // to its old position.
  QCoreApplication::processEvents();
  const QPoint overButton = ShownAt(button->mapToGlobal(QPoint(0, 0)) - QPoint(0, height));
  ArtistDialog* above = PressArrow();
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(above->pos(), overButton);
  above->close();
}

TEST_F(MainFrameArtist, ChoosingAnArtistRestylesTheClustersAsOneUndoStepAndClosesThePicker) {
  Box* decision = Head(kBoxTypeIfHead);
  Box* choice = Head(kBoxTypeCaseHead);
  ASSERT_NE(decision, nullptr);
  ASSERT_NE(choice, nullptr);
  const int decisionStyle = decision->GetFormat().GetShapeType();
  const int choiceStyle = choice->GetFormat().GetShapeType();
  UndoManager& undo = child->GetDocument().GetViewController().GetUndoManager();
  const int steps = undo.GetUndoCount();

  QPointer<ArtistDialog> picker = PressArrow();
  ASSERT_FALSE(picker.isNull());
  picker->GetList().setCurrentRow(4);
  QTest::keyClick(&picker->GetList(), Qt::Key_Return);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(picker.isNull());
  EXPECT_EQ(DocumentApplication::Current().GetCurrentArtist(), 4);
  // The artist's number is added to a base for each kind of head, 9 for the decision and 21 for
  // the choice, so artist 4 gives 13 and 25.
  EXPECT_EQ(decision->GetFormat().GetShapeType(), 9 + 4);
  EXPECT_EQ(choice->GetFormat().GetShapeType(), 21 + 4);
  EXPECT_EQ(undo.GetUndoCount(), steps + 1);

  frame->UpdateCommands();
  frame->GetAction(kCmdEditUndo)->trigger();
  QCoreApplication::sendPostedEvents();
  // Undo may put other box objects in the model, so the heads are looked up again instead of being
  // read through the old pointers.
  decision = Head(kBoxTypeIfHead);
  choice = Head(kBoxTypeCaseHead);
  ASSERT_NE(decision, nullptr);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(decision->GetFormat().GetShapeType(), decisionStyle);
  EXPECT_EQ(choice->GetFormat().GetShapeType(), choiceStyle);
}

TEST_F(MainFrameArtist, BoxesLockedInPlaceKeepThePickerClosedUnlessTheUserFreesThem) {
  Box* decision = Head(kBoxTypeIfHead);
  ASSERT_NE(decision, nullptr);
  for (const bool freeThem : {false, true}) {
    SCOPED_TRACE(freeThem);
    // Locked anew in each pass, so that the second does not depend on what the first left behind.
    // The notice then answers no, which keeps the picker closed, and after that yes, which lets it
    // open.
    decision->ApplyPositionLock(kLockAbsolute);
    notice.answerYes = freeThem;
    QPointer<ArtistDialog> picker = PressArrow();
    EXPECT_EQ(picker.isNull(), !freeThem);
    if (picker) picker->close();
  }
}

}  // namespace
}  // namespace vorrel::test
