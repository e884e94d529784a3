#include "engine/view/view_controller.h"

#include "../../../bench/generated_scripts.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vorrel::test {
namespace {

// What a relayout leaves in the layer: where the boxes stand and what they
// carry, and every line's route, ends and jumps.
struct LaidOut {
  std::vector<Point> boxes;
  std::vector<PointArray> lines;

  bool operator==(const LaidOut&) const = default;
};

LaidOut Take(DiagramModel& model) {
  LaidOut taken;
  for (const Box* box : model.GetBoxList()->GetBoxes()) {
    taken.boxes.insert(taken.boxes.end(), {box->GetCenter(), box->GetBoxMove(), box->GetClusterMove()});
  }
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      taken.lines.push_back(line->GetPoints());
      taken.lines.push_back({line->GetEndPoint(0), line->GetEndPoint(1)});
      taken.lines.push_back(line->GetJumpPoints());
    }
  }
  return taken;
}

// Gives every third box a move, as an opened document's boxes take one to
// stay where they stood; or, when the layout left them all in place, none.
std::function<bool()> MoveEveryThirdBox(DiagramModel& model, bool anyMoved) {
  return [&model, anyMoved] {
    if (!anyMoved) return false;
    const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
    for (std::size_t i = 1; i < boxes.size(); i += 3) boxes[i]->SetBoxMove(boxes[i]->GetBoxMove() + Point(37, 19));
    return true;
  };
}

// A GOTO line drawn by hand: around to the right and down into the top of
// its end box, where the flow line from the step above comes in too, so
// that the layout spreads the two apart.
void EditFirstGotoLine(DiagramModel& model) {
  auto* line = static_cast<ConnectorLine*>(model.GetGotoLines()->GetFirst());
  ASSERT_NE(line, nullptr);
  const Point from = line->GetStartBox()->GetCenter();
  const Point to = line->GetEndBox()->GetCenter();
  const int aside = std::max(from.x, to.x) + 300;
  line->SetRoute({from, {aside, from.y}, {aside, to.y - 150}, {to.x, to.y - 150}, to});
  line->GetAttributes().Set(LineAttributes::Field::Edited, 1);
}

struct Case {
  const char* name;
  QString script;
  bool editedLine;
};

// The first layout of RelayoutWithBoxMoves is read for its box places
// alone: whether its boxes then move or not, the layer must end as the
// whole relayouts leave it, routes cut, spread, cleared and jumped.
TEST(RelayoutWithBoxMoves, EndsAsWholeRelayoutsWhetherBoxesMoveOrNot) {
  const Case cases[] = {
      {"procedure with GOTO lines, decisions and loops", bench::MakeProcedureScript(80), false},
      {"organisation chart", bench::MakeOrganisationChartScript(60), false},
      {"several trees", QStringLiteral("Trees\r\n\r\n[TREE]\r\nA.\r\n\tA1.\r\n\tA2.\r\n\t\tA21.\r\nB.\r\n\tB1.\r\n"
                                       "\tB2.\r\n\tB3.\r\nC.\r\n\tC1.\r\n"),
       false},
      {"procedure with a hand-edited GOTO line", bench::MakeProcedureScript(40), true},
  };
  for (const Case& c : cases) {
    for (const bool anyMoved : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (anyMoved ? ", boxes moved" : ", nothing moved"));
      ViewController whole;
      ViewController placesFirst;
      for (ViewController* controller : {&whole, &placesFirst}) {
        controller->SetScriptAndApply(c.script);
        if (c.editedLine) EditFirstGotoLine(*controller->GetModel());
      }
      whole.RelayoutAndRedraw(nullptr);
      if (MoveEveryThirdBox(*whole.GetModel(), anyMoved)()) whole.RelayoutAndRedraw(nullptr);
      placesFirst.RelayoutWithBoxMoves(MoveEveryThirdBox(*placesFirst.GetModel(), anyMoved));
      const LaidOut expected = Take(*whole.GetModel());
      EXPECT_EQ(Take(*placesFirst.GetModel()), expected);
      EXPECT_EQ(placesFirst.GetModel()->GetPageGrid().GetPageCount(), whole.GetModel()->GetPageGrid().GetPageCount());
    }
  }
}

}  // namespace
}  // namespace vorrel::test
