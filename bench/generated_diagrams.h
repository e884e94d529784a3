#pragma once

// The generated diagrams of the layout and routing benchmarks: an
// organisation chart of fan-out 4, one head with a wide row of children, a
// procedure of steps with a decision every 5th step whose branch rejoins the
// flow 2 to 4 steps later and a loop every 20th, and a flow of steps joined
// through hidden boxes. The procedures are one flow, a chain of boxes as deep
// as it is long.

#include "engine/layout/layout_engine.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorrel::bench {

inline Box* AddBox(DiagramModel& model, Box* parent, int type = kBoxTypeRegular, int style = kStyleTree) {
  auto* box = new Box(QStringLiteral("Step"));
  box->GetFormat().SetBoxType(type);
  box->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
  model.GetBoxList()->AddBox(box);
  (parent ? parent : model.GetRootBox())->AddChild(box);
  return box;
}

// A complete tree of fan-out 4, its boxes added in pre-order.
inline std::unique_ptr<DiagramModel> MakeOrganisationChart(int count) {
  auto model = std::make_unique<DiagramModel>();
  std::vector<Box*> boxes(static_cast<std::size_t>(count), nullptr);
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const int k = pending.back();
    pending.pop_back();
    Box* parent = k == 0 ? nullptr : boxes[static_cast<std::size_t>((k - 1) / 4)];
    boxes[static_cast<std::size_t>(k)] = AddBox(*model, parent, kBoxTypeTreeHead);
    for (int child = 4 * k + 4; child >= 4 * k + 1; --child) {
      if (child < count) pending.push_back(child);
    }
  }
  return model;
}

// One department head with count children, the widest row an organisation
// chart has.
inline std::unique_ptr<DiagramModel> MakeWideHead(int count) {
  auto model = std::make_unique<DiagramModel>();
  Box* head = AddBox(*model, nullptr, kBoxTypeTreeHead);
  for (int i = 0; i < count; ++i) AddBox(*model, head, kBoxTypeTreeHead);
  return model;
}

inline std::unique_ptr<DiagramModel> MakeProcedure(int count) {
  auto model = std::make_unique<DiagramModel>();
  LineList* lines = model->GetConnectorLines();
  Box* previous = nullptr;
  int made = 0;
  // Branch ends waiting for the step at which they rejoin the flow.
  struct Rejoin {
    Box* from;
    int at;
  };
  std::vector<Rejoin> rejoins;
  for (int step = 0; made < count; ++step) {
    Box* box = nullptr;
    if (step % 20 == 19) {
      // A loop: its body, its UNTIL box, and the flow goes on below that.
      box = AddBox(*model, previous, kBoxTypeLoopHead, kFirstLoopStyle);
      AddBox(*model, AddBox(*model, box), kBoxTypeRegular);
      box = AddBox(*model, box, kBoxTypeLoopUntil);
      made += 4;
    } else if (step % 5 == 4) {
      box = AddBox(*model, previous, kBoxTypeIfHead, kFirstDecisionStyle);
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

// Steps joined through hidden boxes (a script's junctions, a text of only a
// prefix): every other box of the flow is hidden, and the lines run on
// through it.
inline std::unique_ptr<DiagramModel> MakeJunctionFlow(int count) {
  auto model = std::make_unique<DiagramModel>();
  Box* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    previous = AddBox(*model, previous);
    if (i % 2 == 1) previous->GetFormat().Set(BoxFormat::Field::Hidden, 1);
  }
  return model;
}

inline void LayOut(DiagramModel& model) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.SetStartBox(nullptr);
  engine.Prepare();
  engine.Run();
}

}  // namespace vorrel::bench
