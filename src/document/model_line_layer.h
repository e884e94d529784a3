#pragma once

// What the lines of a layer ask of it: the boxes of the layer's box list,
// answered from the boxes themselves. The layer hands it to both of its
// line lists.

#include "lines/line_layer.h"

namespace vorrel {

class DiagramModel;

class ModelLineLayer : public LineLayer {
 public:
  explicit ModelLineLayer(const DiagramModel& model) : m_model(model) {}

  // Path marks are shown by the analyzer's walk, which has no layers yet.
  bool IsPathDisplayOn() const override { return false; }

  Box* GetBoxAt(int index) const override;
  // -1 for a box that is not in the layer's box list.
  int GetBoxIndex(const Box* box) const override;

  Point GetCenter(const Box* box) const override;
  Rect GetRect(const Box* box) const override;
  Size GetHalfSize(const Box* box) const override;
  bool IsVisible(const Box* box) const override;
  bool IsHidden(const Box* box) const override;
  Box* GetParent(const Box* box) const override;
  int GetShapeNumber(const Box* box) const override;
  int GetOrientation(const Box* box) const override;
  int GetBoxType(const Box* box) const override;
  bool GetSubtreeFlag(const Box* box) const override;
  bool IsMarked(const Box* box) const override;
  bool IsSelected(const Box* box) const override;
  bool IsPlainBox(const Box* box) const override;
  bool HasNoLines(const Box* box) const override;
  // The box's rectangle stands for its outline until lines clip at shapes.
  Point ClipToOutline(const Box* box, Point inner, Point outer) const override;

 private:
  const DiagramModel& m_model;
};

}  // namespace vorrel
