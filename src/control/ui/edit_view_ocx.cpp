#include "control/ui/edit_view_ocx.h"

#include "control/ui/zorbocx_ctrl.h"
#include "platform/message_bus.h"

#include <QMouseEvent>

namespace vorrel {

EDIT_VIEW::EDIT_VIEW(CZorbocxCtrl& control, QWidget* parent) : EditView(parent), m_control(control) {}

bool EDIT_VIEW::RunEditorCommand(int id) {
  switch (id) {
    case kCmdPrintEditorScript:
      // Every layer's script, through the print dialog.
      CollectLayersToPrint(1);
      PrintJob(false);
      return true;
    case kCmdPreviewEditorScript:
      OnFilePrintPreview();
      return true;
    default:
      return EditView::RunEditorCommand(id);
  }
}

bool EDIT_VIEW::IsEditorCommandEnabled(int id) {
  switch (id) {
    case kCmdPrintEditorScript:
    case kCmdPreviewEditorScript:
      return GetModel() != nullptr;
    default:
      return EditView::IsEditorCommandEnabled(id);
  }
}

void EDIT_VIEW::mousePressEvent(QMouseEvent* event) {
  EditView::mousePressEvent(event);
  PostMessage(&m_control, kMsgSelectionChanged);
}

}  // namespace vorrel
