#pragma once

// The list of crossing styles of the line pages: seven samples of a
// horizontal line crossing a vertical one, straight or with a round,
// triangular or square hop above or below the crossing, drawn in the
// line's colour. The page binds the crossing value and the colour index;
// the list keeps the value on the item chosen.

#include "windows/widgets/owner_drawn_combo.h"

namespace vorrel {

class CrossingStyleCombo : public OwnerDrawnCombo {
  Q_OBJECT

 public:
  static constexpr int kStyleCount = 7;

  explicit CrossingStyleCombo(QWidget* parent = nullptr);

  // Binds the page's values; refill adds the seven items first. Selects
  // the item of *value (none for a value outside the list).
  void Init(int* value, int* colourIndex, bool refill);

  void PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const override;

 private:
  int* m_value = nullptr;
  int* m_colourIndex = nullptr;
};

}  // namespace vorrel
