#pragma once

// The commands the application answers itself, whatever document is
// active: help and web pages, the dialogs of the defaults and the
// preferences, the preference files, Print Setup, Save Shapes, the Batch
// Processor, the HTML export, the Diagram Extras, the instant chart, the
// analyzer settings and About.

#include "engine/app/application_links.h"
#include "engine/platform/command_ids.h"

namespace vorrel {

enum ApplicationCommand : CommandId {
  kCmdAbout = 57664,
  kCmdBatchProcessor = 32858,
  kCmdPublishToHtml = 32850,
  kCmdGeneralPreferences = 32890,
  kCmdSaveShapes = 32981,
  kCmdDefaultLineProperties = 32986,
  kCmdDefaultClusterLayouts = 32987,
  kCmdDefaultBoxShapes = 32988,
  kCmdDefaultBoxProperties = 32989,
  kCmdDiagramProperties = 33000,
  kCmdDefaultDiagramProperties = 33004,
  kCmdDefaultGotoProperties = 33005,
  kCmdDefaultFreeBoxProperties = 33062,
  kCmdDefaultFreeLineProperties = 33063,
  kCmdDefaultFreePolygonProperties = 33064,
  kCmdDefaultTableProperties = 33065,
  kCmdDiagramExtras = 33106,
  kCmdDefaultDiagramExtras = 33111,
  kCmdInstantChart = 33129,
  kCmdAnalyzerSettings = 33144,
  kCmdPrintSetup = 57606,
  kCmdSavePreferencesToFile = 33344,
  kCmdReadPreferencesFromFile = 33345,
  kCmdDefaultBoxNumbering = 33346,
};

// The Help menu's links are in app/application_links.h.

// Where a command stands in the main window's menus (the menu description
// under resources/menus/ places it there).
enum class ApplicationMenu {
  kFile,             // the File menu, with a document and without
  kFilePreferences,  // File, Preferences
  kFileDefaults,     // File, the default-property commands
  kHelp,
  kDocument,  // beside the document's own Diagram commands
  kView,      // the View menu, with a document
  kTools,     // the Tools menu, where the popup step drops it again
  kNone,      // reached by its key or message only
};

struct ApplicationCommandEntry {
  CommandId id;
  ApplicationMenu menu;
  bool separatorBefore = false;
};

// The commands in menu order.
inline constexpr ApplicationCommandEntry kApplicationCommands[] = {
    {kCmdGeneralPreferences, ApplicationMenu::kFilePreferences},
    {kCmdSavePreferencesToFile, ApplicationMenu::kFilePreferences, true},
    {kCmdReadPreferencesFromFile, ApplicationMenu::kFilePreferences},
    {kCmdDefaultBoxNumbering, ApplicationMenu::kFilePreferences},
    {kCmdDefaultDiagramExtras, ApplicationMenu::kFilePreferences},
    {kCmdDefaultBoxProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultBoxShapes, ApplicationMenu::kFileDefaults},
    {kCmdDefaultLineProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultGotoProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultFreeBoxProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultFreeLineProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultFreePolygonProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultTableProperties, ApplicationMenu::kFileDefaults},
    {kCmdDefaultDiagramProperties, ApplicationMenu::kFileDefaults, true},
    {kCmdDefaultClusterLayouts, ApplicationMenu::kFileDefaults},
    {kCmdPrintSetup, ApplicationMenu::kFile},
    {kCmdBatchProcessor, ApplicationMenu::kFile, true},
    {kCmdPublishToHtml, ApplicationMenu::kFile},
    // The menus drop "Save Shapes" and the entries after it each time they
    // open; the question at exit and the command message reach it.
    {kCmdSaveShapes, ApplicationMenu::kTools},
    {kCmdDiagramProperties, ApplicationMenu::kDocument, true},
    {kCmdDiagramExtras, ApplicationMenu::kView},
    {kCmdInstantChart, ApplicationMenu::kDocument, true},
    {kCmdAnalyzerSettings, ApplicationMenu::kDocument},
    {kCmdHelpContents, ApplicationMenu::kHelp},
    {kCmdQuickStartHelp, ApplicationMenu::kHelp},
    {kCmdTechnicalSupport, ApplicationMenu::kHelp, true},
    {kCmdOnlineTutorialsPage, ApplicationMenu::kHelp},
    {kCmdProductHomePage, ApplicationMenu::kHelp, true},
    {kCmdMakerHomePage, ApplicationMenu::kHelp},
    {kCmdSupportAndUpgrades, ApplicationMenu::kHelp},
    {kCmdAbout, ApplicationMenu::kHelp, true},
};

bool IsApplicationCommand(CommandId id);

}  // namespace vorrel
