#pragma once

// The colour button of the property pages: every click opens the popup and
// tells the page, and a choice tells the page that the choice ended, what
// was chosen and, when it changed, the new colour, so that the page can
// repaint its sample and enable Apply.

#include "controls/color_button.h"

namespace vorrel {

class PageColorButton : public CColorButton {
  Q_OBJECT

 public:
  explicit PageColorButton(QWidget* parent = nullptr) : CColorButton(parent) {}

 protected:
  void OnClicked() override;
  void OnSelEndOK(COLORREF colour) override;
};

}  // namespace vorrel
