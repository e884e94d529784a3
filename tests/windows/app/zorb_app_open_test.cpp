// Opening documents by type, File Open, Close All, the recent files, the
// print command line and the application's services.

#include "engine/model/box_list.h"
#include "engine/platform/compound_file_writer.h"
#include "engine/platform/file_version.h"
#include "engine/util/drawing_globals.h"
#include "support/layer_stream_builder.h"
#include "windows/app/zorb_app.h"
#include "windows/app/zorb_app_fixture.h"

#include <QAction>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QtEndian>

namespace vorrel::test {
namespace {

// Opens, closes, lists and prints documents through the application object and checks the frames,
// paths, messages and recent files that result. The fixture creates the main frame and routes user
// messages to a recording notice, so a refusal can be counted and its text compared. Tests of type
// dispatch swap the importers for recorders, while the others let the program's own readers work
// on files written to a temporary folder. Windows that were closed are disposed of through
// deferred deletion, so tests that count frames after a close first run those events.
class ZorbAppOpen : public ZorbAppFixture {
 protected:
  void SetUp() override {
    // The base step comes first, so that the frame is created with the temporary program folder in
    // place and the stored settings cleared.
    ZorbAppFixture::SetUp();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(800, 600);
    frame->show();
  }
  // Replaces the six importers with recorders that read nothing from the file, so the placeholder
  // bytes in it don't matter. An entry is the importer's name, the file name and the style-import
  // flag at the moment of the call, as in "script a.vrl 1".
  void SpyOnImporters() {
    const auto spy = [this](const char* name) {
      // The inner function keeps its own copy of the name pointer, which stays valid after this
      // method returns because the names are string literals.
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
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return ++received; }
  int received = 0;
};

// Checks the dispatch by extension, with mixed-case names such as d.XlS among the rows to show
// that case plays no part.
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
    // Raised before each open so that the later check for 0 proves that the open itself lowered
    // it.
    ShowWelcomeOnFirstNew = 1;
    const QString path = Write(QString::fromLatin1(c.name), "content");
    const int before = static_cast<int>(app.GetDocumentFrames().size());
    PostedMarker marker;
    // Queued before the open: if the marker has counted 1 by the time the call returns, the open
    // itself delivered waiting messages.
    PostMessage(&marker, kMsgRefresh);
    CChildFrame* opened = app.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr) << c.name;
    EXPECT_EQ(calls, QStringList{QString::fromLatin1(c.importer)});
    EXPECT_EQ(app.GetDocumentFrames().size(), before + 1) << c.name;
    EXPECT_EQ(ShowWelcomeOnFirstNew, 0) << c.name;
    // Only the script rows require delivery during the open; the other rows say nothing about the
    // marker.
    if (c.pumps) {
      EXPECT_EQ(marker.received, 1) << c.name;
    }
    // The recorder leaves the pending flag as it found it, so after a.vrl it is still set and the
    // style path must be the opened file itself.
    if (opened->GetView().GetController().IsStyleImportPending()) {
      EXPECT_EQ(opened->GetView().GetController().GetStylePath(), path);
    }
    // Runs what is still queued while this round's marker is alive, so it can't spill into the
    // next round.
    QCoreApplication::sendPostedEvents();
  }
  // Unknown types beep and open nothing.
  const int before = static_cast<int>(app.GetDocumentFrames().size());
  // One name has an unknown extension and the other has none. Each refusal gives one beep through
  // the notice, hence the two expected below.
  EXPECT_EQ(app.OpenDocumentFile(Write(QStringLiteral("picture.png"), "png")), nullptr);
  EXPECT_EQ(app.OpenDocumentFile(QStringLiteral("no extension")), nullptr);
  EXPECT_EQ(notice.beeps, 2);
  EXPECT_EQ(app.GetDocumentFrames().size(), before);
}

// Random bytes of the length, from a fixed seed; the first four bytes,
// where a document keeps its version, read as the version given (none: as
// they come).
QByteArray RandomFileBytes(quint32 seed, int length, std::optional<qint32> version = std::nullopt) {
  QRandomGenerator random(seed);
  QByteArray bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  // Overwrites the start after the fill, so the remaining bytes depend on the seed alone. The
  // length must be at least 4 when a version is given. Version 6270 is stored as 7E 18 00 00.
  if (version) qToLittleEndian<qint32>(*version, bytes.data());
  return bytes;
}

