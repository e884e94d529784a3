#pragma once

// The tool windows the viewer makes: Box Information and Find and Replace.
// Every other kind (the Dororevuri, the property windows, the Analyzer's)
// edits the diagram, so the viewer's window list makes none of them and its
// callers get none.

namespace vorrel {
class WindowList;
}

namespace vorrel::viewer {

void RegisterViewerToolWindows(WindowList& list);

}  // namespace vorrel::viewer
