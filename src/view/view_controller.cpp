/*
 * Ties a view's selection to its current layer and picks the window that hears of changes, falling
 * back to one main window shared by all controllers.
 */
#include "view/view_controller.h"

#include "document/diagram_model.h"
#include "document/layer_list.h"

namespace vorrel {

namespace {
MessageTarget* g_mainWindow = nullptr;
}  // namespace

ViewController::ViewController() : m_layers(std::make_unique<LayerList>()) {
  m_selection.SetController(this);
  m_layers->SetController(this);
}

ViewController::~ViewController() = default;

void ViewController::SetModel(DiagramModel* model) {
  // Deselects while the old layer still exists; SetLayerList relies on this when it passes null
  // before replacing the layers.
  m_selection.SelectObject(nullptr, 0);
  m_model = model;
  if (model) model->SetSelection(&m_selection);
  m_selection.SetLists(model);
}

MessageTarget* ViewController::GetFrame() const { return m_frame ? m_frame : g_mainWindow; }

MessageTarget* ViewController::GetMainWindow() { return g_mainWindow; }

void ViewController::SetMainWindow(MessageTarget* window) { g_mainWindow = window; }

}  // namespace vorrel
