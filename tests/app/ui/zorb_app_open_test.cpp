// Opening documents by type, File Open, Close All, the recent files, the
// print command line and the application's services.

#include "app/ui/zorb_app.h"
#include "app/ui/zorb_app_fixture.h"
#include "util/drawing_globals.h"

#include <QAction>
#include <QMdiArea>

namespace vorrel::test {
namespace {

// Fixture for opening and closing documents in a visible main window. It can swap the importers
// for recorders, so that a test sees which one a file type reaches without importing anything.
class ZorbAppOpen : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(800, 600);
    frame->show();
  }
  // Each replacement adds one line to calls: its name, the file name and whether a style import
  // was pending when it was called. "script a.vrl 1" thus means the script importer ran with the
  // style import already pending.
  void SpyOnImporters() {
    // The inner function keeps its own copies of this and name, as it is called long after
    // SpyOnImporters has returned.
    const auto spy = [this](const char* name) {
      return [this, name](CZorbDoc& document, const QString& path) {
        ViewController& controller = document.GetViewController();
        calls.append(QStringLiteral("%1 %2 %3")
                         .arg(QString::fromLatin1(name), QFileInfo(path).fileName())
                         .arg(controller.IsStyleImportPending()));
      };
    };
    CZorbApp::Importers& importers = app.GetImporters();
    importers.script = spy("script");
    importers.xml = spy("xml");
    importers.spreadsheet = spy("spreadsheet");
    importers.dbase = spy("dbase");
    importers.csv = spy("csv");
    importers.controlDocument = spy("control");
  }

  CMainFrame* frame = nullptr;
  QStringList calls;
};

// Counts the posted messages it receives.
class PostedMarker : public MessageTarget {
 public:
  // Returns the new count, so the first message gives 1.
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return ++received; }
  int received = 0;
};

// Opens one file per extension, in mixed case, and checks which importer it reaches, that one
// window is added and that the welcome flag is cleared. The files hold dummy content, which the
// recorders never read.
TEST_F(ZorbAppOpen, TypesEveryFileByItsExtensionInAnyCase) {
  SpyOnImporters();
  const struct {
    const char* name;
    const char* importer;
    bool pumps;
  } cases[] = {
      {"a.vrl", "script a.vrl 1", true},       {"b.TXT", "script b.TXT 0", true},
      {"c.xls", "spreadsheet c.xls 0", false}, {"d.XlS", "spreadsheet d.XlS 0", false},
      {"e.dbf", "dbase e.dbf 0", false},       {"f.csv", "csv f.csv 0", false},
      {"g.xvd", "control g.xvd 0", false},     {"h.vrx", "xml h.vrx 0", false},
      {"i.XML", "xml i.XML 0", false},
  };
  for (const auto& c : cases) {
    calls.clear();
    // Set again in each round, so that the 0 found afterwards must come from this open.
    ShowWelcomeOnFirstNew = 1;
    const QString path = Write(QString::fromLatin1(c.name), "content");
    const int before = static_cast<int>(app.GetDocumentFrames().size());
    PostedMarker marker;
    // Posted before the open, so the marker can have received it on return only if messages were
    // pumped meanwhile. That is checked just for the script types.
    PostMessage(&marker, kMsgRefresh);
    CChildFrame* opened = app.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr) << c.name;
    EXPECT_EQ(calls, QStringList{QString::fromLatin1(c.importer)});
    EXPECT_EQ(app.GetDocumentFrames().size(), before + 1) << c.name;
    EXPECT_EQ(ShowWelcomeOnFirstNew, 0) << c.name;
    if (c.pumps) {
      EXPECT_EQ(marker.received, 1) << c.name;
    }
    // For the .vrl file the style import is still pending after the open, and it must point at
    // that same file.
    if (opened->GetView().GetController().IsStyleImportPending()) {
      EXPECT_EQ(opened->GetView().GetController().GetStylePath(), path);
    }
    QCoreApplication::sendPostedEvents();
  }
  // Unknown types beep and open nothing.
  const int before = static_cast<int>(app.GetDocumentFrames().size());
  EXPECT_EQ(app.OpenDocumentFile(Write(QStringLiteral("picture.png"), "png")), nullptr);
  // This file is never created: the name alone is enough to turn it down. With the picture above
  // that makes two beeps.
  EXPECT_EQ(app.OpenDocumentFile(QStringLiteral("no extension")), nullptr);
  EXPECT_EQ(notice.beeps, 2);
  EXPECT_EQ(app.GetDocumentFrames().size(), before);
}

