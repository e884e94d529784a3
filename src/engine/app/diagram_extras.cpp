/*
 * Applies a changed extras record to a layer, recording the undo step while the old record is
 * still in place and refreshing the display after the new one is stored.
 */
#include "engine/app/diagram_extras.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

namespace vorrel {

void StoreDiagramExtras(ViewController& controller, DiagramModel& layer, const BreakCharacterFlags& extras) {
  controller.RecordUndo(kUndoDiagramData, 0, nullptr, 0, 0, 0, QString());
  layer.GetProperties().breakCharacters = extras;
  layer.ApplyExtrasToDisplay();
  if (BoxList* boxes = layer.GetBoxList()) boxes->ResetTextLayouts();
}

}  // namespace vorrel