// Wraps the bytes as the "Contents" stream of a compound file, so that a test reaches the checks
// on the stream and not just those on the container.
QByteArray InContainer(const QByteArray& stream) {
  CompoundFileWriter file;
  file.AddStream(QStringLiteral("Contents"), stream);
  return file.ToBytes();
}

// Every file that is no document this version reads is refused with the
// message of its own cause, naming it, and leaves the open document alone;
// an 8-bit script of the previous version still opens.
TEST_F(ZorbAppOpen, FilesThatAreNoDocumentSayWhyAndLeaveTheOpenDocumentAlone) {
  CChildFrame* open = app.OpenDocumentFile(Document(QStringLiteral("open.vrd"), {"Alpha"}));
  ASSERT_NE(open, nullptr);
  const QByteArray whole = [this] {
    QFile file(Document(QStringLiteral("whole.vrd"), {"One", "Two"}));
    // EXPECT is used because ASSERT returns without a value, which a function returning bytes
    // can't do.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }();
  Archive newer;
  // Counted from the current version, so the file stays newer when that constant is raised.
  test::AppendLayer(newer, kCurrentFileVersion + 1, {{kBoxSection, QByteArray("new boxes")}}, false);
  Archive older;
  // Carries the same version, 6280, as the random bytes in random-contents.vrd. This one holds a
  // built layer and must be reported as an older version, the random one as damaged.
  test::AppendLayer(older, 6280, {{kBoxSection, QByteArray("old boxes")}}, false);
  // The damaged text ends with this whole text, so a search for this one matches both. The count
  // of distinct messages after the loop is what shows that the two differ.
  const char* kNotDocument = "is not a document of this program";
  const char* kDamaged = "is damaged or is not a document of this program";
  const struct {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"random.vrd", RandomFileBytes(1, 4096), kNotDocument},
      // Random bytes whose version is one of an older program's.
      {"random-previous.vrd", RandomFileBytes(2, 4096, 6270), kNotDocument},
      {"random-older.vrd", RandomFileBytes(3, 4096, 6200), kNotDocument},
      {"random-negative.vrd", RandomFileBytes(4, 4096, -7), kNotDocument},
      {"random-contents.vrd", InContainer(RandomFileBytes(5, 4096, 6280)), kDamaged},
      {"empty.vrd", QByteArray(), "is empty"},
      {"truncated.vrd", whole.left(whole.size() / 2), kDamaged},
      {"newer.vrd", InContainer(newer.Data()), "newer version"},
      {"older.vrd", InContainer(older.Data()), "previous major version"},
      {"binary.txt", RandomFileBytes(6, 4096), "is not a text file"},
      {"control-bytes.txt", QByteArray("Title\r\n\r\nBox\x01\x02\xff\xfe.\r\n"), "is not a text file"},
  };
  QSet<QString> messages;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write(QString::fromLatin1(c.name), c.bytes);
    notice.messages.clear();
    EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
    ASSERT_EQ(notice.messages.size(), 1);
    EXPECT_TRUE(notice.messages.at(0).contains(QLatin1String(c.message))) << notice.messages.at(0).toStdString();
    EXPECT_TRUE(notice.messages.at(0).contains(path)) << notice.messages.at(0).toStdString();
    // Works on a copy with the path cut out, so files refused for the same cause leave one entry
    // in the set.
    messages.insert(QString(notice.messages.at(0)).remove(path));
    ASSERT_EQ(app.GetDocumentFrames().size(), 1u);
    EXPECT_EQ(app.GetActiveDocument(), &open->GetDocument());
    EXPECT_FALSE(open->GetDocument().IsModified());
    EXPECT_EQ(open->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes().size(), 1u);
  }
  // The eleven files share six causes: not a document, damaged, empty, newer, older and not text.
  EXPECT_EQ(messages.size(), 6);

  // The previous version's scripts are 8-bit text, which is no UTF-8.
  notice.messages.clear();
  // E9 would begin a three-byte UTF-8 sequence, but a carriage return follows it, so the bytes
  // can't be UTF-8 and must be taken as 8-bit text.
  CChildFrame* script = app.OpenDocumentFile(Write(QStringLiteral("latin.txt"), "Caf\xe9\r\n\r\nD\xe9j\xe0.\r\n"));
  ASSERT_NE(script, nullptr);
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(ZorbAppOpen, MainDocumentsOpenOnceAndOrgChartsAsDocuments) {
  const QString path = Document(QStringLiteral("one.vrd"), {"Alpha"});
  const QString orgChart = Document(QStringLiteral("chart.VRO"), {"Chief"});
  CChildFrame* first = app.OpenDocumentFile(path);
  ASSERT_NE(first, nullptr);
  // The same file spelled with an extra "/./" must give back the existing frame, which is why
  // three opens leave two frames below.
  EXPECT_EQ(app.OpenDocumentFile(files.path() + QStringLiteral("/./one.vrd")), first);
  CChildFrame* chart = app.OpenDocumentFile(orgChart);
  ASSERT_NE(chart, nullptr);
  // An org chart keeps its path like a main document, whereas an imported file leaves the path
  // empty.
  EXPECT_EQ(chart->GetPathName(), orgChart);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
  // File names differ by case here: "ONE.vrd" is another file.
  EXPECT_EQ(app.FindOpenDocument(files.filePath(QStringLiteral("ONE.vrd"))), nullptr);
  EXPECT_EQ(app.FindOpenDocument(path), &first->GetDocument());
  EXPECT_EQ(app.IsDocumentOpen(QString()), 0);
}

