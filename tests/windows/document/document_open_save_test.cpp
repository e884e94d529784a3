// A document opened with its views connected and saved again at once is
// written back byte for byte, and opening leaves it unmodified.

#include "windows/document/document_window_frame.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/shape_library.h"
#include "engine/platform/command_ids.h"
#include "engine/script/syntax_warning_list.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace vorrel::test {
namespace {

const QString kCr = QStringLiteral("\r\n");
QString Lines(const QStringList& lines) { return lines.join(kCr) + kCr; }

const QString kBranches =
    Lines({"Order", "process", "", "[HEAD]", "Receive order.", "[COLOR = RED]", "In stock?", "\t(Yes) Ship.",
           "\t(No) !Reorder.", "[SHAPE = 7]", "Kind of customer:", "\t(New) Welcome.", "\t(Known) Thank.", "Done."});
const QString kLoop =
    Lines({"Loops", "", "[HEAD]", "Start.", "[LOOP]", "Count", "up.", "\tAdd one.", "\t[UNTIL]", "\tEnough?", "End."});
const QString kJumps = Lines({"Jumps", "", "[HEAD]", "First.", "Check?", "\t(Yes) Go.", "\t[GOTO = L1,again]",
                              "\t(No) Stay.", "Second.", "[LABEL = L1]", "Third."});
// Under GOTO logic the step at a label hangs below the branch that jumps to
// it, and the flow line beside the GOTO line is hidden.
const QString kGotoLogic =
    Lines({"Logic", "", "[GOTOLOGIC]", "[HEAD]", "Start.", "Check?", "\t(Yes) Branch.", "\tMore.", "\t[GOTO = L0]",
           "\t(No) Stay.", "Next.", "[LABEL = L0]", "Target.", "End."});

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OpenThenSave : public DocumentWindowTest {
 public:
  OpenThenSave() {
    // The real layout, so that the documents are what the program saves.
    ViewController::SetLayoutRunner(nullptr);
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    SyntaxWarningList::Global().RemoveAll();
  }

  // The document that make builds, saved, opened in another window and
  // saved again at once: both files.
  std::pair<QByteArray, QByteArray> RoundTrip(const std::function<void(TestDocumentFrame&)>& make) {
    const QString first = folder.filePath(QStringLiteral("first.vrd"));
    const QString second = folder.filePath(QStringLiteral("second.vrd"));
    {
      TestDocumentFrame maker;
      // As File New leaves a new document: the split layout settled.
      maker.Controller().FixUpZoomAfterLoad();
      maker.ShowEditorPane();
      make(maker);
      EXPECT_TRUE(maker.document.OnSaveDocument(first)) << maker.document.GetLastMessage().toStdString();
    }
    TestDocumentFrame opener;
    opener.ShowEditorPane();
    EXPECT_TRUE(opener.document.OnOpenDocument(first)) << opener.document.GetLastMessage().toStdString();
    RunEventLoop();
    EXPECT_FALSE(opener.document.IsModified());
    EXPECT_TRUE(opener.document.OnSaveDocument(second));
    return {ReadFile(first), ReadFile(second)};
  }

  static void Apply(TestDocumentFrame& frame, const QString& script) {
    frame.editor->SetScriptText(script);
    frame.editor->ApplyScript();
    RunEventLoop();
  }

  QTemporaryDir folder;
};

TEST_F(OpenThenSave, ADocumentBuiltFromItsScriptComesBackByteForByte) {
  for (const QString& script : {kBranches, kLoop, kJumps, kGotoLogic}) {
    const auto [first, second] = RoundTrip([&](TestDocumentFrame& frame) { Apply(frame, script); });
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second) << script.left(20).toStdString();
  }
}

TEST_F(OpenThenSave, ADiagramEditedByHandComesBackByteForByte) {
  const auto [first, second] = RoundTrip([&](TestDocumentFrame& frame) {
    Apply(frame, kBranches);
    DiagramModel* model = frame.document.GetCurrentModel();
    GetFreeShapes(model)->AddShape(new FreeShape(Rect(600, 40, 680, 90)));
    Box* box = model->GetBoxList()->GetBoxes().back();
    box->MoveBy(30, 12, 0);
  });
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first, second);
}

TEST_F(OpenThenSave, AThreeLayerDocumentComesBackByteForByte) {
  const auto [first, second] = RoundTrip([&](TestDocumentFrame& frame) {
    Apply(frame, kBranches);
    frame.document.CreateNamedLayer(QStringLiteral("Loops"));
    Apply(frame, kLoop);
    frame.document.CreateNamedLayer(QStringLiteral("Jumps"));
    Apply(frame, kJumps);
    frame.document.ActivateLayer(0, false);
  });
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first, second);
}

TEST_F(OpenThenSave, ALayerWithBoxesButNoScriptKeepsItsBoxes) {
  const QString path = folder.filePath(QStringLiteral("boxes.vrd"));
  int boxes = 0;
  {
    // Without an Editor, whose text would be read back into the layer.
    TestDocumentFrame maker(1);
    maker.Controller().SetScriptAndApply(kBranches);
    DiagramModel* model = maker.document.GetCurrentModel();
    boxes = model->GetBoxList()->CountObjects();
    ASSERT_GT(boxes, 0);
    model->SetScriptText(QString());
    model->GetScriptRichText().Free();
    ASSERT_TRUE(maker.document.OnSaveDocument(path));
  }
  TestDocumentFrame opener(1);
  ASSERT_TRUE(opener.document.OnOpenDocument(path));
  EXPECT_EQ(opener.document.GetCurrentModel()->GetBoxList()->CountObjects(), boxes);
  EXPECT_FALSE(opener.document.IsModified());
}

}  // namespace
}  // namespace vorrel::test

namespace vorrel::test {
namespace {

class ScriptFileImport : public DocumentWindowTest {
 public:
  QString Write(const QByteArray& bytes) {
    const QString path = folder.filePath(QStringLiteral("script.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir folder;
};

TEST_F(ScriptFileImport, ATextFileBecomesTheLayersScriptAndItsDiagram) {
  TestDocumentFrame frame;
  frame.ShowEditorPane();
  const int warningsBefore = mainWindow.Count(kMsgSyntaxWarnings);
  EXPECT_EQ(frame.document.ImportScriptFile(Write("Plan\n\nBoss.\n\tFirst.\n\tSecond.\n")), 1);
  RunEventLoop();
  DiagramModel* model = frame.document.GetCurrentModel();
  EXPECT_TRUE(model->GetScriptText().contains(QStringLiteral("First.")));
  EXPECT_TRUE(model->GetScriptText().contains(QLatin1Char('\r')));
  EXPECT_EQ(model->GetBoxList()->CountObjects(), 3);
  // Built by the document itself, not by a command sent up to the main
  // window and routed back down; its warnings go up once.
  EXPECT_EQ(mainWindow.Count(kMsgCommand), 0);
  EXPECT_EQ(mainWindow.Count(kMsgSyntaxWarnings) - warningsBefore, 1);
}

TEST_F(ScriptFileImport, FilesOfAnyBytesImportWithoutHarm) {
  QByteArray junk;
  for (int i = 0; i < 4096; ++i) junk.append(char((i * 37) & 0xff));
  const QByteArray longLine(20000, 'x');
  for (const QByteArray& bytes : {junk, longLine, QByteArray("A\r\n\tB\r\n"), QByteArray()}) {
    TestDocumentFrame frame;
    frame.ShowEditorPane();
    EXPECT_EQ(frame.document.ImportScriptFile(Write(bytes)), 1);
    RunEventLoop();
  }
}

}  // namespace
}  // namespace vorrel::test
