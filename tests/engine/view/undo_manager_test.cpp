// The rules of the undo history: the two lists, the values handed back,
// the snapshot file, the names, failures and the objects the steps hold.

#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"
#include "engine/platform/string_table.h"
#include "engine/script/editor_partner.h"
#include "engine/view/controller_test_support.h"
#include "engine/view/undo_action_names.h"
#include "engine/view/undo_fixture.h"

#include <QFile>

namespace vorrel::test {
namespace {

// Drives the history through the fixture's ViewController: a test records a step, usually changes
// the model itself, then moves with UndoRedo and checks the action code, the value handed back,
// the list counts, the snapshot file size or the layer's bytes. Recording does not make the edit,
// so a step that restores the layer is recorded before the change it covers, while a created or
// pasted object is recorded once it is in its list. The first undo saves the state after the edit,
// and redo reads it from there. Failure tests take the layer's bytes before the undo and expect
// the same bytes after it. RecordPlain serves the tests that care about the lists rather than the
// layer.
class UndoManagerRules : public UndoFixture {
 protected:
  // Passes no target list. The defaults differ so that an undone step and a redone one can be told
  // apart by their value. The result is null when the code records nothing.
  UndoStep* RecordPlain(int action, int oldValue = 1, int newValue = 2) {
    return Record(action, nullptr, oldValue, newValue);
  }
};

TEST_F(UndoManagerRules, EmptyListsHandBackNoActionAndNoValue) {
  for (int redo : {0, 1}) {
    // Starts at 7 so that the -1 expected below can only have come from the call.
    int value = 7;
    EXPECT_EQ(UndoRedo(redo, &value), 0);
    EXPECT_EQ(value, -1);
  }
  EXPECT_FALSE(controller.CanUndo());
  EXPECT_FALSE(controller.CanRedo());
}

TEST_F(UndoManagerRules, CodesThatRecordNothingLeaveBothListsAlone) {
  // Two steps and one undo leave one step in each list, so a wrongly recorded code would show in
  // either count.
  RecordPlain(kUndoSwitchView);
  RecordPlain(kUndoSwitchView);
  UndoRedo(0);
  for (int action : std::initializer_list<int>{0, kUndoDataFieldVisibility, kUndoDiagramState,
                                               kUndoDiagramStateEditor, kUndoLayersInfo, 70, -3}) {
    SCOPED_TRACE(action);
    EXPECT_EQ(RecordPlain(action), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_EQ(Undo().GetRedoCount(), 1);
  }
  // Any step that is recorded drops the redo history.
  EXPECT_NE(RecordPlain(kUndoNewLayer), nullptr);
  // The step left by the undo plus the new one make two.
  EXPECT_EQ(Undo().GetUndoCount(), 2);
  EXPECT_EQ(Undo().GetRedoCount(), 0);
}

TEST_F(UndoManagerRules, UndoAndRedoHandBackTheValueTheCallerActsOn) {
  // undone and redone are what the out parameter must hold after the undo and after the redo.
  struct Case {
    int action;
    int oldValue;
    int newValue;
    int undone;
    int redone;
  };
  // Where both directions have their own value, undo gives the old and redo the new, as 1 and then
  // 2 for the view. Switching a layer, changing box data and typing give the old value twice; box
  // data is recorded with a new value of 0 and still hands back 2 on redo.
  const Case cases[] = {
      {kUndoSwitchView, 1, 2, 1, 2},
      {kUndoSwitchLayer, 3, -1, 3, 3},
      {kUndoDiagramPagination, 0, 1, 0, 1},
      // The box position goes back both ways.
      {kUndoChangeBoxData, 2, 0, 2, 2},
      // The Editor's caret.
      {kUndoEditorTyping, 12, -1, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Each case ends with its step redone, so steps pile up in the undo list, and the next undo
    // meets the newest, which is the one just recorded.
    ASSERT_NE(Record(c.action, &Boxes(), c.oldValue, c.newValue), nullptr);
    int value = 0;
    EXPECT_EQ(UndoRedo(0, &value), c.action);
    EXPECT_EQ(value, c.undone);
    EXPECT_EQ(UndoRedo(1, &value), c.action);
    EXPECT_EQ(value, c.redone);
  }
}

TEST_F(UndoManagerRules, DeletingALayerLeavesOnlyItsOwnStepAndUndoBringsTheLayerBack) {
  // Two earlier steps, there to be dropped when the deletion is recorded.
  RecordPlain(kUndoSwitchView);
  Record(kUndoDiagramData, nullptr);
  const auto layer = LayerBytes();
  const qint64 size = Undo().GetSnapshotFileSize();
  // Recorded while the layer still exists, since its content has to reach the snapshot file before
  // DeleteCurrentLayer takes it away.
  ASSERT_NE(Record(kUndoDeleteLayer, nullptr), nullptr);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  controller.DeleteCurrentLayer();
  // Counted after the deletion, so the undo must raise it by one. The same count after the redo
  // shows that UndoRedo did not delete the layer itself.
  const int layers = controller.GetLayerList().GetLayerCount();
  const qint64 recorded = Undo().GetSnapshotFileSize();
  EXPECT_GT(recorded, size);

  EXPECT_EQ(UndoRedo(0), kUndoDeleteLayer);
  EXPECT_EQ(controller.GetLayerList().GetLayerCount(), layers + 1);
  EXPECT_EQ(SectionDifferences(LayerBytes(), layer), "");
  // The layer is read into a new layer: nothing of the present is saved.
  EXPECT_EQ(Undo().GetSnapshotFileSize(), recorded);
  // Redo is the document's own deletion again; the history only moves.
  EXPECT_EQ(UndoRedo(1), kUndoDeleteLayer);
  EXPECT_EQ(controller.GetLayerList().GetLayerCount(), layers + 1);
}

TEST_F(UndoManagerRules, TheSnapshotFileGrowsByTheAfterRecordAtTheFirstUndoOnly) {
  // No edit follows: the after record is written by the undo even when the layer has not changed.
  // The later undo and both redos find the two records in place and add nothing.
  ASSERT_NE(Record(kUndoConnectBoxes, nullptr), nullptr);
  const qint64 recorded = Undo().GetSnapshotFileSize();
  EXPECT_GT(recorded, 0);
  UndoRedo(0);
  const qint64 undone = Undo().GetSnapshotFileSize();
  EXPECT_GT(undone, recorded);
  UndoRedo(1);
  UndoRedo(0);
  UndoRedo(1);
  EXPECT_EQ(Undo().GetSnapshotFileSize(), undone);
}

TEST_F(UndoManagerRules, WithoutASnapshotFileNothingIsEverRecorded) {
  // This controller never gets OpenSnapshotFile. Even a view switch without a target is refused,
  // and so is a box move with a real box list, so the refusal does not hang on the arguments.
  ViewController plain;
  EXPECT_EQ(plain.RecordUndo(kUndoSwitchView, 1, nullptr, 0, 0, 2, QString()), nullptr);
  EXPECT_EQ(plain.RecordUndo(kUndoMoveBox, 0, plain.GetModel()->GetBoxList(), 1, 1, -1, QString()), nullptr);
  EXPECT_FALSE(plain.CanUndo());
  EXPECT_FALSE(plain.CanRedo());
}

TEST_F(UndoManagerRules, DiscardLastDropsTheNewestStepOnly) {
  RecordPlain(kUndoSwitchView);
  RecordPlain(kUndoSwitchLayer);
  // Removes the layer switch, which was recorded last, so the undo below meets the view switch.
  Undo().DiscardLast();
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  EXPECT_EQ(UndoRedo(0), kUndoSwitchView);
  // The undo list is empty by now and the one step left is in the redo list, which DiscardLast
  // must not touch.
  Undo().DiscardLast();
  EXPECT_EQ(Undo().GetRedoCount(), 1);
}

TEST_F(UndoManagerRules, ClearingTheDiagramAfterAnUndoEmptiesBothLists) {
  RecordPlain(kUndoSwitchView);
  RecordPlain(kUndoSwitchView);
  // Puts one step in each list, so that clearing has both to empty.
  UndoRedo(0);
  controller.ClearDiagram();
  EXPECT_FALSE(controller.CanUndo());
  EXPECT_FALSE(controller.CanRedo());
}

TEST_F(UndoManagerRules, TextTypedAfterAnEditorStepIsWhatRedoBringsBack) {
  const QString original = Model().GetScriptText();
  // Saves the layer with its original text and keeps 4 as the caret position that undo hands back.
  ASSERT_NE(Record(kUndoEditorTyping, nullptr, 4), nullptr);
  Model().SetScriptText(QStringLiteral("Typ"));
  // More typing reaches the layer only when the document asks for it, which
  // it does before the first undo.
  const QString typed = QStringLiteral("Typed on.");
  // Answers 1 while the newest step is a typing step whose after state is not saved yet. That is
  // the time in which further text can still join the step.
  ASSERT_EQ(Undo().IsNewestSnapshotUnused(), 1);
  // Has to happen before the first undo, because that undo saves the text redo will bring back:
  // "Typed on." and not "Typ".
  Model().SetScriptText(typed);
  int caret = 0;
  EXPECT_EQ(UndoRedo(0, &caret), kUndoEditorTyping);
  EXPECT_EQ(caret, 4);
  EXPECT_EQ(Model().GetScriptText(), original);
  EXPECT_EQ(UndoRedo(1), kUndoEditorTyping);
  EXPECT_EQ(Model().GetScriptText(), typed);
  // The typing step is the newest again after the redo, but its after state is saved by now, so
  // new typing can no longer join it.
  EXPECT_EQ(Undo().IsNewestSnapshotUnused(), 0);
  RecordPlain(kUndoSwitchView);
  EXPECT_EQ(Undo().IsNewestSnapshotUnused(), 0);
}

// The Editor as a typing step sees it: it takes the typed run back out, or
// refuses when its text is not the one the step left.
class TypingEditor : public EditorPartner {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  bool IsWindowVisible() const override { return true; }
  // Logs the call before it decides, so refused attempts are counted too. On success the bytes put
  // into typed are kept by the step and come back in RetypeTyping; on refusal typed is left as it
  // was.
  bool TakeBackTyping(int position, const QString& textBefore, QByteArray& typed) override {
    calls << QStringLiteral("take %1 %2").arg(position).arg(textBefore);
    if (refuse) return false;
    typed = "run";
    return true;
  }
  // Receives the run that TakeBackTyping gave out, so the log shows whether the step kept it
  // between undo and redo.
  bool RetypeTyping(int position, const QString& textBefore, const QByteArray& typed) override {
    calls << QStringLiteral("retype %1 %2 %3").arg(position).arg(textBefore, QString::fromLatin1(typed));
    return !refuse;
  }
  QStringList calls;
  // Makes both calls fail, as if the Editor's text had changed since the step.
  bool refuse = false;
};

TEST_F(UndoManagerRules, ATypingStepOfTextGoesThroughTheEditorAndStaysWhenItRefuses) {
  TypingEditor editor;
  controller.SetEditView(&editor);
  const qint64 fileSize = Undo().GetSnapshotFileSize();
  // With scriptTextOnly set, the step carries the position 6 and the text "Before" itself instead
  // of a layer snapshot, which is why the file size must stay the same.
  UndoRequest request{kUndoEditorTyping, 6, nullptr, 0, 0, 0, QStringLiteral("Before")};
  request.scriptTextOnly = true;
  ASSERT_NE(controller.RecordUndo(request), nullptr);
  // Nothing of the layer is written.
  EXPECT_EQ(Undo().GetSnapshotFileSize(), fileSize);
  EXPECT_EQ(Undo().IsNewestSnapshotUnused(), 1);

  editor.refuse = true;
  // A refusal counts as a failed undo: the action is 0 and the step stays in the undo list, so the
  // same undo can be tried again.
  EXPECT_EQ(UndoRedo(0), 0);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  editor.refuse = false;
  int caret = 0;
  EXPECT_EQ(UndoRedo(0, &caret), kUndoEditorTyping);
  EXPECT_EQ(caret, 6);
  EXPECT_EQ(Undo().IsNewestSnapshotUnused(), 0);
  EXPECT_EQ(UndoRedo(1, &caret), kUndoEditorTyping);
  EXPECT_EQ(caret, 6);
  // The refused undo, the undo that worked and the redo make three calls. Position and text are
  // the recorded ones each time, and "run" is what the Editor gave out before.
  EXPECT_EQ(editor.calls, QStringList({"take 6 Before", "take 6 Before", "retype 6 Before run"}));
  // The editor is local to the test and dies before the fixture's controller, which must not keep
  // a pointer to it.
  controller.SetEditView(nullptr);
}

TEST_F(UndoManagerRules, StepsAreNamedFromTheActionTable) {
  EXPECT_EQ(GetUndoActionName(kUndoConnectBoxes), QStringLiteral("Connect Boxes"));
  EXPECT_EQ(GetUndoActionName(kUndoLockPositions), QStringLiteral("Lock Positions"));
  // Several codes may share one name, so a name does not lead back to a single code.
  for (int action : {kUndoCutObject, kUndoCutTable}) EXPECT_EQ(GetUndoActionName(action), QStringLiteral("Cut Object"));
  for (int action : {kUndoEditorTypeText, kUndoTypeText, kUndoEditorTyping})
    EXPECT_EQ(GetUndoActionName(action), QStringLiteral("Type Text"));
  for (int action : {kUndoLineProperty, kUndoLinePropertyAll})
    EXPECT_EQ(GetUndoActionName(action), QStringLiteral("Line Property"));

  RecordPlain(kUndoSwitchView);
  RecordPlain(kUndoNewLayer);
  // Names come newest first, in the order in which undo would take the steps.
  EXPECT_EQ(Undo().GetStepNames(0), (QStringList{"New Layer", "Switch View"}));
  UndoRedo(0);
  EXPECT_EQ(Undo().GetStepNames(1), QStringList{"New Layer"});
}

TEST_F(UndoManagerRules, TheDropDownNamesTenStepsThenMore) {
  // The last turn has i = 11, which is odd, so the newest step is a view switch. Twelve steps give
  // ten names and the closing entry, eleven in total.
  for (int i = 0; i < 12; ++i) RecordPlain(i % 2 ? kUndoSwitchView : kUndoSwitchLayer);
  // Starts as true so that the false expected below must have been written by the call.
  bool beeps = true;
  const QStringList names = Undo().GetStepNames(0, &beeps);
  ASSERT_EQ(names.size(), 11);
  EXPECT_EQ(names.front(), QStringLiteral("Switch View"));
  EXPECT_EQ(names.back(), LoadResourceString(UndoManager::kMoreEntryId));
  EXPECT_EQ(names.back(), QStringLiteral("More..."));
  EXPECT_FALSE(beeps);
}

TEST_F(UndoManagerRules, AnUnreadableSnapshotIsReportedAndTheStepStays) {
  MessageLog log;
  LoggingTarget frame(log, "frame");
  controller.SetFrame(&frame);
  ASSERT_NE(Record(kUndoConnectBoxes, nullptr), nullptr);
  // Moves the layer away from the recorded state, so that a partial restore would show in the
  // comparison.
  Model().SetScriptText(QStringLiteral("Changed."));
  const auto changed = LayerBytes();
  QFile file(Undo().GetSnapshotFilePath());
  // Cuts the file in the middle, so the record ends before all of its bytes can be read.
  ASSERT_TRUE(file.resize(file.size() / 2));

  int value = 5;
  EXPECT_EQ(UndoRedo(0, &value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(Undo().GetUndoCount(), 1);
  EXPECT_EQ(Undo().GetRedoCount(), 0);
  EXPECT_EQ(SectionDifferences(LayerBytes(), changed), "");
  const auto heard = log.Take();
  // Exactly one message: the failure is reported once, to the frame, with the text id of the
  // "cannot undo" status line.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(
      heard[0],
      QStringLiteral("frame sent %1 %2 0").arg(kMsgStatusText, 0, 16).arg(UndoManager::kCannotUndoId).toStdString());
}

TEST_F(UndoManagerRules, ATamperedSnapshotRestoresNothingHalfRead) {
  ASSERT_NE(Record(kUndoConnectBoxes, nullptr), nullptr);
  Connect(Model(), Model().GetConnectorLines(), Boxes().GetAt(0), Boxes().GetAt(4));
  const auto changed = LayerBytes();
  {
    // The block closes the file, which writes the bytes out before the undo reads them.
    QFile file(Undo().GetSnapshotFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The record's body past its first boxes turns to noise.
    file.seek(40);
    // Overwrites bytes 40 to 239 and leaves the beginning of the record readable, so reading
    // starts well and fails later.
    file.write(QByteArray(200, '\x7f'));
  }
  EXPECT_EQ(UndoRedo(0), 0);
  EXPECT_EQ(SectionDifferences(LayerBytes(), changed), "");
  EXPECT_EQ(Undo().GetUndoCount(), 1);
}

TEST_F(UndoManagerRules, ABoxGeometryRecordOfAnotherBoxCountRestoresNothing) {
  ASSERT_NE(Record(kUndoAlignBoxes, &Boxes()), nullptr);
  // A moved box would jump back if the record were applied to the boxes it does know before the
  // counts were compared.
  Boxes().GetAt(0)->SetCenter({5, 5});
  AddBox(Model(), QStringLiteral("New."), nullptr, {600, 50});
  const auto changed = LayerBytes();
  EXPECT_EQ(UndoRedo(0), 0);
  EXPECT_EQ(SectionDifferences(LayerBytes(), changed), "");
  EXPECT_EQ(Undo().GetUndoCount(), 1);
}

TEST_F(UndoManagerRules, HeldObjectsAreDestroyedOnceWhenTheHistoryGoes) {
  // Cut, undo, redo, clear.
  for (int i = 1; i < 3; ++i) ShapeAt(i)->SetMark(1);
  // Covers the two shapes marked above.
  Record(kUndoCutObject, &Shapes());
  UndoRedo(0);
  // The handle turns null when its object is destroyed, which tells a shape that merely left its
  // list from one that is gone.
  const ObjectHandle back(ShapeAt(2));
  UndoRedo(1);
  EXPECT_NE(back.Get(), nullptr);
  // After the redo the shape is in no list and has no owner; the step alone keeps it alive until
  // the history is cleared.
  EXPECT_EQ(back.Get()->GetOwner(), nullptr);
  controller.ClearDiagram();
  EXPECT_EQ(back.Get(), nullptr);

  // Create, undo, clear.
  FillLayer();
  Shapes().AddShape(new FreeShape(Rect(1, 1, 9, 9)));
  // Recorded after AddShape, because the step refers to a shape that already stands in the list.
  Record(kUndoCreateFreeObject, &Shapes(), kFreeShapeKind);
  const ObjectHandle created(static_cast<DiagramObject*>(Shapes().GetLast()));
  // Undo takes the shape out of its list without destroying it, as a redo would need it again.
  UndoRedo(0);
  EXPECT_EQ(created.Get()->GetOwner(), nullptr);
  controller.ClearDiagram();
  EXPECT_EQ(created.Get(), nullptr);
}

TEST_F(UndoManagerRules, ADamagedSnapshotRestoresNothingWhereverTheDamageLies) {
  // A step of each kind of record: the whole layer; the boxes with the
  // tables, the properties and the analysis; the tables.
  const struct {
    // onBoxes says whether the box list is passed as the target or none at all.
    int action;
    bool onBoxes;
  } steps[] = {{kUndoConnectBoxes, false}, {kUndoAlignBoxes, true}, {kUndoCreateTable, false}};
  constexpr int kParts = 8;
  // Overwrites 16 bytes in place, so the length stays the same. For a record of 816 bytes part 0
  // starts at 0, part 4 at 400 and part 8 at 800, which hits exactly the last 16.
  const auto damage = [this](qint64 start, qint64 end, int part) {
    QFile file(Undo().GetSnapshotFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray noise(16, '\xff');
    // From the record's byte count to its last bytes, the page grid's.
    file.seek(start + (end - start - noise.size()) * part / kParts);
    file.write(noise);
  };
  for (const auto& step : steps) {
    // With the after record saved by an earlier undo, both records are hit.
    for (bool bothRecords : {false, true}) {
      for (int part = 0; part <= kParts; ++part) {
        SCOPED_TRACE(testing::Message() << "action " << step.action << " both " << bothRecords << " part " << part);
        FillLayer();
        // The record begins where the file ends now; a negative size counts as 0.
        const qint64 start = std::max<qint64>(Undo().GetSnapshotFileSize(), 0);
        ASSERT_NE(Record(step.action, step.onBoxes ? &Boxes() : nullptr), nullptr);
        const qint64 end = Undo().GetSnapshotFileSize();
        // Two boxes moved, one far enough for more pages, and what follows
        // them settled, as the program leaves the layer after an edit.
        Boxes().GetAt(0)->SetCenter({5, 5});
        Boxes().GetAt(3)->SetCenter({2500, 1900});
        SettleLines();
        Shapes().UpdateAnchors(0);
        FreeLines().UpdateAnchors(0);
        controller.UpdatePageExtent();
        if (bothRecords) {
          // Undo saves the after record, and redo puts the step back into the undo list, with the
          // layer in its edited state for the checks below.
          ASSERT_EQ(UndoRedo(0), step.action);
          ASSERT_EQ(UndoRedo(1), step.action);
        }
        const auto changed = LayerBytes();
        damage(start, end, part);
        // The after record was appended behind the first one, so it runs from end to the present
        // end of the file.
        if (bothRecords) damage(end, Undo().GetSnapshotFileSize(), part);

        EXPECT_EQ(UndoRedo(0), 0);
        EXPECT_EQ(SectionDifferences(LayerBytes(), changed), "");
        EXPECT_EQ(Undo().GetUndoCount(), 1);
      }
    }
  }
}

// The handle lives outside the block and outlasts the controller, so it can still be asked once
// the view has closed.
TEST(UndoManagerLifetime, ClosingTheViewDestroysWhatTheStepsHold) {
  ObjectHandle pasted;
  {
    ViewController controller;
    controller.GetUndoManager().OpenSnapshotFile();
    FreeShapeList& shapes = *GetFreeShapes(controller.GetModel());
    shapes.AddShape(new FreeShape(Rect(1, 1, 9, 9)))->SetMark(1);
    controller.RecordUndo(kUndoPasteFree, kFreeShapeKind, &shapes, 0, 0, -1, QString());
    pasted = ObjectHandle(shapes.FirstShape());
    int value = 0;
    controller.UndoRedo(&value, 0);
    // The undo empties the list, yet the shape lives on in the redo step, which has to destroy it
    // when the controller goes.
    EXPECT_EQ(shapes.GetFirst(), nullptr);
    ASSERT_NE(pasted.Get(), nullptr);
  }
  EXPECT_EQ(pasted.Get(), nullptr);
}

}  // namespace
}  // namespace vorrel::test
