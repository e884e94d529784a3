#include "windows/dialogs/box_info_page.h"

#include "engine/model/box.h"
#include "engine/platform/window_messages.h"

namespace vorrel {

void BoxInfoPage::OnLoad(DiagramObject* box) { Fill(box ? dynamic_cast<Box*>(box) : m_box); }

void BoxInfoPage::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  ApplyReadOnly();
}

void BoxInfoPage::EnablePage(bool enable) {
  PropertyPage::EnablePage(enable);
  if (enable) ApplyReadOnly();
}

LRESULT BoxInfoPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  // The page's grids tell the page; the window holds the Apply button.
  if (id == kMsgSetModified) {
    NotifyModified(wParam != 0);
    return 1;
  }
  return PropertyPage::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
