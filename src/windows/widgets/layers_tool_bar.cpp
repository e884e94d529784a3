#include "windows/widgets/layers_tool_bar.h"

#include "windows/widgets/control_messages.h"
#include "windows/widgets/item_tip_combo.h"

namespace vorrel {

LayersToolBar::LayersToolBar(QWidget* parent) : QToolBar(parent) {}

LayersToolBar::~LayersToolBar() = default;

void LayersToolBar::SetLayerBox(ItemTipCombo* box) {
  m_hasLayerBox = true;
  m_layerBox = box;
  SetControlId(box, kLayerBoxId);
  // Only the user's choice counts: refilling the box reports nothing.
  connect(box, &QComboBox::activated, this,
          [this](int index) { PostToWindow(parentWidget(), kMsgLayerChosen, static_cast<WPARAM>(index), 0); });
}

}  // namespace vorrel
