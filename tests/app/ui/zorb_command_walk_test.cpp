// Every menu command and tool bar button of the main program, walked over a
// document of boxes, lines and two layers: each enabled one opens, changes
// or answers something. The table lists those the walk leaves out.

#include "app/ui/program_tool_windows.h"
#include "controls/cursor_table.h"
#include "model/box_list.h"
#include "model/shape_library.h"
#include "support/command_walk.h"
#include "view/window_list.h"
#include "zorb_app_fixture.h"

#include <QDesktopServices>
#include <QMainWindow>

#include <iostream>

namespace vorrel::test {
namespace {

// Takes the pages the desktop would open, so that no browser starts.
class ZorbWalkUrls : public QObject {
  Q_OBJECT

 public:
  // Qt finds the handler by the slot name given as text, so Open must keep its name, its single
  // QUrl parameter and its place among the slots. A scheme missing from this list would still
  // reach the desktop.
  ZorbWalkUrls() {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  // Gives back the schemes the constructor took; both lists must name the same ones.
  ~ZorbWalkUrls() override {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

 public slots:
  void Open(const QUrl& url) { opened.append(url.toString()); }

 public:
  // The walk sees a page opened through this list's length, so entries are appended and not
  // cleared between commands.
  QStringList opened;
};

// The commands the walk leaves out, and why.
const struct {
  // Compared as a prefix of the command's path. "File > 1 " thus covers the first recent file
  // whatever name follows, while its closing space keeps "File > 10" out.
  const char* path;
  // Must not be empty: the leaveOut hook answers an empty string for a path that no row matches.
  const char* why;
} kZorbLeftOut[] = {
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
  // The base fixture comes first, since the application object and the notice used below are not
  // declared here.
  void SetUp() override {
    ZorbAppFixture::SetUp();
    // As the program sets itself up at start.
    CursorTable::Global().Load();
    // The library is global to the process, so shapes loaded by an earlier test are kept.
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    RegisterProgramToolWindows(WindowList::Global());
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(1024, 768);
    frame->show();
    pristine = Document(QStringLiteral("pristine.vrd"),
                       {QStringLiteral("Order.\r\n\tCheck stock.\r\n\t\tShip.\r\n\tInvoice."), QStringLiteral("Second.")});
  }
  // Windows are closed and deleted before their factories go, and the base fixture is taken down
  // last.
  void TearDown() override {
    WindowList::Global().CloseAll();
    // Objects given to deleteLater wait for an event loop; sending the event here deletes them
    // now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window list outlives this test, so the factories are replaced by null for the tests that
    // follow.
    for (const int id : {kClusterLayoutWindow, kBoxPropertiesWindow, kLinePropertiesWindow, kDororevuriWindow,
                         kConnectionsWindow, kFreeLinePropertiesWindow, kFreeBoxPropertiesWindow,
                         kBoxInformationWindow, kFindReplaceWindow, kDescriptionPropertiesWindow,
                         kStartEndBoxesWindow, kProbabilitiesWindow, kWhatIfWindow})
      WindowList::Global().RegisterFactory(id, nullptr);
    ZorbAppFixture::TearDown();
  }
  // Brings back the same starting state for a command: old documents and stray windows closed, a
  // fresh file opened, one box selected. The ASSERT macros need a function returning void.
  void OpenFixture() {
    // Changes left by the command before are given up, so closing has nothing to save.
    for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
    ASSERT_TRUE(app.OnCloseAll());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(app.GetDocumentFrames().isEmpty());
    WindowList::Global().CloseAll();
    // Windows with a parent are left to that parent; the main frame must stay open for the whole
    // walk.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != frame && window->isVisible() && !window->parentWidget()) window->close();
    // Each command starts from the same file, whatever the one before saved.
    const QString fixture = files.filePath(QStringLiteral("walk.vrd"));
    // QFile::copy refuses to overwrite, so the old copy goes first. The result is ignored because
    // the first round has no file yet.
    QFile::remove(fixture);
    ASSERT_TRUE(QFile::copy(pristine, fixture));
    CChildFrame* child = app.OpenDocumentFile(fixture);
    ASSERT_NE(child, nullptr);
    QTest::qWait(10);
    // A box is selected, as most commands work on one.
    ViewController& controller = child->GetDocument().GetViewController();
    const std::vector<Box*> boxes = controller.GetModel()->GetBoxList()->GetBoxes();
    ASSERT_GE(boxes.size(), 2u);
    Box* box = boxes.at(1);
    controller.GetSelection().SelectObject(box, 0);
    QCoreApplication::processEvents();
    // Checked after the events have run, as one of them could have moved the selection.
    ASSERT_EQ(controller.GetSelection().GetCurrentObject(), box);
  }
  // Null when no child frame is active, for example after a command closed the document.
  CZorbDoc* ActiveDocument() {
    CChildFrame* child = frame->GetActiveChild();
    return child ? &child->GetDocument() : nullptr;
  }

  CMainFrame* frame = nullptr;
  QString pristine;
  ZorbWalkUrls urls;
};

TEST_F(ZorbCommandWalk, EveryEnabledCommandOpensChangesOrAnswersSomething) {
  WalkHooks hooks;
  hooks.openFixture = [this] { OpenFixture(); };
  hooks.activeDocument = [this] { return ActiveDocument(); };
  // Pages handed to the desktop, and the files the program writes in its
  // own folder (the preference file).
  hooks.moreState = [this] {
    // A command that only opens a page changes no document, but turns "pages 0" into "pages 1"
    // here. The time stamps do the same for a file that is written again with equal contents.
    QStringList state{QStringLiteral("pages %1").arg(urls.opened.size())};
    for (const QFileInfo& file : QDir(programDir.path()).entryInfoList(QDir::Files))
      state << QStringLiteral("program file %1 %2").arg(file.fileName()).arg(file.lastModified().toMSecsSinceEpoch());
    return state;
  };
  hooks.leaveOut = [](const QString& path) {
    for (const auto& left : kZorbLeftOut)
      if (path.startsWith(QLatin1String(left.path))) return QString::fromLatin1(left.why);
    return QString();
  };
  const WalkResult result = WalkCommands(*frame, hooks, files.path(), notice);
  for (const QString& line : result.answered) std::cout << "answered " << line.toStdString() << "\n";
  for (const QString& line : result.disabled) std::cout << "disabled " << line.toStdString() << "\n";
  for (const QString& line : result.left) std::cout << "left out " << line.toStdString() << "\n";
  // Without this bound a walk that found hardly any commands would pass, since both lists below
  // would be empty.
  EXPECT_GT(result.answered.size(), 50);
  EXPECT_TRUE(result.silent.isEmpty()) << result.silent.join(u'\n').toStdString();
  EXPECT_TRUE(result.repeated.isEmpty()) << result.repeated.join(u'\n').toStdString();
}

}  // namespace
}  // namespace vorrel::test

#include "zorb_command_walk_test.moc"
