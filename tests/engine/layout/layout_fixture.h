#pragma once
// A layer whose box trees are built in code with fixed half sizes, and the
// layout run as the view controller runs it.

#include "engine/layout/layout_engine.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vorrel {

inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

}  // namespace vorrel

namespace vorrel::test {

class LayoutFixture : public ::testing::Test {
 public:
  // Appends a box to the list (boxes must come in tree pre-order) and hangs
  // it under parent, or under the root box.
  Box* Add(Box* parent, Size half = {20, 10}) {
    auto* box = new Box(QString());
    box->SetHalfSize(half);
    list.AddBox(box);
    (parent ? parent : root)->AddChild(box);
    return box;
  }
  // A box of a type and cluster style.
  Box* AddStyled(Box* parent, int type, int style, Size half = {20, 10}) {
    Box* box = Add(parent, half);
    SetStyle(box, type, style);
    return box;
  }
  // With a text of its own: a branch that carries only its label and leads
  // on by a line keeps no size.
  Box* AddBranch(Box* parent, Size half = {20, 10}) {
    Box* box = Add(parent, half);
    box->SetText(QStringLiteral("branch"));
    box->GetFormat().SetBranch(true);
    return box;
  }
  static void SetStyle(Box* box, int type, int style) {
    box->GetFormat().SetBoxType(type);
    box->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
  }
  static void SetDirection(Box* box, int direction) {
    box->GetFormat().Set(BoxFormat::Field::Orientation, direction);
  }
  // A head with n leaf children.
  Box* Fan(int style, int n, Size half = {20, 10}, int type = kBoxTypeTreeHead) {
    Box* head = AddStyled(nullptr, type, style, half);
    for (int i = 0; i < n; ++i) Add(head, half);
    return head;
  }

  void Layout(Box* start = nullptr) {
    LayoutEngine engine;
    engine.BindModel(&model);
    engine.SetStartBox(start);
    engine.Prepare();
    engine.Run();
  }

  static Point At(const Box* box) { return box->GetCenter(); }
  static std::vector<Box*> Children(const Box* box) {
    std::vector<Box*> children;
    for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) children.push_back(c);
    return children;
  }
  std::vector<Point> Centres() {
    std::vector<Point> centres;
    for (Box* box : list.GetBoxes()) centres.push_back(box->GetCenter());
    return centres;
  }
  // An empty layer for the next case: the lines go with their boxes.
  void ClearLayer() {
    model.GetConnectorLines()->RemoveAll();
    model.GetGotoLines()->RemoveAll();
    list.RemoveAll();
  }
  std::vector<int> Levels() {
    std::vector<int> levels;
    for (Box* box : list.GetBoxes()) levels.push_back(box->GetLayoutLevel());
    return levels;
  }

  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  Box* root = model.GetRootBox();
};

}  // namespace vorrel::test
