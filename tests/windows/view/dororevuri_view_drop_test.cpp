// A structure dragged from the Dororevuri onto a real diagram view.

#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/script/structure_request.h"
#include "windows/view/dororevuri.h"
#include "windows/view/view_fixture.h"

#include <QApplication>
#include <QMouseEvent>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// Plays a drag from the box page of a Dororevuri window to a point in a view, then reads what the
// drop left in the one global StructureRequest. SetUp clears that request and puts the window
// beside the view, clear of the drop point. DragTo sends the start of the drag as a message and
// the move and release as Qt events. The test drops on a box and then on empty space with no reset
// between, so the second drop has to replace the first target.
class DororevuriViewDropTest : public ViewFixture {
 protected:
  void SetUp() override {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    ViewFixture::SetUp();
    m_window = new Dororevuri(&view);
    m_window->move(view.frameGeometry().right() + 50, 0);
    m_window->show();
    QCoreApplication::processEvents();
    StructureRequest::Global().Reset();
  }
  void TearDown() override {
    // The window was built with a pointer to the view, so it goes before the base fixture is taken
    // down.
    delete m_window;
    ViewFixture::TearDown();
  }

  // Presses on the box page, then moves to the point and releases there.
  void DragTo(const QPoint& client) {
    const QPoint global = view.viewport()->mapToGlobal(client);
    QCursor::setPos(global);
    m_window->SelectTab(Dororevuri::kBoxTab);
    SendMessage(m_window, kMsgDragStarted, 0, reinterpret_cast<LPARAM>(&m_picture));
    now += 200;
    // The events go to the window and not to the view under the pointer, so the local position
    // lies outside the window.
    QMouseEvent move(QEvent::MouseMove, m_window->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(m_window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, m_window->mapFromGlobal(global), global, Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(m_window, &release);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }

  Dororevuri* m_window = nullptr;
  QPixmap m_picture{40, 20};
};

}  // namespace

TEST_F(DororevuriViewDropTest, ADropOnABoxNamesTheBoxAndOnEmptySpaceNone) {
  Box* five = FindBox(QStringLiteral("Five."));
  ASSERT_NE(five, nullptr);
  // The view answers the box under the pointer with its type.
  QCursor::setPos(view.viewport()->mapToGlobal(ClientCentre(*five)));
  DiagramObject* hit = nullptr;
  EXPECT_EQ(SendMessage(&view, kMsgBoxUnderCursor, 0, reinterpret_cast<LPARAM>(&hit)), five->GetBoxType());
  EXPECT_EQ(hit, five);
  DragTo(ClientCentre(*five));
  // A reference and not a copy, so these checks must run before the second drag writes to the same
  // request.
  const StructureRequest& onBox = StructureRequest::Global();
  EXPECT_EQ(onBox.targetBox, five);
  EXPECT_EQ(onBox.structureType, kStructureList);
  EXPECT_EQ(onBox.boxCount, Dororevuri::GetCount(Dororevuri::kBoxTab));
  EXPECT_EQ(onBox.coordinateKind, 0);

  const QPoint empty(view.viewport()->width() - 5, view.viewport()->height() - 5);
  DragTo(empty);
  const StructureRequest& onEmpty = StructureRequest::Global();
  EXPECT_EQ(onEmpty.targetBox, nullptr);
  EXPECT_EQ(QPoint(onEmpty.dropX, onEmpty.dropY), view.viewport()->mapToGlobal(empty));
}
