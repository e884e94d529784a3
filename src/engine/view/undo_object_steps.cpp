/*
 * Captures the objects or values an edit touches and exchanges them with the present state on undo
 * and redo. A step is captured when it is recorded, and Apply then serves both directions:
 * IsUndone() is false while an undo is applied and true while a redo is. Cut, paste and create
 * steps move whole objects in and out of a list and are responsible for them while no list owns
 * them. Steps that store values per object use vectors parallel to m_objects, so entry i of one
 * must always belong to entry i of the other.
 */
#include "engine/view/undo_object_steps.h"

#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/line_base.h"
#include "engine/model/line_list.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"

namespace vorrel {

namespace {

template <typename Fn>
void ForEachElement(ObjectList& list, Fn fn) {
  // The next element is read after fn returns, so fn must not take the element out of the list.
  // The callers here only collect.
  for (ListElement* e = list.GetFirst(); e; e = e->GetNext()) fn(static_cast<DiagramObject*>(e));
}

Point CentreOf(const DiagramObject& object) { return object.GetRect().CenterPoint(); }

// Tells connectors by their kind code, and lets null through as null.
ConnectorLine* AsConnector(DiagramObject* object) {
  return object && object->GetKind() == kConnectorLineKind ? static_cast<ConnectorLine*>(object) : nullptr;
}

}  // namespace

LineList* LineListOf(DiagramModel* model, bool gotoLines) {
  if (!model) return nullptr;
  return gotoLines ? model->GetGotoLines() : model->GetConnectorLines();
}

int BoxPositionOf(const DiagramObject* box) {
  // A box that is in no list, or in one that is not a BoxList, has no usable position and gives
  // -1.
  auto* boxes = box ? dynamic_cast<BoxList*>(box->GetOwner()) : nullptr;
  if (!boxes) return -1;
  boxes->GetIndexArray();  // brings the positions up to date
  return box->GetPosition();
}

void ShapeFormatSnapshot::CaptureFrom(DiagramObject& object) {
  // An object without a structural record leaves the default format in place, and ApplyTo skips it
  // for such an object in the same way.
  if (const BoxFormat* own = object.GetBoxFormat()) format = *own;
  style = object.GetStyle();
  fill = object.GetFill();
  textFormat = *object.GetTextFormat();
  level = object.GetLayer();
}

void ShapeFormatSnapshot::ApplyTo(DiagramObject& object) const {
  if (BoxFormat* own = object.GetBoxFormat()) *own = format;
  object.GetStyle() = style;
  object.SetFill(fill);
  *object.GetTextFormat() = textFormat;
  object.SetLayer(static_cast<quint8>(level));
}

ObjectSetStep::~ObjectSetStep() {
  // Ownership decides at this moment. The objects of a cut that still stands have no owner and are
  // destroyed; those of an undone cut are back in their list and stay.
  if (!m_keepsAlive) return;
  for (const ObjectHandle& handle : m_objects) {
    DiagramObject* object = handle.Get();
    if (object && !object->GetOwner()) delete object;
  }
}

void ObjectSetStep::HandOverHeldObjects(std::vector<ObjectHandle>& out) {
  if (!m_keepsAlive) return;
  out.insert(out.end(), m_objects.begin(), m_objects.end());
  // With the handles gone, the destructor finds nothing left to destroy, and the receiver of the
  // handles is now responsible.
  m_objects.clear();
}

// Depends on the selection as it is when the step is recorded; the handles follow list order.
void ObjectSetStep::AddSelectedObjects(ObjectList& list) {
  ForEachElement(list, [this](DiagramObject* o) {
    if (o->IsSelected()) m_objects.emplace_back(o);
  });
}

void ObjectSetStep::AddMarkedObjects(ObjectList& list) {
  // The kind is kept as the old and new value, from which ApplyStep can find the list to pass to
  // Apply. An empty list leaves the values alone.
  if (auto* first = static_cast<DiagramObject*>(list.GetFirst())) SetValues(first->GetKind(), first->GetKind());
  ForEachElement(list, [this](DiagramObject* o) {
    if (o->IsMarked()) m_objects.emplace_back(o);
  });
}

void ObjectSetStep::TakeOut(DiagramObject* object) {
  ObjectListBase* owner = object ? object->GetOwner() : nullptr;
  // An object already out of its list is left as it is, so taking it out twice does no harm.
  if (!owner) return;
  if (DiagramModel* model = object->GetModel()) {
    // The selection drops the object while it is still in its list, so it does not go on pointing
    // at something no longer in the diagram.
    if (Selection* selection = model->GetSelection()) selection->Forget(object);
  }
  object->SetSelected(0);
  owner->Remove(object);
}

void ObjectSetStep::PutBack(DiagramObject* object, ObjectList* list) {
  // The owner check keeps an object from being put into a second list, and a handle whose object
  // is gone is passed over.
  if (!object || !list || object->GetOwner()) return;
  list->Add(object);
}

void CutObjectsStep::Capture(ObjectList* target) {
  if (!target) return;
  // Capturing carries out the cut itself. All marked objects are collected first, because taking
  // them out during the walk would break it.
  AddMarkedObjects(*target);
  for (const ObjectHandle& handle : m_objects) TakeOut(handle.Get());
}

void CutObjectsStep::Apply(ObjectList* target) {
  for (const ObjectHandle& handle : m_objects) {
    // Undone means this is a redo, so the objects leave again; otherwise the cut is being undone
    // and they return.
    if (IsUndone()) {
      TakeOut(handle.Get());
    } else {
      PutBack(handle.Get(), target);
    }
  }
}

void PasteObjectsStep::Capture(ObjectList* target) {
  // The pasted objects must already be in the list and marked when the step is recorded.
  if (target) AddMarkedObjects(*target);
}

void PasteObjectsStep::Apply(ObjectList* target) {
  for (const ObjectHandle& handle : m_objects) {
    // The mirror image of a cut: a redo puts the objects in and an undo takes them out.
    if (IsUndone()) {
      PutBack(handle.Get(), target);
    } else {
      TakeOut(handle.Get());
    }
  }
}

void CreateObjectStep::Capture(ObjectList* target) {
  // Takes the last object of the list for the new one, so the step has to be recorded after the
  // object was added and before another follows.
  if (auto* last = target ? static_cast<DiagramObject*>(target->GetLast()) : nullptr) m_objects.emplace_back(last);
}

void CreateObjectStep::Apply(ObjectList* target) {
  if (m_objects.empty()) return;
  if (IsUndone()) {
    PutBack(m_objects.front().Get(), target);
  } else {
    TakeOut(m_objects.front().Get());
  }
}

void MoveObjectsStep::Capture(ObjectList* target) {
  if (!target) return;
  AddSelectedObjects(*target);
  // A move by offset needs no state per object: the same offset serves undo and redo through
  // Direction().
  if (!m_byCentres) return;
  for (const ObjectHandle& handle : m_objects) m_centres.push_back(CentreOf(*handle.Get()));
}

void MoveObjectsStep::Apply(ObjectList*) {
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    DiagramObject* object = m_objects[i].Get();
    if (!object) continue;
    if (!m_byCentres) {
      object->MoveBy(m_offset.x * Direction(), m_offset.y * Direction(), 0);
      continue;
    }
    // The centres are exchanged. With a kept centre of (10, 10) and the object now at (40, 25),
    // the undo moves it by (-30, -15) and keeps (40, 25), from which the redo moves it by (30,
    // 15).
    const Point present = CentreOf(*object);
    object->MoveBy(m_centres[i].x - present.x, m_centres[i].y - present.y, 0);
    m_centres[i] = present;
  }
}

