#pragma once

// The Analyzer's delete steps on the stored paths, with their undo steps
// and the Analyzer view's refresh: the document's commands and the
// embeddable control's Analyzer object take them alike.

namespace vorrel {

class ViewController;

// A manual path being recorded ends first; then the selected paths go,
// else the current path, the selected group or the selected list.
void DeletePathSelection(ViewController& controller);
void DeleteAllPaths(ViewController& controller);

}  // namespace vorrel
