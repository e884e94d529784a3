/*
 * Rebuilds the current layer from its statements, refreshes the view and reports the warnings to
 * the frame.
 */
#include "view/view_controller.h"

#include "document/diagram_model.h"
#include "platform/message_bus.h"
#include "view/view_window.h"

namespace vorrel {

int ViewController::RefreshModel() {
  m_selection.SelectObject(nullptr, 0);
  DiagramModel* model = GetModel();
  if (!model) return -1;
  const int changes = model->RebuildFromStatements(0);
  if (changes)
    RelayoutAndRedraw(nullptr);
  else if (m_viewWnd)
    m_viewWnd->InvalidateRect(kWholeViewRect, true);
  m_editPending = 0;
  const QString warnings = model->GetWarningText();
  // The message carries the address of a local string, so a receiver that keeps the text must copy
  // it.
  SendMessage(GetFrame(), kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&warnings));
  model->SetScriptState(0);
  return changes;
}

}  // namespace vorrel
