#pragma once

// The tool windows that edit a diagram (Connections, Box Information, the
// property windows, the Analyzer's windows, Cluster Layout, the
// Dororevuri), which zorb and the control register with the window list at
// start; zorb adds Find and Replace.

namespace vorrel {

class WindowList;

void RegisterEditingToolWindows(WindowList& windows);
// zorb's: the editing windows and Find and Replace.
void RegisterProgramToolWindows(WindowList& windows);

}  // namespace vorrel
