#pragma once

// One row of the Outline view: one script line of a visible box. The row of
// a box's first line belongs to the box; the further lines of a statement
// that spans several lines are continuation rows without a box.

#include "engine/model/diagram_object.h"
#include "engine/platform/geometry.h"

#include <QString>

namespace vorrel {

class Box;

class OutlineItem : public DiagramObject {
 public:
  // The side of the square button in front of a box that can be collapsed.
  static constexpr int kButtonSize = 9;

  OutlineItem(Box* box, const QString& text) : m_box(box), m_text(text) {}

  Box* GetBox() const { return m_box; }
  Rect GetRect() const override { return m_rect; }
  void SetRect(const Rect& rect) override { m_rect = rect; }
  QString GetText() const override { return m_text; }
  const QString& GetTextRef() const { return m_text; }
  void SetText(const QString& text) override { m_text = text; }
  // The button square: its right edge is the row's left edge, centred on
  // the row.
  Rect GetButtonRect() const;
  // The row united with its button square.
  bool ContainsPoint(int x, int y) const override;
  // The selection colours, the text and, for a box that can be collapsed or
  // expanded, its button.
  void Draw(CDC* dc) override;

 private:
  Box* m_box;
  QString m_text;
  Rect m_rect;
};

}  // namespace vorrel
