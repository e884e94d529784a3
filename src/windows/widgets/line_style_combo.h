#pragma once

// The line-style list of the line and border pages: five pen styles drawn
// as sample lines in the line's own colour and width, and "None". The page
// owns the colour index, the width and the style; the list reads the first
// two and writes the third.

#include "windows/widgets/owner_drawn_combo.h"

namespace vorrel {

class LineStyleCombo : public OwnerDrawnCombo {
  Q_OBJECT

 public:
  static constexpr int kStyleCount = 6;
  static constexpr int kNoneStyle = 5;
  static constexpr int kNoneTextId = 6002;

  explicit LineStyleCombo(QWidget* parent = nullptr);

  // Binds the page's values; filled says the items are already there.
  void Init(int* colourIndex, int* width, int* style, bool filled = false);

  void PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const override;

 private:
  void OnSelChange(int index);

  int* m_colourIndex = nullptr;
  int* m_width = nullptr;
  int* m_style = nullptr;
};

}  // namespace vorrel
