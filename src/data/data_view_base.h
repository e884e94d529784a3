#pragma once

// The engine side of the Data view of a document window: what the view
// controller and the document ask of it. The Data view implements it.

#include "view/partner_view.h"

#include <QString>

namespace vorrel {

class ViewController;
struct FindHit;

class DataViewBase : public PartnerView {
 public:
  // The document links the Data view to its diagram's controller.
  virtual void SetController(ViewController* /*controller*/) {}

  // --- Find and Replace over the grid's cells, with the texts and the next
  // position of the shared grid search state. An empty field name or "All"
  // searches every field. 1 when a cell was found.
  virtual int FindNext(const QString& /*field*/) { return 0; }
  // As FindNext, describing the cell in the hit instead of selecting it.
  virtual int FindForReplace(const QString& /*field*/, FindHit& /*hit*/) { return 0; }
  virtual void ReplaceCurrent() {}
  virtual void ReplaceAll() {}
  // Selects the grid's cell of a listed match.
  virtual void SelectCell(int /*row*/, int /*column*/) {}
};

}  // namespace vorrel
