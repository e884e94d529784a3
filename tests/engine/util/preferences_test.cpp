/*
 * Checks the starting values of the preferences in two stages: what constructing them fills in,
 * and what the store's defaults add or reset later. The store is built over a Preferences object
 * that the test keeps, so results are read straight from that object, while the window state is
 * read through the store. Environment variables, the program directory and the default model
 * properties are shared by the whole process. They have to be set before the call that reads them,
 * and a test that changes one can affect those that run after it.
 */
#include "engine/util/preferences.h"

#include "engine/app/preference_store.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/model_properties.h"
#include "engine/platform/program_directory.h"

#include <gtest/gtest.h>

using vorrel::Preferences;
using vorrel::PreferenceStore;

namespace {

// Sets or clears an environment variable for one test.
class EnvironmentScope {
 public:
  // The initializers save the old state before the body changes the variable. A null value removes
  // the variable, while an empty string is passed to qputenv like other text.
  EnvironmentScope(const char* name, const char* value)
      : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~EnvironmentScope() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the scope; the tests pass string literals.
  const char* m_name;
  QByteArray m_old;
  // qgetenv gives an empty array both for an unset variable and for one set to nothing, so this
  // flag decides whether the destructor writes the old value back or removes the variable.
  bool m_had;
};

}  // namespace

TEST(Preferences, ConstructionGivesTheUserAndCompanyAndLeavesTheAppearancesForLater) {
  // Must stand before the construction of p, which takes the user name from the environment.
  EnvironmentScope user("USER", "maria");
  const Preferences p;
  EXPECT_EQ(p.general.userName, "maria");
  EXPECT_EQ(p.general.companyName, "KELMONT, Inc.");
  EXPECT_FALSE(p.general.email.isEmpty());
  EXPECT_EQ(p.general.units, vorrel::kUnitsInches);
  EXPECT_EQ(p.general.showWelcomeDialog, 1);
  EXPECT_EQ(p.general.showDororevuri, 1);
  EXPECT_EQ(p.general.splitterRatio, 50000);
  EXPECT_EQ(p.directories, vorrel::DirectoryPreferences());
  EXPECT_EQ(p.ftp, vorrel::FtpSettings());
  EXPECT_EQ(p.analysis.boxColor, 8);
  EXPECT_EQ(p.analysis.pathColor, 28);
  EXPECT_EQ(p.analysis.delay, 20);
  EXPECT_EQ(p.analysis.viewerSplitterRatio, 50000);
  // An empty face name shows that the outline font is still unfilled; SetDefaults gives it one.
  EXPECT_TRUE(p.outline.font.faceName.isEmpty());
}

TEST(Preferences, UserNameIsCutAt255Characters) {
  // The temporary array lives until the end of this statement, which is enough because the scope
  // uses the value only in its constructor.
  EnvironmentScope user("USER", QByteArray(300, 'u').constData());
  EXPECT_EQ(vorrel::GetLogonUserName(), QString(255, u'u'));
}

