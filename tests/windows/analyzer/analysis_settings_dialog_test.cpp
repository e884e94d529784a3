/*
 * Checks how the settings dialog moves analysis settings between its two pages, one layer and the
 * shared defaults. Each test prepares the layer, the path data or the defaults, opens a dialog,
 * drives its widgets directly and then accepts or rejects it. What matters is where the values end
 * up: in the layer after accept, in the defaults when asked for, or nowhere after reject. The
 * fixture owns the controller whose model supplies the layer, and every dialog given that
 * controller edits the same settings.
 */
#include "windows/analyzer/analysis_settings_dialog.h"

#include "engine/model/analysis_data.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/create_path_options_page.h"
#include "windows/analyzer/simulation_settings_page.h"
#include "windows/widgets/spiner.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace vorrel {
namespace {

// A one-layer document; the defaults of new layers are put back after each
// test.
class AnalysisSettingsDialogTest : public ::testing::Test {
 protected:
  // The defaults outlive a single test, so a test that changes them would otherwise alter the
  // starting values of the ones that run after it.
  ~AnalysisSettingsDialogTest() override { DefaultModelProperties().analysisSettings = m_savedDefaults; }

  // Hands out a reference, so tests can both prepare the layer before a dialog opens and read what
  // the dialog wrote.
  AnalysisSettings& Layer() { return controller.GetModel()->GetProperties().analysisSettings; }
  AnalysisData& Paths() { return controller.GetPathList(); }

  ViewController controller;

