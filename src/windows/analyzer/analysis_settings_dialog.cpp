/*
 * Shows the analysis and simulation pages as tabs of one dialog and moves their values to and from
 * the layer or the defaults. The pages do the loading and storing themselves; the dialog decides
 * by its mode which of their store methods accept() calls. Both pages are stored together
 * whichever tab shows, and the tab showing at that moment is kept for the caller. The two free
 * functions run the dialog modally and report whether it was accepted.
 */
#include "windows/analyzer/analysis_settings_dialog.h"

#include "engine/platform/string_table.h"
#include "windows/analyzer/create_path_options_page.h"
#include "windows/analyzer/simulation_settings_page.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kSettingsTitleId = 93722;
constexpr int kAnalysisTabTextId = 93723;
constexpr int kSimulationTabTextId = 93724;
constexpr int kRunTextId = 93725;
constexpr int kGetDefaultsTextId = 93813;
constexpr int kSetAsDefaultTextId = 93814;
constexpr int kSettingsOkTextId = 93815;
constexpr int kDefaultCaptionTextId = 93816;
}  // namespace

// Without a controller there is no layer to work on, so a null one forces defaults mode whatever
// was asked. The pages and button texts below read m_defaultsMode, so it must stay declared before
// them in the class.
AnalysisSettingsDialog::AnalysisSettingsDialog(ViewController* controller, bool defaultsMode, QWidget* parent)
    : QDialog(parent),
      m_defaultsMode(defaultsMode || !controller),
      m_tabs(new QTabWidget(this)),
      m_analysis(new CreatePathOptionsPage(m_defaultsMode, controller)),
      m_simulation(new SimulationSettingsPage(m_defaultsMode, controller)),
      m_run(new QPushButton(LoadResourceString(m_defaultsMode ? kSettingsOkTextId : kRunTextId))),
      m_getDefaults(new QPushButton(LoadResourceString(kGetDefaultsTextId))),
      m_setAsDefault(new QPushButton(LoadResourceString(kSetAsDefaultTextId))) {
  const QString title = LoadResourceString(kSettingsTitleId);
  setWindowTitle(m_defaultsMode ? LoadResourceString(kDefaultCaptionTextId).arg(title) : title);
  m_tabs->addTab(m_analysis, LoadResourceString(kAnalysisTabTextId));
  m_tabs->addTab(m_simulation, LoadResourceString(kSimulationTabTextId));
  m_analysis->Open();
  m_simulation->Open();

  auto* buttons = new QDialogButtonBox(this);
  m_run->setDefault(true);
  buttons->addButton(m_run, QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  // Buttons with ActionRole emit neither accepted nor rejected, so these two do their work and
  // leave the dialog open.
  buttons->addButton(m_getDefaults, QDialogButtonBox::ActionRole);
  buttons->addButton(m_setAsDefault, QDialogButtonBox::ActionRole);
  // Defaults mode edits the defaults themselves.
  m_getDefaults->setVisible(!m_defaultsMode);
  m_setAsDefault->setVisible(!m_defaultsMode);
  connect(buttons, &QDialogButtonBox::accepted, this, &AnalysisSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_getDefaults, &QPushButton::clicked, this, &AnalysisSettingsDialog::OnGetDefaults);
  connect(m_setAsDefault, &QPushButton::clicked, this, &AnalysisSettingsDialog::OnSetAsDefault);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
}

void AnalysisSettingsDialog::SetCurrentTab(int tab) {
  // Other values leave the tab as it is.
  if (tab == kAnalysisTab || tab == kSimulationTab) m_tabs->setCurrentIndex(tab);
}

int AnalysisSettingsDialog::GetCurrentTab() const { return m_tabs->currentIndex(); }

void AnalysisSettingsDialog::accept() {
  m_simulationChosen = GetCurrentTab() == kSimulationTab;
  if (m_defaultsMode) {
    m_analysis->StoreDefaults();
    m_simulation->StoreDefaults();
  } else {
    m_analysis->StoreIntoLayer();
    m_simulation->StoreIntoLayer();
  }
  QDialog::accept();
}

// Changes only the pages; the layer keeps its values until accept() stores them, so Cancel drops
// the loaded defaults.
void AnalysisSettingsDialog::OnGetDefaults() {
  m_analysis->LoadDefaults();
  m_simulation->LoadDefaults();
}

// Writes the defaults at once, so a later Cancel does not take them back.
void AnalysisSettingsDialog::OnSetAsDefault() {
  m_analysis->StoreDefaults();
  m_simulation->StoreDefaults();
}

bool RunAnalysisSettingsDialog(ViewController& controller, int& tab, QWidget* parent) {
  AnalysisSettingsDialog dialog(&controller, false, parent);
  dialog.SetCurrentTab(tab);
  // After Cancel, tab still holds the caller's value.
  if (dialog.exec() != QDialog::Accepted) return false;
  tab = dialog.IsSimulationChosen() ? AnalysisSettingsDialog::kSimulationTab : AnalysisSettingsDialog::kAnalysisTab;
  return true;
}

bool RunDefaultAnalysisSettingsDialog(QWidget* parent) {
  AnalysisSettingsDialog dialog(nullptr, true, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vorrel
