#pragma once

// The Standard bar: it carries the zoom box and passes the box's choice on
// to the frame it belongs to (0x836), and shows the zoom the frame reports
// (0x837).

#include "engine/platform/message_target.h"

#include <QToolBar>

namespace vorrel {

class ZoomComboBox;

class FrameToolBar : public QToolBar, public MessageTarget {
  Q_OBJECT

 public:
  explicit FrameToolBar(QWidget* parent = nullptr);
  ~FrameToolBar() override;

  // Null until the Standard bar's creation made it.
  ZoomComboBox* GetZoomBox() const { return m_zoomBox; }
  void SetZoomBox(ZoomComboBox* box) { m_zoomBox = box; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  ZoomComboBox* m_zoomBox = nullptr;
};

}  // namespace vorrel
