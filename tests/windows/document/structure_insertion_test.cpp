// Structures from the structure request and pasted boxes enter the layer by
// way of the Editor's script: where their lines go, how they are indented,
// where the new head box lands, and that the request is reset after every
// insertion; the drop reaches the document through the diagram view of a
// real document window.

#include "windows/document/document_window_frame.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/tick_clock.h"
#include "engine/platform/window_messages.h"
#include "engine/script/structure_request.h"
#include "engine/view/diagram_clipboard.h"
#include "engine/view/undo_step.h"
#include "windows/app/child_frame.h"
#include "windows/view/dororevuri.h"
#include "windows/widgets/spiner.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace vorrel::test {
namespace {

const QString kInsertionTree = QStringLiteral("Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n");

class StructureInsertion : public DocumentWindowTest {
 public:
  StructureInsertion() {
    StructureRequest::Global().Reset();
    frame.ShowEditorPane();
    RunEventLoop();
  }
  ~StructureInsertion() override { StructureRequest::Global().Reset(); }
  CZorbDoc& Doc() { return frame.document; }
  DiagramModel* Model() { return Doc().GetCurrentModel(); }
  void Build(const QString& script) { frame.Build(script); }
  Box* BoxOf(const QString& text) { return frame.BoxOf(text); }
  QString Text() const { return frame.editor->Lines().GetScriptText(); }
  QStringList Lines() const { return Text().split(QStringLiteral("\r\n")); }
  // A request in diagram coordinates, onto a box or onto empty space.
  static StructureRequest& Request(int type, int variant, int count, Box* target, int flags = 0) {
    StructureRequest& request = StructureRequest::Global();
    request.structureType = type;
    request.variant = variant;
    request.boxCount = count;
    request.targetBox = target;
    request.flags = flags;
    request.coordinateKind = 1;
    request.dropX = 5000;
    request.dropY = 5000;
    return request;
  }
  static bool IsReset() {
    const StructureRequest& r = StructureRequest::Global();
    return r.boxCount == 3 && r.structureType == 0 && r.variant == 0 && r.targetBox == nullptr && r.flags == 0;
  }

