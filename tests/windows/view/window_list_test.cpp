/*
 * Exercises the list that keeps at most one tool window per id, making it through a registered
 * factory and handing it back with a new target on later requests. The fixture supplies a main
 * window, two factories and the main window's rectangle, which the list uses to bring back windows
 * that have strayed. Closing a window destroys it through Qt's deferred deletion, so the tests
 * flush those events before they look at the list again.
 */
#include "engine/view/window_list.h"

#include "windows/widgets/tool_window_dialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// A tool window that counts how often it was made and what it heard.
class TestToolWindow : public ToolWindowDialog {
 public:
  explicit TestToolWindow(MessageTarget* owner) : ToolWindowDialog(owner) {
    ++made;
    resize(200, 100);
  }
  // Shared by the windows of both factories and outliving a test, so the fixture sets it back to
  // 0.
  static inline int made = 0;
  std::vector<std::pair<int, DiagramObject*>> heard;

 protected:
  // Records what a broadcast delivers, in order of arrival.
  void OnSelectionChanged(int count, DiagramObject* current) override { heard.emplace_back(count, current); }
};

// A main window that also answers messages, as the program's frame does.
class OwnerWindow : public QMainWindow, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

class WindowListTest : public ::testing::Test {
 protected:
  WindowListTest() {
    TestToolWindow::made = 0;
    main.setGeometry(300, 200, 800, 600);
    main.show();
    list.RegisterFactory(kBoxPropertiesWindow, [](MessageTarget* owner) { return new TestToolWindow(owner); });
    list.RegisterFactory(kLinePropertiesWindow, [](MessageTarget* owner) { return new TestToolWindow(owner); });
    list.SetMainWindowRect([this]() -> std::optional<Rect> {
      // QRect::right() is the last column inside, whereas Rect wants the edge after it, so the
      // width is added: 300 + 800 gives 1100, not 1099.
      const QRect r = main.frameGeometry();
      return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    });
  }
  ~WindowListTest() override {
    // Closing and then flushing the deferred deletions destroys the windows while the list and the
    // main window, both members, still exist.
    for (int id : {kBoxPropertiesWindow, kLinePropertiesWindow}) list.Close(id);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Makes a pointer from a plain number to serve as a recognisable target. It points at no object,
  // so it may be compared but never dereferenced.
  static DiagramObject* Object(std::uintptr_t n) { return reinterpret_cast<DiagramObject*>(n); }
  TestToolWindow* Open(int id, DiagramObject* target) {
    // The cast holds because both factories make a TestToolWindow; a null result stays null.
    return static_cast<TestToolWindow*>(list.FindOrCreate(id, target, &main));
  }

  OwnerWindow main;
  WindowList list;
};

TEST_F(WindowListTest, OpeningAnOpenWindowAgainReturnsItWithTheNewTarget) {
  TestToolWindow* first = Open(kBoxPropertiesWindow, Object(16));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->parentWidget(), &main);
  EXPECT_EQ(first->GetTarget(), Object(16));
  EXPECT_EQ(list.IsOpen(kBoxPropertiesWindow), 1);

  // A second request changes the target of the existing window and leaves the count of windows
  // made at 1.
  EXPECT_EQ(Open(kBoxPropertiesWindow, Object(32)), first);
  EXPECT_EQ(first->GetTarget(), Object(32));
  EXPECT_EQ(TestToolWindow::made, 1);
  EXPECT_EQ(list.GetCount(), 1);
  ASSERT_NE(list.FindById(kBoxPropertiesWindow), nullptr);
  EXPECT_EQ(list.FindById(kBoxPropertiesWindow)->window, first);
  EXPECT_EQ(list.FindByWindow(first), list.FindById(kBoxPropertiesWindow));
  EXPECT_EQ(list.FindByWindow(nullptr), nullptr);
}

