/*
 * Reports clicks and finished choices to the parent, after the button's own state is up to date.
 */
#include "controls/page_color_button.h"

namespace vorrel {

void PageColorButton::OnClicked() {
  SetPopupOpen(true);
  OpenPopup();
  SendToParent(kMsgColorPopupOpened, GetColor());
}

void PageColorButton::OnSelEndOK(COLORREF colour) {
  SetPopupOpen(false);
  // Taken before SetColor replaces it, for the comparison below.
  const COLORREF old = GetColor();
  SetColor(colour);
  RememberChoice(colour);
  SendToParent(kMsgColorChoiceEnded, colour);
  SendToParent(kMsgColorChosen, colour);
  if (colour != old) SendToParent(kMsgColorHot, colour);
}

}  // namespace vorrel
