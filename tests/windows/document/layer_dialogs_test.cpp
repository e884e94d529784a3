// The layer list and the two layer dialogs over three layers: in-place
// position and name edits with their checks, Up and Dn, the notes, the
// change kind, read-only import choice and the help topic.

#include "engine/data/recording_notice.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "windows/document/import_single_layer_dlg.h"
#include "windows/document/layer_properties_dlg.h"
#include "windows/document/layers_list.h"
#include "windows/widgets/in_place_edit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace vorrel::test {
namespace {

// Record i gets the letter A + i in its name and notes and the number i + 1 as its reference, so
// the second one is "Layer B", "2", "notes B". The letters show where a record went after a move.
std::vector<LayerInfo> Layers(int count) {
  std::vector<LayerInfo> records;
  for (int i = 0; i < count; ++i) {
    LayerInfo record;
    const QChar letter(u'A' + i);
    record.name = QStringLiteral("Layer %1").arg(letter);
    record.reference = QString::number(i + 1);
    record.description = QStringLiteral("notes %1").arg(letter);
    records.push_back(record);
  }
  return records;
}

QStringList Names(const std::vector<LayerInfo>& records) {
  QStringList names;
  for (const LayerInfo& record : records) names.append(record.name);
  return names;
}

class LayerPropertiesTest : public ::testing::Test {
 protected:
  // The count has a default because the test framework creates the fixture without arguments; a
  // derived fixture can pass another number.
  explicit LayerPropertiesTest(int count = 3) : dialog(Layers(count)) {
    dialog.SetUserNotice(&notice);
    dialog.show();
  }
  LAYERS_LIST& List() { return dialog.GetList(); }
  // The editor open now, after the ended ones are gone.
  InPlaceEdit* OpenEditor() {
    // An ended editor waiting for its deferred deletion is still a child of the viewport, and
    // findChild could return it in place of the open one. With no editor open the result is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return List().viewport()->findChild<InPlaceEdit*>();
  }
  // Return commits the text, and the posted events are then delivered so that callers see the
  // finished result. A failed ASSERT leaves this helper only, not the test that called it.
  void TypeInto(int row, int column, const QString& text) {
    InPlaceEdit* editor = List().EditCell(row, column);
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
  }
  QString Cell(int row, int column) { return List().item(row, column)->text(); }

  // Declared before the dialog, which is given its address, so that it outlives the dialog.
  RecordingNotice notice;
  LAYER_PROPERTIES_DLG dialog;
};

TEST_F(LayerPropertiesTest, OpensOnTheLastRowWithItsNotes) {
  EXPECT_EQ(List().GetSelectedIndex(), 2);
  EXPECT_EQ(dialog.GetNotesEdit().toPlainText(), QStringLiteral("notes C"));
  EXPECT_EQ(List().horizontalHeaderItem(1)->text(), QStringLiteral("Layer Ref."));
  EXPECT_EQ(List().horizontalHeaderItem(2)->text(), QStringLiteral("Layer Name"));
}

TEST_F(LayerPropertiesTest, TypingOneInTheThirdPositionMakesItFirst) {
  TypeInto(2, LAYERS_LIST::kPositionColumn, QStringLiteral("1"));
  // The record is taken out and inserted, not swapped: C moves to the front and A and B each go
  // down one, where a swap would give C, B, A. The position column is numbered anew, and the
  // selection and notes stay with the moved layer.
  EXPECT_EQ(Names(dialog.GetRecords()), (QStringList{"Layer C", "Layer A", "Layer B"}));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Cell(row, 0), QString::number(row + 1));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("Layer C"));
  EXPECT_EQ(List().GetSelectedIndex(), 0);
  EXPECT_EQ(dialog.GetNotesEdit().toPlainText(), QStringLiteral("notes C"));
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(LayerPropertiesTest, OutOfRangePositionsAreRefusedAndTheEditorReopensOnTheOldValue) {
  // With three layers 0 and 4 lie just outside the range, the empty text is no number, and the
  // last one is too large for a 64-bit integer. All four must end in the same message.
  for (const QString& typed :
       {QStringLiteral("0"), QStringLiteral("4"), QString(), QStringLiteral("99999999999999999999")}) {
    notice.messages.clear();
    TypeInto(2, LAYERS_LIST::kPositionColumn, typed);
    ASSERT_EQ(notice.messages.size(), 1) << typed.toStdString();
    EXPECT_EQ(notice.messages.first(), QStringLiteral("Please re-enter number in valid range\nbetween 1 and 3."));
    InPlaceEdit* reopened = OpenEditor();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->text(), QStringLiteral("3"));
    // Closes the reopened editor without a commit, so that the next value starts from a closed
    // cell and the order is still A, B, C.
    QTest::keyClick(reopened, Qt::Key_Escape);
    EXPECT_EQ(Names(dialog.GetRecords()), (QStringList{"Layer A", "Layer B", "Layer C"}));
  }
}

TEST_F(LayerPropertiesTest, TheRowsOwnNumberRebuildsWithoutChange) {
  TypeInto(1, LAYERS_LIST::kPositionColumn, QStringLiteral("2"));
  EXPECT_EQ(Names(dialog.GetRecords()), (QStringList{"Layer A", "Layer B", "Layer C"}));
  EXPECT_EQ(List().GetSelectedIndex(), 1);
  // Entering the row's own number must not count as a move, or the dialog would report a change
  // that never happened.
  EXPECT_EQ(dialog.GetChangeKind(), LAYER_PROPERTIES_DLG::kNoChange);
}

