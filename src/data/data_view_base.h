#pragma once

// The engine side of the Data view of a document window: what the view
// controller and the document ask of it. The Data view implements it.

#include "view/partner_view.h"

namespace vorrel {

class ViewController;

class DataViewBase : public PartnerView {
 public:
  // The document links the Data view to its diagram's controller.
  virtual void SetController(ViewController* /*controller*/) {}
};

}  // namespace vorrel
