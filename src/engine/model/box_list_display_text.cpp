// What the boxes of a layer show: their display codes kept in step with the
// layer's data fields, and the selected boxes sized to their texts.

#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"
#include "engine/platform/memory_dc.h"

#include <QList>

namespace vorrel {

int BoxList::FitSelectedToText(int mode) {
  const DiagramModel* model = GetModel();
  const Selection* selection = model ? model->GetSelection() : nullptr;
  if (!selection || !selection->GetCurrentObject()) return 0;
  // One context for all boxes: each box would otherwise make its own.
  MemoryDC dc;
  int changed = 0;
  ForEachBox([&](Box* box) {
    if (box->IsSelected() && box->FitToText(&dc, mode)) changed = 1;
  });
  return changed;
}

void BoxList::RemapDisplayCodes(const DataFieldList& fields, int all) {
  const DiagramModel* model = GetModel();
  // Without a layer there are no fields the codes could name.
  if (!model) return;
  QList<int> map;
  fields.BuildIndexMap(model->GetDataFields(), map);
  ForEachBox([&](Box* box) {
    if (all || box->IsSelected()) box->RemapDisplayCodes(map);
  });
}

}  // namespace vorrel
