/*
 * Exercises DiagramModel as the holder of a layer's boxes, lines, texts and lists. The tests cover
 * its initial state, clearing, lookup of object lists, drawing by level, the labels that lines
 * take from box texts, and the extent. Many use a fixture that adds boxes and connects them
 * without compiling a script. Drawing goes to a recording device whose entries are inspected
 * afterwards. The drawing level is global state, so the test that changes it also sets it back.
 */
#include "engine/model/diagram_model.h"

#include "engine/model/box_display_list.h"
#include "engine/model/box_layer_fixture.h"
#include "engine/model/data_field_list.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/layer_list.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/recording_dc.h"
#include "engine/platform/rtf_writer.h"
#include "engine/script/script_compiler.h"
#include "engine/util/drawing_globals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTextDocument>

namespace vorrel {
namespace {

using test::BoxLayerFixture;

// The layer must be usable straight after construction: its object lists exist already, and its
// compiler points back to this very model.
TEST(DiagramModelLayer, ANewLayerHasItsCaptionsListsAndDefaultProperties) {
  DiagramModel model;
  EXPECT_EQ(model.GetProcessFieldNames(), QStringList({"ElementType", "Name", "Description", "VRLBUID"}));
  EXPECT_EQ(model.GetDataFields().GetFieldCount(), 0);
  EXPECT_EQ(model.GetProperties(), DefaultModelProperties());
  for (int slot : {DiagramModel::kBoxListSlot, DiagramModel::kConnectorLineSlot, DiagramModel::kGotoLineSlot,
                   DiagramModel::kTitleBoxSlot, DiagramModel::kRectObjectSlot, DiagramModel::kDeploymentTableSlot})
    EXPECT_NE(model.GetObjectList(static_cast<DiagramModel::ObjectListSlot>(slot)), nullptr) << slot;
  EXPECT_NE(model.GetTitleBoxes(), nullptr);
  EXPECT_EQ(model.GetCompiler().GetModel(), &model);
}

// RemoveAll empties what was built or imported, such as boxes, lines, compiled records, rich text,
// warnings, import marker and data fields. It leaves what describes the layer: name, description,
// reference, script text, properties and page size. With the script text kept, the boxes can be
// compiled again.
TEST(DiagramModelLayer, RemovingEverythingKeepsTheLayersOwnTexts) {
  BoxLayerFixture f;
  DiagramModel& model = f.model;
  model.SetName(QStringLiteral("Orders"));
  model.SetDescription(QStringLiteral("All orders"));
  model.SetReference(QStringLiteral("7"));
  model.SetScriptText(QStringLiteral("Title\r\n\r\nStart.\r\n"));
  model.GetProperties().direction = 2;
  model.GetPageGrid().SetPageSize(500, 700);
  Box* a = f.AddBox("a", 0, 0);
  Box* b = f.AddBox("b", 0, 50, a);
  f.Connect(f.lines, a, b);
  // Fills the compiler so that the count of 0 after RemoveAll proves something; setting the script
  // text alone is not relied on for that.
  model.GetCompiler().SetText(model.GetScriptText());
  model.GetScriptRichText().SetBytes("{\\rtf1 x}");
  model.SetWarningText(QStringLiteral("line=   1 : ..."));
  model.SetImportMarker(1);
  model.GetDataFields().AddField(std::make_unique<DataField>());

  EXPECT_EQ(&model.RemoveAll(), &model);
  EXPECT_EQ(model.GetBoxList()->GetFirst(), nullptr);
  EXPECT_EQ(f.lines->GetFirst(), nullptr);
  EXPECT_EQ(model.GetRootBox()->GetFirstChild(), nullptr);
  EXPECT_EQ(model.GetCompiler().GetCount(), 0);
  EXPECT_TRUE(model.GetScriptRichText().IsEmpty());
  EXPECT_TRUE(model.GetWarningText().isEmpty());
  EXPECT_EQ(model.GetImportMarker(), 0);
  EXPECT_EQ(model.GetDataFields().GetFieldCount(), 0);
  EXPECT_EQ(model.GetName(), "Orders");
  EXPECT_EQ(model.GetDescription(), "All orders");
  EXPECT_EQ(model.GetReference(), "7");
  EXPECT_EQ(model.GetScriptText(), "Title\r\n\r\nStart.\r\n");
  EXPECT_EQ(model.GetProperties().direction, 2);
  EXPECT_EQ(model.GetPageGrid().GetPageSizeAsSize(), Size(500, 700));
}

// Kind and index are separate numberings that partly agree: 3 and 4 mean the same lists in both,
// but the deployment table is kind 6 and index 5. The rectangle objects have a kind but no index.
// Numbers outside either range give null.
TEST(DiagramModelLayer, ListsAreFoundByObjectKindAndByIndex) {
  DiagramModel model;
  using Slot = DiagramModel::ObjectListSlot;
  const std::pair<int, Slot> kinds[] = {{3, DiagramModel::kFreeShapeSlot},
                                        {4, DiagramModel::kFreeLineSlot},
                                        {6, DiagramModel::kDeploymentTableSlot},
                                        {7, DiagramModel::kRectObjectSlot}};
  for (const auto& [kind, slot] : kinds) EXPECT_EQ(model.GetListOfKind(kind), model.GetObjectList(slot)) << kind;
  for (int kind : {0, 1, 2, 5, 8}) EXPECT_EQ(model.GetListOfKind(kind), nullptr) << kind;
  const Slot byIndex[] = {DiagramModel::kBoxListSlot,   DiagramModel::kConnectorLineSlot,
                          DiagramModel::kGotoLineSlot,  DiagramModel::kFreeShapeSlot,
                          DiagramModel::kFreeLineSlot,  DiagramModel::kDeploymentTableSlot};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model.GetListAt(i), model.GetObjectList(byIndex[i])) << i;
  EXPECT_EQ(model.GetListAt(-1), nullptr);
  EXPECT_EQ(model.GetListAt(6), nullptr);
}

TEST(DiagramModelLayer, DrawsThePageThenLevelsZeroToFourteen) {
  DiagramModel model;
  model.GetProperties().backgroundColour = 8;
  model.GetCompiler().SetText("Title\r\n");
  model.GetTitleBoxes()->Rebuild(model.GetCompiler());
  TitleBox* title = model.GetTitleBoxes()->GetTitleBox();
  RecordingDC dc;
  // A list drawn on its own later must not be held to the loop's last level.
  SetCurrentDrawingLevel(5);
  // Level 14 is the last one drawn and 15 is already outside, so the title's single text output
  // appears in the first round and is absent in the second. The page fill must come first in both,
  // or it would cover the drawing.
  for (quint8 level : {14, 15}) {
    SCOPED_TRACE(level);
    title->SetLayer(level);
    dc.Clear();
    model.Draw(&dc);
    ASSERT_FALSE(dc.Records().empty());
    EXPECT_EQ(dc.Records().front().op, DrawOp::FillRect);
    EXPECT_EQ(dc.Records().front().rect, Rect(0, 0, 800, 1000));
    int texts = 0;
    for (const DrawRecord& r : dc.Records()) texts += r.op == DrawOp::TextOut ? 1 : 0;
    EXPECT_EQ(texts, level == 14 ? 1 : 0);
  }
  EXPECT_EQ(CurrentDrawingLevel(), 5);
  // Puts the global level back to its starting value for the tests that follow in this process.
  SetCurrentDrawingLevel(kFirstDrawingLevel);
}

// An empty script is reported as -1, yet the old boxes are still removed; callers cannot take -1
// to mean that the layer was left as it was.
TEST(DiagramModelLayer, CompilingAnEmptyScriptEmptiesTheLayer) {
  BoxLayerFixture f;
  f.AddBox("old", 0, 0);
  f.model.SetScriptText(QString());
  EXPECT_EQ(f.model.CompileScript(), -1);
  EXPECT_EQ(f.boxes.GetFirst(), nullptr);
}

// A line takes the text in brackets at the very start of its end box, so "(Yes) Go on." gives
// "Yes". A bracket further on, one that is never closed, or an empty pair gives an empty text.
TEST(DiagramModelLayer, LinesIntoABranchTakeItsLabel) {
  BoxLayerFixture f;
  Box* head = f.AddBox("Ask?", 0, 0);
  struct Case {
    const char* text;
    const char* lineText;
  };
  const Case cases[] = {
      {"(Yes) Go on.", "Yes"},
      {"Go on (Yes)", ""},  // the bracket does not start the text
      {"(Yes Go on.", ""},  // no closing bracket
      {"() Go on.", ""},    // empty brackets
  };
  std::vector<ConnectorLine*> lines;
  for (const Case& c : cases) {
    Box* branch = f.AddBox(c.text, 0, 50, head);
    QTextDocument text;
    text.setPlainText(c.text);
    // The box needs rich text as well as plain text, because the line's rich label is cut from it.
    branch->GetRichText()->SetBytes(RtfWriter::Write(text));
    lines.push_back(f.Connect(f.lines, head, branch));
  }
  // A line whose end box is no child of its start box keeps its text.
  Box* loose = f.AddBox("(No) Stop.", 100, 0);
  // The box text "(No) Stop." would qualify as a label, so the empty line text below shows that
  // the parent relation is checked too.
  ConnectorLine* across = f.Connect(f.lines, head, loose);
  f.model.UpdateLineTexts();
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i]->GetText(), cases[i].lineText) << i;
  // The label's rich text is the part of the box's between the brackets.
  QTextDocument label;
  label.setPlainText("Yes");
  EXPECT_EQ(lines[0]->GetRichText()->Bytes(), RtfWriter::Write(label));
  EXPECT_EQ(across->GetText(), "");
}

