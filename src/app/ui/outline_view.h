#pragma once

// The Outline view of a document window (the third view, in the right
// pane). Its tree of the diagram's boxes is not built yet: it stands in its
// place and records what the document asks of it.

#include "controls/stand_in_view.h"
#include "view/partner_view.h"

namespace vorrel {

class OutlineView : public StandInView<PartnerView> {
 public:
  using StandInView::StandInView;
};

}  // namespace vorrel
