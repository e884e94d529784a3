// The automation members on the clipboard. They do what the diagram view's
// Copy, Cut and Paste do, with the view's checks of what other programs put
// on the clipboard.

#include "document/document_automation.h"
#include "document/zorb_doc.h"
#include "model/diagram_object.h"
#include "view/view_controller.h"
#include "view/view_window.h"

namespace vorrel {

bool DocumentAutomation::CopyObject() {
  DiagramObject* current = Current();
  ViewWindow* view = m_document.GetFirstView();
  if (!current || !view) return false;
  // An embedded object only empties the clipboard.
  const bool copied = view->CopySelection() > 0;
  return copied && current->GetKind() != kOleObjectKind;
}

bool DocumentAutomation::CutObject() {
  ViewWindow* view = m_document.GetFirstView();
  if (!Current() || !view) return false;
  const bool cut = view->CutSelection() > 0;
  if (cut) m_document.SetModifiedFlag(true);
  return cut;
}

bool DocumentAutomation::PasteObject() {
  ViewWindow* view = m_document.GetFirstView();
  if (!view || view->PasteClipboard() < 0) return false;
  m_document.SetModifiedFlag(true);
  return true;
}

}  // namespace vorrel
