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

  // What the data-fields grid asks of the view around it: select the box of
  // a clicked or found cell in the diagram, show the current cell in the
  // entry bar, and whether every data cell is read-only.
  virtual void SelectBoxOfCell(int /*row*/, int /*column*/) {}
  virtual void UpdateEntryBar() {}
  virtual bool IsReadOnly() const { return false; }
};

}  // namespace vorrel
