#pragma once

// The line layer of a layer model: the answers come from the real boxes of
// the model's box list. The model hands it to both of its line lists.

#include "engine/model/line_layer.h"

namespace vorrel {

class BoxList;
class DiagramModel;

class BoxListLineLayer : public LineLayer {
 public:
  explicit BoxListLineLayer(const DiagramModel* model) : m_model(model) {}

  // From the layer's display options.
  bool IsPathDisplayOn() const override;
  Box* GetBoxAt(int index) const override;
  // -1 as well for a box of another list.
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
  // Through the shape library with the box's shape code and rectangle; at
  // the rectangle while the library holds no shapes.
  Point ClipToOutline(const Box* box, Point inner, Point outer) const override;
  quint64 GetOutlineStamp() const override;
  bool GetEndOutlines(const Box* startBox, const Box* endBox, const Box** clipStart,
                      LineEndOutlines* outlines) const override;
  Point ClipToEndOutline(const Box* box, Point inner, Point outer) const override;

 private:
  BoxList* GetBoxList() const;

  const DiagramModel* m_model;
};

}  // namespace vorrel
