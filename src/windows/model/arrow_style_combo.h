#pragma once

// The drop-down list of arrow heads in the line property dialogs: "None"
// first, then a sample of each of the 22 figures drawn in the line's
// colours. The dialog binds three values to it: the arrow field (0 none, k
// figure k - 1), the fill colour and the line colour.

#include "windows/widgets/owner_drawn_combo.h"

namespace vorrel {

class ArrowStyleCombo : public OwnerDrawnCombo {
  Q_OBJECT

 public:
  // String id of the first item's text.
  static constexpr int kNoneTextId = 6002;

  explicit ArrowStyleCombo(QWidget* parent = nullptr);
  ~ArrowStyleCombo() override;

  // Binds the dialog's values; without items present, adds "None" and the 22
  // figures. Selects the item of *value, and keeps *value on the item chosen.
  void Init(int* value, int* fillColourIndex, int* lineColourIndex, bool itemsPresent);

  // One item into rect: "None" for item 0 (and for no item), else the
  // figure of item k. A disabled combo box draws everything in grey.
  void DrawItem(CDC& dc, const Rect& rect, int item, bool selected) const;
  void PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const override {
    DrawItem(dc, rect, item, (state & QStyle::State_Selected) != 0);
  }

 private:
  int* m_value = nullptr;
  int* m_fillColourIndex = nullptr;
  int* m_lineColourIndex = nullptr;
};

}  // namespace vorrel