TEST_F(WindowListTest, AWindowWhollyOffTheMainWindowComesBackCentredOnIt) {
  TestToolWindow* window = Open(kBoxPropertiesWindow, nullptr);
  const QRect frame = window->frameGeometry();
  const QRect mainFrame = main.frameGeometry();
  const Rect mainRect(mainFrame.left(), mainFrame.top(), mainFrame.left() + mainFrame.width(),
                      mainFrame.top() + mainFrame.height());
  // An empty rectangle has no half width to subtract, so its left edge lands exactly on the main
  // window's centre.
  EXPECT_EQ(list.CentreInMainWindow(Rect(0, 0, 0, 0)).left, mainRect.left + mainRect.Width() / 2);

  // One pixel of overlap: it stays.
  const QPoint overlapping(mainRect.right - 1, 100);
  window->move(overlapping);
  // The position is checked when an open window is requested again, not when it is moved.
  Open(kBoxPropertiesWindow, nullptr);
  EXPECT_EQ(window->frameGeometry().topLeft(), overlapping);

  // Wholly to the right of it: centred on the main window.
  window->move(mainRect.right + 5, 100);
  Open(kBoxPropertiesWindow, nullptr);
  const QRect moved = window->frameGeometry();
  EXPECT_EQ(moved.size(), frame.size());
  // Leaving frames aside, the 200 by 100 window goes to 300 + 400 - 100 = 600 across and 200 + 300
  // - 50 = 450 down.
  EXPECT_EQ(moved.left(), mainRect.left + mainRect.Width() / 2 - frame.width() / 2);
  EXPECT_EQ(moved.top(), mainRect.top + mainRect.Height() / 2 - frame.height() / 2);
}

TEST_F(WindowListTest, AClosedWindowLeavesTheListAndTheNextRequestMakesANewOne) {
  // A QPointer turns null when its object is destroyed, which lets the test see the deletion
  // without touching a dangling pointer.
  QPointer<TestToolWindow> first = Open(kBoxPropertiesWindow, nullptr);
  first->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(list.IsOpen(kBoxPropertiesWindow), 0);
  EXPECT_EQ(list.GetCount(), 0);
  TestToolWindow* second = Open(kBoxPropertiesWindow, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TestToolWindow::made, 2);

  // Closing through the list ends the same way as closing the window itself.
  list.Close(kBoxPropertiesWindow);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.IsOpen(kBoxPropertiesWindow), 0);
}

TEST_F(WindowListTest, UnknownIdsGiveNothingAndNullWindowsAreIgnored) {
  // No factory was registered for this id, so the result is null and no entry is left behind.
  EXPECT_EQ(list.FindOrCreate(kWhatIfWindow, nullptr, &main), nullptr);
  EXPECT_EQ(list.Create(12345, nullptr, &main), nullptr);
  list.Add(nullptr, kWhatIfWindow);
  list.Remove(nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.IsOpen(kWhatIfWindow), 0);
}

TEST_F(WindowListTest, BroadcastReachesTheWindowsThatAreStillThere) {
  QPointer<TestToolWindow> box = Open(kBoxPropertiesWindow, nullptr);
  TestToolWindow* line = Open(kLinePropertiesWindow, nullptr);
  // A window deleted outright leaves the list as well.
  auto* stray = new TestToolWindow(&main);
  // A window made elsewhere can be added by hand under an id that has no factory.
  list.Add(stray, kWhatIfWindow);
  // The result is the number of windows reached: box, line and stray. The first argument arrives
  // as the count and the second as the current object.
  EXPECT_EQ(list.Broadcast(2, reinterpret_cast<LPARAM>(Object(48))), 3);
  delete stray;
  box->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.Broadcast(1, 0), 1);
  // The surviving window heard both broadcasts in order, and an lParam of 0 arrived as a null
  // object.
  EXPECT_EQ(line->heard, (std::vector<std::pair<int, DiagramObject*>>{{2, Object(48)}, {1, nullptr}}));
}

TEST(WindowListGlobal, TheProgramHasOneList) { EXPECT_EQ(&WindowList::Global(), &WindowList::Global()); }

}  // namespace
}  // namespace vorrel
