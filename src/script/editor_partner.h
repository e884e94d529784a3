#pragma once

// The engine side of the script Editor of a document window: what the view
// controller and the document ask of it. The Editor view implements it.

#include "view/partner_view.h"

namespace vorrel {

class Box;

class EditorPartner : public PartnerView {
 public:
  // Puts the "!" that hides the lines the box leads to into the box's
  // script line, or takes it out, as the Editor's own edit; false when the
  // Editor leaves it to the controller.
  virtual bool ToggleIncomingLineMarker(Box* /*box*/) { return false; }
};

}  // namespace vorrel
