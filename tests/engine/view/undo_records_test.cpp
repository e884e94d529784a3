// Every recorded action code on one layer: record, edit, then undo gives
// the layer as it was before and redo as it was after, again and again.

#include "engine/model/analysis_data.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/line_list.h"
#include "engine/model/model_properties.h"
#include "engine/model/selection.h"
#include "engine/model/title_box_collection.h"
#include "engine/util/preference_version.h"
#include "engine/view/undo_fixture.h"

#include <QScopeGuard>

#include <functional>

namespace vorrel::test {
namespace {

// Runs a table of edits against the fixture's layer and compares the layer's section bytes around
// each of them. Edits builds the table; a row holds one callable that records the step and one
// that changes the model, kept apart because most steps are recorded before the change and created
// or pasted objects after it. The test fills a fresh layer for each row, takes the bytes before
// and after, and then undoes and redoes twice. The using declarations make the fixture's protected
// members public, since the callables are built in a free function and reach the layer from
// outside the class.
class UndoRecords : public UndoFixture {
 public:
  using UndoFixture::Boxes;
  using UndoFixture::controller;
  using UndoFixture::FreeLines;
  using UndoFixture::Model;
  using UndoFixture::Record;
  using UndoFixture::ShapeAt;
  using UndoFixture::Shapes;