// Opening a document that is already open gives back its window, even when the path is spelled
// with "/./". The org chart opens from an upper-case extension and keeps its path, unlike an
// imported file.
TEST_F(ZorbAppOpen, MainDocumentsOpenOnceAndOrgChartsAsDocuments) {
  const QString path = Document(QStringLiteral("one.vrd"), {"Alpha"});
  const QString orgChart = Document(QStringLiteral("chart.VRO"), {"Chief"});
  CChildFrame* first = app.OpenDocumentFile(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(app.OpenDocumentFile(files.path() + QStringLiteral("/./one.vrd")), first);
  CChildFrame* chart = app.OpenDocumentFile(orgChart);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetPathName(), orgChart);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
  // File names differ by case here: "ONE.vrd" is another file.
  EXPECT_EQ(app.FindOpenDocument(files.filePath(QStringLiteral("ONE.vrd"))), nullptr);
  EXPECT_EQ(app.FindOpenDocument(path), &first->GetDocument());
  // An empty path matches no document.
  EXPECT_EQ(app.IsDocumentOpen(QString()), 0);
}

// The file's type is unknown on purpose: the preview must be closed even when the open then comes
// to nothing.
TEST_F(ZorbAppOpen, PrintPreviewClosesBeforeAnOpen) {
  FrameSpy spy(app);
  app.SetInPlaceFrame(&spy);
  app.SetPrintPreviewState(1);
  app.OpenDocumentFile(QStringLiteral("x.unknown"));
  EXPECT_EQ(spy.commands, QList<int>{kCmdClosePrintPreview});
}

// The dialog returns a text file, a missing file, a picture and a document. The two bad ones are
// named together in one question, and the answer decides about the good ones.
TEST_F(ZorbAppOpen, FileOpenAsksAboutRejectedFilesAndOpensTheRestInOrder) {
  const QString a = Document(QStringLiteral("a.vrd"), {"A"});
  const QString b = Write(QStringLiteral("b.txt"), "Title\r\n\r\nB.\r\n");
  const QStringList chosen = {b, files.filePath(QStringLiteral("gone.vrd")), Write(QStringLiteral("c.png"), "x"), a};
  app.SetOpenFilesDialog([&chosen] { return chosen; });
  QStringList questions;
  // The question reads this variable by reference, so the same handler answers Cancel in the first
  // round and OK in the second.
  bool answer = false;
  app.SetOkCancelQuestion([&](const QString& text) {
    questions.append(text);
    return answer;
  });
  app.OnFileOpen();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions.front(),
            chosen.at(1) + QStringLiteral("\r\n") + chosen.at(2) + QStringLiteral("\r\nNot Valid Files"));
  // Cancel opens none of the chosen files, not even the two valid ones.
  EXPECT_TRUE(app.GetDocumentFrames().isEmpty());

  answer = true;
  app.OnFileOpen();
  const QList<CChildFrame*> frames = app.GetDocumentFrames();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_TRUE(frames.at(0)->GetPathName().isEmpty());  // the text file, imported
  EXPECT_EQ(frames.at(1)->GetPathName(), a);

  // A cancelled dialog chooses nothing.
  app.SetOpenFilesDialog([] { return QStringList(); });
  app.OnFileOpen();
  // Still two, one from each earlier round: an empty choice asks nothing.
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
}

// Follows one list through opening, saving, the menu, a new application object and a missing file.
// The order matters throughout, as each use moves a path to the front.
TEST_F(ZorbAppOpen, RecentFilesFollowOpensAndSavesAndOpenFromTheMenu) {
  const QString a = Document(QStringLiteral("a.vrd"), {"A"});
  const QString b = Document(QStringLiteral("b.vrd"), {"B"});
  app.OpenDocumentFile(a);
  app.OpenDocumentFile(b);
  EXPECT_EQ(app.GetRecentFiles().GetPaths(), (QStringList{b, a}));
  CChildFrame* made = app.NewDocument();
  const QString saved = files.filePath(QStringLiteral("saved.vrd"));
  ASSERT_TRUE(made->SaveAs(saved));
  EXPECT_EQ(app.GetRecentFiles().GetPaths(), (QStringList{saved, b, a}));

  // The menu shows them and its items open them.
  QAction* second = frame->GetAction(kCmdFirstRecentFile + 1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(frame->IsCommandEnabled(kCmdFirstRecentFile + 1));
  // The list holds three paths at positions 0 to 2, so the item at position 3 has nothing to open.
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdFirstRecentFile + 3));
  // Recent files are not available while rendering for print. The mode is global and is set back
  // before going on.
  SetRenderMode(kRenderPrint);
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdFirstRecentFile));
  SetRenderMode(kRenderScreen);
  // Clears the changed flags so that Close All has nothing to ask about.
  for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
  ASSERT_TRUE(app.OnCloseAll());
  // Deferred deletions do not run by themselves here, as no event loop is running, so they are
  // carried out before the windows are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Position 1 of saved, b, a is b. Opening it moves it to the front, which gives the order b,
  // saved, a expected below.
  frame->RunCommand(kCmdFirstRecentFile + 1);
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  EXPECT_EQ(app.GetDocumentFrames().front()->GetPathName(), b);

  // The list survives a restart with the same store.
  CZorbApp later;
  later.GetRecentFiles().Load();
  EXPECT_EQ(later.GetRecentFiles().GetPaths(), (QStringList{b, saved, a}));

  // A file that has gone is reported and leaves the list.
  ASSERT_TRUE(QFile::remove(a));
  // Position 2 is a, the file just removed. The failed open reports its path and drops it, and the
  // other two keep their order.
  app.OpenRecentFile(2);
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().contains(a));
  EXPECT_EQ(app.GetRecentFiles().GetPaths(), (QStringList{b, saved}));
}

