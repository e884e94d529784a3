/*
 * Creates a view in the splitter's second pane, registers it with the document at once, and hands
 * back its splitter id.
 */
#include "windows/document/document_pane_views.h"

#include "engine/document/zorb_doc.h"
#include "engine/platform/message_target.h"

namespace vorrel {

int CreateRightPaneView(ViewSwitchSplitter& splitter, CZorbDoc& document, const ViewSwitchSplitter::ViewFactory& factory) {
  const int id = splitter.CreatePaneView(0, 1, factory);
  document.AddView(dynamic_cast<MessageTarget*>(splitter.GetPaneView(id)));
  return id;
}

}  // namespace vorrel