void MoveTableStep::Capture(ObjectList* target) {
  if (!target || !target->GetSelectedCount()) return;
  // Positions are renumbered first so that the index is current. Without a selected table,
  // m_position stays -1 and Apply does nothing.
  target->RenumberObjects();
  m_position = target->IndexOf(target->GetFirstSelected());
}

void MoveTableStep::Apply(ObjectList* target) {
  if (!target || m_position < 0) return;
  if (DiagramObject* table = target->SetPosition(m_position))
    table->MoveBy(m_offset.x * Direction(), m_offset.y * Direction(), 0);
}

void AnchorStep::Capture(ObjectList* target) {
  if (!target) return;
  AddSelectedObjects(*target);
  for (const ObjectHandle& handle : m_objects) m_anchors.push_back(handle.Get()->GetAnchor());
}

void AnchorStep::Apply(ObjectList*) {
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    DiagramObject* object = m_objects[i].Get();
    if (!object) continue;
    const AnchorInfo present = object->GetAnchor();
    // A reference into the vector, so SetAnchor has to use it before the present anchor overwrites
    // the entry.
    const AnchorInfo& kept = m_anchors[i];
    object->SetAnchor(kept.boxIndex, kept.offset.x, kept.offset.y, kept.remapped);
    m_anchors[i] = present;
  }
}

