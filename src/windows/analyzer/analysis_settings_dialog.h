#pragma once

// "Analysis & Simulation Settings": the path generation and simulation
// settings of the current layer on two tabs. In run mode its default button
// reads "Run" and stores both pages into the layer; the caller then starts
// the engine of the tab that was showing. In defaults mode it edits the
// settings that new layers take and starts nothing.

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace vorrel {

class CreatePathOptionsPage;
class SimulationSettingsPage;
class ViewController;

class AnalysisSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  enum Tab : int { kAnalysisTab = 0, kSimulationTab = 1 };

  // Defaults mode needs no controller; run mode works on its current
  // layer.
  AnalysisSettingsDialog(ViewController* controller, bool defaultsMode, QWidget* parent = nullptr);

  // The tab shown first.
  void SetCurrentTab(int tab);
  int GetCurrentTab() const;
  // Set when the dialog was closed with the Simulation tab showing.
  bool IsSimulationChosen() const { return m_simulationChosen; }

  CreatePathOptionsPage* GetAnalysisPage() const { return m_analysis; }
  SimulationSettingsPage* GetSimulationPage() const { return m_simulation; }
  QTabWidget* GetTabs() const { return m_tabs; }
  QPushButton* GetRunButton() const { return m_run; }
  QPushButton* GetDefaultsButton() const { return m_getDefaults; }
  QPushButton* GetSetAsDefaultButton() const { return m_setAsDefault; }

  // Run or OK: both pages are stored, into the layer or as defaults.
  void accept() override;

 private:
  void OnGetDefaults();
  void OnSetAsDefault();

  bool m_defaultsMode;
  bool m_simulationChosen = false;
  QTabWidget* m_tabs;
  CreatePathOptionsPage* m_analysis;
  SimulationSettingsPage* m_simulation;
  QPushButton* m_run;
  QPushButton* m_getDefaults;
  QPushButton* m_setAsDefault;
};

// Runs the dialog in run mode on the controller's current layer, starting
// on the tab given; false for Cancel, else true with the tab it was closed
// on.
bool RunAnalysisSettingsDialog(ViewController& controller, int& tab, QWidget* parent);
// Runs the dialog in defaults mode; false for Cancel.
bool RunDefaultAnalysisSettingsDialog(QWidget* parent);

}  // namespace vorrel
