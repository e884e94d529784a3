#include "engine/document/analysis_condition_steps.h"

#include "engine/document/document_dialogs.h"
#include "engine/model/analysis_data.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/view/view_controller.h"

#include <QStringList>

namespace vorrel {

bool EditTerminationCondition(ViewController& controller, DocumentDialogs& dialogs) {
  DiagramModel* model = controller.GetModel();
  if (!model) return false;
  QStringList names;
  model->GetDataFields().GetNames(names);
  AnalysisData& paths = controller.GetLayerList().GetAnalysisData();
  // The dialog shows the joining signs as the words they stand for; what it
  // gives back is stored as shown.
  QString condition = paths.GetTerminationCondition();
  condition.replace(u'&', QStringLiteral(" AND ")).replace(u'|', QStringLiteral(" OR "));
  if (!dialogs.RunTerminationCondition(names, condition)) return false;
  paths.SetTerminationCondition(condition);
  return true;
}

bool EditDataFieldVisibility(ViewController& controller, DocumentDialogs& dialogs) {
  DiagramModel* model = controller.GetModel();
  if (!model) return false;
  QStringList names;
  model->GetDataFields().GetNames(names);
  QList<quint8> visible;
  model->GetDataFields().GetVisibility(visible);
  if (!dialogs.RunFieldVisibility(names, visible)) return false;
  // Every layer's field at the same position takes the flag; fields past
  // the flags keep theirs. The layers are reached through the list, so the
  // current layer stays current.
  LayerList& layers = controller.GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) layers.GetAt(i)->GetDataFields().SetVisibility(visible);
  return true;
}

}  // namespace vorrel
