#pragma once

// Analysis & Simulation Settings: whether to run a simulation, the values
// of a path generation and those of a simulation run.

#include "analyzer/analysis_settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QSpinBox;

namespace vorrel {

class AnalysisSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AnalysisSettingsDialog(const AnalysisSettings& settings, QWidget* parent = nullptr);

  AnalysisSettings GetSettings() const;
  QCheckBox* SimulationBox() const { return m_simulate; }
  QSpinBox* AnalysisValue(int index) const { return m_analysis[static_cast<size_t>(index)]; }
  QSpinBox* SimulationValue(int index) const { return m_simulation[static_cast<size_t>(index)]; }

 private:
  QCheckBox* m_simulate;
  std::array<QSpinBox*, 4> m_analysis{};
  std::array<QSpinBox*, 5> m_simulation{};
};

}  // namespace vorrel