// Labels are kept from one pass to the next; what a line gets must still
// follow the box's text and what the box shows.
TEST(DiagramModelLayer, KeptLabelsFollowTheBoxText) {
  BoxLayerFixture f;
  Box* head = f.AddBox("Ask?", 0, 0);
  Box* branch = f.AddBox("(Yes) Go on.", 0, 50, head);
  ConnectorLine* line = f.Connect(f.lines, head, branch);
  const auto setRich = [branch](const QString& html) {
    QTextDocument text;
    text.setHtml(html);
    branch->GetRichText()->SetBytes(RtfWriter::Write(text));
  };
  const auto labelOf = [](const QString& html) {
    QTextDocument text;
    text.setHtml(html);
    return RtfWriter::Write(text);
  };
  // Empties the line's rich text before each pass, so the bytes returned come from this pass and
  // not from an earlier one.
  const auto pass = [&] {
    line->GetRichText()->SetBytes({});
    f.model.UpdateLineTexts();
    return line->GetRichText()->Bytes();
  };
  // Without rich text the box's composed text holds no label.
  EXPECT_EQ(pass(), QByteArray());
  EXPECT_EQ(line->GetText(), "Yes");
  setRich("(Yes) Go on.");
  const QByteArray plain = pass();
  EXPECT_EQ(plain, labelOf("Yes"));
  // A second pass over unchanged text must give the same bytes, whether the label is kept or cut
  // out again.
  EXPECT_EQ(pass(), plain);
  // The plain text of the box is still the same and only the formatting differs. Deciding by plain
  // text alone would hand out the old label without bold.
  setRich("(<b>Yes</b>) Go on.");
  EXPECT_EQ(pass(), labelOf("<b>Yes</b>"));
  // A box showing more than its text composes it each time: its notes
  // come first here and bring their own bracket.
  branch->GetDisplayList().SetSize(2);
  branch->GetDisplayList().SetAt(0, BoxDisplayList::kNotes);
  branch->GetDisplayList().SetAt(1, BoxDisplayList::kBoxText);
  // The notes are still empty, so the first bracket remains the one in the box text. Once notes
  // are set, their italic label comes first and replaces it.
  EXPECT_EQ(pass(), labelOf("<b>Yes</b>"));
  QTextDocument notes;
  notes.setHtml("(<i>Yes</i>) noted");
  branch->GetFormattedNotes().SetBytes(RtfWriter::Write(notes));
  EXPECT_EQ(pass(), labelOf("<i>Yes</i>"));
}