TEST_F(ZorbAppOpen, PrintPreviewClosesBeforeAnOpen) {
  FrameSpy spy(app);
  app.SetInPlaceFrame(&spy);
  app.SetPrintPreviewState(1);
  // The type is unknown, so nothing opens, yet the command to close the preview must already have
  // been sent.
  app.OpenDocumentFile(QStringLiteral("x.unknown"));
  EXPECT_EQ(spy.commands, QList<int>{kCmdClosePrintPreview});
}

TEST_F(ZorbAppOpen, FileOpenAsksAboutRejectedFilesAndOpensTheRestInOrder) {
  const QString a = Document(QStringLiteral("a.vrd"), {"A"});
  const QString b = Write(QStringLiteral("b.txt"), "Title\r\n\r\nB.\r\n");
  // Two valid files surround two that must be rejected, one missing and one of an unknown type.
  // The text file stands before the document, so the order of opening shows.
  const QStringList chosen = {b, files.filePath(QStringLiteral("gone.vrd")), Write(QStringLiteral("c.png"), "x"), a};
  app.SetOpenFilesDialog([&chosen] { return chosen; });
  QStringList questions;
  bool answer = false;
  // The answer is captured by reference, so changing the variable is enough to run the same choice
  // again with OK.
  app.SetOkCancelQuestion([&](const QString& text) {
    questions.append(text);
    return answer;
  });
  app.OnFileOpen();
  ASSERT_EQ(questions.size(), 1);
  // The question lists the rejected paths in the order chosen, one to a line, above the closing
  // words.
  EXPECT_EQ(questions.front(),
            chosen.at(1) + QStringLiteral("\r\n") + chosen.at(2) + QStringLiteral("\r\nNot Valid Files"));
  // Declining the question opens nothing, not even the two valid files.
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
  // Still two, one from each of the earlier runs: an empty choice raises no question.
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
}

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
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdFirstRecentFile + 3));
  SetRenderMode(kRenderPrint);
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdFirstRecentFile));
  // The render mode is global, so it is put back before the menu command is run.
  SetRenderMode(kRenderScreen);
  // Unmodified documents let Close All finish without a save question.
  for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
  ASSERT_TRUE(app.OnCloseAll());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frame->RunCommand(kCmdFirstRecentFile + 1);
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  EXPECT_EQ(app.GetDocumentFrames().front()->GetPathName(), b);

  // The list survives a restart with the same store.
  CZorbApp later;
  // Loads from the store the first application wrote to. Opening b from the menu has moved it to
  // the front, turning saved, b, a into b, saved, a.
  later.GetRecentFiles().Load();
  EXPECT_EQ(later.GetRecentFiles().GetPaths(), (QStringList{b, saved, a}));

  // A file that has gone is reported and leaves the list.
  ASSERT_TRUE(QFile::remove(a));
  // Index 2 is a, the last entry, whose file was just deleted.
  app.OpenRecentFile(2);
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().contains(a));
  EXPECT_EQ(app.GetRecentFiles().GetPaths(), (QStringList{b, saved}));
}