  TestDocumentFrame frame;
};

TEST_F(StructureInsertion, OnEmptySpaceTheTemplateStartsAHeadAndAFishboneTurnsAnEmptyDiagram) {
  const struct {
    int type;
    int variant;
    bool turnsRightToLeft;
  } cases[] = {
      {kStructureList, 0, false},
      {kStructureFishbone, 0, true},
      {kStructureFishbone, 4, true},
      {kStructureLoop, 0, false},
  };
  for (const auto& c : cases) {
    Build(QStringLiteral("Title\r\n\r\n"));
    Model()->SetDiagramDirection(0);
    ASSERT_EQ(Model()->GetBoxList()->GetCount(), 0);
    Request(c.type, c.variant, 2, nullptr);
    Doc().OnCommand(kDocCmdInsertStructure);
    RunEventLoop();
    const QStringList lines = Lines();
    const QString head = c.type == kStructureFishbone ? QStringLiteral("[FISHBONE]") : QStringLiteral("[HEAD]");
    EXPECT_TRUE(lines.contains(head)) << c.type << " " << Text().toStdString();
    EXPECT_GT(Model()->GetBoxList()->GetCount(), 0) << c.type;
    EXPECT_EQ(Model()->GetDiagramDirection(), c.turnsRightToLeft ? 1 : 0) << c.type;
    EXPECT_TRUE(IsReset());
    EXPECT_TRUE(Doc().IsModified());
  }
}

TEST_F(StructureInsertion, OnABoxTheTextFollowsItsBlockIndentedByItsDepth) {
  const struct {
    const char* target;
    int type;
    int variant;
    bool labelled;
    int firstNewLine;
  } cases[] = {
      {"Boss.", kStructureList, 0, false, 4},       // a tree head: its first children
      {"First.", kStructureList, 0, false, 5},      // before its next sibling
      {"Second.", kStructureDecision, 1, true, 6},  // a labelled box: one level less
  };
  for (const auto& c : cases) {
    Build(kInsertionTree);
    Box* target = BoxOf(QString::fromLatin1(c.target));
    ASSERT_NE(target, nullptr) << c.target;
    if (c.labelled) target->GetFormat().SetBranch(true);
    // Under a tree head the new boxes go one level deeper.
    const int level = target->GetDepth() + (target->GetBoxType() == kBoxTypeTreeHead ? 1 : 0) - (c.labelled ? 1 : 0);
    const int before = Model()->GetBoxList()->GetCount();
    const QStringList old = Lines();
    Request(c.type, c.variant, 2, target);
    Doc().OnCommand(kDocCmdInsertStructure);
    RunEventLoop();
    const QStringList lines = Lines();
    EXPECT_FALSE(lines.contains(QStringLiteral("[HEAD]"))) << c.target;
    EXPECT_GT(Model()->GetBoxList()->GetCount(), before) << c.target;
    int changed = 0;
    while (changed < old.size() && changed < lines.size() && old[changed] == lines[changed]) ++changed;
    EXPECT_EQ(changed, c.firstNewLine) << c.target << " " << Text().toStdString();
    ASSERT_LT(changed, lines.size());
    const QString& inserted = lines[changed];
    int tabs = 0;
    while (tabs < inserted.size() && inserted[tabs] == u'\t') ++tabs;
    EXPECT_EQ(tabs, c.type == kStructureDecision ? level + 1 : level) << c.target << " " << Text().toStdString();
    EXPECT_TRUE(IsReset());
  }
}

TEST_F(StructureInsertion, TheUndoStepComesFirstAndTheNewHeadGoesToTheDropPointUnlessKept) {
  for (const bool keep : {false, true}) {
    Build(QStringLiteral("Title\r\n\r\n"));
    StructureRequest& request =
        Request(kStructureList, 0, 2, nullptr, keep ? StructureRequest::kKeepLayoutPosition : 0);
    // A drop in screen coordinates over the diagram view.
    request.coordinateKind = 0;
    const QPoint client(120, 90);
    const QPoint screen = frame.diagram->viewport()->mapToGlobal(client);
    request.dropX = screen.x();
    request.dropY = screen.y();
    Doc().OnCommand(kDocCmdInsertStructure);
    RunEventLoop();
    ASSERT_NE(frame.Controller().GetUndoManager().GetNewestStep(0), nullptr);
    EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoInsertHierarchy);
    EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 1);
    ASSERT_GT(Model()->GetBoxList()->GetCount(), 0);
    Point expected(client.x(), client.y());
    const Point scroll = frame.diagram->GetScrollPosition();
    expected.Offset(scroll.x, scroll.y);
    frame.Controller().GetZoom().PointToLogical(expected);
    Box* first = Model()->GetBoxList()->GetBoxes().front();
    if (keep)
      EXPECT_NE(first->GetCenter(), expected);
    else
      EXPECT_EQ(first->GetCenter(), expected);
  }
}

TEST_F(StructureInsertion, ARequestThatWritesNothingIsResetAndChangesNothing) {
  Build(kInsertionTree);
  const QString before = Text();
  Request(99, 0, 3, nullptr);
  Doc().OnCommand(kDocCmdInsertStructure);
  RunEventLoop();
  EXPECT_EQ(Text().toStdString(), before.toStdString());
  EXPECT_TRUE(IsReset());
}

