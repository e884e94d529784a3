/*
 * Reports the steps of a colour choice to the parent as messages, and translates between colours
 * and palette indices for pages that store an index.
 */
#include "windows/widgets/page_color_button.h"

#include "engine/util/palette.h"

namespace vorrel {

void PageColorButton::OnClicked() {
  SetPopupOpen(true);
  OpenPopup();
  SendToParent(kMsgColorPopupOpened, GetColor());
}

void PageColorButton::OnSelEndOK(COLORREF colour) {
  SetPopupOpen(false);
  // Read before SetColor replaces it, so that the last message goes out only on a real change.
  const COLORREF old = GetColor();
  SetColor(colour);
  RememberChoice(colour);
  SendToParent(kMsgColorChoiceEnded, colour);
  SendToParent(kMsgColorChosen, colour);
  if (colour != old) SendToParent(kMsgColorHot, colour);
}

void PageColorButton::ShowPaletteIndex(int index) {
  const COLORREF colour = GetPaletteColor(index);
  SetColor(colour);
  SetDefaultColor(colour);
}

int PageColorButton::TakePaletteChoice(COLORREF colour) {
  // Automatic is replaced by the default colour, which ShowPaletteIndex sets together with the
  // shown one.
  const int index = GetPaletteIndex(colour == kAutomaticColor ? GetDefaultColor() : colour);
  ShowPaletteIndex(index);
  return index;
}

}  // namespace vorrel
