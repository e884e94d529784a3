#pragma once

// The program's main window with one document window on a three-box flow at
// full zoom, as the tests of a tool window that the main window opens need
// it: the window is registered as at start-up and closed after each test.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace vorrel {

class MainFrameToolWindowFixture : public ::testing::Test {
 protected:
  MainFrameToolWindowFixture(int windowId, std::function<void(WindowList&)> registerWindow)
      : m_windowId(windowId), m_registerWindow(std::move(registerWindow)) {}

  void SetUp() override {
    CursorTable::Global().Load();
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    m_registerWindow(WindowList::Global());
    // As the program does at start: the views tell the main window of
    // every selection change.
    ViewController::SetMainWindow(&frame);
    frame.show();
    child = new CChildFrame;
    frame.AddChildFrame(child);
    child->OnInitialUpdate();
    QCoreApplication::sendPostedEvents();
    Controller().GetUndoManager().OpenSnapshotFile();
    Controller().SetScriptAndApply(QStringLiteral("Flow\r\n\r\nOne.\r\nTwo.\r\nThree."));
    Controller().GetZoom().SetPercent(100);
    QCoreApplication::sendPostedEvents();
  }
  void TearDown() override {
    WindowList::Global().Close(m_windowId);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowList::Global().RegisterFactory(m_windowId, nullptr);
    ViewController::SetMainWindow(nullptr);
  }

  ViewController& Controller() { return child->GetView().GetController(); }
  Box* BoxNumber(int n) { return Controller().GetModel()->GetBoxList()->GetBoxes().at(static_cast<std::size_t>(n - 1)); }
  // A point of the diagram where the view's viewport shows it.
  QPoint ClientPoint(Point p) {
    Controller().GetZoom().PointToDevice(p);
    const Point scroll = child->GetView().GetScrollPosition();
    return QPoint(p.x - scroll.x, p.y - scroll.y);
  }
  // The open tool window, after the posted messages that open it.
  template <typename Window>
  Window* OpenToolWindow() {
    QCoreApplication::sendPostedEvents();
    WindowListEntry* entry = WindowList::Global().FindById(m_windowId);
    return entry ? dynamic_cast<Window*>(entry->window) : nullptr;
  }

  CMainFrame frame;
  CChildFrame* child = nullptr;

 private:
  int m_windowId;
  std::function<void(WindowList&)> m_registerWindow;
};

}  // namespace vorrel
