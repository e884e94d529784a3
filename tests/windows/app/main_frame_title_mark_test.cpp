// The main window's title shows the active document's modified mark as soon
// as a command changes the document, and loses it when the document is
// saved.

#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "engine/view/view_controller.h"
#include "windows/app/zorb_app_fixture.h"

#include <QCoreApplication>

#include <functional>

namespace vorrel::test {
namespace {

using MainFrameTitleMark = ZorbAppFixture;

// Writes a small script document to disk, opens it through the application and runs the table's
// entries one after another on that same open document. Each entry selects an object and edits it,
// then the modified state is read from the document, the child window and the main frame, and a
// save clears it again. The entries share one DocumentAutomation, so each starts from the clean
// state that the save before it left.
struct Change {
  const char* name;
  std::function<bool(DocumentAutomation&)> run;
};

// The && keeps an edit from running when its selection failed, and SetFillColor counts as failed
// when it answers -1.
const Change kChanges[] = {
    {"fill", [](DocumentAutomation& a) { return a.SelectBox(1) && a.SetFillColor(12) != -1; }},
    {"line style", [](DocumentAutomation& a) { return a.SelectLine(1, 2) && a.SetLineStyle(2); }},
    {"text", [](DocumentAutomation& a) { return a.SelectBox(2) && a.SetBoxText(QStringLiteral("Two again.")); }},
    {"size", [](DocumentAutomation& a) { return a.SelectBox(3) && a.SetBoxSize(70, 30); }},
    {"delete", [](DocumentAutomation& a) { return a.SelectBox(3) && a.CutObject(); }},
};

TEST_F(MainFrameTitleMark, EveryChangeShowsTheMarkAndASaveTakesItAway) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  const QString path = files.filePath(QStringLiteral("steps.vrd"));
  {
    // The writing document lives only in this block, so it is gone before the application opens
    // the same path.
    CZorbDoc written;
    ASSERT_TRUE(written.OnNewDocument());
    written.GetViewController().SetScriptAndApply(QStringLiteral("Steps\r\n\r\nOne.\r\nTwo.\r\nThree.\r\nFour.\r\n"));
    ASSERT_TRUE(written.OnSaveDocument(path));
  }
  CChildFrame* child = app.OpenDocumentFile(path);
  ASSERT_NE(child, nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame.isWindowModified());
  // Qt replaces "[*]" with the visible mark only when it paints the title; windowTitle() still
  // returns the placeholder.
  EXPECT_TRUE(frame.windowTitle().contains(QStringLiteral("[*]"))) << frame.windowTitle().toStdString();
  DocumentAutomation automation(child->GetDocument());
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(change.run(automation));
    // No events are processed between the change and these checks, so the mark has to follow
    // within the command itself.
    EXPECT_TRUE(child->GetDocument().IsModified());
    EXPECT_TRUE(child->isWindowModified());
    EXPECT_TRUE(frame.isWindowModified());
    ASSERT_TRUE(child->SaveAs(path));
    EXPECT_FALSE(child->isWindowModified());
    EXPECT_FALSE(frame.isWindowModified());
  }
}

}  // namespace
}  // namespace vorrel::test
