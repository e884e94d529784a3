// Drawing the current layer: the mapping of the render mode, the layer's
// objects, the page connectors that the last pagination made and, on screen,
// the selection's marks.

#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/layer_list.h"
#include "engine/platform/cdc.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/view_controller.h"

namespace vorrel {

void ViewController::PrepareOutputDC(CDC* dc) {
  if (!dc) return;
  const int mode = RenderMode();
  if (mode == kRenderPrint) {
    PageLayout& pages = m_layers->GetPageLayout();
    pages.DrawPageDecorations(dc);
    pages.PrepareDC(dc);
    return;
  }
  // A metafile takes the caller's mapping.
  if (mode == kRenderMetafile) return;
  dc->SetMapMode(MapMode::Isotropic);
  if (dc->IsPrinting()) return;
  Size window;
  Size viewport;
  m_zoom.GetWindowExtent(window);
  m_zoom.GetViewportExtent(viewport);
  dc->SetWindowExt(window);
  dc->SetViewportExt(viewport);
}

void ViewController::Draw(CDC* dc, const Rect&) {
  DiagramModel* model = GetModel();
  if (!dc || !model || !m_drawingEnabled) return;
  model->LayoutTexts();
  PrepareOutputDC(dc);
  model->Draw(dc);
  PageLayout& pages = m_layers->GetPageLayout();
  if (pages.options.PrintsConnectors()) pages.DrawAll(dc);
  if (RenderMode() != kRenderScreen || !m_selection.GetCurrentObject()) return;
  for (DiagramObject* object : m_selection.GetSelectedObjects()) object->DrawSelection(dc);
}

}  // namespace vorrel
