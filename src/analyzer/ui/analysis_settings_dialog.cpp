/*
 * Shows the settings as a checkbox and two rows of spin boxes, and reads them back into a new
 * AnalysisSettings. The spin box at index i edits value i, so the index constants of
 * analysis_settings.h also fix the order on screen. The checkbox decides which row can be edited.
 */
#include "analyzer/ui/analysis_settings_dialog.h"

#include "platform/string_table.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace vorrel {

namespace {
constexpr int kSettingsTitle = 93722;
constexpr int kSimulationText = 93723;
constexpr int kAnalysisGroup = 93724;
constexpr int kSimulationGroup = 93725;

// Both arrays share N, so a group with more values than spin boxes does not compile. The new group
// has no parent until the caller adds it to the dialog's layout.
template <size_t N>
QGroupBox* ValueGroup(int titleId, const std::array<int, N>& values, std::array<QSpinBox*, N>& boxes) {
  auto* group = new QGroupBox(LoadResourceString(titleId));
  auto* row = new QHBoxLayout(group);
  for (size_t i = 0; i < N; ++i) {
    boxes[i] = new QSpinBox;
    // The range has to come before the value: a spin box starts with 0 to 99 and would cut 500
    // down to 99.
    boxes[i]->setRange(0, INT_MAX);
    boxes[i]->setValue(values[i]);
    row->addWidget(boxes[i]);
  }
  return group;
}
}  // namespace

AnalysisSettingsDialog::AnalysisSettingsDialog(const AnalysisSettings& settings, QWidget* parent)
    : QDialog(parent), m_simulate(new QCheckBox(LoadResourceString(kSimulationText))) {
  setWindowTitle(LoadResourceString(kSettingsTitle));
  auto* layout = new QVBoxLayout(this);
  m_simulate->setChecked(settings.simulate != 0);
  layout->addWidget(m_simulate);
  QGroupBox* analysis = ValueGroup(kAnalysisGroup, settings.analysisValues, m_analysis);
  QGroupBox* simulation = ValueGroup(kSimulationGroup, settings.simulationValues, m_simulation);
  layout->addWidget(analysis);
  layout->addWidget(simulation);
  // Only the values of the chosen run can be edited.
  const auto follow = [analysis, simulation](bool simulate) {
    analysis->setEnabled(!simulate);
    simulation->setEnabled(simulate);
  };
  // The toggled signal comes only with a change, so the opening state is applied by hand.
  follow(m_simulate->isChecked());
  connect(m_simulate, &QCheckBox::toggled, this, follow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

AnalysisSettings AnalysisSettingsDialog::GetSettings() const {
  AnalysisSettings settings;
  settings.simulate = m_simulate->isChecked() ? 1 : 0;
  // The disabled group is read as well, so its values survive the dialog.
  for (size_t i = 0; i < m_analysis.size(); ++i) settings.analysisValues[i] = m_analysis[i]->value();
  for (size_t i = 0; i < m_simulation.size(); ++i) settings.simulationValues[i] = m_simulation[i]->value();
  return settings;
}

}  // namespace vorrel
