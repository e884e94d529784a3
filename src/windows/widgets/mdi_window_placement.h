#pragma once

// Where a new document window goes in the main window's document area.

class QMdiArea;
class QMdiSubWindow;

namespace vorrel {

// Moves the window, and makes it smaller where it must, so that all of it
// lies in the area's visible part: the area places a second window beside
// the first, partly outside the part the user sees. An area not yet shown
// has no size to keep to: the window stays as it is.
void KeepInsideDocumentArea(QMdiSubWindow& window, const QMdiArea& area);

}  // namespace vorrel
