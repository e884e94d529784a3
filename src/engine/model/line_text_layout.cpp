/*
 * Rebuilds a line's text objects from nothing on every call, so a line whose text is empty ends up
 * with none.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/line_base.h"
#include "engine/model/text_layout.h"
#include "engine/model/text_placer_dlg.h"

namespace vorrel {

void LineBase::UpdateTextLayout() {
  m_subObjects.RemoveAll();
  if (m_text.isEmpty()) return;
  DiagramModel* model = GetModel();
  TextLayout layout(this, model ? &model->GetTextPlacer() : nullptr);
  layout.AlignLines();
  m_subObjects.CopyFrom(layout.GetRuns());
}

}  // namespace vorrel