TEST_F(LayerPropertiesTest, ANameEditRenamesTheRecordAndTheReferenceNeverEdits) {
  TypeInto(0, LAYERS_LIST::kNameColumn, QStringLiteral("Renamed"));
  EXPECT_EQ(dialog.GetRecords()[0].name, QStringLiteral("Renamed"));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("Renamed"));
  EXPECT_EQ(dialog.GetChangeKind(), LAYER_PROPERTIES_DLG::kNameChanged);
  // Called for its side effect: it clears away the editor that the rename ended.
  OpenEditor();
  const QRect reference = List().visualItemRect(List().item(1, LAYERS_LIST::kReferenceColumn));
  QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, reference.center());
  EXPECT_EQ(OpenEditor(), nullptr);
  const QRect name = List().visualItemRect(List().item(1, LAYERS_LIST::kNameColumn));
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, name.center());
  QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, name.center());
  InPlaceEdit* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("Layer B"));
  EXPECT_EQ(editor->objectName(), QStringLiteral("control2215"));
}

TEST_F(LayerPropertiesTest, NotesFollowTheSelectionAndTypingStoresThem) {
  List().setCurrentCell(0, 0);
  EXPECT_EQ(dialog.GetNotesEdit().toPlainText(), QStringLiteral("notes A"));
  // Setting the text from code stores it just as typing does, in the selected record. Record 2 was
  // selected before, and its unchanged notes show that switching rows did not write one layer's
  // notes into another.
  dialog.GetNotesEdit().setPlainText(QStringLiteral("written"));
  EXPECT_EQ(dialog.GetRecords()[0].description, QStringLiteral("written"));
  EXPECT_EQ(dialog.GetRecords()[2].description, QStringLiteral("notes C"));
  EXPECT_EQ(dialog.GetChangeKind(), LAYER_PROPERTIES_DLG::kDescriptionChanged);
}

TEST_F(LayerPropertiesTest, UpAndDnSwapAndShowTheirStates) {
  auto bitmaps = [this] {
    return std::pair(LAYER_PROPERTIES_DLG::GetButtonBitmap(dialog.GetUpButton()),
                     LAYER_PROPERTIES_DLG::GetButtonBitmap(dialog.GetDownButton()));
  };
  // Up shows 216 when it can move the row and 217 when it cannot; Dn shows 218 and 219 in the same
  // way.
  EXPECT_EQ(bitmaps(), std::pair(216, 219)) << "the last row moves up only";
  List().setCurrentCell(1, 0);
  EXPECT_EQ(bitmaps(), std::pair(216, 218));
  dialog.GetUpButton().click();
  EXPECT_EQ(Names(dialog.GetRecords()), (QStringList{"Layer B", "Layer A", "Layer C"}));
  EXPECT_EQ(List().GetSelectedIndex(), 0);
  EXPECT_EQ(bitmaps(), std::pair(217, 218));
  EXPECT_FALSE(dialog.GetUpButton().isEnabled());
  // The selection travels with the moved layer. B starts at the top of B, A, C; the first click
  // gives A, B, C and the second A, C, B. If the selection stayed on its row, the second click
  // would swap the same two back.
  dialog.GetDownButton().click();
  dialog.GetDownButton().click();
  EXPECT_EQ(Names(dialog.GetRecords()), (QStringList{"Layer A", "Layer C", "Layer B"}));
  // With no current cell there is nothing to move, so the call beeps. The total of 1 also shows
  // that the moves above made no beep.
  List().setCurrentCell(-1, -1);
  dialog.MoveSelected(-1);
  EXPECT_EQ(notice.beeps, 1) << "no selection beeps";
}

TEST_F(LayerPropertiesTest, OkCancelAndHelp) {
  EXPECT_EQ(SendMessage(&dialog, kMsgHelpRequest), 1);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // A fresh dialog is needed because the first one has already ended with OK.
  LAYER_PROPERTIES_DLG other(Layers(3));
  other.reject();
  EXPECT_EQ(other.result(), QDialog::Rejected);
  EXPECT_EQ(other.GetChangeKind(), LAYER_PROPERTIES_DLG::kNoChange);
}

class OneLayerProperties : public LayerPropertiesTest {
 protected:
  // With a single record the row is both first and last, so neither direction is open.
  OneLayerProperties() : LayerPropertiesTest(1) {}
};

TEST_F(OneLayerProperties, BothMoveButtonsAreDisabled) {
  EXPECT_FALSE(dialog.GetUpButton().isEnabled());
  EXPECT_FALSE(dialog.GetDownButton().isEnabled());
  EXPECT_EQ(LAYER_PROPERTIES_DLG::GetButtonBitmap(dialog.GetUpButton()), 217);
  EXPECT_EQ(LAYER_PROPERTIES_DLG::GetButtonBitmap(dialog.GetDownButton()), 219);
}

TEST(ImportSingleLayer, IsReadOnlyAndReturnsTheMarkedRow) {
  IMPORT_SINGLE_LAYER_DLG dialog(Layers(3));
  dialog.show();
  LAYERS_LIST& list = dialog.GetList();
  EXPECT_TRUE(list.IsReadOnly());
  const QRect name = list.visualItemRect(list.item(0, LAYERS_LIST::kNameColumn));
  // The click still moves the mark to the first row; being read-only stops the double click from
  // opening an editor, not the selection.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, name.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, name.center());
  EXPECT_EQ(list.viewport()->findChild<InPlaceEdit*>(), nullptr);
  EXPECT_EQ(list.GetSelectedIndex(), 0);
  dialog.accept();
  EXPECT_EQ(dialog.GetChosenIndex(), 0);

  // This dialog is accepted without being shown or clicked, so its answer is the initial mark,
  // index 2 of three layers.
  IMPORT_SINGLE_LAYER_DLG untouched(Layers(3));
  untouched.accept();
  EXPECT_EQ(untouched.GetChosenIndex(), 2) << "the mark starts on the last row";
}

}  // namespace
}  // namespace vorrel::test
