/*
 * Runs the diagram properties container over the global default model properties and page grid,
 * and writes its m_properties and m_grid back in Store.
 */
#include "windows/app/default_diagram_prop_container_dlg.h"

#include "engine/model/default_model_properties.h"
#include "engine/model/default_page_grid.h"

namespace vorrel {

namespace {
constexpr int kDefaultDiagramCaptionId = 42624;  // "Default Diagram Properties"
constexpr int kDefaultDiagramTopicId = 283;      // "defaultdiagramproperties.htm"
}  // namespace

DEFAULT_DIAGRAM_PROP_CONTAINER_DLG::DEFAULT_DIAGRAM_PROP_CONTAINER_DLG(QWidget* parent)
    : DiagramPropertiesContainer(DefaultModelProperties(), DefaultPageGrid(),
                                 {kDefaultDiagramCaptionId, kRectKey, kDefaultDiagramTopicId, false}, parent) {}

// The relayout value goes unused, since the records written are defaults and not those of an open
// diagram.
void DEFAULT_DIAGRAM_PROP_CONTAINER_DLG::Store(int) {
  DefaultModelProperties() = m_properties;
  DefaultPageGrid() = m_grid;
}

}  // namespace vorrel
