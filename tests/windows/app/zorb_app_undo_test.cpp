// Undo and Redo of a box deleted in the diagram, in the program as it
// starts: a script file opened from the command line, the Delete key in the
// diagram view, and the main window's Undo and Redo commands.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "engine/platform/archive.h"
#include "engine/util/preference_version.h"
#include "windows/app/splash_window.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/script/edit_view.h"

#include <QAction>
#include <QTest>

namespace vorrel::test {
namespace {

class ZorbAppUndo : public ZorbAppFixture {
 protected:
  void TearDown() override {
    if (SplashWindow* splash = SplashWindow::GetSplash()) splash->Hide();
    ZorbAppFixture::TearDown();
    SetPreferenceVersion(m_startedWith);
  }

 private:
  qint32 m_startedWith = GetPreferenceVersion();
};

Box* BoxOf(CChildFrame& child, const QString& text) {
  for (Box* box : child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
    if (box->GetTextWithoutPrefix() == text) return box;
  return nullptr;
}

QByteArray PageGridBytes(CChildFrame& child) {
  Archive ar;
  child.GetDocument().GetCurrentModel()->GetPageGrid().Store(ar);
  return ar.Data();
}

TEST_F(ZorbAppUndo, ABoxDeletedOnAFirstStartComesBackWithUndoAndGoesAgainWithRedo) {
  const QString script = Write(
      QStringLiteral("order.txt"),
      "Order handling\r\n\r\n[HEAD]\r\nReceive order.\r\nIn stock?\r\n\t(Yes) Ship.\r\n\t(No) Reorder.\r\nDone.\r\n");
  app.SetUserNotice(&notice);
  // The fixture left no preferences stored: the program starts as it does
  // the first time a user runs it.
  ASSERT_TRUE(app.InitInstance({programDir.filePath(QStringLiteral("zorb")), script}));
  QCoreApplication::sendPostedEvents();
  // The splash screen, which holds back the user's input, goes by itself.
  if (SplashWindow* splash = SplashWindow::GetSplash()) splash->Hide();
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  CChildFrame& child = *app.GetDocumentFrames().front();
  CMainFrame& frame = *app.GetMainWindow();
  EditView* editor = frame.GetActiveEditor();
  ASSERT_NE(editor, nullptr);
  const QString text = editor->Lines().GetScriptText();
  const size_t boxes = child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes().size();
  const ModelProperties properties = child.GetDocument().GetCurrentModel()->GetProperties();
  const QByteArray pages = PageGridBytes(child);

  Box* done = BoxOf(child, QStringLiteral("Done."));
  ASSERT_NE(done, nullptr);
  // What a click on the box does: the diagram becomes the pane in use and
  // the box the selection.
  DviewBase& view = child.GetView();
  view.GetController().SetActiveWindow(&view);
  view.GetController().GetSelection().SelectObject(done, 0);
  view.setFocus();
  QTest::keyClick(view.viewport(), Qt::Key_Delete);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(BoxOf(child, QStringLiteral("Done.")), nullptr);
  const QString deletedText = editor->Lines().GetScriptText();
  ASSERT_NE(deletedText, text);

  // Each round goes back and forth through the toolbar's actions.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    frame.UpdateCommands();
    frame.GetAction(kCmdEditUndo)->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_NE(BoxOf(child, QStringLiteral("Done.")), nullptr);
    EXPECT_EQ(child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes().size(), boxes);
    EXPECT_EQ(editor->Lines().GetScriptText(), text);
    // The view's pages and the layer's settings are those from before.
    EXPECT_EQ(PageGridBytes(child), pages);
    EXPECT_TRUE(child.GetDocument().GetCurrentModel()->GetProperties() == properties);
    frame.UpdateCommands();
    EXPECT_FALSE(frame.GetAction(kCmdEditUndo)->isEnabled());
    ASSERT_TRUE(frame.GetAction(kCmdEditRedo)->isEnabled());

    frame.GetAction(kCmdEditRedo)->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(BoxOf(child, QStringLiteral("Done.")), nullptr);
    EXPECT_EQ(editor->Lines().GetScriptText(), deletedText);
  }
}

}  // namespace
}  // namespace vorrel::test
