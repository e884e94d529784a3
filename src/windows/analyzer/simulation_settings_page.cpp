/*
 * Edits five analysis settings: two counts, what ends a run, and two yes-or-no options. The
 * inherited m_values stands between the settings objects and the widgets: TakeFields and
 * GiveFields copy into and out of it, UpdateControls shows it and ReadControls collects the
 * widgets into it. ApplyDocumentRules disables what the document cannot support and resets those
 * values in m_values.
 */
#include "windows/analyzer/simulation_settings_page.h"

#include "engine/model/analysis_data.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kRunCountSpinId = 2308;
constexpr int kCyclesSpinId = 2309;
// Runs and cycles per run: from 1 to 1000 in steps of 1.
const QString kRunValueRange = QStringLiteral("1,1000,1");
constexpr int kLeastRunSetting = 1;
constexpr int kMostRunSetting = 1000;
constexpr int kRunCountTextId = 93807;
constexpr int kCyclesTextId = 93808;
// The three choices use ids 93809 to 93811 and the next id is taken, so a fourth choice could not
// simply follow on.
constexpr int kFirstTerminateOnTextId = 93809;  // then Condition, Cycle & Condition
constexpr int kClearSimulationPathsTextId = 93812;
}  // namespace

// Each spin is given the address of its count in m_values, so the two work on the page's own copy
// and not on the settings passed to TakeFields.
SimulationSettingsPage::SimulationSettingsPage(bool defaultsMode, ViewController* controller, QWidget* parent)
    : AnalysisSettingsPage(defaultsMode, controller, parent),
      m_runCount(new SPINER(kRunCountSpinId, &m_values.RunCount, false, kMostRunSetting, kLeastRunSetting, 0)),
      m_cycles(new SPINER(kCyclesSpinId, &m_values.CyclesPerRun, false, kMostRunSetting, kLeastRunSetting, 0)),
      m_clear(new QCheckBox(LoadResourceString(kClearSimulationPathsTextId))),
      m_useStartEnd(new QCheckBox(LoadResourceString(kUseStartEndBoxesTextId))) {
  auto* layout = new QVBoxLayout(this);
  auto* counts = new QFormLayout;
  counts->addRow(LoadResourceString(kRunCountTextId), m_runCount);
  counts->addRow(LoadResourceString(kCyclesTextId), m_cycles);
  layout->addLayout(counts);
  auto* group = new QButtonGroup(this);
  // The choice number is at once the array index, the button's group id, the offset of its text
  // and the value stored in TerminateOn.
  for (int choice = 0; choice < kTerminateOnCount; ++choice) {
    auto* button = new QRadioButton(LoadResourceString(kFirstTerminateOnTextId + choice));
    m_terminateOn[static_cast<std::size_t>(choice)] = button;
    group->addButton(button, choice);
    layout->addWidget(button);
  }
  layout->addWidget(m_clear);
  layout->addWidget(m_useStartEnd);
  layout->addStretch();
  for (SPINER* spin : {m_runCount, m_cycles}) {
    spin->SetWindowText(kRunValueRange);
    spin->Initialize();
  }
}

void SimulationSettingsPage::TakeFields(const AnalysisSettings& from) {
  m_values.RunCount = from.RunCount;
  m_values.CyclesPerRun = from.CyclesPerRun;
  m_values.TerminateOn = from.TerminateOn;
  m_values.ClearSimulationPaths = from.ClearSimulationPaths;
  m_values.UseStartEndForRuns = from.UseStartEndForRuns;
}

// Writes the same five fields that TakeFields reads and leaves the rest of the target as it was; a
// new setting has to be added to both.
void SimulationSettingsPage::GiveFields(AnalysisSettings& to) const {
  to.RunCount = m_values.RunCount;
  to.CyclesPerRun = m_values.CyclesPerRun;
  to.TerminateOn = m_values.TerminateOn;
  to.ClearSimulationPaths = m_values.ClearSimulationPaths;
  to.UseStartEndForRuns = m_values.UseStartEndForRuns;
}

void SimulationSettingsPage::UpdateControls() {
  SendMessage(m_runCount, kMsgSpinRedisplay);
  SendMessage(m_cycles, kMsgSpinRedisplay);
  // A stored choice outside 0 to 2, such as 3 or -1, is shown as 0; m_values keeps the odd number
  // until ReadControls stores the checked button.
  const int choice = m_values.TerminateOn >= 0 && m_values.TerminateOn < kTerminateOnCount ? m_values.TerminateOn : 0;
  m_terminateOn[static_cast<std::size_t>(choice)]->setChecked(true);
  m_clear->setChecked(m_values.ClearSimulationPaths != 0);
  m_useStartEnd->setChecked(m_values.UseStartEndForRuns != 0);
}

void SimulationSettingsPage::ReadControls() {
  m_runCount->GetValue();
  m_cycles->GetValue();
  for (int choice = 0; choice < kTerminateOnCount; ++choice) {
    if (m_terminateOn[static_cast<std::size_t>(choice)]->isChecked()) m_values.TerminateOn = choice;
  }
  m_values.ClearSimulationPaths = m_clear->isChecked() ? 1 : 0;
  m_values.UseStartEndForRuns = m_useStartEnd->isChecked() ? 1 : 0;
}

// Changes m_values but not the checks on the widgets. UpdateControls has to follow before the next
// ReadControls, or a box that is disabled but still ticked would bring the old value back.
void SimulationSettingsPage::ApplyDocumentRules(const AnalysisData& paths) {
  const bool available = HasStartOrEndBoxes(paths);
  m_useStartEnd->setEnabled(available);
  if (!available) m_values.UseStartEndForRuns = 0;
  // Without a termination condition a run can only end on its last cycle.
  const bool condition = !paths.GetTerminationCondition().isEmpty();
  // Starts at 1 because choice 0 needs no condition and stays open as the fallback.
  for (int choice = 1; choice < kTerminateOnCount; ++choice)
    m_terminateOn[static_cast<std::size_t>(choice)]->setEnabled(condition);
  if (!condition) m_values.TerminateOn = 0;
}

}  // namespace vorrel
