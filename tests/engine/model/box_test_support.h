#pragma once
// A layer with its box list and root box, helpers that build box trees, and
// a line list that records what the box code asks of it.

#include "engine/model/box.h"
#include "engine/model/box_line_links.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/view/view_controller.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorrel::test {

// Records the calls of the box code; deletes nothing itself.
class RecordingLines : public ObjectList, public BoxLineLinks {
 public:
  void DeleteLinesOfBox(const Box* box) override { deletedFor.push_back(box); }
  void DeleteLinesOfMarkedBoxes() override { ++deletedOfMarked; }
  void DeleteLinesWithMarkedOrMissingBoxes() override { ++deletedWithMarkedOrMissing; }
  void ApplyBoxLineVisibility(const Box* box) override { visibilityFor.push_back(box); }
  void ClearEditedAtSelectedBoxes() override { ++clearedEdited; }
  Rect GetSubtreeBoundingRect() override { return subtreeBounds; }
  bool HasLineFromBox(const Box* box) override {
    return std::find(startBoxes.begin(), startBoxes.end(), box) != startBoxes.end();
  }

  std::vector<const Box*> deletedFor;
  std::vector<const Box*> visibilityFor;
  std::vector<Box*> startBoxes;  // boxes from which a line starts
  Rect subtreeBounds;
  int deletedOfMarked = 0;
  int deletedWithMarkedOrMissing = 0;
  int clearedEdited = 0;
};

// A view controller made before the layer test that works on its current
// layer, which it shows.
struct ControllerHolder {
  ViewController controller;
};

class BoxLayerTest : public ::testing::Test {
 protected:
  BoxLayerTest() { SyntaxWarningList::Global().RemoveAll(); }
  // Works on a layer owned elsewhere, such as a view controller's.
  explicit BoxLayerTest(DiagramModel& shown) : model(shown) { SyntaxWarningList::Global().RemoveAll(); }
  ~BoxLayerTest() override { SyntaxWarningList::Global().RemoveAll(); }

  // Appends a box to the list; under parent when one is given.
  Box* Add(const QString& text, Box* parent = nullptr, int depth = 0) {
    auto* box = new Box(text);
    box->SetDepth(depth);
    list.AddBox(box);
    if (parent) parent->AddChild(box);
    return box;
  }
  // A box on script lines first to last.
  Box* AddAt(int first, int last, Box* parent = nullptr) {
    Box* box = Add(QStringLiteral("line %1").arg(first), parent);
    box->SetFirstScriptLine(first);
    box->SetLastScriptLine(last);
    return box;
  }
  RecordingLines* InstallLines(DiagramModel::ObjectListSlot slot) {
    return static_cast<RecordingLines*>(model.SetObjectList(slot, std::make_unique<RecordingLines>()));
  }
  std::vector<int> Warnings() const {
    std::vector<int> codes;
    for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) codes.push_back(w.code);
    return codes;
  }
  static std::vector<Box*> Children(const Box* box) {
    std::vector<Box*> children;
    for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) children.push_back(c);
    return children;
  }

  std::unique_ptr<DiagramModel> m_ownModel = std::make_unique<DiagramModel>();
  DiagramModel& model = *m_ownModel;
  BoxList& list = *model.GetBoxList();
  Box* root = model.GetRootBox();
};

}  // namespace vorrel::test
