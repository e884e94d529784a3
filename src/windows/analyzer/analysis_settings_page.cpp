/*
 * Moves a page's settings between its controls, its own copy of the block and either the current
 * layer or the defaults. Loading runs TakeFields, then the document's rules, then UpdateControls;
 * storing runs ReadControls first, so that GiveFields hands over what the controls show now.
 */
#include "windows/analyzer/analysis_settings_page.h"

#include "engine/model/analysis_data.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/diagram_model.h"
#include "engine/view/view_controller.h"

namespace vorrel {

bool HasStartOrEndBoxes(const AnalysisData& paths) {
  return !paths.GetStartPairs().empty() || !paths.GetEndPairs().empty();
}

AnalysisSettingsPage::AnalysisSettingsPage(bool defaultsMode, ViewController* controller, QWidget* parent)
    : QWidget(parent), m_defaultsMode(defaultsMode), m_controller(controller) {}

AnalysisSettings* AnalysisSettingsPage::LayerSettings() const {
  DiagramModel* layer = m_controller ? m_controller->GetModel() : nullptr;
  return layer ? &layer->GetProperties().analysisSettings : nullptr;
}

void AnalysisSettingsPage::Open() {
  if (m_defaultsMode || !m_controller)
    LoadDefaults();
  else
    LoadFromLayer();
}

void AnalysisSettingsPage::ShowLoaded() {
  // Values the document cannot use are not offered, whether they came from
  // the layer or from the defaults.
  if (!m_defaultsMode && m_controller) ApplyDocumentRules(m_controller->GetPathList());
  // Comes after the rules, so that the controls show the fields as the rules left them.
  UpdateControls();
}

void AnalysisSettingsPage::LoadFromLayer() {
  // Without a layer the page keeps the values it had, and they are still checked and shown.
  if (const AnalysisSettings* layer = LayerSettings()) TakeFields(*layer);
  ShowLoaded();
}

void AnalysisSettingsPage::StoreIntoLayer() {
  ReadControls();
  if (AnalysisSettings* layer = LayerSettings()) GiveFields(*layer);
}

void AnalysisSettingsPage::LoadDefaults() {
  TakeFields(DefaultModelProperties().analysisSettings);
  ShowLoaded();
}

void AnalysisSettingsPage::StoreDefaults() {
  ReadControls();
  GiveFields(DefaultModelProperties().analysisSettings);
}

}  // namespace vorrel