void ResizeObjectsStep::Capture(ObjectList* target) {
  if (!target) return;
  AddSelectedObjects(*target);
  for (const ObjectHandle& handle : m_objects) m_rects.push_back(handle.Get()->GetRect());
}

void ResizeObjectsStep::Apply(ObjectList*) {
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    DiagramObject* object = m_objects[i].Get();
    // Skipping by index and not erasing the entry keeps the rectangles in step with the objects.
    if (!object) continue;
    const Rect present = object->GetRect();
    object->SetRect(m_rects[i]);
    m_rects[i] = present;
  }
}

void ShapeFormatStep::Capture(ObjectList* target) {
  // The base call fills m_objects and m_rects, and the loop then adds one format per object. With
  // a null target all three stay empty.
  ResizeObjectsStep::Capture(target);
  for (const ObjectHandle& handle : m_objects) m_formats.emplace_back().CaptureFrom(*handle.Get());
}

void ShapeFormatStep::Apply(ObjectList* target) {
  ResizeObjectsStep::Apply(target);
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    DiagramObject* object = m_objects[i].Get();
    if (!object) continue;
    // The present format is captured before the kept one is applied, or the state needed for the
    // opposite direction would be lost.
    ShapeFormatSnapshot present;
    present.CaptureFrom(*object);
    m_formats[i].ApplyTo(*object);
    m_formats[i] = present;
  }
}

void FreeLineFormatStep::Capture(ObjectList* target) {
  if (!target) return;
  AddSelectedObjects(*target);
  for (const ObjectHandle& handle : m_objects) {
    DiagramObject* line = handle.Get();
    // An entry is added even for an object without a line format, which keeps the indexes matched;
    // Apply skips that object.
    LineStyleSnapshot& snapshot = m_snapshots.emplace_back();
    if (LineAttributes* attributes = line->GetLineFormat()) snapshot.Capture(*line, *attributes);
  }
}

void FreeLineFormatStep::Apply(ObjectList*) {
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    DiagramObject* line = m_objects[i].Get();
    LineAttributes* attributes = line ? line->GetLineFormat() : nullptr;
    if (!attributes) continue;
    LineStyleSnapshot present;
    present.Capture(*line, *attributes);
    m_snapshots[i].Restore(*line, *attributes);
    m_snapshots[i] = std::move(present);
  }
}

