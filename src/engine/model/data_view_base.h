#pragma once

// The engine side of the Data view of a document window: what the view
// controller and the document ask of it. The Data view implements it.

#include "engine/platform/command_ids.h"
#include "engine/platform/partner_view.h"

#include <QString>

namespace vorrel {

class DataFieldList;
class ViewController;
struct FindHit;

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

  // --- What the document's data commands ask.
  // The selection lies in data cells of box rows.
  virtual bool CanReceiveData() const { return false; }
  // The grid exists and shows the layer.
  virtual bool IsGridReady() const { return false; }
  // Appends the template's fields one undo step each; replace 1 drops the
  // layer's own fields first.
  virtual void AddTemplateFields(const DataFieldList& /*fields*/, int /*replace*/) {}
  // The tables of the layers the user picks into one workbook; 1 when it
  // was written.
  virtual int ExportLayersToExcel(const QString& /*path*/) { return 0; }
  // The query, import and Manage Data Queries commands of the document.
  virtual void RunDataCommand(CommandId /*id*/) {}
};

}  // namespace vorrel
