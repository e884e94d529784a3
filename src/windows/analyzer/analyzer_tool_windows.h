#pragma once

// The Analyzer's modeless tool windows in the window list: Start & End
// Boxes, Probabilities and What IF ?.

namespace vorrel {

class WindowList;

void RegisterAnalyzerToolWindows(WindowList& list);

}  // namespace vorrel
