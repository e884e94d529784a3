/*
 * Applies format changes to one object while it alone counts as selected. ApplyFormatChanges works
 * out the differences between object and target and applies them, SoleSelection holds the
 * selection for a scope, and SoleSelectionRun uses both for many objects, remembering which lists
 * it has already emptied.
 */
#include "engine/model/sole_selection.h"

#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/layer_views.h"
#include "engine/model/object_format.h"
#include "engine/model/selection.h"
#include "engine/util/font_table.h"

#include <algorithm>
#include <utility>

namespace vorrel {

namespace {
Selection* ViewSelection(const DiagramModel* model) { return model ? model->GetSelection() : nullptr; }
}  // namespace

void ApplyFormatChanges(DiagramObject& object, const ObjectFormat& target) {
  ObjectFormat snapshot;
  snapshot.CopyFrom(&object);
  ApplyFormatChanges(object, target, std::move(snapshot));
}

void ApplyFormatChanges(DiagramObject& object, const ObjectFormat& target, ObjectFormat snapshot) {
  // The snapshot becomes the changes: what differs from the target.
  ObjectFormat& changes = snapshot;
  changes.Diff(target);
  // The font goes by its index in the layer's table, as for the selection.
  if (DiagramModel* model = object.GetModel()) {
    // The lookup may add the font to the table. If it returns the index already held, say 3 and 3,
    // the font is marked unchanged; a result of 5 is applied as the new index.
    const int found = model->GetFontTable().FindOrAdd(changes.logFont);
    changes.text.fontIndex = found == changes.text.fontIndex ? ObjectFormat::kUnchanged : found;
  }
  object.ApplyFormat(changes);
}

SoleSelection::SoleSelection(DiagramModel* model, DiagramObject* object) : m_model(model), m_object(object) {
  if (Selection* selection = ViewSelection(m_model))
    selection->SelectObject(m_object, 0);
  else if (m_object)
    m_object->SetSelected(1);
}

// The model and the object must outlive the scope, because either may be used again here. An
// earlier selection is not restored.
SoleSelection::~SoleSelection() {
  if (Selection* selection = ViewSelection(m_model))
    selection->SelectObject(nullptr, 0);
  else if (m_object)
    m_object->SetSelected(0);
}

void SoleSelectionRun::Change(DiagramObject& object, const std::function<void()>& change) {
  Selection* selection = ViewSelection(m_model);
  const ObjectListBase* list = object.GetOwner();
  // The direct route needs a list emptied by this run and no current object; if something has been
  // selected since, the full selection runs again.
  const bool emptied = selection && list && !selection->GetCurrentObject() &&
                       std::find(m_emptied.begin(), m_emptied.end(), list) != m_emptied.end();
  if (!emptied) {
    SoleSelection only(m_model, &object);
    change();
    // Noted only after change returns, so a change that throws leaves the list unrecorded.
    if (selection && list) m_emptied.push_back(list);
    return;
  }
  // What selecting the object and dropping it again would redraw: the
  // object before the change and after it.
  ViewWindow* view = selection->GetViews() ? selection->GetViews()->GetViewWnd() : nullptr;
  object.Invalidate(view);
  change();
  object.Invalidate(view);
}

void SoleSelectionRun::Apply(DiagramObject& object, const ObjectFormat& target) {
  Change(object, [&] { ApplyFormatChanges(object, target); });
}

}  // namespace vorrel
