/*
 * Undoes and redoes edits to boxes and to the title box. Capture keeps list positions, with values
 * in parallel vectors where needed, and Apply looks the boxes up again by position. Steps that
 * keep values swap them with the present ones, so repeated Apply calls alternate between undo and
 * redo, while moves use an offset signed by Direction(). Positions mostly come from the selection,
 * so Capture has to run while the edited boxes are still selected.
 */
#include "engine/view/undo_box_steps.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"

namespace vorrel {

namespace {
BoxList* AsBoxes(ObjectList* list) { return dynamic_cast<BoxList*>(list); }

// Every unselected box locked in the Absolute mode below a selected
// ancestor shifts its fixed cluster move by (dx, dy), so that it keeps its
// place when its cluster moved.
void CompensateLockedBoxes(BoxList& boxes, int dx, int dy) {
  for (Box* box : boxes.GetBoxes()) {
    if (box->IsSelected() || box->GetPositionLock() != kLockAbsolute || !box->HasSelectedAncestor()) continue;
    Point move = box->GetClusterMove();
    move.Offset(dx, dy);
    box->SetClusterMove(move);
  }
}
}  // namespace

Box* BoxSetStep::BoxAt(BoxList* boxes, int position) { return boxes ? boxes->GetAt(position) : nullptr; }

void BoxSetStep::AddSelectedObjects(ObjectList& list) {
  if (BoxList* boxes = AsBoxes(&list)) {
    for (Box* box : boxes->GetBoxes()) {
      if (box->IsSelected()) m_positions.push_back(box->GetPosition());
    }
    return;
  }
  // Other lists are numbered by walking from the head. The count advances past unselected objects
  // too: with the second and fourth selected, 1 and 3 are kept.
  int position = 0;
  for (ListElement* e = list.GetFirst(); e; e = e->GetNext(), ++position) {
    if (static_cast<DiagramObject*>(e)->IsSelected()) m_positions.push_back(position);
  }
}

void BoxSetStep::AddMarkedObjects(ObjectList& list) {
  int position = 0;
  for (ListElement* e = list.GetFirst(); e; e = e->GetNext(), ++position) {
    if (static_cast<DiagramObject*>(e)->IsMarked()) m_positions.push_back(position);
  }
}

void MoveBoxesStep::Capture(ObjectList* target) {
  if (target) AddSelectedObjects(*target);
}

void MoveBoxesStep::Apply(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  if (!boxes) return;
  DiagramModel* model = boxes->GetModel();
  boxes->SetMoved(1);
  for (LineList* lines : {LineListOf(model, false), LineListOf(model, true)}) {
    if (lines) lines->UpdateEndPoints();
  }
  const int dx = m_offset.x * Direction();
  const int dy = m_offset.y * Direction();
  // Drops the present selection first, since MoveSelectedClamped works on selected boxes and would
  // otherwise carry along boxes that are not part of this step.
  if (Selection* selection = model ? model->GetSelection() : nullptr) selection->SelectObject(nullptr, 0);
  // The pointers are looked up once, so the last loop deselects exactly the boxes selected here.
  std::vector<Box*> moved;
  for (int position : m_positions) {
    if (Box* box = BoxAt(boxes, position)) moved.push_back(box);
  }
  for (Box* box : moved) box->SetSelected(1);
  // The subtrees go back with their boxes when the move carried them.
  if (GetOldValue() != 0) {
    boxes->MarkSelectedSubtrees();
  } else {
    boxes->ClearSubtreeMarks();
  }
  boxes->MoveSelectedClamped(dx, dy, GetOldValue());
  // Has to run before the boxes are deselected, because it looks for selected ancestors. The sign
  // is opposite to the move: when the boxes go by -20, a locked box below them gets +20.
  CompensateLockedBoxes(*boxes, -dx, -dy);
  for (Box* box : moved) box->SetSelected(0);
}

void ResizeBoxesStep::Capture(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  if (!boxes) return;
  AddSelectedObjects(*boxes);
  // Adds one rectangle per position in the same order; Apply pairs the two vectors by index.
  for (int position : m_positions) m_rects.push_back(BoxAt(boxes, position)->GetRect());
}

void ResizeBoxesStep::Apply(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  for (std::size_t i = 0; i < m_positions.size(); ++i) {
    Box* box = BoxAt(boxes, m_positions[i]);
    if (!box) continue;
    // The box's present rectangle takes the place of the kept one. If 100 wide was kept and the
    // box is now 140, this call restores 100 and keeps 140 for the next.
    const Rect present = box->GetRect();
    box->SetRect(m_rects[i]);
    m_rects[i] = present;
    box->OnTextChanged();
  }
}

void BoxPropertyStep::Capture(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  if (!boxes) return;
  if (!m_pictureOnly) {
    // Must come first, as it fills the positions that the formats are read from.
    ResizeBoxesStep::Capture(target);
    for (int position : m_positions) m_formats.emplace_back().CaptureFrom(*BoxAt(boxes, position));
    // Covers every box, selected or not, so these entries follow the order of the box list and not
    // m_positions.
    for (const Box* box : boxes->GetBoxes()) m_displayLists.push_back(box->GetDisplayList());
    return;
  }
  AddSelectedObjects(*boxes);
  for (int position : m_positions) m_pictures.push_back(BoxAt(boxes, position)->GetPictureIndex());
}

void BoxPropertyStep::Apply(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  // This branch has to return before ResizeBoxesStep::Apply, which would index rectangles that a
  // picture-only capture never stored.
  if (m_pictureOnly) {
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
      Box* box = BoxAt(boxes, m_positions[i]);
      if (!box) continue;
      const int present = box->GetPictureIndex();
      box->SetPictureIndex(m_pictures[i]);
      m_pictures[i] = present;
    }
    return;
  }
  ResizeBoxesStep::Apply(target);
  for (std::size_t i = 0; i < m_positions.size(); ++i) {
    Box* box = BoxAt(boxes, m_positions[i]);
    if (!box) continue;
    ShapeFormatSnapshot present;
    present.CaptureFrom(*box);
    m_formats[i].ApplyTo(*box);
    m_formats[i] = present;
    box->SetMark(1);
  }
  const std::vector<Box*> all = boxes ? boxes->GetBoxes() : std::vector<Box*>{};
  // Display lists are matched by index alone, which means nothing once the number of boxes
  // differs. Rectangles and formats have been swapped by this point regardless.
  if (all.size() != m_displayLists.size()) return;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->GetDisplayList() == m_displayLists[i]) continue;
    BoxDisplayList present = all[i]->GetDisplayList();
    all[i]->SetDisplayList(m_displayLists[i]);
    m_displayLists[i] = std::move(present);
  }
}

