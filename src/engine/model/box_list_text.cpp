/*
 * Draws the box frames and lays out the box texts when a change, such as ReadSection, has left a
 * layout pending.
 */
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"

namespace vorrel {

void BoxList::DrawFrames(CDC* dc) {
  ForEachBox([dc](Box* box) { box->DrawFrames(dc); });
}

void BoxList::LayoutPendingTexts(CDC* dc) {
  RebuildIndex(0);
  if (!m_layoutPending) return;
  DiagramModel* model = GetModel();
  if (model) model->SetTextGrown(0);
  m_textOverflowSeen = 0;
  WalkBoxes([&](Box* box) {
    // Boxes with sub-objects are not laid out here but still count for the overflow flag.
    if (box->GetSubObjects().IsEmpty()) box->LayoutText(dc);
    if (box->HasState(Box::kTextOverflow)) m_textOverflowSeen = 1;
  });
  m_layoutPending = 0;
  if (model) model->SetTextGrown(0);
}

}  // namespace vorrel
