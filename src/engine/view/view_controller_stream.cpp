// The controller's part of the document stream: what it keeps in the layer
// list before the layers are written, and how a document that was read is
// brought up to date.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/file_version.h"
#include "engine/view/view_controller.h"

namespace vorrel {

namespace {
// The zoom percent is stored from this version on.
constexpr int kFirstStoredZoomVersion = 6294;
// Objects of older documents keep no RGB copies of their palette colours.
constexpr int kFirstStoredColorsVersion = 6329;

void UpdateStoredColors(ObjectList* list) {
  if (!list) return;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) static_cast<DiagramObject*>(e)->UpdateStoredColors();
}
}  // namespace

void ViewController::PrepareWrite() { m_layers->SetZoomPercent(m_zoom.GetPercent()); }

void ViewController::ReadDocument(std::unique_ptr<LayerList> layers, int fileVersion) {
  SetLayerList(std::move(layers));
  if (fileVersion > kCurrentFileVersion) return;
  DiagramModel* model = GetModel();
  if (model && fileVersion >= kFirstStoredZoomVersion)
    m_zoom.SetPercent(ViewZoom::ClampStoredPercent(m_layers->GetZoomPercent()));
  m_layers->RebuildLayerNumbers();
  FixUpZoomAfterLoad();
  if (!model || fileVersion >= kFirstStoredColorsVersion) return;
  UpdateStoredColors(model->GetBoxList());
  UpdateStoredColors(model->GetConnectorLines());
  UpdateStoredColors(model->GetListOfKind(kFreeShapeKind));
  UpdateStoredColors(model->GetListOfKind(kFreeLineKind));
}

}  // namespace vorrel