void LineFormatStep::Capture(ObjectList* target) {
  // A target that is not a line list leaves no records, so Apply later has nothing to do.
  auto* lines = dynamic_cast<LineList*>(target);
  if (!lines) return;
  m_gotoLines = lines->IsGotoList();
  m_records.reserve(static_cast<std::size_t>(lines->GetSelectedCount()));
  ForEachElement(*lines, [this](DiagramObject* o) {
    ConnectorLine* line = AsConnector(o);
    if (!line || !line->IsSelected()) return;
    Record& record = m_records.emplace_back();
    record.startBox = BoxPositionOf(line->GetStartBox());
    record.endBox = BoxPositionOf(line->GetEndBox());
    record.snapshot.Capture(*line, line->GetAttributes());
  });
}

void LineFormatStep::Apply(ObjectList* target) {
  // The target serves only to reach the model; the lines come from the list that m_gotoLines
  // selects.
  DiagramModel* model = target ? target->GetModel() : nullptr;
  LineList* lines = LineListOf(model, m_gotoLines);
  if (!lines) return;
  for (Record& record : m_records) {
    // A line that no longer exists between these two positions is skipped and its record stays
    // unchanged.
    ConnectorLine* line = lines->FindBetweenAt(record.startBox, record.endBox);
    if (!line) continue;
    LineStyleSnapshot present;
    present.Capture(*line, line->GetAttributes());
    record.snapshot.Restore(*line, line->GetAttributes());
    record.snapshot = std::move(present);
    record.startBox = BoxPositionOf(line->GetStartBox());
    record.endBox = BoxPositionOf(line->GetEndBox());
  }
}

void EditVertexStep::CaptureFromSelection(DiagramObject* object) {
  auto* line = dynamic_cast<LineBase*>(object);
  if (!line) return;
  m_line = ObjectHandle(line);
  m_points = line->GetPoints();
  if (line->GetKind() == kFreeLineKind) m_anchor = line->GetAnchor();
  if (ConnectorLine* connector = AsConnector(line)) {
    // Positions are noted for connectors alone. Other lines keep -1 for both ends, which makes
    // Apply use the handle.
    auto* owner = dynamic_cast<LineList*>(connector->GetOwner());
    m_gotoLines = owner && owner->IsGotoList();
    m_startBox = BoxPositionOf(connector->GetStartBox());
    m_endBox = BoxPositionOf(connector->GetEndBox());
  }
}

void EditVertexStep::Apply(ObjectList* target) {
  DiagramObject* found = nullptr;
  // With end boxes at positions 2 and 5, the line now joining those two is looked up, even if it
  // is a different object from the one captured. If either end is -1, the handle decides.
  if (m_startBox >= 0 && m_endBox >= 0) {
    DiagramModel* model = target ? target->GetModel() : nullptr;
    if (LineList* lines = LineListOf(model, m_gotoLines)) found = lines->FindBetweenAt(m_startBox, m_endBox);
  } else {
    found = m_line.Get();
  }
  auto* line = dynamic_cast<LineBase*>(found);
  if (!line) return;
  // One swap serves both directions: the line gets the kept points, and the step keeps those the
  // line had.
  line->GetPoints().swap(m_points);
  if (line->GetKind() == kFreeLineKind)
    line->SetAnchor(m_anchor.boxIndex, m_anchor.offset.x, m_anchor.offset.y, m_anchor.remapped);
}

void TypeTextStep::CaptureFromSelection(DiagramObject* object) {
  if (!object) return;
  m_object = ObjectHandle(object);
  m_text = object->GetText();
  m_richText = *object->GetRichText();
  m_textFormat = *object->GetTextFormat();
}

void TypeTextStep::Apply(ObjectList*) {
  DiagramObject* object = m_object.Get();
  if (!object) return;
  // These are copies, not references, because the object's own text, rich text and format are
  // overwritten before the copies move into the step.
  QString text = object->GetText();
  MemoryBlock richText = *object->GetRichText();
  TextStyle textFormat = *object->GetTextFormat();
  *object->GetRichText() = m_richText;
  *object->GetTextFormat() = m_textFormat;
  object->SetText(m_text);
  m_text = std::move(text);
  m_richText = std::move(richText);
  m_textFormat = std::move(textFormat);
}

}  // namespace vorrel
