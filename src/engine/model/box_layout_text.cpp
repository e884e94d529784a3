// A box's text laid out and kept, and the box sized to its text.

#include "engine/model/box.h"
#include "engine/model/box_text_layout.h"
#include "engine/model/diagram_model.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/memory_dc.h"

namespace vorrel {

namespace {

TEXT_PLACER_DLG* PlacerOf(const Box& box) {
  DiagramModel* model = box.GetModel();
  return model ? &model->GetTextPlacer() : nullptr;
}

}  // namespace

void Box::UpdateTextLayout() {
  MemoryDC dc;
  LayoutText(&dc);
}

// Rebuilds the box's text runs from nothing and records whether they overflow. A hidden box ends
// with no sub-objects and no overflow; a layout that gives no runs counts as overflow even if it
// fits.
void Box::LayoutText(CDC* dc) {
  m_subObjects.RemoveAll();
  if (IsHidden()) {
    SetState(kTextOverflow, false);
    return;
  }
  bool overflow = false;
  {
    BoxTextLayout layout(dc, this, PlacerOf(*this));
    layout.Layout();
    m_subObjects.CopyFrom(layout.GetRuns());
    SetExtra(&BoxExtras::textRuns, layout.GetRunArray());
    overflow = !layout.Fits() || m_subObjects.IsEmpty();
  }
  SetState(kTextOverflow, overflow);
  if (!overflow || m_format.Get(BoxFormat::Field::GrowToText) == 0) return;
  FitToText(dc, BoxTextLayout::kFitBoth);
  // Once only: the second layout keeps whatever size the fit found.
  m_format.Set(BoxFormat::Field::GrowToText, 0);
  // With the bit cleared, this call returns before the fit, so text that still overflows cannot
  // recurse without end.
  LayoutText(dc);
  m_format.Set(BoxFormat::Field::GrowToText, 1);
  if (DiagramModel* model = GetModel()) model->SetTextGrown(1);
}

// Returns 1 only if the half size changed; a hidden box or a failed fit gives 0 and skips
// OnTextChanged.
int Box::FitToText(CDC* dc, int mode) {
  if (IsHidden()) {
    SetState(kTextOverflow, false);
    return 0;
  }
  Size half;
  {
    BoxTextLayout layout(dc, this, PlacerOf(*this));
    if (!layout.FitToText(mode)) return 0;
    const Rect& needed = layout.GetShapeRect();
    half = Size(needed.Width() / 2, needed.Height() / 2);
  }
  const int changed = half != GetHalfSize() ? 1 : 0;
  if (changed) SetHalfSize(half);
  // Runs even when the size stayed the same.
  OnTextChanged();
  return changed;
}

}  // namespace vorrel
