// The commands of the document's diagram view: Escape, the colour buttons,
// the shape library, text areas, the deployment property dialogs and the
// data-field and process-information dialogs.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/deployment_table.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_shape.h"
#include "engine/model/layer_list.h"
#include "engine/model/object_format.h"
#include "engine/model/object_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/view/diagram_view_rules.h"
#include "engine/view/tool_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"
#include "windows/dialogs/edit_data_fields_dialog.h"
#include "windows/view/deployment_hdr_properties_dlg.h"
#include "windows/view/deployment_properties_dlg.h"
#include "windows/view/diagram_view.h"
#include "windows/view/super_header_properties_dlg.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/last_chosen_color.h"

#include <span>

namespace vorrel {

namespace {

constexpr int kDefaultCursor = 0;

// Keeps the replacement for the data fields dialog in a function-local static, so it is built on
// first use and shared by all views. While it is empty it tests false and OnEditDataFields opens
// the real dialog; setting an empty function brings the dialog back.
DiagramView::DataFieldsEditor& DataFieldsHook() {
  static DiagramView::DataFieldsEditor editor;
  return editor;
}

DiagramView::TablePropertiesQuestion& TablePropertiesHook() {
  static DiagramView::TablePropertiesQuestion question;
  return question;
}

// The test for turning a line into a text area, used both to enable the command and again before
// it acts. A null object gives false, so callers may pass the current object unchecked.
bool IsFreeLineGluedToBox(const DiagramObject* object) {
  return object && object->GetKind() == kFreeLineKind && object->IsAnchored();
}

}  // namespace

void DiagramView::SetDataFieldsEditor(DataFieldsEditor editor) { DataFieldsHook() = std::move(editor); }

void DiagramView::SetTablePropertiesQuestion(TablePropertiesQuestion question) {
  TablePropertiesHook() = std::move(question);
}

// Decides which ids this class handles itself; OnMessage passes the others to the base view. It
// says nothing about whether a command can run now, which is IsDocumentViewCommandEnabled's part.
// A new command needs a case here, or RunDocumentViewCommand refuses it.
bool DiagramView::IsDocumentViewCommand(CommandId id) {
  switch (id) {
    case kCmdEscape:
    case kCmdInPlaceEscape:
    case kCmdInsertObject:
    case kCmdOleEdit:
    case kCmdHeaderProperties:
    case kCmdHeaderMenuProperties:
    case kCmdTableProperties:
    case kCmdSuperHeaderMenuProperties:
    case kCmdFillColor:
    case kCmdLineColor:
    case kCmdAddShape:
    case kCmdRemoveAllShapes:
    case kCmdInternalUse:
    case kCmdAddAsTextArea:
    case kCmdCreateLinkTo:
    case kCmdCreateLink:
    case kCmdLinkTo:
    case kCmdEditDataFields:
    case kCmdEditProcessInfo:
      return true;
    default:
      // The two link ranges, 32925 to 32930 and 32931 to 32946, touch, so one comparison covers
      // both. kCmdEditDataFields, 32924, lies just below them and therefore has its own case.
      return id >= kCmdFirstLinkItem && id <= kCmdLastLinkToItem;
  }
}

// Judges the command against the current object. The context menu uses the answer to grey items,
// and RunDocumentViewCommand asks again, so a command sent as a message meets the same conditions.
bool DiagramView::IsDocumentViewCommandEnabled(CommandId id) const {
  const DiagramObject* current = GetCurrentObject();
  switch (id) {
    // Objects cannot be embedded or activated in place here.
    case kCmdInsertObject:
    case kCmdOleEdit:
    case kCmdInPlaceEscape:
      return false;
    case kCmdFillColor:
    case kCmdLineColor:
      return IsColorButtonEnabled(id, current);
    case kCmdHeaderProperties: {
      const DeploymentTable* table = GetCurrentTable();
      return table && table->GetSelectedHeader();
    }
    case kCmdHeaderMenuProperties: {
      const DeploymentTable* table = GetCurrentSuperHeader();
      return table && table->GetSelectedHeader();
    }
    case kCmdSuperHeaderMenuProperties: {
      // A super header without a header band has nothing to edit.
      DeploymentTable* table = GetCurrentSuperHeader();
      return table && SUPER_HEADER_PROPERTIES_DLG::FindBand(*table);
    }
    case kCmdTableProperties:
      // The table must be the sole selected object: with two objects selected the command is
      // disabled even if the current one is a table.
      return current && current->GetKind() == kDeploymentTableKind && GetSelectedCount() == 1;
    case kCmdAddShape: {
      const auto* shape = dynamic_cast<const FreeShape*>(current);
      return shape && shape->GetShapeType() == FreeShapeType::Picture;
    }
    case kCmdAddAsTextArea:
      return IsFreeLineGluedToBox(current);
    default:
      // Commands without a condition of their own are enabled whatever is selected, so their
      // handlers check for a missing model or box themselves. Ids from outside the set give false.
      return IsDocumentViewCommand(id);
  }
}

bool DiagramView::RunDocumentViewCommand(CommandId id) {
  // Nothing has been changed when this returns false, so callers may send an id here without
  // asking first.
  if (!IsDocumentViewCommand(id) || !IsDocumentViewCommandEnabled(id)) return false;
  switch (id) {
    case kCmdEscape:
      OnEscape();
      break;
    case kCmdHeaderProperties:
    case kCmdHeaderMenuProperties:
    case kCmdTableProperties:
    case kCmdSuperHeaderMenuProperties:
      OnTableProperties(id);
      break;
    case kCmdFillColor:
    case kCmdLineColor:
      OnColorButton(id);
      break;
    case kCmdAddShape:
      OnAddShape();
      break;
    case kCmdRemoveAllShapes:
      GetShapeLibrary().Clear();
      break;
    case kCmdAddAsTextArea:
      OnAddAsTextArea();
      break;
    case kCmdCreateLink:
    case kCmdCreateLinkTo:
      OnCreateLink(id);
      break;
    case kCmdLinkTo:
      OnLinkTo();
      break;
    case kCmdEditDataFields:
      OnEditDataFields();
      break;
    case kCmdEditProcessInfo:
      OnEditProcessInfo();
      break;
    default:
      if (id >= kCmdFirstLinkItem && id <= kCmdLastLinkToItem) OnLinkItem(id);
      break;
  }
  // True means the command was known and enabled, not that something changed: a cancelled dialog
  // also ends here.
  return true;
}

void DiagramView::OnEscape() {
  // A running Navigator pick takes precedence: the tracker is left alone on that call, and it
  // takes another Escape to reset it.
  if (IsNavigatorPicking())
    CancelNavigatorPick();
  else
    GetController().GetTracker().Reset();
  viewport()->setCursor(CursorTable::Global().GetCursor(kDefaultCursor));
}

// Applies the last chosen fill or line colour to the selected objects of the current object's
// list. The colour is stored as a palette index, and the change is worked out on two copies of the
// current object's format before anything is recorded or written.
void DiagramView::OnColorButton(CommandId id) {
  DiagramObject* current = GetCurrentObject();
  const int action = GetColorButtonAction(id, current);
  if (!action || !IsColorButtonEnabled(id, current)) return;
  const bool fill = id == kCmdFillColor;
  ObjectFormat changes;
  ObjectFormat chosen;
  changes.CopyFrom(current);
  chosen.CopyFrom(current);
  // The fill colour is the first style value, the line colour the third.
  chosen.style[fill ? 0 : 2] = GetPaletteIndex(GetLastChosenColor(fill ? kFillColorKind : kLineColorKind));
  // Choosing the colour the current object already has ends here, before an undo step is recorded.
  // The comparison looks at the current object alone, so other selected objects of a different
  // colour also stay as they are.
  if (chosen.style == changes.style) return;
  // The two formats differ in one style value at most, so the difference carries just the chosen
  // colour. Applying the whole format instead would spread the current object's other settings
  // over the selection.
  changes.Diff(chosen);
  ObjectList* list = current->GetOwnerList();
  if (!list) return;
  // Recorded after the last early return and before the list changes, so that the step belongs to
  // a real change and undo can go back to the earlier colours.
  GetController().RecordUndo(action, -1, list, 0, 0, -1, QString());
  list->ApplyFormatToSelected(changes);
  InvalidateRect(kWholeViewRect, true);
}

void DiagramView::OnAddShape() {
  auto* shape = dynamic_cast<FreeShape*>(GetCurrentObject());
  DiagramModel* model = GetController().GetModel();
  if (!shape || !model) return;
  // The shape refers to its picture by id in the model's picture list. If the list has no such
  // picture, the library stays unchanged.
  Picture* picture = model->GetPictureList().FindById(shape->GetPictureIndex());
  if (!picture) return;
  GetShapeLibrary().AddUserShape(*picture);
  PostMessage(GetFrame(), kMsgSelectionChanged);
}

// Uses the outline of a line glued to a box as the text area of that box's shape. The box is found
// through the line's anchor, so a line that is not glued is refused first.
void DiagramView::OnAddAsTextArea() {
  auto* line = dynamic_cast<FreeLine*>(GetCurrentObject());
  DiagramModel* model = GetController().GetModel();
  if (!line || !model || !IsFreeLineGluedToBox(line)) return;
  vorrel::Box* box = model->GetBoxList()->GetAt(line->GetAnchor().boxIndex);
  if (!box) return;
  const PointArray& points = line->GetPoints();
  // The area is filed under the box's shape code rather than under the box itself. The box's
  // rectangle goes along with the line's points to give them a frame of reference. The span only
  // refers to the points, which remain the line's own.
  GetShapeLibrary().SetTextArea(box->GetFormat().GetShapeCode(), box->GetRect(),
                                std::span<const Point>(points.data(), points.size()));
  // The box has to be told that its text area is different, since its text itself has not been
  // edited.
  box->OnTextChanged();
  InvalidateRect(kWholeViewRect, true);
}

// Serves all four property commands. A current deployment table is taken first and a super header
// is the fallback; the command id then decides which dialog opens on it.
void DiagramView::OnTableProperties(CommandId id) {
  DeploymentTable* table = GetCurrentTable();
  if (!table) table = GetCurrentSuperHeader();
  if (!table) return;
  // Any answer but Cancel redraws the view.
  const bool answered =
      TablePropertiesHook() ? TablePropertiesHook()(id, *table) : RunTablePropertiesDialog(id, *table);
  if (answered) InvalidateRect(kWholeViewRect, true);
}

bool DiagramView::RunTablePropertiesDialog(CommandId id, DeploymentTable& table) {
  switch (id) {
    case kCmdTableProperties: {
      DEPLOYMENT_PROPERTIES_DLG dialog(table, &GetController(), this);
      return dialog.exec() == QDialog::Accepted;
    }
    case kCmdSuperHeaderMenuProperties: {
      SUPER_HEADER_PROPERTIES_DLG dialog(table, &GetController(), this);
      return dialog.exec() == QDialog::Accepted;
    }
    default: {
      // The two header commands share this branch and edit the table's selected header. Without
      // one the result is false, the same as Cancel, and the view is not redrawn.
      DeploymentHeader* header = table.GetSelectedHeader();
      if (!header) return false;
      DEPLOYMENT_HDR_PROPERTIES_DLG dialog(&GetController(), this);
      // From a super header's header the grid line is the super header's.
      dialog.SetGridLinesDisabled(id == kCmdHeaderMenuProperties);
      dialog.SetHeader(header, &table);
      return dialog.exec() == QDialog::Accepted;
    }
  }
}

void DiagramView::OnEditDataFields() {
  DiagramModel* model = GetController().GetModel();
  if (!model) return;
  DataFieldList& fields = model->GetDataFields();
  // Done on the model's own list before it is copied, so the copy starts with the fresh numbers.
  fields.RenumberObjects();
  DataFieldList copy;
  copy.CopyFrom(fields);
  bool changed = false;
  if (DataFieldsHook()) {
    changed = DataFieldsHook()(copy);
  } else {
    EditDataFieldsDialog dialog(copy, this);
    // OK without an edit counts as no change, so it leaves no undo step and causes no refresh.
    changed = dialog.exec() == QDialog::Accepted && dialog.IsModified();
  }
  if (!changed) return;
  // The merge reads each field's target position from the edited copy.
  copy.NumberPositions();
  // The model still holds the old fields at this point, because the editing took place on the
  // copy. The update that follows goes through the layer list rather than through this model's
  // list alone.
  GetController().RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
  GetController().GetLayerList().UpdateDataFields(copy);
  SendMessage(GetController().GetDataView(), kMsgRefresh, 1);
  PostMessage(GetFrame(), kMsgSelectionChanged);
  InvalidateRect(kWholeViewRect, true);
}

}  // namespace vorrel