TEST_F(ZorbAppOpen, CloseAllWithCancelClosesNothing) {
  app.NewDocument()->SetModifiedFlag(true);
  app.NewDocument();
  int questions = 0;
  CChildFrame::SetSaveQuestion([&questions](const QString&) {
    ++questions;
    return CChildFrame::kCancel;
  });
  EXPECT_FALSE(app.OnCloseAll());
  // The handler is set on the class and refers to a local counter, so it is removed before the
  // test ends.
  CChildFrame::SetSaveQuestion(nullptr);
  // Runs pending deletions first, so a window closed in spite of the cancel would be missing from
  // the counts below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // One question for two documents: the first Cancel ends the whole run.
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
  EXPECT_EQ(frame->GetChildFrames().size(), 2);
}

TEST_F(ZorbAppOpen, DocumentsAreTitledFromTheTemplateAndWalkedInOpeningOrder) {
  // Started this way the program adds no document of its own, as the walk over exactly three
  // documents confirms.
  ASSERT_TRUE(app.InitInstance({QStringLiteral("zorb"), QStringLiteral("-Embedding")}));
  CChildFrame* first = app.NewDocument();
  const QString path = Document(QStringLiteral("between.vrd"), {"B"});
  CChildFrame* opened = app.OpenDocumentFile(path);
  CChildFrame* second = app.NewDocument();
  EXPECT_EQ(first->GetTitle(), QStringLiteral("Diagram1"));
  // The file opened in between takes no number, so the second new document is 2 and not 3.
  EXPECT_EQ(second->GetTitle(), QStringLiteral("Diagram2"));
  QList<CZorbDoc*> walked;
  // The callback captures nothing; the list to fill travels through the data pointer.
  app.ForEachDocument([](CZorbDoc* document, void* data) { static_cast<QList<CZorbDoc*>*>(data)->append(document); },
                      &walked);
  EXPECT_EQ(walked, (QList<CZorbDoc*>{&first->GetDocument(), &opened->GetDocument(), &second->GetDocument()}));
  EXPECT_EQ(app.GetActiveDocument(), &second->GetDocument());
  EXPECT_EQ(app.GetActiveDiagram(), &second->GetDocument().GetViewController());
}

// Uses a bare application without the fixture, asking first with no frame and then with a frame
// that has no document.
TEST(ZorbAppServices, AnswerWithoutAFrameOrADocument) {
  CZorbApp app;
  EXPECT_EQ(app.GetActiveDocument(), nullptr);
  EXPECT_EQ(app.GetActiveDiagram(), nullptr);
  app.CreateMainFrame();
  EXPECT_EQ(app.GetActiveDocument(), nullptr);
  const PrinterRecord before = app.GetPrinterRecord();
  // An unknown name is answered with 0 and must leave the selected printer as it was.
  EXPECT_EQ(app.SelectPrinterByName(QStringLiteral("No Such Printer 41")), 0);
  EXPECT_EQ(app.GetPrinterRecord().printerName, before.printerName);
  EXPECT_EQ(app.FindModelessWindow(290), nullptr);
  // These two calls have no result to compare; they only have to return when there is no document.
  app.BroadcastSelection();
  app.CloseModelessWindows();
}

TEST_F(ZorbAppOpen, PrintingFromTheCommandLineShowsNoWindowAndEnds) {
  const QString path = Document(QStringLiteral("print me.vrd"), {"Printed"});
  QStringList printed;
  CZorbApp printer;
  printer.SetUserNotice(&notice);
  // Replaces the printing step with a recorder, so the test needs no printer and sees which
  // document was handed over.
  printer.SetDirectPrint([&printed](CChildFrame& child) { printed.append(child.GetPathName()); });
  // False tells the caller not to enter the message loop, since the work is finished. The path
  // contains a space and is passed as a single argument.
  EXPECT_FALSE(printer.InitInstance({QStringLiteral("zorb"), QStringLiteral("-p"), path}));
  EXPECT_EQ(printed, QStringList{path});
  EXPECT_FALSE(printer.GetMainWindow()->isVisible());
  // The printed document's window is removed by deferred deletion, so that has to run before the
  // frame list is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(printer.GetDocumentFrames().isEmpty());
  EXPECT_EQ(printer.ExitInstance(0), 0);
}

}  // namespace
}  // namespace vorrel::test
