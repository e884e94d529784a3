#pragma once

// The tool windows zorb opens from its commands (Connections, Box
// Information, the property windows, the Analyzer's windows, Cluster
// Layout, the Dororevuri, Find), registered with the window list at start.

namespace vorrel {

class WindowList;

void RegisterProgramToolWindows(WindowList& windows);

}  // namespace vorrel
