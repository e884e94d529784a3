/*
 * Sets up a live controller over a four-box script and gives tests handles to select boxes, open
 * the information window and read its Apply button. The controller reports to stub windows that
 * record message ids or count repaints. Selections go through the controller's Selection and are
 * then broadcast by the window list, which is how an open window learns its box. Queued events are
 * sent before the helpers return, so a test can check results at once.
 */
#pragma once

// A small diagram (four boxes under a title) with a recording diagram view,
// Data view and frame, and the Box Information window registered in a
// window list of its own.

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/dialogs/box_info_dialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace vorrel::test {

class BoxInfoOwner : public QMainWindow, public MessageTarget {
 public:
  // Detaches here because OnMessage still resolves to this class in this destructor, but no longer
  // in a base destructor.
  ~BoxInfoOwner() override { DetachMessages(); }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// Records the messages a window hears.
class BoxInfoRecorder : public MessageTarget {
 public:
  ~BoxInfoRecorder() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    heard.push_back(id);
    return 0;
  }
  bool Heard(MessageId id) const { return std::find(heard.begin(), heard.end(), id) != heard.end(); }
  std::vector<MessageId> heard;
};

class BoxInfoView : public BoxInfoRecorder, public ViewWindow {
 public:
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override { ++repaints; }
  int repaints = 0;
};

class BoxInfoDataView : public DataViewBase {
 public:
  ~BoxInfoDataView() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM) override {
    heard.push_back({id, wParam});
    return 0;
  }
  bool IsWindowVisible() const override { return true; }
  std::vector<std::pair<MessageId, WPARAM>> heard;
};

class BoxInfoFixture : public ::testing::Test {
 protected:
  BoxInfoFixture() {
    GetDialogRectMap().RemoveAll();
    // The runner is static, shared by every controller, so it is replaced before the script is
    // applied and emptied again in the destructor.
    ViewController::SetLayoutRunner([](DiagramModel&, vorrel::Box*) {});
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    RegisterBoxInformationWindow(list);
    controller.SetViewWnd(&view);
    controller.SetDataView(&dataView);
    controller.SetFrame(&frame);
    controller.SetScriptAndApply(QStringLiteral("Flow\r\n\r\nOne.\r\nTwo.\r\nThree.\r\nFour."));
  }
  ~BoxInfoFixture() override {
    list.Close(kBoxInformationWindow);
    // A window released with deleteLater would otherwise wait for an event loop; this deletes it
    // while the controller and owner still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller.SetFrame(nullptr);
    controller.SetDataView(nullptr);
    controller.SetViewWnd(nullptr);
    ViewController::SetLayoutRunner({});
  }

  DiagramModel* Model() { return controller.GetModel(); }
  // Boxes count from 1, so Box(1) is "One."; at() throws for 0 or for a number past the end.
  vorrel::Box* Box(int n) { return Model()->GetBoxList()->GetBoxes().at(static_cast<std::size_t>(n - 1)); }
  int BoxCount() { return static_cast<int>(Model()->GetBoxList()->GetBoxes().size()); }
  // Selects the objects, the first current, and tells the open windows.
  void Select(std::initializer_list<DiagramObject*> objects) {
    Selection& selection = controller.GetSelection();
    // Drops the old selection first. Select({Box(1), Box(3)}) then passes 0 for box 1 and
    // kShiftHeld for box 3, and makes box 1 current again. The list must not be empty, as its
    // first element is dereferenced.
    selection.SelectObject(nullptr, 0);
    bool first = true;
    for (DiagramObject* object : objects) {
      selection.SelectObject(object, first ? 0 : Selection::kShiftHeld);
      first = false;
    }
    selection.SetCurrentAndRedraw(*objects.begin());
    list.Broadcast(static_cast<WPARAM>(selection.GetCount()), reinterpret_cast<LPARAM>(*objects.begin()));
    QApplication::sendPostedEvents();
  }
  BoxInfoDialog* Open(DiagramObject* target) {
    // The cast is unchecked and relies on the registration made in the constructor.
    auto* dlg = static_cast<BoxInfoDialog*>(list.FindOrCreate(kBoxInformationWindow, target, &owner));
    QApplication::sendPostedEvents();
    return dlg;
  }
  // The window over box n, selected alone.
  BoxInfoDialog* OpenOn(int n) {
    // Opens without a target, so the box reaches the window through the broadcast in Select.
    BoxInfoDialog* dlg = Open(nullptr);
    Select({Box(n)});
    return dlg;
  }
  static bool ApplyOn(BoxInfoDialog* dlg) {
    QApplication::sendPostedEvents();
    return dlg->GetButton(BoxInfoDialog::kApplyButton)->isEnabled();
  }

  BoxInfoOwner owner;
  WindowList list;
  BoxInfoView view;
  BoxInfoDataView dataView;
  BoxInfoRecorder frame;
  ViewController controller;
};

}  // namespace vorrel::test