// The offset is fixed point minus centre: (110, 230) - (100, 200) = (10, 30). With second argument
// 1 the centre from the move snapshot counts, so moving the box to (0, 0) changes nothing.
TEST(DiagramModelLayer, FixedPointOffsetsAreTurnedWithTheBox) {
  BoxLayerFixture f;
  Box* box = f.AddBox("a", 100, 200);
  box->SetFixedPoint({110, 230});
  EXPECT_EQ(f.model.GetFixedPointOffset(box, 0), Size(10, 30));
  box->TakeMoveSnapshot();
  box->SetCenter({0, 0});
  EXPECT_EQ(f.model.GetFixedPointOffset(box, 1), Size(10, 30));
  // Argument 0 uses the current centre (0, 0), which gives (110, 230); orientation 3 swaps the two
  // parts to (230, 110).
  box->GetFormat().Set(BoxFormat::Field::Orientation, 3);
  EXPECT_EQ(f.model.GetFixedPointOffset(box, 0), Size(230, 110));
}

// Line ab is in the vector before the call and also ends at b. It must not be added a second time,
// while bc is appended behind it.
TEST(DiagramModelLayer, CollectsEachLineOfABoxOnce) {
  BoxLayerFixture f;
  Box* a = f.AddBox("a", 0, 0);
  Box* b = f.AddBox("b", 0, 50, a);
  Box* c = f.AddBox("c", 0, 100, b);
  ConnectorLine* ab = f.Connect(f.lines, a, b);
  ConnectorLine* bc = f.Connect(f.lines, b, c);
  std::vector<ConnectorLine*> found{ab};
  EXPECT_EQ(f.model.CollectLinesOfBox(b, found), 2);
  EXPECT_EQ(found, std::vector<ConnectorLine*>({ab, bc}));
}

