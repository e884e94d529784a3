/*
 * Edits the four path generation settings of an AnalysisSettings through radio buttons and check
 * boxes. TakeFields and GiveFields copy just these four between a settings object and m_values,
 * leaving its other fields alone. UpdateControls carries m_values to the controls and ReadControls
 * carries them back, so edits reach GiveFields only after ReadControls.
 */
#include "windows/analyzer/create_path_options_page.h"

#include "engine/model/analysis_data.h"
#include "engine/platform/string_table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kFirstPathModeTextId = 93800;  // then the three other modes
constexpr int kClearAnalysisPathsTextId = 93804;
constexpr int kAnalyzeAllLayersTextId = 93806;
}  // namespace

CreatePathOptionsPage::CreatePathOptionsPage(bool defaultsMode, ViewController* controller, QWidget* parent)
    : AnalysisSettingsPage(defaultsMode, controller, parent),
      m_clear(new QCheckBox(LoadResourceString(kClearAnalysisPathsTextId))),
      m_useStartEnd(new QCheckBox(LoadResourceString(kUseStartEndBoxesTextId))),
      m_allLayers(new QCheckBox(LoadResourceString(kAnalyzeAllLayersTextId))) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  // The mode serves as array index, button id and text offset, so mode 2 takes text 93802; the
  // text ids must stay consecutive and in mode order.
  for (int mode = 0; mode < kModeCount; ++mode) {
    m_modes[static_cast<std::size_t>(mode)] = new QRadioButton(LoadResourceString(kFirstPathModeTextId + mode));
    group->addButton(m_modes[static_cast<std::size_t>(mode)], mode);
    layout->addWidget(m_modes[static_cast<std::size_t>(mode)]);
  }
  layout->addWidget(m_clear);
  layout->addWidget(m_useStartEnd);
  layout->addWidget(m_allLayers);
  layout->addStretch();
}

void CreatePathOptionsPage::TakeFields(const AnalysisSettings& from) {
  m_values.PathMode = from.PathMode;
  m_values.ClearAnalysisPaths = from.ClearAnalysisPaths;
  m_values.UseStartEndForPaths = from.UseStartEndForPaths;
  m_values.AnalyzeAllLayers = from.AnalyzeAllLayers;
}

void CreatePathOptionsPage::GiveFields(AnalysisSettings& to) const {
  to.PathMode = m_values.PathMode;
  to.ClearAnalysisPaths = m_values.ClearAnalysisPaths;
  to.UseStartEndForPaths = m_values.UseStartEndForPaths;
  to.AnalyzeAllLayers = m_values.AnalyzeAllLayers;
}

// An invalid mode is replaced only on screen: a stored 7 checks button 0 and stays 7 in m_values
// until ReadControls writes 0.
void CreatePathOptionsPage::UpdateControls() {
  // A stored mode outside the four shows as the first.
  const int mode = m_values.PathMode >= 0 && m_values.PathMode < kModeCount ? m_values.PathMode : 0;
  m_modes[static_cast<std::size_t>(mode)]->setChecked(true);
  m_clear->setChecked(m_values.ClearAnalysisPaths != 0);
  m_useStartEnd->setChecked(m_values.UseStartEndForPaths != 0);
  m_allLayers->setChecked(m_values.AnalyzeAllLayers != 0);
}

void CreatePathOptionsPage::ReadControls() {
  for (int mode = 0; mode < kModeCount; ++mode) {
    // The button group is exclusive, so at most one button matches; with none checked, PathMode
    // keeps its value.
    if (m_modes[static_cast<std::size_t>(mode)]->isChecked()) m_values.PathMode = mode;
  }
  m_values.ClearAnalysisPaths = m_clear->isChecked() ? 1 : 0;
  m_values.UseStartEndForPaths = m_useStartEnd->isChecked() ? 1 : 0;
  m_values.AnalyzeAllLayers = m_allLayers->isChecked() ? 1 : 0;
}

// Without start or end boxes the option is disabled and its value cleared. The check mark itself
// is not changed here, so UpdateControls must run afterwards to show the cleared value; a
// ReadControls before that would read the old mark back.
void CreatePathOptionsPage::ApplyDocumentRules(const AnalysisData& paths) {
  const bool available = HasStartOrEndBoxes(paths);
  m_useStartEnd->setEnabled(available);
  if (!available) m_values.UseStartEndForPaths = 0;
}

}  // namespace vorrel
