#pragma once

// A combo box whose items are drawn by the subclass on a device context,
// both in the drop-down list and in the closed box, so that lists of
// figures (arrow heads, marker shapes, line styles) show samples instead
// of texts.

#include "engine/platform/geometry.h"

#include <QComboBox>
#include <QStyle>

namespace vorrel {

class CDC;

class OwnerDrawnCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit OwnerDrawnCombo(QWidget* parent = nullptr);
  ~OwnerDrawnCombo() override;

  // One item into rect. In the list the state is the item's (selected,
  // focused); in the closed box it holds the focus when the box has it.
  virtual void PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const = 0;

 protected:
  // The box's frame and button, then the current item in its field.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorrel
