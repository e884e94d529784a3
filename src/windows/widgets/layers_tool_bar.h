#pragma once

// The Layers bar: it carries the layer box, whose choice goes to the frame
// the bar belongs to as the chosen layer's index (0x826).

#include <QToolBar>

namespace vorrel {

class ItemTipCombo;

class LayersToolBar : public QToolBar {
  Q_OBJECT

 public:
  static constexpr int kLayerBoxId = 2207;

  explicit LayersToolBar(QWidget* parent = nullptr);
  ~LayersToolBar() override;

  // Null until the Layers bar's creation made it.
  ItemTipCombo* GetLayerBox() const { return m_layerBox; }
  bool HasLayerBox() const { return m_hasLayerBox; }
  // Takes the box and reports the user's choices in it.
  void SetLayerBox(ItemTipCombo* box);

 private:
  ItemTipCombo* m_layerBox = nullptr;
  bool m_hasLayerBox = false;
};

}  // namespace vorrel