  Box* BoxAt(int n) { return Boxes().GetAt(n); }
  // With add set, the object is selected as if Shift were held, which is how the rows with two
  // shapes build their selection. A null object leaves nothing selected.
  void Select(DiagramObject* object, bool add = false) {
    controller.GetSelection().SelectObject(object, add ? Selection::kShiftHeld : 0);
  }
  ConnectorLine* FirstConnector() { return Model().GetConnectorLines()->FirstLine(); }
  // Changes the first deployment table, so the layer must hold at least one. Rows about boxes call
  // it too, to show that their steps bring the tables back as well.
  void EditTables() { Model().GetDeploymentTables()->GetAt(0)->SetHeaderLayout(0); }
  // Also gives box 1 another shape, so a record that kept nothing but the centres would fail the
  // comparison.
  void MoveEveryBox(int dx, int dy) {
    for (Box* box : Boxes().GetBoxes()) box->SetCenter({box->GetCenter().x + dx, box->GetCenter().y + dy});
    BoxAt(1)->GetFormat().SetShapeCode(7);
  }
};

struct RecordedEdit {
  // Appears in the trace of a failure. Rows from the same helper share a name and are told apart
  // by the action code.
  const char* name;
  // UndoRedo must return this code in both directions.
  int action;
  // Selects what the edit works on and records the step.
  std::function<void(UndoRecords&)> record;
  std::function<void(UndoRecords&)> edit;
  // Created and pasted objects are recorded right after the change.
  bool recordAfterEdit = false;
  // Brings the layer into the state the edit starts from.
  std::function<void(UndoRecords&)> prepare = {};
};

std::vector<RecordedEdit> Edits() {
  using T = UndoRecords;
  // Selects box 1 before recording, the box the rows using it then change. The action is captured
  // by value because the returned callable outlives this call.
  const auto recordOnBoxes = [](int action) {
    return [action](T& f) {
      auto& t = f;
      t.Select(t.BoxAt(1));
      t.Record(action, &t.Boxes());
    };
  };
  // For steps that record where the boxes stand: no box is selected and the edit moves all of them
  // by 15 and 25.
  const auto geometry = [](int action) {
    return RecordedEdit{
        "box geometry", action,
        [action](T& f) { f.controller.RecordUndo(action, -1, f.controller.GetModel()->GetBoxList(), 0, 0, -1, {}); },
        [](T& f) { f.MoveEveryBox(15, 25); }};
  };
  // For steps that save the whole layer. The old value is 12 or 3 for most of the Editor's codes
  // and -1 for the rest; the layer must come back alike with either.
  const auto layer = [](int action, int oldValue) {
    return RecordedEdit{"layer content", action,
                        [action, oldValue](T& f) { f.controller.RecordUndo(action, oldValue, nullptr, 0, 0, -1, {}); },
                        [](T& f) {
                          // Touches connectors, script text, rich script text, a free shape and a
                          // free line, so a snapshot that left out one of these would show as a
                          // differing section.
                          auto& t = f;
                          Connect(t.Model(), t.Model().GetConnectorLines(), t.BoxAt(0), t.BoxAt(4));
                          t.Model().SetScriptText(QStringLiteral("Changed.\r\n"));
                          t.Model().GetScriptRichText().SetBytes("{\\rtf1 changed}");
                          t.ShapeAt(0)->SetRect(Rect(0, 0, 5, 5));
                          t.FreeLines().FirstLine()->SetAnchor(2, 1, 1, 0);
                          // The new anchor takes effect on the line's points here. Without this
                          // the line would still stand where its old anchor put it when the after
                          // state is taken.
                          t.FreeLines().UpdateAnchors(0);
                        }};
  };
  // The edit changes the existing table and appends a second, so undo has to both revert one and
  // remove the other.
  const auto tables = [](int action) {
    return RecordedEdit{"tables", action,
                        [action](T& f) { f.controller.RecordUndo(action, -1, nullptr, 0, 0, -1, {}); },
                        [](T& f) {
                          auto& t = f;
                          t.EditTables();
                          t.Model().GetDeploymentTables()->AppendTable()->BuildDefaultLanes();
                        }};
  };
  std::vector<RecordedEdit> edits = {
      {"adjust text", kUndoAdjustText, recordOnBoxes(kUndoAdjustText),
       [](T& f) { f.BoxAt(1)->SetRect(Rect(10, 10, 200, 90)); }},
      {"size box", kUndoSizeBox, recordOnBoxes(kUndoSizeBox),
       [](T& f) {
         // The tables change along with the box, as a step for a resized box must restore both.
         auto& t = f;
         t.BoxAt(1)->SetRect(Rect(10, 10, 200, 90));
         t.EditTables();
       }},
      {"box property", kUndoBoxProperty, recordOnBoxes(kUndoBoxProperty),
       [](T& f) {
         // Size, line colour, fill and shape are kept in different parts of the box, and the step
         // has to bring back each of them.
         auto& t = f;
         t.BoxAt(1)->SetRect(Rect(10, 10, 200, 90));
         t.BoxAt(1)->GetStyle().lineColor = 3;
         t.BoxAt(1)->GetFill().opacity = 40;
         t.BoxAt(1)->GetFormat().SetShapeCode(9);
       }},
      {"insert picture", kUndoInsertPicture, recordOnBoxes(kUndoInsertPicture),
       [](T& f) { f.BoxAt(1)->SetPictureIndex(f.BoxAt(3)->GetPictureIndex()); }},
      {"remove picture", kUndoRemovePicture,
       [](T& f) {
         // Selects box 3 because it is the one with a picture, the same that the row above lends
         // to box 1. The edit sets the index to -1, for no picture.
         auto& t = f;
         t.Select(t.BoxAt(3));
         t.Record(kUndoRemovePicture, &t.Boxes());
       },
       [](T& f) { f.BoxAt(3)->SetPictureIndex(-1); }},
      {"change box data", kUndoChangeBoxData, [](T& f) { f.Record(kUndoChangeBoxData, &f.Boxes(), 2, 0); },
       [](T& f) { f.BoxAt(2)->GetDataValues().GetAt(0).SetNumber(99); }},
      {"change data field", kUndoChangeDataField,
       [](T& f) { f.controller.RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, {}); },
       [](T& f) {
         // Adds a field to the model and a value to box 2, so undo must take back the definition
         // and the value together. The field list takes over the new field.
         auto& t = f;
         auto field = std::make_unique<DataField>();
         field->SetName(QStringLiteral("Time"));
         t.Model().GetDataFields().AddField(std::move(field));
         t.BoxAt(2)->GetDataValues().Add(DataValue(3, QStringLiteral("3")));
       }},
      {"create free shape", kUndoCreateFreeObject,
       [](T& f) { f.Record(kUndoCreateFreeObject, &f.Shapes(), kFreeShapeKind); },
       [](T& f) { f.Shapes().AddShape(new FreeShape(Rect(5, 5, 50, 50))); }, true},
      {"cut free shapes", kUndoCutObject,
       [](T& f) {
         // The marks must be set before recording, since the step covers the marked shapes and
         // DeleteMarked then removes the same two. Shape 0 stays in the list.
         auto& t = f;
         t.ShapeAt(1)->SetMark(1);
         t.ShapeAt(2)->SetMark(1);
         t.Record(kUndoCutObject, &t.Shapes());
       },
       [](T& f) { f.Shapes().DeleteMarked(); }},
      {"paste free shapes", kUndoPasteFree, [](T& f) { f.Record(kUndoPasteFree, &f.Shapes(), kFreeShapeKind); },
       [](T& f) {
         // Old marks are cleared first, so that the two new shapes are the marked ones when the
         // paste is recorded after this edit.
         auto& t = f;
         t.Shapes().SetMarkAll(0);
         for (int i = 0; i < 2; ++i) t.Shapes().AddShape(new FreeShape(Rect(i, i, 30, 30)))->SetMark(1);
       },
       true},
      layer(kUndoConnectBoxes, -1),
      layer(kUndoCutHierarchy, -1),
      layer(kUndoInsertHierarchy, -1),
      layer(kUndoPasteHierarchy, -1),
      layer(kUndoEditorTypeText, -1),
      layer(kUndoEditorCutText, 12),
      layer(kUndoEditorPasteText, 12),
      layer(kUndoEditorTyping, 12),
      layer(kUndoEditorBold, 3),
      layer(kUndoEditorItalic, 3),
      layer(kUndoEditorUnderlined, 3),
      layer(kUndoEditorFont, 3),
      layer(kUndoEditorFontColor, 3),
      geometry(kUndoAlignBoxes),
      geometry(kUndoClusterLayout),
      geometry(kUndoDiagramCentering),
      geometry(kUndoDiagramOrientation),
      geometry(kUndoRotateTable),
      geometry(kUndoRebuildDiagram),
      geometry(kUndoLockPositions),
      tables(kUndoDiagramPagination),
      tables(kUndoCreateTable),
      tables(kUndoChangeTableProperty),
      tables(kUndoResizeTable),
      tables(kUndoEditTableHeader),
      tables(kUndoCutTable),
      tables(kUndoExpandBox),
      {"diagram data", kUndoDiagramData,
       [](T& f) { f.controller.RecordUndo(kUndoDiagramData, -1, nullptr, 0, 0, -1, {}); },
       [](T& f) {
         // Changes the spacing and the page size, values of the diagram as a whole that belong to
         // no single box.
         auto& t = f;
         t.Model().SetSpacing({50, 60});
         t.Model().GetPageGrid().SetPageSize(1200, 900);
       }},
      {"expand all", kUndoExpandAll, [](T& f) { f.Record(kUndoExpandAll, &f.Boxes()); },
       [](T& f) {
         // Opening the subtree does not by itself show its boxes here: they are hidden and then
         // shown again along the open paths from the root.
         auto& t = f;
         t.Model().GetRootBox()->SetSubtreeExpanded(1);
         t.Boxes().HideAll();
         t.Model().GetRootBox()->ShowPath();
       },
       false,
       [](T& f) {
         // Closes box 1 first so that the expansion has something to change. This runs before the
         // first bytes are taken, so undo must lead back to the closed state.
         auto& t = f;
         t.BoxAt(1)->SetExpandState(0);
         t.Boxes().HideAll();
         t.Model().GetRootBox()->ShowPath();
       }},
      {"type text", kUndoTypeText,
       [](T& f) {
         // No target is given; the step finds its box through the selection, which therefore has
         // to be set first.
         auto& t = f;
         t.Select(t.BoxAt(1));
         t.Record(kUndoTypeText, nullptr);
       },
       [](T& f) {
         // Plain text, rich text and text format are stored separately, and restoring one would
         // not bring back the others.
         auto& t = f;
         t.BoxAt(1)->SetText(QStringLiteral("Typed."));
         t.BoxAt(1)->GetRichText()->SetBytes("{\\rtf1 Typed.}");
         t.BoxAt(1)->GetTextFormat()->colourIndex = 5;
       }},
      {"free box property", kUndoFreeBoxProperty,
       [](T& f) {
         auto& t = f;
         t.Select(t.ShapeAt(1));
         t.Record(kUndoFreeBoxProperty, &t.Shapes());
       },
       [](T& f) {
         // Changes the kind of the shape too, besides its place and colour, so the step has to
         // restore more than geometry.
         auto& t = f;
         t.ShapeAt(1)->SetRect(Rect(1, 2, 30, 40));
         t.ShapeAt(1)->GetFill().colour1 = 12;
         t.ShapeAt(1)->SetShapeType(FreeShapeType::Picture);
       }},
      {"free line property", kUndoFreeLineProperty,
       [](T& f) {
         auto& t = f;
         t.Select(t.FreeLines().FirstLine());
         t.Record(kUndoFreeLineProperty, &t.FreeLines());
       },
       [](T& f) {
         auto& t = f;
         t.FreeLines().FirstLine()->SetText(QStringLiteral("note"));
         t.FreeLines().FirstLine()->GetStyle().lineColor = 2;
       }},
      {"edit vertex", kUndoEditVertex,
       [](T& f) {
         // The selected connector tells the step which line to keep, as no list is passed.
         auto& t = f;
         t.Select(t.FirstConnector());
         t.Record(kUndoEditVertex, nullptr);
       },
       [](T& f) {
         // Replaces the whole point list. SettleLines then draws the ends to the boxes before the
         // after state is taken, so the points in between carry the edit.
         f.FirstConnector()->GetPoints() = {{1, 1}, {1, 80}, {90, 80}};
       }},
      {"glue object", kUndoGlueObject,
       [](T& f) {
         // The shape stands free until the edit glues it to a box, so undo has to remove the
         // anchor again.
         auto& t = f;
         t.Select(t.ShapeAt(0));
         t.Record(kUndoGlueObject, &t.Shapes());
       },
       [](T& f) { f.ShapeAt(0)->AttachTo(1, 100, 150); }},
      {"unglue object", kUndoUnglueObject,
       [](T& f) {
         // The fixture glued this line to a box, which gives Detach something to undo and the step
         // an anchor to restore.
         auto& t = f;
         t.Select(t.FreeLines().FirstLine());
         t.Record(kUndoUnglueObject, &t.FreeLines());
       },
       [](T& f) { f.FreeLines().FirstLine()->Detach(); }},
      {"line property", kUndoLineProperty,
       [](T& f) {
         // Here the list of connectors is passed as the target, unlike for the vertex step above.
         auto& t = f;
         t.Select(t.FirstConnector());
         t.Record(kUndoLineProperty, t.Model().GetConnectorLines());
       },
       [](T& f) {
         auto& t = f;
         t.FirstConnector()->SetText(QStringLiteral("maybe"));
         t.FirstConnector()->GetStyle().lineColor = 6;
       }},
      {"move free", kUndoMoveFree,
       [](T& f) {
         auto& t = f;
         t.Select(t.ShapeAt(0));
         t.Select(t.ShapeAt(2), true);
         // The offset is the way back, the opposite of the edit's move by 10 and 5: an x of 400
         // becomes 410, and -10 returns it to 400. Changing one of the two without the other
         // breaks the row.
         t.Record(kUndoMoveFree, &t.Shapes(), -1, -1, {-10, -5});
       },
       [](T& f) {
         auto& t = f;
         t.ShapeAt(0)->MoveBy(10, 5, 0);
         t.ShapeAt(2)->MoveBy(10, 5, 0);
       }},
      {"align free objects", kUndoAlignFreeObjects,
       [](T& f) {
         auto& t = f;
         t.Select(t.ShapeAt(0));
         t.Select(t.ShapeAt(1), true);
         t.Record(kUndoAlignFreeObjects, &t.Shapes());
       },
       [](T& f) {
         // The shapes move by different amounts, 33 down and 17 to the left, so no common offset
         // could take them back and none is recorded.
         auto& t = f;
         t.ShapeAt(0)->MoveBy(0, 33, 0);
         t.ShapeAt(1)->MoveBy(-17, 0, 0);
       }},
      {"move box", kUndoMoveBox,
       [](T& f) {
         auto& t = f;
         t.Select(t.BoxAt(4));
         // Records -40 and -30 as the way back for the move by 40 and 30 below.
         t.Record(kUndoMoveBox, &t.Boxes(), 0, -1, {-40, -30});
       },
       [](T& f) {
         auto& t = f;
         // Moves the selected box, so it depends on the selection made while recording.
         t.Boxes().MoveSelectedClamped(40, 30, 0);
         t.EditTables();
       },
       // A move keeps where the boxes stood before; the layer starts from one.
       false,
       [](T& f) {
         // A move by nothing is enough to make the box note its old place. The selection is
         // dropped again so that the recording starts from none.
         f.Select(f.BoxAt(4));
         f.Boxes().MoveSelectedClamped(0, 0, 0);
         f.Select(nullptr);
       }},
      {"move title", kUndoMoveTitle,
       [](T& f) {
         auto& t = f;
         // Works without a selection: the title box list is the target, and the offset again
         // reverses the move in the edit.
         t.Record(kUndoMoveTitle, t.Model().GetTitleBoxes(), -1, -1, {-20, -10});
       },
       [](T& f) { f.Model().GetTitleBoxes()->GetAt(0)->MoveBy(20, 10, 0); }},
      {"title property", kUndoTitleProperty, [](T& f) { f.Record(kUndoTitleProperty, f.Model().GetTitleBoxes()); },
       [](T& f) { f.Model().GetTitleBoxes()->GetAt(0)->GetFormat().SetShapeCode(4); }},
      {"size free", kUndoSizeFree,
       [](T& f) {
         auto& t = f;
         t.Select(t.ShapeAt(2));
         t.Record(kUndoSizeFree, &t.Shapes());
       },
       [](T& f) { f.ShapeAt(2)->SetRect(Rect(0, 0, 99, 99)); }},
  };
  return edits;
}

TEST_F(UndoRecords, UndoAndRedoOfEveryRecordedCodeGiveTheLayerBeforeAndAfter) {
  // The snapshots are read alike whatever preferences the program started
  // with: its own, an older program's, or none at all on a first start.
  const qint32 startedWith = GetPreferenceVersion();
  // The version is kept outside the fixture and would carry over into later tests. The guard also
  // puts it back when an ASSERT leaves the test early.
  const auto restoreVersion = qScopeGuard([startedWith] { SetPreferenceVersion(startedWith); });
  for (const qint32 preferenceVersion : {kSavedPreferenceVersion, ModelProperties::kLastPreferenceVersionWithout, -1}) {
    SetPreferenceVersion(preferenceVersion);
    // Each case runs on a fresh layer of its own.
    for (const RecordedEdit& edit : Edits()) {
      SCOPED_TRACE(testing::Message() << edit.name << " (" << edit.action << "), preferences of version "
                                      << preferenceVersion);
      UndoRecords& t = *this;
      // Also clears the history left by the row before, which the count of one step below relies
      // on.
      FillLayer();
      if (edit.prepare) edit.prepare(t);

      // Taken after prepare and before both record and edit, so it is the state undo must reach in
      // either order.
      const auto before = LayerBytes();
      if (!edit.recordAfterEdit) edit.record(t);
      edit.edit(t);
      if (edit.recordAfterEdit) edit.record(t);
      SettleLines();
      // With nothing selected, undo and redo must find their objects from the step and not from
      // what the user has selected at that moment.
      controller.GetSelection().SelectObject(nullptr, 0);
      ASSERT_EQ(Undo().GetUndoCount(), 1);
      const auto after = LayerBytes();
      // An edit that changed nothing would let the comparisons below pass without testing the
      // step.
      ASSERT_NE(before, after);

      // The first round saves the after state and the second works from what is already stored,
      // which shows that moving through a step does not use it up.
      for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(UndoRedo(0), edit.action);
        // UndoRedo leaves the line ends to its caller, so they are settled after each move before
        // the bytes are compared.
        SettleLines();
        EXPECT_EQ(SectionDifferences(LayerBytes(), before), "") << "undo, round " << round;
        EXPECT_EQ(UndoRedo(1), edit.action);
        SettleLines();
        EXPECT_EQ(SectionDifferences(LayerBytes(), after), "") << "redo, round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace vorrel::test
