#pragma once

// A path shown on the diagram at once, as the diagram view does when the
// current path changes.

namespace vorrel {

class AnalysisPath;
class LayerList;
class ViewWindow;

// Marks the path's boxes and the lines between its steps (redrawn in the
// view, when given) and the box where a path that is not a run ends; for a
// run, the lines of every layer take up their end points again.
void HighlightPath(const AnalysisPath& path, LayerList* layers, ViewWindow* view);

}  // namespace vorrel
