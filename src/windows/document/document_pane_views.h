#pragma once

// The right pane's views of a document window: each is made in the second
// pane of the window's splitter and joins the document's views in the
// order it is made, the order the document knows them by. The program's
// and the viewer's document windows make theirs the same way.

#include "windows/widgets/view_switch_splitter.h"

namespace vorrel {

class CZorbDoc;

// The view's id in the splitter.
int CreateRightPaneView(ViewSwitchSplitter& splitter, CZorbDoc& document, const ViewSwitchSplitter::ViewFactory& factory);

}  // namespace vorrel