void ExpandAllStep::Capture(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  if (!boxes) return;
  for (Box* box : boxes->GetBoxes()) {
    // State 0 marks a folded box, so only boxes that Expand All is going to open are kept.
    if (box->GetExpandState() == 0) m_positions.push_back(box->GetPosition());
  }
}

void ExpandAllStep::Apply(ObjectList* target) {
  BoxList* boxes = AsBoxes(target);
  if (!boxes) return;
  for (int position : m_positions) {
    // A step that is already undone is being redone, so its boxes open (1); otherwise this is the
    // undo and they fold (0).
    if (Box* box = BoxAt(boxes, position)) box->SetExpandState(IsUndone() ? 1 : 0);
  }
  boxes->RebuildIndex(0);
  // Hiding everything must precede ShowPath on the root box, or it would wipe out what that call
  // shows.
  boxes->HideAll();
  if (DiagramModel* model = boxes->GetModel()) model->GetRootBox()->ShowPath();
}

void TitleBoxStep::Capture(ObjectList* target) {
  if (auto* first = target ? static_cast<DiagramObject*>(target->GetFirst()) : nullptr) {
    // Kept as a copy, because Apply changes the format object in place.
    if (const BoxFormat* format = first->GetBoxFormat()) m_format = *format;
  }
}

void TitleBoxStep::Apply(ObjectList* target) {
  auto* first = target ? static_cast<DiagramObject*>(target->GetFirst()) : nullptr;
  BoxFormat* format = first ? first->GetBoxFormat() : nullptr;
  if (!format) return;
  first->MoveBy(m_offset.x * Direction(), m_offset.y * Direction(), 0);
  // Leaves the replaced format in the step for the opposite direction. The text layout is updated
  // afterwards so that it is based on the restored format.
  std::swap(*format, m_format);
  first->UpdateTextLayout();
}

}  // namespace vorrel