TEST_F(StructureInsertion, PastedBoxesGoAfterTheLastNonBlankLineOrAfterTheCurrentBox) {
  for (const bool withCurrent : {false, true}) {
    Build(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\nOther.\r\n\r\n\r\n"));
    Box* boss = BoxOf("Boss.");
    Box* other = BoxOf("Other.");
    ASSERT_TRUE(boss && other);
    // As after a paste: the pasted boxes are the list's marked boxes.
    other->SetMark(1);
    boss->SetSubtreeExpanded(0);
    if (withCurrent) frame.Controller().GetSelection().SelectObject(boss, 0);
    EXPECT_EQ(Doc().InsertPastedBoxes(), 1);
    RunEventLoop();
    const QStringList lines = Lines();
    if (withCurrent) {
      ASSERT_GT(lines.size(), 3);
      EXPECT_EQ(lines[3].trimmed(), QStringLiteral("Other.")) << Text().toStdString();
      EXPECT_EQ(boss->GetExpandState(), 1);
    } else {
      ASSERT_GT(lines.size(), 6);
      EXPECT_EQ(lines[5], QStringLiteral("[HEAD]")) << Text().toStdString();
      EXPECT_EQ(lines[6].trimmed(), QStringLiteral("Other.")) << Text().toStdString();
    }
    EXPECT_TRUE(Doc().IsModified());
  }
}

// Pasted boxes stand in the list right after the box they were pasted under
// (or at its end); the rebuild pairs boxes with script lines by number, so
// their lines must stand right there too, and the lines of the boxes after
// them move down by as many. Otherwise every later box is paired with the
// line of another and its notes end up beside another text.
TEST_F(StructureInsertion, PastedBoxesTakeTheLinesAfterTheirPlaceAndEveryBoxKeepsItsNotes) {
  const QStringList names = {QStringLiteral("Boss."), QStringLiteral("First."), QStringLiteral("Second."),
                             QStringLiteral("Third."), QStringLiteral("Fourth.")};
  const struct {
    const char* under;  // empty: nothing selected, pasted as a top box
    bool throughTheDocument;
    std::vector<std::pair<std::string, int>> tree;
  } cases[] = {
      {"First.", false, {{"Boss.", 0}, {"First.", 1}, {"Second.", 2}, {"Second.", 1}, {"Third.", 0}, {"Fourth.", 0}}},
      {"First.", true, {{"Boss.", 0}, {"First.", 1}, {"Second.", 2}, {"Second.", 1}, {"Third.", 0}, {"Fourth.", 0}}},
      {"Boss.", false, {{"Boss.", 0}, {"Second.", 1}, {"First.", 1}, {"Second.", 1}, {"Third.", 0}, {"Fourth.", 0}}},
      {"", false, {{"Boss.", 0}, {"First.", 1}, {"Second.", 1}, {"Third.", 0}, {"Fourth.", 0}, {"Second.", 0}}},
      {"", true, {{"Boss.", 0}, {"First.", 1}, {"Second.", 1}, {"Third.", 0}, {"Fourth.", 0}, {"Second.", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.under) + (c.throughTheDocument ? " through the document" : " through the view"));
    Build(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\nThird.\r\nFourth.\r\n"));
    for (const QString& name : names) {
      Box* box = BoxOf(name);
      ASSERT_TRUE(box);
      box->SetNotes(QStringLiteral("notes of ") + name);
    }
    Selection& selection = frame.Controller().GetSelection();
    selection.SelectObject(BoxOf(QStringLiteral("Second.")), 0);
    frame.diagram->OnEditCopy();
    selection.SelectObject(*c.under ? BoxOf(QString::fromLatin1(c.under)) : nullptr, 0);
    if (c.throughTheDocument) {
      // The automation's paste: the layer reads the block, the pasted boxes
      // become the selection, the document writes their script.
      const QByteArray block = QGuiApplication::clipboard()->mimeData()->data(GetPrivateClipboardFormat());
      ASSERT_EQ(PasteFromClipboard(*Model(), block), kBoxKind);
      selection.SelectObject(nullptr, 0);
      for (Box* box : Model()->GetBoxList()->GetBoxes())
        if (box->IsMarked()) selection.SelectObject(box, Selection::kShiftHeld);
      frame.Controller().SetNeedsRebuild();
      EXPECT_EQ(Doc().InsertPastedBoxes(), 1);
    } else {
      ASSERT_EQ(frame.diagram->OnEditPaste(), kBoxKind);
    }
    RunEventLoop();

    // Every box keeps its notes beside its own text (the pasted copy may
    // carry its original's).
    QStringList noted;
    for (Box* box : Model()->GetBoxList()->GetBoxes()) {
      if (box->GetNotes().isEmpty()) continue;
      EXPECT_EQ(box->GetNotes().toStdString(), (QStringLiteral("notes of ") + box->GetText()).toStdString());
      noted.append(box->GetText());
    }
    for (const QString& name : names) EXPECT_TRUE(noted.contains(name)) << name.toStdString();
    std::vector<std::pair<std::string, int>> tree;
    const QStringList lines = Lines();
    int previousLine = -1;
    for (Box* box : Model()->GetBoxList()->GetBoxes()) {
      tree.emplace_back(box->GetText().toStdString(), box->GetDepth());
      // Each box's line holds its own text, in list order.
      const int line = box->GetFirstScriptLine();
      ASSERT_TRUE(line > previousLine && line < lines.size()) << Text().toStdString();
      EXPECT_EQ(lines[line].toStdString(), (QString(box->GetDepth(), u'\t') + box->GetText()).toStdString());
      previousLine = line;
    }
    EXPECT_EQ(tree, c.tree) << Text().toStdString();
    if (*c.under) {
      Box* under = BoxOf(QString::fromLatin1(c.under));
      Box* pasted = under->GetFirstChild();
      ASSERT_TRUE(pasted);
      EXPECT_EQ(pasted->GetText().toStdString(), "Second.");
      EXPECT_EQ(pasted->GetFirstScriptLine(), under->GetLastScriptLine() + 1);
    }
  }
}

// The directives a box holds after its text (here its description) stay
// with it: the pasted lines go after them.
TEST_F(StructureInsertion, PastedBoxesLeaveTheDescriptionWithTheBoxTheyArePastedUnder) {
  Build(QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\t[DESCRIPTION=about first]\r\n\tSecond.\r\nThird.\r\n"));
  Selection& selection = frame.Controller().GetSelection();
  selection.SelectObject(BoxOf(QStringLiteral("Third.")), 0);
  frame.diagram->OnEditCopy();
  selection.SelectObject(BoxOf(QStringLiteral("First.")), 0);
  ASSERT_EQ(frame.diagram->OnEditPaste(), kBoxKind);
  RunEventLoop();
  const QStringList expected = {"Title", "", "Boss.", "\tFirst.", "\t[DESCRIPTION=about first]", "\t\tThird.",
                                "\tSecond.", "Third.", ""};
  EXPECT_EQ(Lines().join(u'|').toStdString(), expected.join(u'|').toStdString());
  std::vector<std::pair<std::string, std::string>> descriptions;
  for (Box* box : Model()->GetBoxList()->GetBoxes())
    descriptions.emplace_back(box->GetText().toStdString(), box->GetDescription().toStdString());
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"Boss.", ""}, {"First.", "about first"}, {"Third.", ""}, {"Second.", ""}, {"Third.", ""}};
  EXPECT_EQ(descriptions, kept);
}

// The structure tool window posts the command to the diagram view under the
// pointer; the document window hands it to its document.
TEST(StructureDrop, TheCommandPostedToTheDiagramViewInsertsTheStructure) {
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  {
    CChildFrame window;
    window.GetDocument().OnNewDocument();
    window.OnInitialUpdate();
    window.show();
    QCoreApplication::sendPostedEvents();
    DiagramModel* model = window.GetDocument().GetCurrentModel();
    const int before = model->GetBoxList()->GetCount();
    StructureRequest& request = StructureRequest::Global();
    request.structureType = kStructureList;
    request.boxCount = 4;
    request.coordinateKind = 1;
    PostMessage(&window.GetView(), kMsgCommand, kDocCmdInsertStructure);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(model->GetBoxList()->GetCount(), before + 4);
    EXPECT_EQ(StructureRequest::Global().boxCount, 3);
    EXPECT_TRUE(window.GetDocument().IsModified());
  }
  ViewController::SetLayoutRunner(nullptr);
}

// The whole way: a flow of boxes dragged from the structure tool window and
// dropped on empty space of a document window's diagram becomes boxes.
TEST(StructureDrop, AFlowDraggedFromTheToolWindowOntoTheDiagramBecomesBoxes) {
  if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  std::uint32_t now = 1000;
  const auto oldClock = SetTickSource([&now] { return now; });
  {
    CChildFrame window;
    window.GetDocument().OnNewDocument();
    window.OnInitialUpdate();
    window.resize(640, 480);
    window.show();
    QCoreApplication::sendPostedEvents();
    DiagramModel* model = window.GetDocument().GetCurrentModel();
    const int before = model->GetBoxList()->GetCount();

    Dororevuri tools(&window.GetView());
    tools.move(window.frameGeometry().right() + 50, 0);
    tools.show();
    QCoreApplication::processEvents();
    tools.SelectTab(Dororevuri::kBoxTab);
    SendMessage(tools.GetSpin(), kMsgSpinSetValue, 3);
    SendMessage(&tools, kMsgSpinChanged, Dororevuri::kCountSpinId);

    QWidget* viewport = window.GetView().viewport();
    const QPoint global = viewport->mapToGlobal(viewport->rect().center());
    QCursor::setPos(global);
    QPixmap picture(40, 20);
    SendMessage(&tools, kMsgDragStarted, 0, reinterpret_cast<LPARAM>(&picture));
    now += 200;
    QMouseEvent move(QEvent::MouseMove, tools.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&tools, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, tools.mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(&tools, &release);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();

    EXPECT_EQ(model->GetBoxList()->GetCount(), before + 3);
    EXPECT_TRUE(window.GetDocument().IsModified());
  }
  SetTickSource(oldClock);
  ViewController::SetLayoutRunner(nullptr);
}

}  // namespace
}  // namespace vorrel::test
