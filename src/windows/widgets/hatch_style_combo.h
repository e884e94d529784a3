#pragma once

// The fill-pattern list of the fill pages: a solid fill and the six hatch
// patterns, each drawn as a swatch in the object's fill colour. The page
// owns the colour index (or the whole format, whose first style value is
// the fill colour) and the pattern index; the list reads the first and
// writes the second when the user chooses.

#include "engine/platform/colorref.h"
#include "windows/widgets/owner_drawn_combo.h"

#include <QtGlobal>

namespace vorrel {

class ObjectFormat;

class HatchStyleCombo : public OwnerDrawnCombo {
  Q_OBJECT

 public:
  // Solid, then the six hatches: the item index is the pattern index.
  static constexpr int kPatternCount = 7;
  // Palette colours of the swatches without a colour and when disabled.
  static constexpr int kUnboundColor = 9;
  static constexpr int kCustomColorIndex = 40;

  explicit HatchStyleCombo(QWidget* parent = nullptr);

  // Binds the page's values; itemsPresent says the items are already there.
  void Bind(qint32* colorIndex, qint32* selection, bool itemsPresent = false);
  // The colour comes from the format's fill, its custom colour for index 40.
  void BindFill(ObjectFormat* format, qint32* selection, bool itemsPresent = false);
  // Selects the item the bound selection names.
  void Refresh();
  void SetSelection(int n);

  // The colour the swatches are drawn in, as the control is now.
  COLORREF GetSwatchColor() const;
  void PaintItem(CDC& dc, const Rect& rect, int item, QStyle::State state) const override;

 private:
  void AddItems(bool itemsPresent);
  void OnSelChange(int index);

  qint32* m_colorIndex = nullptr;
  ObjectFormat* m_format = nullptr;
  qint32* m_selection = nullptr;
};

}  // namespace vorrel
