/*
 * Ties an automation object to its control and view through weak pointers, so a call made after
 * either is deleted finds null in Live instead of a dangling pointer.
 */
#include "control/ui/view_automation_object.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"

namespace vorrel {

ViewAutomationObject::ViewAutomationObject(CZorbocxCtrl* control, QWidget* view, std::span<const DispatchEntry> table,
                                           QObject* parent)
    : AutomationObject(parent), m_control(control), m_view(view), m_dispatcher(this, table) {}

CZorbocxCtrl* ViewAutomationObject::Live() const {
  return m_view && m_control && m_control->IsCreated() ? m_control.data() : nullptr;
}

void ViewAutomationObject::ClearError() {
  if (m_control) m_control->SetLastErrorCode(0);
}

void ViewAutomationObject::Fail(int code) {
  if (m_control) m_control->SetLastErrorCode(code);
}

// isHidden looks at the view's own flag alone, where isVisible would also fail under a hidden
// parent.
bool ViewAutomationObject::RequireShown() {
  // The right pane's choice, whether or not the container shows the
  // control at the moment.
  if (CZorbocxCtrl* control = Live(); control && control->GetRightView() == m_view && !m_view->isHidden()) return true;
  // Reached without a live control too; Fail then does nothing if the control is already deleted.
  Fail(kZorbocxErrorInvalidView);
  return false;
}

}  // namespace vorrel
