#pragma once

// The "Analysis" page of the Analysis & Simulation Settings dialog: which
// paths a generation keeps, whether it clears the existing analysis paths,
// starts from the chosen start and end boxes and from every layer.

#include "windows/analyzer/analysis_settings_page.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace vorrel {

class CreatePathOptionsPage : public AnalysisSettingsPage {
  Q_OBJECT

 public:
  static constexpr int kModeCount = 4;

  CreatePathOptionsPage(bool defaultsMode, ViewController* controller, QWidget* parent = nullptr);

  QRadioButton* GetModeButton(int mode) const { return m_modes.at(static_cast<std::size_t>(mode)); }
  QCheckBox* GetClearBox() const { return m_clear; }
  QCheckBox* GetUseStartEndBox() const { return m_useStartEnd; }
  QCheckBox* GetAllLayersBox() const { return m_allLayers; }

 protected:
  void TakeFields(const AnalysisSettings& from) override;
  void GiveFields(AnalysisSettings& to) const override;
  void UpdateControls() override;
  void ReadControls() override;
  void ApplyDocumentRules(const AnalysisData& paths) override;

 private:
  std::array<QRadioButton*, kModeCount> m_modes{};
  QCheckBox* m_clear;
  QCheckBox* m_useStartEnd;
  QCheckBox* m_allLayers;
};

}  // namespace vorrel
