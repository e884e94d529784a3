// Every menu command and tool bar button of the viewer, walked over a
// document of boxes, lines and two layers: each enabled one opens, changes
// or answers something. The table lists those the walk leaves out.

#include "engine/document/document_file.h"
#include "engine/model/box_list.h"
#include "engine/platform/build_variant.h"
#include "engine/util/preferences.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/window_list.h"
#include "support/command_walk.h"
#include "support/walk_url_recorder.h"
#include "viewer/ui/main_frame.h"
#include "viewer/ui/pell_app.h"
#include "viewer/ui/v_child_frame.h"
#include "viewer/ui/viewer_tool_windows.h"

#include <gtest/gtest.h>

#include <QMdiArea>


namespace vorrel::test {
namespace {

// The commands the walk leaves out, and why.
const LeftOutCommand kPellLeftOut[] = {
    {"File > Exit", "ends the program the walk runs in"},
    {"File > 1 ", "the recent file is the document open in front: choosing it opens it again"},
    {"View > Split Equal", "a document opens split equally; the viewer's tests move the split first"},
};

// A document of two layers written as the main program writes it.
bool WriteWalkDocument(const QString& path) {
  const BuildVariant before = GetBuildVariant();
  SetBuildVariant(BuildVariant::kMain);
  CZorbDoc document;
  document.OnNewDocument();
  ViewController& controller = document.GetViewController();
  controller.SetScriptAndApply(QStringLiteral("Order\r\n\r\nCheck stock.\r\n\tShip.\r\nInvoice."));
  controller.CreateLayer();
  controller.SetScriptAndApply(QStringLiteral("Second\r\n\r\nThree."));
  controller.GetLayerList().SetCurrentIndex(0);
  QString message;
  const bool saved = SaveDocumentFile(path, document.GetLayers(), &message);
  SetBuildVariant(before);
  return saved;
}

class PellCommandWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The walk turns the program's switches; the tests after it find them
    // as they were.
    m_savedPreferences = GetPreferences();
    m_savedSnap = MouseTracker::IsSnapToGrid();
    fixture = folder.filePath(QStringLiteral("walk.vrd"));
    ASSERT_TRUE(WriteWalkDocument(fixture));
    app.SetUserNotice(&notice);
    // As the viewer sets itself up at start.
    viewer::RegisterViewerToolWindows(WindowList::Global());
    ASSERT_TRUE(app.InitInstance(QStringList{QStringLiteral("pell")}, 0));
    Frame().resize(1024, 768);
    Frame().show();
  }
  void TearDown() override {
    WindowList::Global().CloseAll();
    app.ExitInstance(0);
    GetPreferences() = m_savedPreferences;
    MouseTracker::SetSnapToGrid(m_savedSnap);
    for (const int id : {kBoxInformationWindow, kFindReplaceWindow}) WindowList::Global().RegisterFactory(id, nullptr);
  }
  viewer::CMainFrame& Frame() { return *app.GetMainFrame(); }

  void OpenFixture() {
    Frame().GetMdiArea().closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseOtherWindows(Frame());
    viewer::VChildFrame* child = app.OpenDocumentFile(fixture);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(SelectSecondBox(child->GetDocument()));
  }

  QTemporaryDir folder;
  QString fixture;
  RecordingNotice notice;
  viewer::CPellApp app;
  WalkUrlRecorder urls;

 private:
  Preferences m_savedPreferences;
  bool m_savedSnap = false;
};

TEST_F(PellCommandWalk, EveryEnabledCommandOpensChangesOrAnswersSomething) {
  WalkHooks hooks;
  hooks.openFixture = [this] { OpenFixture(); };
  hooks.activeDocument = [this]() -> CZorbDoc* {
    viewer::VChildFrame* child = Frame().GetActiveChild();
    return child ? &child->GetDocument() : nullptr;
  };
  hooks.moreState = [this] { return QStringList{QStringLiteral("pages %1").arg(urls.opened.size())}; };
  hooks.leaveOut = [](const QString& path) { return WhyLeftOut(kPellLeftOut, path); };
  const WalkResult result = WalkCommands(Frame(), hooks, folder.path(), notice);
  ExpectEveryCommandAnswers(result, 20);
}

}  // namespace
}  // namespace vorrel::test