TEST(PreferenceStore, SetDefaultsGivesArialEightPointsToTheOutlineAndTenToTheRest) {
  EnvironmentScope temp("TEMP", "/var/tmp/work");
  vorrel::SetProgramDirectory("/opt/vorrel/");
  Preferences p;
  PreferenceStore store(p);
  // Starts from a value other than the default, so the expected 1 run below proves that
  // SetDefaults wrote to the shared properties.
  vorrel::DefaultModelProperties().analysisSettings.RunCount = 7;
  store.SetDefaults();

  EXPECT_EQ(p.directories.temporaryFiles, "/var/tmp/work");
  EXPECT_EQ(p.directories.templates, "/opt/vorrel/TEMPLATES");
  EXPECT_EQ(p.directories.clipArt, "/opt/vorrel/CLIPART");
  EXPECT_EQ(p.directories.bookmarkLocation, QString());

  const struct {
    const char* name;
    const vorrel::LogFont& font;
    // The negative heights agree with 96 pixels per inch: 8 * 96 / 72 = 10.67 gives 11, and 10 *
    // 96 / 72 = 13.33 gives 13.
    int height;
  } fonts[] = {{"outline", p.outline.font, -11},
               {"editor", p.editor.font, -13},
               {"grid", p.grid.font, -13},
               {"notes", p.notes.font, -13}};
  for (const auto& f : fonts) {
    EXPECT_EQ(f.font.height, f.height) << f.name;
    EXPECT_EQ(f.font.weight, 400) << f.name;
    EXPECT_EQ(f.font.faceName, "Arial") << f.name;
    EXPECT_EQ(f.font.italic, 0) << f.name;
  }

  const vorrel::AnalysisSettings& layers = vorrel::DefaultModelProperties().analysisSettings;
  const struct {
    const char* name;
    qint32 value;
    qint32 expected;
  } values[] = {
      {"outline box numbers", p.outline.showBoxNumbers, 1},
      {"outline background", p.outline.backgroundColor, 47},
      {"outline text", p.outline.fontColor, 40},
      {"outline lines", p.outline.lineColor, 45},
      {"editor start/stop", p.editor.assignStartStop, 1},
      {"editor macros", p.editor.activateMacros, 1},
      {"editor background", p.editor.backgroundColor, 47},
      {"editor text", p.editor.fontColor, 40},
      {"grid background", p.grid.backgroundColor, 47},
      {"grid text", p.grid.fontColor, 40},
      {"notes background", p.notes.backgroundColor, 47},
      {"notes text", p.notes.fontColor, 40},
      {"box colour", p.analysis.boxColor, 8},
      {"path colour", p.analysis.pathColor, 28},
      {"delay", p.analysis.delay, 20},
      // The analysis settings new layers take.
      {"all layers", layers.AnalyzeAllLayers, 1},
      {"include path", layers.PathMode, 0},
      {"clear paths", layers.ClearAnalysisPaths, 1},
      {"start end boxes", layers.UseStartEndForPaths, 1},
      {"runs", layers.RunCount, 1},
      {"cycles", layers.CyclesPerRun, 1},
      {"terminate on", layers.TerminateOn, 0},
      {"simulation clear", layers.ClearSimulationPaths, 1},
      {"simulation start end", layers.UseStartEndForRuns, 1},
      {"splitter", p.general.splitterRatio, 50000},
  };
  for (const auto& v : values) EXPECT_EQ(v.value, v.expected) << v.name;
  EXPECT_EQ(store.GetDocumentFrameState(), 0);
  EXPECT_EQ(store.GetApplicationFrameState(), 0);
  EXPECT_EQ(store.GetApplicationFrameRect(), vorrel::Rect());
  // The directory outlives the test, so it is emptied here. The checks above are EXPECTs, which
  // continue after a failure, so this line is still reached.
  vorrel::SetProgramDirectory(QString());
}

TEST(PreferenceStore, SetDefaultsLeavesTheUserSettingsAlone) {
  EnvironmentScope temp("TEMP", nullptr);
  Preferences p;
  PreferenceStore store(p);
  store.SetDefaults();
  EXPECT_EQ(p.directories.temporaryFiles, QString());

  // Each value differs from what the first SetDefaults left or the constructor gave, so a second
  // call that reset it would show.
  p.general.userName = "u";
  p.general.companyName = "c";
  p.general.email = "e";
  p.general.units = vorrel::kUnitsPoints;
  p.general.showWelcomeDialog = 0;
  p.general.showDororevuri = 0;
  p.general.splitterRatio = 1;
  p.ftp.server = "s";
  p.ftp.useProxy = 1;
  p.analysis.viewerSplitterRatio = 2;
  p.outline.lineColor = 3;
  store.SetApplicationFrameState(1);
  // Copied after the edits, so the FTP comparison below covers the changed server and proxy
  // together with the untouched fields.
  const Preferences before = p;
  store.SetDefaults();
  EXPECT_EQ(p.general.userName, "u");
  EXPECT_EQ(p.general.companyName, "c");
  EXPECT_EQ(p.general.email, "e");
  EXPECT_EQ(p.general.units, vorrel::kUnitsPoints);
  EXPECT_EQ(p.general.showWelcomeDialog, 0);
  EXPECT_EQ(p.general.showDororevuri, 0);
  EXPECT_EQ(p.ftp, before.ftp);
  EXPECT_EQ(p.analysis.viewerSplitterRatio, 2);
  // ... while the splitter, the appearances and the window state reset.
  EXPECT_EQ(p.general.splitterRatio, 50000);
  EXPECT_EQ(p.outline.lineColor, 45);
  EXPECT_EQ(store.GetApplicationFrameState(), 0);
}
