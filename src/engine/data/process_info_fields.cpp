/*
 * Replays a log of field edits on the value list of each box, so that values stay lined up with
 * the field names. ApplyProcessInfoFields walks the layers and hands each box's list to
 * ApplyProcessInfoChanges.
 */
#include "engine/data/process_info_fields.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"

#include <algorithm>

namespace vorrel {

void ApplyProcessInfoChanges(QStringList& values, const std::vector<ProcessInfoChange>& log, int oldNameCount) {
  while (values.size() < oldNameCount) values.append(QString());
  for (const ProcessInfoChange& change : log) {
    switch (change.kind) {
      case ProcessInfoChange::kInsert:
        // The new value goes to the end whatever the index says.
        values.append(QString());
        break;
      case ProcessInfoChange::kDelete:
        if (change.index >= 0 && change.index < values.size()) values.removeAt(change.index);
        break;
      case ProcessInfoChange::kMove:
        if (change.index >= 0 && change.index < values.size() && change.secondIndex >= 0) {
          const QString value = values.takeAt(change.index);
          // The target counts after the removal: moving 1 to 3 in a, b, c, d gives a, c, d, b.
          values.insert(std::min<qsizetype>(change.secondIndex, values.size()), value);
        }
        break;
      default:
        break;
    }
  }
}

void ApplyProcessInfoFields(LayerList& layers, const QStringList& names, const std::vector<ProcessInfoChange>& log) {
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel* layer = layers.GetAt(i);
    if (!layer) continue;
    // Must be read before the names are replaced, as the log starts from the old list.
    const int oldCount = static_cast<int>(layer->GetProcessFieldNames().size());
    layer->GetProcessFieldNames() = names;
    BoxList* boxes = layer->GetBoxList();
    if (!boxes || log.empty()) continue;
    for (Box* box : boxes->GetBoxes()) ApplyProcessInfoChanges(box->GetProcessStrings(), log, oldCount);
  }
}

}  // namespace vorrel
