#pragma once

// A modeless window that only counts the selection broadcasts it hears, for
// tests of what reaches the open tool windows when the selection moves.

#include "engine/platform/window_messages.h"
#include "engine/view/tool_window.h"

namespace vorrel::test {

class SelectionBroadcastCounter : public ToolWindow {
 public:
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    if (id == kMsgSelectionBroadcast) ++heard;
    return 1;
  }
  void SetTarget(DiagramObject*) override {}
  bool HasWindow() const override { return true; }
  Rect GetWindowRect() const override { return {}; }
  void MoveWindow(const Rect&) override {}
  void TakeFocus() override {}
  void ShowNormal() override {}
  void Close() override {}
  int heard = 0;
};

}  // namespace vorrel::test
