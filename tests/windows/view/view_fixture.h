#pragma once
// A diagram view on a small document of five boxes, shown at a fixed size
// without scroll bars taking room, so that client pixels are exact; the
// tick clock is the test's.

#include "engine/document/rich_document.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/tick_clock.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/cursor_table.h"

#include <QCoreApplication>
#include <QFrame>

#include <gtest/gtest.h>

namespace vorrel::test {

inline const QString kFiveBoxScript =
    QStringLiteral("Title\r\n\r\nOne.\r\nIs it two?\r\n\t(Yes) Three.\r\n\t(No) Four.\r\nFive.\r\n");

template <typename View>
class ViewFixtureOf : public ::testing::Test {
 protected:
  void SetUp() override {
    CursorTable::Global().Load();
    m_oldClock = SetTickSource([this] { return now; });
    view.setFrameStyle(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(400, 300);
    document.AttachViewController(&view.GetController());
    document.OnNewDocument();
    view.GetController().SetScriptAndApply(kFiveBoxScript);
    view.show();
    view.OnInitialUpdate();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    document.AttachViewController(nullptr);
    SetTickSource(m_oldClock);
  }

  ViewController& Controller() { return view.GetController(); }
  DiagramModel& Model() { return *Controller().GetModel(); }
  Box* FindBox(const QString& text) {
    for (Box* box : Model().GetBoxList()->GetBoxes())
      if (box->GetText() == text) return box;
    return nullptr;
  }
  // A box's centre in client pixels.
  QPoint ClientCentre(const DiagramObject& object) {
    Point p = object.GetRect().CenterPoint();
    Controller().GetZoom().PointToDevice(p);
    const Point scroll = view.GetScrollPosition();
    return QPoint(p.x - scroll.x, p.y - scroll.y);
  }

  std::uint32_t now = 1000;
  ProgramRecordsScope records;
  View view;
  CZorbDoc document;

 private:
  std::function<std::uint32_t()> m_oldClock;
};

using ViewFixture = ViewFixtureOf<DviewBase>;

}  // namespace vorrel::test
