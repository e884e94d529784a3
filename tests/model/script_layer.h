#pragma once

// A layer that takes scripts as the layer model does: compile, match the
// boxes, links, GOTO lines, the tree, the statement steps and the relink of
// the connector lines. Its two line lists join the real boxes.

#include "document/diagram_model.h"
#include "lines/connector_line.h"
#include "lines/geometry_print.h"
#include "lines/line_layer.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_line_links.h"
#include "model/box_list.h"
#include "script/script_compiler.h"
#include "script/script_statement_list.h"
#include "view/syntax_warning_list.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorrel::test {

// What the lines ask of the real boxes of a box list.
class BoxListTestLayer : public LineLayer {
 public:
  explicit BoxListTestLayer(BoxList& list) : m_list(list) {}
  bool IsPathDisplayOn() const override { return false; }
  Box* GetBoxAt(int index) const override { return m_list.GetAt(index); }
  int GetBoxIndex(const Box* box) const override { return box ? box->GetPosition() : -1; }
  Point GetCenter(const Box* box) const override { return box->GetCenter(); }
  Rect GetRect(const Box* box) const override { return box->GetRect(); }
  Size GetHalfSize(const Box* box) const override { return box->GetHalfSize(); }
  bool IsVisible(const Box* box) const override { return box->IsVisible(); }
  bool IsHidden(const Box* box) const override { return box->IsHidden(); }
  Box* GetParent(const Box* box) const override { return box->GetParent(); }
  int GetShapeNumber(const Box* box) const override { return box->GetFormat().GetShapeType(); }
  int GetOrientation(const Box* box) const override { return box->GetFormat().Get(BoxFormat::Field::Orientation); }
  int GetBoxType(const Box* box) const override { return box->GetBoxType(); }
  bool GetSubtreeFlag(const Box* box) const override { return box->GetSubtreeFlag() != 0; }
  bool IsMarked(const Box* box) const override { return box->IsMarked(); }
  bool IsSelected(const Box* box) const override { return box->IsSelected(); }
  bool IsPlainBox(const Box* box) const override { return box->IsPlainBox(); }
  bool HasNoLines(const Box* box) const override { return box->HasNoLines(); }
  Point ClipToOutline(const Box*, Point, Point outer) const override { return outer; }

 private:
  BoxList& m_list;
};

// A line list that also answers the box code, for as long as the line list
// itself does not.
template <typename Base>
class LinkedLineList : public Base, public BoxLineLinks {
 public:
  void DeleteLinesOfBox(const Box* box) override { Base::DeleteLinesOfBox(box); }
  void DeleteLinesOfMarkedBoxes() override { Base::DeleteLinesOfMarkedBoxes(); }
  void DeleteLinesWithMarkedOrMissingBoxes() override { Base::DeleteLinesWithMarkedOrMissingBoxes(); }
  void ApplyBoxLineVisibility(const Box* box) override { Base::ApplyBoxLineVisibility(box); }
  void ClearEditedAtSelectedBoxes() override { Base::ClearEditedAtSelectedBoxes(); }
  bool HasLineFromBox(const Box* box) override { return Base::FindByStartBox(box) != nullptr; }
  Rect GetSubtreeBoundingRect() override { return Base::GetSubtreeBoundingRect(); }
};
using LayerLineList =
    std::conditional_t<std::is_base_of_v<BoxLineLinks, LineList>, LineList, LinkedLineList<LineList>>;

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
  ScriptLayer() : layer(list) {
    lines = Install(DiagramModel::kConnectorLineSlot);
    gotoLines = Install(DiagramModel::kGotoLineSlot);
  }

  // The script applied as the layer model applies it, then the relink of the
  // layout's line pass. Returns the box changes.
  int Apply(const QString& script) {
    ScriptCompiler compiler(statements, &model);
    compiler.SetShapeCounts(kShapeCount, 0);
    compiler.Compile(script);
    compiler.MarkBylineScopes(statements);
    QString title;
    compiler.GetTitleText(title);
    const int changes = list.UpdateFromScript(compiler, -1);
    list.PrepareLinks();
    list.CompileLinks(statements);
    gotoBuilt = gotoLines->BuildGotoLines(statements);
    list.SetGotoLogic(statements.HasGotoLogic() ? 1 : 0);
    list.RebuildTree(statements);
    list.ApplyColorStatements(statements);
    list.ApplyShapeStatements(statements);
    list.ApplyDescriptionStatements(statements);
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

  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  BoxListTestLayer layer;
  ScriptStatementList statements;
  LineList* lines = nullptr;
  LineList* gotoLines = nullptr;
  int gotoBuilt = 0;

 private:
  LineList* Install(DiagramModel::ObjectListSlot slot) {
    if (auto* existing = dynamic_cast<LineList*>(model.GetObjectList(slot))) return existing;
    auto* installed = static_cast<LineList*>(model.SetObjectList(slot, std::make_unique<LayerLineList>()));
    installed->SetLineLayer(&layer);
    return installed;
  }
};

class ScriptLayerTest : public ::testing::Test, public ScriptLayer {
 protected:
  ScriptLayerTest() { SyntaxWarningList::Global().RemoveAll(); }
  ~ScriptLayerTest() override { SyntaxWarningList::Global().RemoveAll(); }
};

}  // namespace vorrel::test