 private:
  // Copied while the fixture is constructed, before a test body can change the defaults.
  AnalysisSettings m_savedDefaults = DefaultModelProperties().analysisSettings;
};

TEST_F(AnalysisSettingsDialogTest, TheDocumentDecidesWhichChoicesRunModeOffers) {
  struct Case {
    const char* what;
    bool startBox;
    bool endBox;
    const char* condition;
    bool useStartEnd;
    bool conditionChoices;
  };
  // Either kind of box is enough for the start/end choice, while the condition alone governs the
  // two termination choices.
  const Case cases[] = {
      {"neither boxes nor condition", false, false, "", false, false},
      {"a start box", true, false, "", true, false},
      {"an end box and a condition", false, true, "Cost > 3", true, true},
  };
  for (const Case& c : cases) {
    // The controller is shared by all the cases, so boxes left over from the case before must go
    // first.
    Paths().GetStartPairs().clear();
    Paths().GetEndPairs().clear();
    if (c.startBox) Paths().GetStartPairs().push_back({0, 0});
    if (c.endBox) Paths().GetEndPairs().push_back({0, 0});
    Paths().SetTerminationCondition(QString::fromLatin1(c.condition));
    // Each choice is stored as on, even where the document cannot support it. A box that then
    // shows unchecked was turned off by the dialog and not by the stored value.
    Layer().UseStartEndForPaths = 1;
    Layer().UseStartEndForRuns = 1;
    Layer().TerminateOn = 2;

    AnalysisSettingsDialog dialog(&controller, false);
    CreatePathOptionsPage& analysis = *dialog.GetAnalysisPage();
    SimulationSettingsPage& simulation = *dialog.GetSimulationPage();
    EXPECT_EQ(analysis.GetUseStartEndBox()->isEnabled(), c.useStartEnd) << c.what;
    EXPECT_EQ(analysis.GetUseStartEndBox()->isChecked(), c.useStartEnd) << c.what;
    EXPECT_EQ(simulation.GetUseStartEndBox()->isEnabled(), c.useStartEnd) << c.what;
    EXPECT_EQ(simulation.GetUseStartEndBox()->isChecked(), c.useStartEnd) << c.what;
    // Choice 0 needs no condition and is what the stored 2 falls back to when the condition is
    // empty.
    for (int choice : {1, 2})
      EXPECT_EQ(simulation.GetTerminateOnButton(choice)->isEnabled(), c.conditionChoices) << c.what;
    EXPECT_EQ(simulation.GetTerminateOnButton(c.conditionChoices ? 2 : 0)->isChecked(), true) << c.what;
    EXPECT_EQ(dialog.GetRunButton()->text(), "Run");
    EXPECT_TRUE(dialog.GetDefaultsButton()->isVisibleTo(&dialog));

    dialog.accept();
    // Accepting stores what the pages show, so the fallback reaches the layer. In the first case
    // the stored 1, 1 and 2 become 0, 0 and 0; in the last they stay as they were.
    EXPECT_EQ(Layer().UseStartEndForPaths, c.useStartEnd ? 1 : 0) << c.what;
    EXPECT_EQ(Layer().UseStartEndForRuns, c.useStartEnd ? 1 : 0) << c.what;
    EXPECT_EQ(Layer().TerminateOn, c.conditionChoices ? 2 : 0) << c.what;
  }
}

TEST_F(AnalysisSettingsDialogTest, RunStoresBothPagesAndRemembersTheTabShown) {
  // With a start box and a condition present, the dialog does not force the choices set below back
  // to off.
  Paths().GetStartPairs().push_back({0, 0});
  Paths().SetTerminationCondition(QStringLiteral("Cost > 3"));
  const AnalysisSettings defaults = DefaultModelProperties().analysisSettings;
  for (int tab : {AnalysisSettingsDialog::kAnalysisTab, AnalysisSettingsDialog::kSimulationTab}) {
    // Starts each round from fresh settings, so the second tab cannot pass on values the first one
    // stored.
    Layer() = AnalysisSettings();
    AnalysisSettingsDialog dialog(&controller, false);
    dialog.SetCurrentTab(tab);
    dialog.GetAnalysisPage()->GetModeButton(3)->setChecked(true);
    dialog.GetAnalysisPage()->GetAllLayersBox()->setChecked(false);
    dialog.GetSimulationPage()->GetRunCountSpin()->SetValue(40);
    dialog.GetSimulationPage()->GetCyclesSpin()->SetValue(5000);
    dialog.GetSimulationPage()->GetTerminateOnButton(1)->setChecked(true);
    dialog.GetSimulationPage()->GetClearBox()->setChecked(false);
    dialog.accept();
    // The tab showing at accept decides the kind of run, yet the values of both pages are stored
    // either way.
    EXPECT_EQ(dialog.IsSimulationChosen(), tab == AnalysisSettingsDialog::kSimulationTab);
    // Built from fresh settings with only the edited fields changed, so the comparison also
    // catches a field the dialog altered by itself.
    AnalysisSettings expected;
    expected.PathMode = 3;
    expected.AnalyzeAllLayers = 0;
    expected.RunCount = 40;
    expected.CyclesPerRun = 1000;  // the spin's maximum
    expected.TerminateOn = 1;
    expected.ClearSimulationPaths = 0;
    EXPECT_EQ(Layer(), expected) << "tab " << tab;
    EXPECT_EQ(DefaultModelProperties().analysisSettings, defaults) << "the defaults are left alone";
  }
}

TEST_F(AnalysisSettingsDialogTest, GetDefaultsWaitsForRunAndSetAsDefaultReachesOnlyNewLayers) {
  AnalysisSettings defaults;
  defaults.PathMode = 2;
  defaults.RunCount = 7;
  // The fixture's layer already exists at this point, so it does not pick these values up; its
  // PathMode is still 0 further down.
  DefaultModelProperties().analysisSettings = defaults;
  Paths().GetStartPairs().push_back({0, 0});
  Layer().RunCount = 3;
  {
    AnalysisSettingsDialog dialog(&controller, false);
    EXPECT_EQ(dialog.GetSimulationPage()->GetValues().RunCount, 3);
    // Fills the pages only. The layer still has 3 runs until accept, so the reject below drops the
    // 7.
    dialog.GetDefaultsButton()->click();
    EXPECT_TRUE(dialog.GetAnalysisPage()->GetModeButton(2)->isChecked());
    EXPECT_EQ(dialog.GetSimulationPage()->GetValues().RunCount, 7);
    dialog.reject();
  }
  EXPECT_EQ(Layer().RunCount, 3) << "Cancel keeps the layer";
  EXPECT_EQ(Layer().PathMode, 0);

  {
    AnalysisSettingsDialog dialog(&controller, false);
    dialog.GetSimulationPage()->GetRunCountSpin()->SetValue(12);
    dialog.GetSetAsDefaultButton()->click();
    EXPECT_EQ(DefaultModelProperties().analysisSettings.RunCount, 12) << "written at once";
    // The whole set is written, not just the edited field: this dialog loaded PathMode 0 from the
    // layer, and that replaces the default of 2 set above.
    EXPECT_EQ(DefaultModelProperties().analysisSettings.PathMode, 0);
    dialog.reject();
  }
  EXPECT_EQ(Layer().RunCount, 3) << "existing layers keep theirs";
  // A layer made after the change starts from the new defaults, here 12 runs, although the dialog
  // itself was rejected.
  DiagramModel* added = controller.GetLayerList().AddLayer();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetProperties().analysisSettings.RunCount, 12);
}

TEST_F(AnalysisSettingsDialogTest, DefaultsModeEditsOnlyTheDefaultsWithEveryChoiceOpen) {
  Layer().RunCount = 3;
  // Defaults mode works without a controller, so there is no document to narrow the choices: the
  // start/end box and termination choice 2 are open with no boxes or condition set.
  AnalysisSettingsDialog dialog(nullptr, true);
  EXPECT_FALSE(dialog.GetDefaultsButton()->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.GetSetAsDefaultButton()->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.GetRunButton()->text(), "OK");
  EXPECT_EQ(dialog.windowTitle(), "Default Analysis & Simulation Settings");
  EXPECT_EQ(dialog.GetTabs()->tabText(0), "Analysis");
  EXPECT_EQ(dialog.GetTabs()->tabText(1), "Simulation");
  EXPECT_TRUE(dialog.GetAnalysisPage()->GetUseStartEndBox()->isEnabled());
  EXPECT_TRUE(dialog.GetSimulationPage()->GetTerminateOnButton(2)->isEnabled());
  dialog.GetSimulationPage()->GetRunCountSpin()->SetValue(9);
  dialog.GetSimulationPage()->GetTerminateOnButton(2)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(DefaultModelProperties().analysisSettings.RunCount, 9);
  EXPECT_EQ(DefaultModelProperties().analysisSettings.TerminateOn, 2);
  EXPECT_EQ(Layer().RunCount, 3);
}

}  // namespace
}  // namespace vorrel
