/*
 * Reaches a layer's free shapes and free lines through their slots and passes layer-wide
 * operations on to them. The functions for free objects go through GetFreeShapes and GetFreeLines,
 * so a missing list means that nothing is done, or that the anchor-number option reads as 0.
 * PasteFromClipboard chooses the receiving list by the kind at the start of the block.
 */
#include "engine/model/layer_free_objects.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/script_statement_list.h"

namespace vorrel {

FreeShapeList* GetFreeShapes(const DiagramModel* model) {
  return model ? dynamic_cast<FreeShapeList*>(model->GetObjectList(DiagramModel::kFreeShapeSlot)) : nullptr;
}

FreeLineList* GetFreeLines(const DiagramModel* model) {
  return model ? dynamic_cast<FreeLineList*>(model->GetObjectList(DiagramModel::kFreeLineSlot)) : nullptr;
}

const MemoryBlock* FindFormattedText(const DiagramModel* model, int kind, int position) {
  if (!model) return nullptr;
  const ScriptStatement* statement = const_cast<DiagramModel*>(model)->GetStatements().FindForBox(kind, position);
  // The pointer leads into the statement itself, so it is good only as long as the statement
  // lives.
  return statement ? &statement->m_data : nullptr;
}

int GetAnchorNumberOption(const DiagramModel* model) {
  const FreeShapeList* shapes = GetFreeShapes(model);
  return shapes ? shapes->GetAnchorNumberOption() : 0;
}

void SetAnchorNumberOption(DiagramModel* model, int option) {
  if (FreeShapeList* shapes = GetFreeShapes(model)) shapes->SetAnchorNumberOption(option);
}

int PasteFromClipboard(DiagramModel& model, const QByteArray& block) {
  // The kind takes four bytes; a shorter block has none and is reported as kind 0.
  if (block.size() < 4) return 0;
  Archive ar(block);
  const int kind = ar.ReadInt32();
  // The kind was only looked at; the reader of the list starts at the beginning of the block and
  // meets it again.
  ar.Seek(0);
  // The block was written by this program as it is now.
  SetFileVersion(kCurrentFileVersion);
  switch (kind) {
    case kBoxKind:
      // Below the first selected box, or as top boxes.
      if (BoxList* boxes = model.GetBoxList()) boxes->ReadPastedBoxes(ar);
      break;
    case kFreeShapeKind:
      if (FreeShapeList* shapes = GetFreeShapes(&model)) shapes->PasteFromArchive(ar);
      break;
    case kFreeLineKind:
      if (FreeLineList* lines = GetFreeLines(&model)) lines->PasteFromArchive(ar);
      break;
    default:
      break;
  }
  // The kind comes back even when the layer has no list to take the block, so it does not prove
  // that something was pasted.
  return kind;
}

void RefreshDescriptionLabels(DiagramModel& model) {
  FreeShapeList* shapes = GetFreeShapes(&model);
  if (!shapes) return;
  shapes->RefreshDescriptionLabels();
  shapes->RefreshBoxLabels();
}

void ClearAnchorRemapFlags(const DiagramModel* model) {
  if (FreeShapeList* shapes = GetFreeShapes(model)) shapes->SetAnchorRemapped(0);
  if (FreeLineList* lines = GetFreeLines(model)) lines->SetAnchorRemapped(0);
}

}  // namespace vorrel
