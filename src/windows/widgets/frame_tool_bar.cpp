/*
 * Passes a zoom choice up to the parent window and puts a reported zoom into the zoom box,
 * dropping it while no box is set; other messages return 0.
 */
#include "windows/widgets/frame_tool_bar.h"

#include "windows/widgets/control_messages.h"
#include "windows/widgets/zoom_combo_box.h"

namespace vorrel {

FrameToolBar::FrameToolBar(QWidget* parent) : QToolBar(parent) {}

FrameToolBar::~FrameToolBar() { DetachMessages(); }

LRESULT FrameToolBar::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  switch (id) {
    case kMsgZoomTo:
      SendToWindow(parentWidget(), kMsgZoomTo, wParam, 0);
      return 1;
    case kMsgZoomChanged:
      if (m_zoomBox) m_zoomBox->SetZoom(static_cast<int>(wParam));
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
