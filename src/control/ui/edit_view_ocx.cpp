/*
 * Extends the base Editor with two print commands, an answer to the default-format message and
 * notices to the control. Command ids it does not handle fall through to EditView, both when run
 * and when asked for their state. Clicks and keys go to the base class first, so the caret has
 * already moved when a notice is posted to the control.
 */
#include "control/ui/edit_view_ocx.h"

#include "control/ui/preview_view_ocx.h"
#include "control/ui/zorbocx_ctrl.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/util/rich_text_conversion.h"
#include "windows/widgets/control_messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>

namespace vorrel {

EDIT_VIEW::EDIT_VIEW(CZorbocxCtrl& control, QWidget* parent) : EditView(parent), m_control(control) {
  SetPrintLayerPause(CZorbocxCtrl::kPrintLayerPause);
}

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

LRESULT EDIT_VIEW::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id != kMsgGetDefaultCharFormat) return EditView::OnMessage(id, wParam, lParam);
  // lParam carries a pointer to the caller's MaskedCharFormat; the result is 1 once it is filled
  // and 0 for a null pointer.
  auto* buffer = reinterpret_cast<MaskedCharFormat*>(lParam);
  if (!buffer) return 0;
  buffer->mask = MaskedCharFormat::kMaskAll;
  buffer->format = CharFormatFromQt(GetDefaultCharFormat());
  return 1;
}

void EDIT_VIEW::mousePressEvent(QMouseEvent* event) {
  EditView::mousePressEvent(event);
  PostMessage(&m_control, kMsgSelectionChanged);
}

void EDIT_VIEW::keyPressEvent(QKeyEvent* event) {
  // Taken before the base class moves the caret, so the comparison below can tell whether the key
  // left the line; Left within a line posts nothing.
  const int lineBefore = textCursor().blockNumber();
  EditView::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Each line of the script is a statement of its own.
      if (textCursor().blockNumber() != lineBefore) PostMessage(&m_control, kMsgSelectionChanged);
      break;
    default:
      break;
  }
}

QString EDIT_VIEW::ToolTipText(int id) { return LoadResourceString(id).section(u'\n', 0, 0).left(kLongestToolTip); }

void EDIT_VIEW::GiveToolTips(QWidget& bar) {
  // Id 0 means no command, as for a separator without data; such entries keep the tip they have.
  for (QAction* action : bar.actions())
    if (const int id = action->data().toInt()) action->setToolTip(ToolTipText(id));
  for (QWidget* control : bar.findChildren<QWidget*>())
    if (const int id = ControlIdOf(control)) control->setToolTip(ToolTipText(id));
}

bool EDIT_VIEW::ShowPrintPreview(const std::function<void(QPrinter*)>& paint) {
  // Lives for the whole of Run, which returns only after the preview has closed.
  QPrinter printer(QPrinter::HighResolution);
  return PREVIEW_VIEW::Run(printer, paint, this, m_control.GetNotice());
}

}  // namespace vorrel