// Two documents are open and only the first is changed. One Cancel must stop the whole command, so
// the unchanged document stays open too.
TEST_F(ZorbAppOpen, CloseAllWithCancelClosesNothing) {
  app.NewDocument()->SetModifiedFlag(true);
  app.NewDocument();
  int questions = 0;
  CChildFrame::SetSaveQuestion([&questions](const QString&) {
    ++questions;
    return CChildFrame::kCancel;
  });
  EXPECT_FALSE(app.OnCloseAll());
  // The question is shared by all child frames, so the handler is taken out before its captured
  // counter goes away.
  CChildFrame::SetSaveQuestion(nullptr);
  // Runs pending deletions first, so that a window closed by mistake would be missing from the
  // counts below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
  EXPECT_EQ(frame->GetChildFrames().size(), 2);
}

// A file is opened between two new documents. It uses up no number, so the new ones are Diagram1
// and Diagram2, while the walk still meets it in second place.
TEST_F(ZorbAppOpen, DocumentsAreTitledFromTheTemplateAndWalkedInOpeningOrder) {
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zorb"), QStringLiteral("-Embedding")}));
  CChildFrame* first = app.NewDocument();
  const QString path = Document(QStringLiteral("between.vrd"), {"B"});
  CChildFrame* opened = app.OpenDocumentFile(path);
  CChildFrame* second = app.NewDocument();
  EXPECT_EQ(first->GetTitle(), QStringLiteral("Diagram1"));
  EXPECT_EQ(second->GetTitle(), QStringLiteral("Diagram2"));
  QList<CZorbDoc*> walked;
  // The callback has no captures, so the list travels through the data pointer and is cast back
  // inside.
  app.ForEachDocument([](CZorbDoc* document, void* data) { static_cast<QList<CZorbDoc*>*>(data)->append(document); },
                      &walked);
  EXPECT_EQ(walked, (QList<CZorbDoc*>{&first->GetDocument(), &opened->GetDocument(), &second->GetDocument()}));
  // The document made last is the active one, and the active diagram is its view controller.
  EXPECT_EQ(app.GetActiveDocument(), &second->GetDocument());
  EXPECT_EQ(app.GetActiveDiagram(), &second->GetDocument().GetViewController());
}

// Uses a bare application instead of the fixture. The queries must give null both before there is
// a main window and while it holds no document.
TEST(ZorbAppServices, AnswerWithoutAFrameOrADocument) {
  CZorbApp app;
  EXPECT_EQ(app.GetActiveDocument(), nullptr);
  EXPECT_EQ(app.GetActiveDiagram(), nullptr);
  app.CreateMainFrame();
  EXPECT_EQ(app.GetActiveDocument(), nullptr);
  // Choosing an unknown printer returns 0 and must leave the current printer's name as it was.
  const PrinterRecord before = app.GetPrinterRecord();
  EXPECT_EQ(app.SelectPrinterByName(QStringLiteral("No Such Printer 41")), 0);
  EXPECT_EQ(app.GetPrinterRecord().printerName, before.printerName);
  EXPECT_EQ(app.FindModelessWindow(290), nullptr);
  // These two calls have no result to compare; the test needs them to return normally with no
  // document open.
  app.BroadcastSelection();
  app.CloseModelessWindows();
}

// Starts a second application object with a print command line. The print step is replaced by one
// that notes the path, so nothing reaches a printer.
TEST_F(ZorbAppOpen, PrintingFromTheCommandLineShowsNoWindowAndEnds) {
  const QString path = Document(QStringLiteral("print me.vrd"), {"Printed"});
  QStringList printed;
  CZorbApp printer;
  printer.SetUserNotice(&notice);
  printer.SetDirectPrint([&printed](CChildFrame& child) { printed.append(child.GetPathName()); });
  // False tells the caller not to enter the event loop, since the printing was done during
  // start-up.
  EXPECT_FALSE(printer.InitInstance({QStringLiteral("zorb"), QStringLiteral("-p"), path}));
  EXPECT_EQ(printed, QStringList{path});
  EXPECT_FALSE(printer.GetMainWindow()->isVisible());
  // The printed document's window goes by deferred deletion, which has to run before the list of
  // frames is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(printer.GetDocumentFrames().isEmpty());
  EXPECT_EQ(printer.ExitInstance(0), 0);
}

}  // namespace
}  // namespace vorrel::test