// All pictures are marked beforehand, so PrepareWrite has to take marks away as well as set them.
// The lookup by shown - 1 relies on pictures added one after the other getting consecutive ids.
TEST(DiagramModelLayer, OnlyThePicturesItsBoxesShowAreMarkedForWriting) {
  BoxLayerFixture f;
  PictureList& pictures = f.model.GetPictureList();
  pictures.AddFromBits("unused", kImageFilePicture);
  const int shown = pictures.AddFromBits("shown", kImageFilePicture);
  pictures.SetMarkAll(1);
  f.AddBox("a", 0, 0)->SetPictureIndex(shown);
  f.model.PrepareWrite();
  EXPECT_FALSE(pictures.FindById(shown - 1)->IsMarked());
  EXPECT_TRUE(pictures.FindById(shown)->IsMarked());
}

// A model outside a layer list has nowhere to ask and answers false to both. Inside a list the
// answers follow the shared page options and analysis data at once, so changing the flag needs no
// call on the layer.
TEST(DiagramModelLayer, MarkersAndAnalyzerStateComeFromTheLayerList) {
  DiagramModel alone;
  EXPECT_FALSE(alone.ShowsBoxMarkers());
  EXPECT_FALSE(alone.HasAnalyzerState());
  LayerList layers;
  DiagramModel* layer = layers.AddLayer();
  layers.GetPageLayout().options.flags |= PageOptions::kPrintExtras;
  EXPECT_TRUE(layer->ShowsBoxMarkers());
  layers.GetPageLayout().options.flags &= ~PageOptions::kPrintExtras;
  EXPECT_FALSE(layer->ShowsBoxMarkers());
  layers.GetAnalysisData().SetPlaying(1);
  EXPECT_TRUE(layer->HasAnalyzerState());
}

TEST(DiagramModelLayer, QuickExtentsLeaveWaitingEventsToTheEventLoop) {
  // A relayout asks for the extent in its middle: what waits (a paint, the
  // Editor's own layout work) must not run against the half-updated layer
  // when the walk was too short for anyone to notice the wait.
  test::BoxTreeFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.head, f.right);
  // The line rises to y = -30, which gives the extent its top. Its points span only x 100 to 150,
  // so the outer left and right edges come from the boxes.
  line->GetPoints() = {{100, 0}, {100, -30}, {150, -30}, {150, 100}};
  QObject context;
  int handled = 0;
  // A queued call runs only when events are processed, so the counter shows whether the extent
  // walk did that.
  const auto post = [&] { QMetaObject::invokeMethod(&context, [&handled] { ++handled; }, Qt::QueuedConnection); };
  post();
  EXPECT_EQ(f.model.GetContentRect(), Rect(30, -30, 170, 110));
  post();
  EXPECT_EQ(f.model.GetExtent(), Rect(30, -30, 170, 110));
  // Both calls must still be waiting here. The count of 2 after processEvents proves that they had
  // really been posted, so the 0 is no accident.
  EXPECT_EQ(handled, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 2);
}

}  // namespace
}  // namespace vorrel
