/*
 * Fills the table of dialog calls with functions that open the real windows. Modal dialogs are
 * built on the stack, so they last just as long as exec() runs, and most reduce their result to
 * whether the user accepted.
 */
#include "windows/app/application_dialogs.h"

#include "engine/output/html_export_options.h"
#include "windows/analyzer/analysis_settings_dialog.h"
#include "windows/analyzer/instant_chart_dialog.h"
#include "windows/app/default_dialogs.h"
#include "windows/dialogs/show_extras_dialog.h"
#include "windows/layout/cluster_layout_dialog.h"
#include "windows/output/html_output_completed_dlg.h"
#include "windows/output/html_wizard.h"

#include <QPageSetupDialog>

namespace vorrel {

ApplicationDialogs ApplicationDialogs::Defaults() {
  // The table is returned by value, so a caller can replace single members without changing what
  // the next call returns.
  ApplicationDialogs dialogs;
  dialogs.runModal = [](QDialog& dialog) { return dialog.exec(); };
  dialogs.defaultProperties = RunDefaultPropertiesDialog;
  dialogs.diagramProperties = RunDiagramPropertiesDialog;
  dialogs.showExtras = [](BreakCharacterFlags& record, bool defaultMode, QWidget* parent) {
    ShowExtrasDialog dialog(record, defaultMode, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  dialogs.defaultClusterLayouts = RunDefaultClusterLayout;
  dialogs.analysisSettings = RunDefaultAnalysisSettingsDialog;
  dialogs.instantChart = [](QWidget* parent) -> QWidget* {
    // The cast yields null when the parent is no MessageTarget. The window is created on the heap
    // because it must outlive this call.
    return new InstantChartDialog(dynamic_cast<MessageTarget*>(parent));
  };
  dialogs.htmlWizard = [](const QString& path, QWidget* parent, UserNotice& notice) {
    HTML_WIZARD wizard(path, GetHtmlExportOptions(), parent, &notice);
    return wizard.exec() == QDialog::Accepted;
  };
  dialogs.htmlCompleted = [](QWidget* parent, UserNotice& notice) {
    HTML_OUTPUT_COMPLETED_DLG completed(parent, &notice);
    completed.exec();
  };
  dialogs.printSetup = [](QPrinter& printer, QWidget* parent) {
    // The dialog works on the caller's printer itself, so accepted settings are in that object
    // afterwards.
    QPageSetupDialog setup(&printer, parent);
    return setup.exec() == QDialog::Accepted;
  };
  return dialogs;
}

}  // namespace vorrel
