// The controller's layers: making, deleting and switching them, and the
// bindings that follow the current layer.

#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/view/view_controller.h"

namespace vorrel {

// Keeps the zoom, selection, tracker and page layout bound to whichever layer of the list is
// current. Operations that make, delete or switch a layer clear the selection first, change the
// list, and then rebind those helpers through one shared attach step, which also brings page
// orientation and scroll extent in line. That step accepts having no layer and then binds null.
// Code that frees a layer or the whole list must unbind the helpers beforehand, because they hold
// raw pointers into it. A counted hold puts off reloading the Editor's script while several
// switches run.
void ViewController::AttachCurrentModel() {
  DiagramModel* model = GetModel();
  m_selection.SetLists(model);
  m_zoom.SetPageGrid(model ? &model->GetPageGrid() : nullptr);
  if (model) {
    model->SetZoom(&m_zoom);
    model->SetSelection(&m_selection);
  }
  m_tracker.SetModel(model);
  m_layers->GetPageLayout().SetLayer(model);
  m_layers->GetPageLayout().SetOwner(m_layers.get());
  SyncPageOrientation();
  UpdateViewExtent();
}

void ViewController::CreateLayer() {
  ClearSelection();
  auto* first = static_cast<DiagramModel*>(m_layers->GetFirst());
  // Read before the new layer is added, so that it gets the first layer's page size; in an empty
  // list the new layer keeps the size it was made with.
  const Size page = first ? first->GetPageGrid().GetPageSizeAsSize() : Size();
  DiagramModel* layer = m_layers->AddLayer();
  if (first) layer->GetPageGrid().SetPageSize(page.cx, page.cy);
  AttachCurrentModel();
}

void ViewController::DeleteCurrentLayer() {
  DiagramModel* layer = GetModel();
  if (!layer) return;
  ClearSelection();
  // Taken before the delete because the layer can't be asked afterwards. When the last layer goes
  // there is no next one, and the first becomes current.
  ListElement* next = layer->GetNext();
  if (OleObjectList* items = layer->GetOleObjects()) items->DeleteAll();
  // Nothing may point into the layer while it goes.
  if (m_layers->GetPageLayout().GetLayer() == layer) m_layers->GetPageLayout().SetLayer(nullptr);
  m_zoom.SetPageGrid(nullptr);
  m_tracker.SetModel(nullptr);
  m_selection.SetLists(nullptr);
  delete layer;
  m_layers->RenumberObjects();
  m_layers->Find(next ? next : m_layers->GetFirst());
  AttachCurrentModel();
}

void ViewController::RemoveAllButOneLayer() {
  while (m_layers->GetLayerCount() > 1) DeleteCurrentLayer();
  // The remaining layer is emptied instead of deleted, so the controller still has a model to
  // bind.
  if (DiagramModel* layer = GetModel()) layer->RemoveAll();
  m_layers->RenumberReferences();
}

void ViewController::SwitchToLayer(int index) {
  ClearSelection();
  m_layers->SetCurrentIndex(index);
  ShowCurrentLayer();
  if (const DataViewBase* data = GetDataView(); data && data->IsWindowVisible())
    SendMessage(GetDataView(), kMsgLayerSwitched);
  PostMessage(GetFrame(), kMsgLayersChanged);
  PostMessage(GetFrame(), kMsgCurrentLayerChanged);
}

void ViewController::SwitchToLayerObject(DiagramModel* model) {
  // A model owned by another list is ignored, since looking it up here could not make it current.
  if (!model || model->GetOwner() != m_layers.get()) return;
  ClearSelection();
  m_layers->Find(model);
  ShowCurrentLayer();
  PostMessage(GetFrame(), kMsgLayersChanged);
  PostMessage(GetFrame(), kMsgCurrentLayerChanged);
}

// The steps both switches share once the layer is current.
void ViewController::ShowCurrentLayer() {
  AttachCurrentModel();
  InvalidateView();
  if (m_viewWnd) m_viewWnd->SetFocus();
  if (m_editorTextHolds == 0) SendMessage(GetEditView(), kMsgReloadScript);
}

ViewController::EditorTextHold::EditorTextHold(ViewController& controller) : m_controller(controller) {
  // Only the outermost hold remembers the layer; nested ones just raise the count.
  if (m_controller.m_editorTextHolds++ == 0) m_controller.m_editorTextLayer = m_controller.GetModel();
}

ViewController::EditorTextHold::~EditorTextHold() {
  if (--m_controller.m_editorTextHolds > 0) return;
  // Compares the layer at the start with the one at the end: going from A to B and back to A under
  // a hold reloads nothing, while ending on B reloads once.
  if (m_controller.GetModel() != m_controller.m_editorTextLayer) SendMessage(m_controller.GetEditView(), kMsgReloadScript);
  m_controller.m_editorTextLayer = nullptr;
}

void ViewController::ClearDiagram() {
  m_undo.Clear();
  RemoveAllButOneLayer();
  if (DiagramModel* layer = GetModel()) layer->GetFontTable().RemoveAll();
  SendMessage(GetEditView(), kMsgClearScript);
}

void ViewController::Reset() {
  m_modelChanged = 0;
  m_refreshPending = 0;
  CreateLayer();
  m_viewState.fill(0);
}

void ViewController::SetLayerList(std::unique_ptr<LayerList> layers) {
  if (!layers) return;
  // The history and the selection still point into the old layers.
  m_undo.Clear();
  ClearSelection();
  m_selection.SetLists(nullptr);
  m_tracker.SetModel(nullptr);
  m_zoom.SetPageGrid(nullptr);
  // The old list is destroyed here, which is why every helper was unbound above.
  m_layers = std::move(layers);
  m_layers->SetController(this, this);
  if (!m_layers->GetCurrentLayer()) m_layers->SetCurrentIndex(0);
  AttachCurrentModel();
}

}  // namespace vorrel
