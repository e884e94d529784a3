// Routing of generated diagrams: an organisation chart of fan-out 4, and a
// procedure of steps with a decision every 5th step whose branch rejoins the
// flow 2 to 4 steps later and a loop every 20th. The boxes stand where a
// tidy tree layout puts them (one level per generation, leaves side by side,
// parents over their children); the lines are those the boxes' structure
// implies. Measured: the full route pass over every line, and the repair of
// the lines of one box moved by hand.

#include "document/diagram_model.h"
#include "lines/connector_line.h"
#include "lines/level_channels.h"
#include "lines/line_list.h"
#include "lines/route_pass.h"
#include "model/box.h"
#include "model/box_format.h"
#include "model/box_list.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace vorrel {
namespace {

constexpr int kHalfWidth = 40;
constexpr int kHalfHeight = 20;
constexpr int kContentTop = 67;
constexpr int kIfStyle = 9;
constexpr int kLoopStyle = 33;

Box* AddBox(DiagramModel& model, Box* parent, int type = kBoxTypeRegular, int style = 0) {
  auto* box = new Box(QString());
  box->GetFormat().SetBoxType(type);
  box->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
  box->SetHalfSize({kHalfWidth, kHalfHeight});
  box->SetState(Box::kInScope, true);
  model.GetBoxList()->AddBox(box);
  (parent ? parent : model.GetRootBox())->AddChild(box);
  return box;
}

std::unique_ptr<DiagramModel> MakeOrganisationChart(int count) {
  auto model = std::make_unique<DiagramModel>();
  std::vector<Box*> boxes(static_cast<std::size_t>(count), nullptr);
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const int k = pending.back();
    pending.pop_back();
    Box* parent = k == 0 ? nullptr : boxes[static_cast<std::size_t>((k - 1) / 4)];
    boxes[static_cast<std::size_t>(k)] = AddBox(*model, parent);
    for (int child = 4 * k + 4; child >= 4 * k + 1; --child)
      if (child < count) pending.push_back(child);
  }
  return model;
}

std::unique_ptr<DiagramModel> MakeProcedure(int count) {
  auto model = std::make_unique<DiagramModel>();
  LineList* lines = model->GetConnectorLines();
  Box* previous = nullptr;
  int made = 0;
  struct Rejoin {
    Box* from;
    int at;
  };
  std::vector<Rejoin> rejoins;
  for (int step = 0; made < count; ++step) {
    Box* box = nullptr;
    if (step % 20 == 19) {
      box = AddBox(*model, previous, kBoxTypeLoopHead, kLoopStyle);
      AddBox(*model, AddBox(*model, box));
      box = AddBox(*model, box, kBoxTypeLoopUntil);
      made += 4;
    } else if (step % 5 == 4) {
      box = AddBox(*model, previous, kBoxTypeIfHead, kIfStyle);
      const int length = 2 + (step / 5) % 3;
      Box* branch = nullptr;
      for (int i = 0; i < length; ++i) {
        branch = AddBox(*model, i == 0 ? box : branch);
        if (i == 0) branch->GetFormat().SetBranch(true);
      }
      rejoins.push_back({branch, step + length});
      made += 1 + length;
    } else {
      box = AddBox(*model, previous);
      ++made;
    }
    for (auto it = rejoins.begin(); it != rejoins.end();) {
      if (it->at != step) {
        ++it;
        continue;
      }
      lines->Add(new ConnectorLine(it->from, box, &model->GetLineLayer()));
      it = rejoins.erase(it);
    }
    previous = box;
  }
  return model;
}

