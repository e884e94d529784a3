#pragma once

// The "Type:" list of the page options page: the three figures a page
// connector can take ("Shape", "Circle", "Square"), each item drawn as a
// sample in the connectors' fill colour.

#include "windows/widgets/owner_drawn_combo.h"

namespace vorrel {

class ConnectorShapeCombo : public OwnerDrawnCombo {
  Q_OBJECT

 public:
  // The control id on the page options page.
  static constexpr int kControlId = 2241;
  // String ids of the item texts, in item order.
  static constexpr int kShapeTextId = 26110;
  static constexpr int kCircleTextId = 26111;
  static constexpr int kSquareTextId = 26112;

  explicit ConnectorShapeCombo(QWidget* parent = nullptr);
  ~ConnectorShapeCombo() override;

  // Keeps the fill colour index, adds the three items and selects one.
  void Fill(int selection, int fillColourIndex);
  // Keeps a new fill colour index and repaints the samples.
  void SetFillColor(int fillColourIndex);
  int GetFillColor() const { return m_fillColourIndex; }

  // One item into rect: the background by the enabled state, the focus
  // frame, then the sample figure in a square from the item's middle.
  void DrawItem(CDC& dc, const Rect& rect, int item, bool hasFocus) const;
  void PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const override {
    DrawItem(dc, rect, item, (state & QStyle::State_HasFocus) != 0);
  }

 private:
  int m_fillColourIndex = 0;
};

}  // namespace vorrel
