#pragma once

// The colour button of the property pages: every click opens the popup and
// tells the page, and a choice tells the page that the choice ended, what
// was chosen and, when it changed, the new colour, so that the page can
// repaint its sample and enable Apply.

#include "windows/widgets/color_button.h"

namespace vorrel {

class PageColorButton : public CColorButton {
  Q_OBJECT

 public:
  explicit PageColorButton(QWidget* parent = nullptr) : CColorButton(parent) {}

  // For a page that keeps the colour as a palette index: shows the index's
  // colour, which Automatic then stands for.
  void ShowPaletteIndex(int index);
  // The palette index of a colour the user chose (Automatic: the colour
  // shown until then), shown from now on.
  int TakePaletteChoice(COLORREF colour);

 protected:
  void OnClicked() override;
  void OnSelEndOK(COLORREF colour) override;
};

}  // namespace vorrel