// Levels by generation, leaves side by side one spacing apart, every parent
// centred over its first and last child; no recursion, a flow is as deep as
// it is long.
void PlaceOnGrid(DiagramModel& model) {
  const Size spacing = model.GetSpacing();
  int nextSlot = 0;
  std::vector<std::pair<Box*, bool>> pending;
  for (Box* head = model.GetRootBox()->GetFirstChild(); head; head = head->GetNextSibling()) {
    head->SetLayoutLevel(0);
    pending.push_back({head, false});
  }
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    auto [box, childrenDone] = pending.back();
    pending.pop_back();
    const int level = box->GetLayoutLevel();
    const int y = kContentTop + level * (2 * kHalfHeight + spacing.cy) + kHalfHeight;
    if (!box->GetFirstChild()) {
      box->SetCenter({kHalfWidth + spacing.cx + nextSlot++ * (2 * kHalfWidth + spacing.cx), y});
      continue;
    }
    if (childrenDone) {
      const int x = (box->GetFirstChild()->GetCenter().x + box->GetLastChild()->GetCenter().x) / 2;
      box->SetCenter({x, y});
      continue;
    }
    pending.push_back({box, true});
    std::vector<Box*> children;
    for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) {
      c->SetLayoutLevel(level + 1);
      children.push_back(c);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({*it, false});
  }
}

// The lines of the tree: from every box to each of its children, except
// that the UNTIL box that closes a loop leads back to its head. (The boxes'
// own line creation makes the same lines, but looks each one up among all
// lines made so far.)
void LinkTree(DiagramModel& model) {
  LineList* lines = model.GetConnectorLines();
  for (Box* box : model.GetBoxList()->GetBoxes()) {
    for (Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) {
      const bool back = box->IsLoop() && child->GetBoxType() == kBoxTypeLoopUntil;
      lines->Add(new ConnectorLine(back ? child : box, back ? box : child, &model.GetLineLayer()));
    }
  }
}

// A diagram laid out and measured as the layout leaves it for the routing.
struct RoutedDiagram {
  std::unique_ptr<DiagramModel> model;
  LevelChannels channels;
  RoutePass pass;

  explicit RoutedDiagram(std::unique_ptr<DiagramModel> m) : model(std::move(m)) {
    LinkTree(*model);
    PlaceOnGrid(*model);
    channels.SetModel(model.get());
    channels.Allocate();
    channels.MeasureScope();
    channels.PlaceLevels(kContentTop);
    model->GetBoxList()->SaveBoxRects();
    pass.SetModel(model.get());
    pass.SetChannels(&channels);
  }

  void RouteAll() {
    pass.RouteConnectorLines();
    pass.RouteGotoLines();
    pass.RouteRemainingGotoLines();
  }
};

using Maker = std::unique_ptr<DiagramModel> (*)(int);

void RouteAllLines(benchmark::State& state, Maker make) {
  RoutedDiagram diagram(make(static_cast<int>(state.range(0))));
  for (auto _ : state) diagram.RouteAll();
  state.counters["lines"] = diagram.model->GetConnectorLines()->GetCount();
  state.SetComplexityN(state.range(0));
}

// The layout's move step for one box: the box moves by hand, then every
// connector line at it re-routes its start and its end.
void RepairOneMovedBox(benchmark::State& state, Maker make) {
  RoutedDiagram diagram(make(static_cast<int>(state.range(0))));
  diagram.RouteAll();
  BoxList* boxes = diagram.model->GetBoxList();
  LineList* lines = diagram.model->GetConnectorLines();
  Box* moved = boxes->GetAt(boxes->GetCount() / 2);
  int dx = 30;
  for (auto _ : state) {
    moved->SetBoxMove({dx, 0});
    moved->SetCenter(moved->GetCenter() + Point(dx, 0));
    for (ListElement* e : lines->GetIndexArray()) {
      auto* l = static_cast<ConnectorLine*>(e);
      if (l->GetStartBox() != moved && l->GetEndBox() != moved) continue;
      l->Route();
      l->RerouteEnd();
    }
    dx = -dx;
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(RouteAllLines, OrganisationChart, MakeOrganisationChart)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(RouteAllLines, Procedure, MakeProcedure)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(RepairOneMovedBox, OrganisationChart, MakeOrganisationChart)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RepairOneMovedBox, Procedure, MakeProcedure)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorrel
