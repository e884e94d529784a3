#pragma once

// The undo steps that keep boxes by their positions in the layer's box list,
// looked up again each time the step is applied: a position beyond the
// present boxes is skipped. Also the title box step.

#include "engine/model/box_display_list.h"
#include "engine/model/box_format.h"
#include "engine/platform/geometry.h"
#include "engine/view/undo_object_steps.h"
#include "engine/view/undo_step.h"

#include <vector>

namespace vorrel {

class Box;
class BoxList;

class BoxSetStep : public UndoStep {
 public:
  using UndoStep::UndoStep;
  // The selected boxes in the order of the list's positions.
  void AddSelectedObjects(ObjectList& list) override;
  void AddMarkedObjects(ObjectList& list) override;

 protected:
  // The box at a kept position, null beyond the present boxes.
  static Box* BoxAt(BoxList* boxes, int position);

  std::vector<int> m_positions;
};

class MoveBoxesStep : public BoxSetStep {
 public:
  // moveMode is the mode the mouse tracker moved the boxes with.
  MoveBoxesStep(int moveMode, Point offset) : BoxSetStep(moveMode, -1), m_offset(offset) {}
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  Point m_offset;
};

class ResizeBoxesStep : public BoxSetStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 protected:
  std::vector<Rect> m_rects;
};

// Box Property keeps the selected boxes' rectangles and formats and every
// box's display list (a content change may reach every box of the layer);
// Insert and Remove Picture keep only the picture index.
class BoxPropertyStep : public ResizeBoxesStep {
 public:
  explicit BoxPropertyStep(bool pictureOnly) : m_pictureOnly(pictureOnly) {}
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  bool m_pictureOnly;
  std::vector<int> m_pictures;
  std::vector<ShapeFormatSnapshot> m_formats;
  std::vector<BoxDisplayList> m_displayLists;
};

// The boxes that Expand All opened: undo folds them again, redo opens them.
class ExpandAllStep : public BoxSetStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;
};

// The first title box: its offset back and its format.
class TitleBoxStep : public UndoStep {
 public:
  explicit TitleBoxStep(Point offset) : m_offset(offset) {}
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  Point m_offset;
  BoxFormat m_format;
};

}  // namespace vorrel
