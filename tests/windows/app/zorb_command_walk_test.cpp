// Every menu command and tool bar button of the main program, walked over a
// document of boxes, lines and two layers: each enabled one opens, changes
// or answers something. The table lists those the walk leaves out.

#include "engine/model/box_list.h"
#include "engine/model/shape_library.h"
#include "engine/view/window_list.h"
#include "support/command_walk.h"
#include "support/walk_url_recorder.h"
#include "windows/app/program_tool_windows.h"
#include "windows/widgets/cursor_table.h"
#include "zorb_app_fixture.h"

#include <QMainWindow>


namespace vorrel::test {
namespace {

// The commands the walk leaves out, and why.
const LeftOutCommand kZorbLeftOut[] = {
    {"File > Exit", "ends the program the walk runs in"},
    {"File > Preferences > Read From File",
     "reads the preference file back without a word; what Save To File just wrote changes nothing to see "
     "(the preference store's tests read changed values)"},
    {"File > 1 ", "the recent file is the document open in front: choosing it keeps it there"},
    {"Diagram > Top-to-Bottom",
     "the direction in force: with a box below a head box current the direction items show no check (as the "
     "document's tests give), and choosing the direction in force changes nothing"},
    {"Diagram > Rebuild", "lays the diagram out again: the fixture is laid out already, so nothing moves"},
    {"View > Split Equal", "a document opens split equally; the child frame's tests move the split first"},
};

class ZorbCommandWalk : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    // The walk turns the program's switches; the tests after it find them
    // as they were.
    m_savedPreferences = GetPreferences();
    m_savedSnap = MouseTracker::IsSnapToGrid();
    // As the program sets itself up at start.
    CursorTable::Global().Load();
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    RegisterProgramToolWindows(WindowList::Global());
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(1024, 768);
    frame->show();
    pristine = Document(QStringLiteral("pristine.vrd"),
                       {QStringLiteral("Order.\r\n\tCheck stock.\r\n\t\tShip.\r\n\tInvoice."), QStringLiteral("Second.")});
  }
  void TearDown() override {
    WindowList::Global().CloseAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const int id : {kClusterLayoutWindow, kBoxPropertiesWindow, kLinePropertiesWindow, kDororevuriWindow,
                         kConnectionsWindow, kFreeLinePropertiesWindow, kFreeBoxPropertiesWindow,
                         kBoxInformationWindow, kFindReplaceWindow, kDescriptionPropertiesWindow,
                         kStartEndBoxesWindow, kProbabilitiesWindow, kWhatIfWindow})
      WindowList::Global().RegisterFactory(id, nullptr);
    ZorbAppFixture::TearDown();
    GetPreferences() = m_savedPreferences;
    MouseTracker::SetSnapToGrid(m_savedSnap);
  }
  void OpenFixture() {
    for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
    ASSERT_TRUE(app.OnCloseAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(app.GetDocumentFrames().isEmpty());
    CloseOtherWindows(*frame);
    // Each command starts from the same file, whatever the one before saved.
    const QString fixture = files.filePath(QStringLiteral("walk.vrd"));
    QFile::remove(fixture);
    ASSERT_TRUE(QFile::copy(pristine, fixture));
    CChildFrame* child = app.OpenDocumentFile(fixture);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(SelectSecondBox(child->GetDocument()));
  }
  CZorbDoc* ActiveDocument() {
    CChildFrame* child = frame->GetActiveChild();
    return child ? &child->GetDocument() : nullptr;
  }

  CMainFrame* frame = nullptr;
  QString pristine;
  WalkUrlRecorder urls;

 private:
  Preferences m_savedPreferences;
  bool m_savedSnap = false;
};

TEST_F(ZorbCommandWalk, EveryEnabledCommandOpensChangesOrAnswersSomething) {
  WalkHooks hooks;
  hooks.openFixture = [this] { OpenFixture(); };
  hooks.activeDocument = [this] { return ActiveDocument(); };
  // Pages handed to the desktop, and the files the program writes in its
  // own folder (the preference file).
  hooks.moreState = [this] {
    QStringList state{QStringLiteral("pages %1").arg(urls.opened.size())};
    for (const QFileInfo& file : QDir(programDir.path()).entryInfoList(QDir::Files))
      state << QStringLiteral("program file %1 %2").arg(file.fileName()).arg(file.lastModified().toMSecsSinceEpoch());
    return state;
  };
  hooks.leaveOut = [](const QString& path) { return WhyLeftOut(kZorbLeftOut, path); };
  const WalkResult result = WalkCommands(*frame, hooks, files.path(), notice);
  ExpectEveryCommandAnswers(result, 50);
}

}  // namespace
}  // namespace vorrel::test
