/*
 * Walks the steps of a path once, lighting each box and the line that led to it from the step
 * before. What follows depends on the kind of path: a simulation has its lines' end points
 * refreshed, while others get a mark on their last box.
 */
#include "engine/analyzer/path_highlight.h"

#include "engine/model/analysis_path.h"
#include "engine/model/box.h"
#include "engine/model/box_line_links.h"
#include "engine/model/branch_record.h"
#include "engine/model/layer_list.h"
#include "engine/model/path_end_mark.h"

namespace vorrel {

void HighlightPath(const AnalysisPath& path, LayerList* layers, ViewWindow* view) {
  const std::vector<Box*>& steps = path.GetSteps();
  // The end mark below takes the last step, which an empty path lacks.
  if (steps.empty()) return;
  Box* previous = nullptr;
  for (Box* box : steps) {
    // The first step has no predecessor, so only its box is lit.
    box->SetState(Box::kPathHighlight, true);
    // Marked also without a view, which only redraws it.
    if (BranchRecord* record = previous ? previous->GetBranchRecord() : nullptr)
      record->MarkAndRedrawLineTo(view, box);
    previous = box;
  }
  if (path.GetKind() != AnalysisPath::kSimulationKind) {
    SetPathEndMark(*steps.back(), true);
    return;
  }
  // Without a layer list the loop ends at once; either set of lines may also be null for a layer.
  for (int i = 0; layers && i < layers->GetLayerCount(); ++i) {
    const DiagramModel* layer = layers->GetAt(i);
    for (BoxLineLinks* lines : {BoxLineLinks::ConnectorLines(layer), BoxLineLinks::GotoLines(layer)})
      if (lines) lines->UpdateEndPoints();
  }
}

}  // namespace vorrel
