// The table of lines by start box, kept from one build to the next, must
// answer as a table built afresh after every kind of change to the layer.

#include "../../../bench/generated_scripts.h"

#include "engine/layout/compiled_script.h"
#include "engine/layout/layout_engine.h"
#include "engine/layout/outgoing_lines.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/script/syntax_warning_list.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorrel {
namespace {

// The list keeps the position of the walk itself, so this restarts any walk under way on the same
// list. n counts from 0, and a list of n or fewer lines gives null.
ConnectorLine* NthLine(LineList* lines, int n) {
  ConnectorLine* line = lines->FirstLine();
  for (int i = 0; i < n && line; ++i) line = lines->NextLine();
  return line;
}

// Everything the table answers: the lines of every box, and those that may
// start in the whole list and in a run of it, with whether it could say.
struct TableAnswers {
  // Two entries for each box, connectors before GOTO lines, then two for each range asked about.
  // The comparison goes by position and by pointer, so it also catches a different order, and both
  // tables must be built from the same model.
  std::vector<std::vector<const ConnectorLine*>> lines;
  std::vector<bool> known;
  bool operator==(const TableAnswers&) const = default;
};

TableAnswers Answers(OutgoingLines& table, DiagramModel& model) {
  TableAnswers answers;
  BoxList* boxes = model.GetBoxList();
  for (const Box* box : boxes->GetBoxes()) {
    const auto connectors = table.GetConnectors(box);
    const auto gotos = table.GetGotos(box);
    answers.lines.emplace_back(connectors.begin(), connectors.end());
    answers.lines.emplace_back(gotos.begin(), gotos.end());
  }
  const int count = boxes->GetCount();
  // The whole list and a run inside it: with 91 boxes the ranges are 0 to 91 and 30 to 45.
  for (const auto& [first, last] : {std::pair{0, count}, std::pair{count / 3, count / 2}}) {
    std::vector<ConnectorLine*> lines;
    // What the call leaves in lines is recorded whatever it returns, so the two tables must agree
    // on that as well.
    answers.known.push_back(table.GetConnectorsInScope(boxes, first, last, lines));
    answers.lines.emplace_back(lines.begin(), lines.end());
    answers.known.push_back(table.GetGotosInScope(boxes, first, last, lines));
    answers.lines.emplace_back(lines.begin(), lines.end());
  }
  return answers;
}

class OutgoingLinesTest : public ::testing::Test {
 protected:
  OutgoingLinesTest() {
    // The warning list, the settings and the shape library outlive a single test, so each test
    // starts by resetting them.
    SyntaxWarningList::Global().RemoveAll();
    QSettings().clear();
    GetShapeLibrary().LoadBuiltIn();
  }
};

TEST_F(OutgoingLinesTest, AKeptTableAnswersAsOneBuiltAfreshAfterEveryChange) {
  const std::unique_ptr<DiagramModel> model = test::CompiledScript(test::WithGotoLogic(bench::MakeProcedureScript(90)));
  // Laid out once: the layout makes the lines the box tree implies.
  LayoutEngine engine;
  engine.BindModel(model.get());
  engine.Prepare();
  engine.Run();
  // The changes below pick connector lines up to index 20 and GOTO lines up to index 2; these
  // counts keep NthLine from returning null there.
  ASSERT_GT(model->GetConnectorLines()->GetCount(), 30);
  ASSERT_GT(model->GetGotoLines()->GetCount(), 3);
  struct Change {
    const char* name;
    std::function<void(DiagramModel&)> apply;
  };
  // The changes pile up on one model in this order, so each starts from what the ones before it
  // left.
  const Change changes[] = {
      {"nothing", [](DiagramModel&) {}},
      {"a line's start box",
       [](DiagramModel& m) { NthLine(m.GetConnectorLines(), 12)->SetStartBox(m.GetBoxList()->GetAt(40)); }},
      {"a GOTO line's start box",
       [](DiagramModel& m) { NthLine(m.GetGotoLines(), 2)->SetStartBox(m.GetBoxList()->GetAt(5)); }},
      {"a line added",
       [](DiagramModel& m) {
         BoxList* boxes = m.GetBoxList();
         auto line = std::make_unique<ConnectorLine>(boxes->GetAt(30), boxes->GetAt(31), nullptr);
         m.GetConnectorLines()->Add(line.release());
       }},
      {"a line taken out",
       [](DiagramModel& m) {
         LineList* lines = m.GetConnectorLines();
         // Deletes the line when the lambda ends, after Remove has taken it out of the list. An
         // entry kept from the previous build would then point to a freed line.
         std::unique_ptr<ConnectorLine> line(NthLine(lines, 20));
         lines->Remove(line.get());
       }},
      {"two lines swapped in their list",
       [](DiagramModel& m) {
         // The same lines with the same start boxes stay in the list, so neither the count nor a
         // start box reveals this change.
         LineList* lines = m.GetGotoLines();
         ConnectorLine* first = NthLine(lines, 0);
         lines->Remove(first);
         lines->Add(first);
       }},
      {"a box deleted", [](DiagramModel& m) { m.GetBoxList()->DeleteBox(m.GetBoxList()->GetAt(50)); }},
      {"a box numbered anew without a new index", [](DiagramModel& m) { m.GetBoxList()->GetAt(25)->SetPosition(60); }},
  };
  OutgoingLines kept;
  kept.Build(model.get());
  for (const Change& change : changes) {
    change.apply(*model);
    OutgoingLines fresh;
    fresh.Build(model.get());
    // Build is not told what changed: kept still holds the previous round's state and has to
    // notice by itself, while fresh has nothing to carry over.
    kept.Build(model.get());
    EXPECT_EQ(Answers(kept, *model), Answers(fresh, *model)) << change.name;
  }
}

}  // namespace
}  // namespace vorrel
