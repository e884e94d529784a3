/*
 * Lights a path by walking its steps in order, marking each box and the line that leads to it,
 * then either sets an end mark or updates line end points.
 */
#include "analyzer/path_highlight.h"

#include "model/analysis_path.h"
#include "model/box.h"
#include "model/box_line_links.h"
#include "model/branch_record.h"
#include "model/layer_list.h"
#include "model/path_end_mark.h"

namespace vorrel {

void HighlightPath(const AnalysisPath& path, LayerList* layers, ViewWindow* view) {
  const std::vector<Box*>& steps = path.GetSteps();
  if (steps.empty()) return;
  // The first box has no predecessor, so steps A, B, C mark at most two lines: A to B and B to C.
  Box* previous = nullptr;
  for (Box* box : steps) {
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
  // Reached only by simulation paths; a null layers skips the loop.
  for (int i = 0; layers && i < layers->GetLayerCount(); ++i) {
    const DiagramModel* layer = layers->GetAt(i);
    for (BoxLineLinks* lines : {BoxLineLinks::ConnectorLines(layer), BoxLineLinks::GotoLines(layer)})
      if (lines) lines->UpdateEndPoints();
  }
}

}  // namespace vorrel
