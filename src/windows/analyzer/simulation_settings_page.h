#pragma once

// The "Simulation" page of the Analysis & Simulation Settings dialog: how
// many runs of how many cycles, what ends a run, whether the existing runs
// are cleared and the runs start from the chosen start boxes.

#include "windows/analyzer/analysis_settings_page.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace vorrel {

class SPINER;

class SimulationSettingsPage : public AnalysisSettingsPage {
  Q_OBJECT

 public:
  static constexpr int kTerminateOnCount = 3;

  SimulationSettingsPage(bool defaultsMode, ViewController* controller, QWidget* parent = nullptr);

  SPINER* GetRunCountSpin() const { return m_runCount; }
  SPINER* GetCyclesSpin() const { return m_cycles; }
  QRadioButton* GetTerminateOnButton(int choice) const { return m_terminateOn.at(static_cast<std::size_t>(choice)); }
  QCheckBox* GetClearBox() const { return m_clear; }
  QCheckBox* GetUseStartEndBox() const { return m_useStartEnd; }

 protected:
  void TakeFields(const AnalysisSettings& from) override;
  void GiveFields(AnalysisSettings& to) const override;
  void UpdateControls() override;
  void ReadControls() override;
  void ApplyDocumentRules(const AnalysisData& paths) override;

 private:
  SPINER* m_runCount;
  SPINER* m_cycles;
  std::array<QRadioButton*, kTerminateOnCount> m_terminateOn{};
  QCheckBox* m_clear;
  QCheckBox* m_useStartEnd;
};

}  // namespace vorrel
