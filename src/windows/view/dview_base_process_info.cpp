// The diagram view's "Edit Process Information": the document-wide names of
// the process-information fields and every box's values with them.

#include "windows/view/dview_base.h"

#include "engine/data/process_info_fields.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/tool_window.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/dialogs/box_info_dialog.h"
#include "windows/dialogs/process_info_fields_dialog.h"

namespace vorrel {

void DviewBase::OnEditProcessInfo() {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  ProcessInfoFieldsDialog dialog(this);
  dialog.LoadFields(model->GetProcessFieldNames());
  if (dialog.exec() == QDialog::Accepted && dialog.IsModified())
    ApplyProcessInfoFields(m_controller.GetLayerList(), dialog.GetNames(), dialog.GetChangeLog());
  ShowProcessInformationPage();
}

void DviewBase::ApplyProcessInfoEdit(const QStringList& names, const std::vector<ProcessInfoChange>& log) {
  ApplyProcessInfoFields(m_controller.GetLayerList(), names, log);
  ShowProcessInformationPage();
}

// The Box Information window, opened when it was closed, shows the current
// object's process information.
void DviewBase::ShowProcessInformationPage() {
  ToolWindow* window = m_controller.ShowToolWindow(kBoxInformationWindow);
  if (!window) return;
  SendMessage(window, kMsgShowInfoPage, BoxInfoDialog::PageIndex(BoxInfoDialog::kProcessInformationPage), 0);
  Selection& selection = m_controller.GetSelection();
  SendMessage(window, kMsgSelectionBroadcast, static_cast<WPARAM>(selection.GetCount()),
              reinterpret_cast<LPARAM>(selection.GetCurrentObject()));
}

}  // namespace vorrel
