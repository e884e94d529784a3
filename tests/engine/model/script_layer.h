#pragma once

// A layer that takes scripts as the layer model does: compile, match the
// boxes, links, GOTO lines, the tree, the statement steps and the relink of
// the connector lines.

#include "engine/model/box.h"
#include "engine/model/box_layer_fixture.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/geometry_print.h"
#include "engine/model/line_list.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vorrel::test {

// A line as the tests compare it: start and end box by list position,
// visibility and text.
struct LineView {
  int start;
  int end;
  bool visible;
  QString text;
  friend bool operator<(const LineView& a, const LineView& b) {
    return std::tie(a.start, a.end, a.visible, a.text) < std::tie(b.start, b.end, b.visible, b.text);
  }
  friend bool operator==(const LineView&, const LineView&) = default;
  friend std::ostream& operator<<(std::ostream& os, const LineView& l) {
    return os << l.start << "->" << l.end << (l.visible ? "" : " hidden") << " '" << l.text.toStdString() << "'";
  }
};

// Script lines, each ended by CR LF.
inline QString JoinScript(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

class ScriptLayer {
 public:

  // The script applied as the layer model applies it, then the relink of the
  // layout's line pass. Returns the box changes.
  int Apply(const QString& script) {
    ScriptCompiler compiler(statements, &model);
    compiler.SetShapeCounts(kShapeCount, 0);
    compiler.Compile(script);
    compiler.MarkBylineScopes(statements);
    QString title;
    compiler.GetTitleText(title);
    const int changes = list.RebuildFromScript(compiler, -1);
    list.ResetLinkState();
    list.CompileLinks(statements);
    gotoBuilt = gotoLines->BuildFromScriptTokens(statements);
    list.SetGotoLogic(statements.HasGotoLogic() ? 1 : 0);
    list.RebuildTree(statements);
    list.ApplyColours(statements);
    list.ApplyShapes(statements);
    list.ApplyDescriptions(statements);
    lines->RelinkBoxes();
    if (list.GetGotoLogic()) gotoLines->DeleteObsolete();
    lines->ApplyLineTextStatements(statements);
    return changes;
  }

  static QString Script(const QStringList& lines) { return JoinScript(lines); }

  Box* At(int position) { return list.GetAt(position); }
  std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (const Box* box : list.GetBoxes()) texts.push_back(box->GetText());
    return texts;
  }
  // The list position of every box's parent; -1 for the root, -2 for none.
  std::vector<int> Parents() {
    std::vector<int> parents;
    for (const Box* box : list.GetBoxes()) {
      const Box* parent = box->GetParent();
      parents.push_back(!parent ? -2 : parent == model.GetRootBox() ? -1 : parent->GetPosition());
    }
    return parents;
  }
  static std::set<LineView> Lines(LineList* list) {
    std::set<LineView> views;
    for (ListElement* e : list->GetIndexArray()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      views.insert({line->GetStartBox()->GetPosition(), line->GetEndBox()->GetPosition(), line->IsVisible(),
                    line->GetText()});
    }
    return views;
  }
  static std::vector<const ConnectorLine*> LineObjects(LineList* list) {
    std::vector<const ConnectorLine*> objects;
    for (ListElement* e : list->GetIndexArray()) objects.push_back(static_cast<const ConnectorLine*>(e));
    return objects;
  }
  std::vector<std::pair<int, int>> Warnings() const {
    std::vector<std::pair<int, int>> out;
    for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) out.emplace_back(w.line, w.code);
    return out;
  }

  // Boxes without a parent in the tree keep the mark that a copy of a
  // top-level box carries, as pasted boxes have it.
  void MarkAllAsTopLevelCopies() {
    list.SetMarkAll(1);
    for (Box* box : list.GetBoxes())
      if (box->IsTopLevel()) box->GetStyle().flags |= StyleAttributes::kTopLevelCopy;
  }

  static constexpr int kShapeCount = 60;

  // A line between two boxes of the layer, in list.
  ConnectorLine* Connect(LineList* into, Box* start, Box* end) { return AddConnectorLine(model, into, start, end); }

  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  ScriptStatementList statements;
  LineList* lines = model.GetConnectorLines();
  LineList* gotoLines = model.GetGotoLines();
  int gotoBuilt = 0;
};

class ScriptLayerTest : public ::testing::Test, public ScriptLayer {
 protected:
  ScriptLayerTest() { SyntaxWarningList::Global().RemoveAll(); }
  ~ScriptLayerTest() override { SyntaxWarningList::Global().RemoveAll(); }
};

}  // namespace vorrel::test
