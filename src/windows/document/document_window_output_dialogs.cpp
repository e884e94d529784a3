// The dialogs of the output and Analyzer commands in the running program,
// and the progress window of a publication.

#include "engine/model/layer_list.h"
#include "engine/platform/file_version.h"
#include "engine/util/desktop_open.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/analysis_settings_dialog.h"
#include "windows/analyzer/select_fields_dialog.h"
#include "windows/analyzer/termination_condition_dialog.h"
#include "windows/data/export_diagram_logic_dlg.h"
#include "windows/document/diagram_stats_dlg.h"
#include "windows/document/doc_property_dlg.h"
#include "windows/document/document_window_dialogs.h"
#include "windows/document/preview_box_info_dialog.h"
#include "windows/document/print_box_info_dlg.h"
#include "windows/widgets/message_box_notice.h"

#include <QProgressDialog>
#include <QUrl>

namespace vorrel {

// m_progress starts empty and is filled only between BeginProgress and EndProgress.
DocumentWindowDialogs::DocumentWindowDialogs(QWidget* parent) : m_parent(parent) {}

// Defined here, where QProgressDialog is a complete type: the unique_ptr member can't be destroyed
// with the header's forward declaration alone.
DocumentWindowDialogs::~DocumentWindowDialogs() = default;

bool DocumentWindowDialogs::RunPrintBoxInformation(BoxInformationChoice& choice) {
  PrintBoxInfoDialog dialog(choice, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The caller's choice fills the dialog and is replaced only after OK.
  choice = dialog.GetChoice();
  return true;
}

void DocumentWindowDialogs::RunPreviewBoxInformation(const QString& path, int mask) {
  PreviewBoxInfoDialog dialog(mask, m_parent);
  dialog.SetDataFile(path);
  // The preview has no result to return, so how it was closed doesn't matter.
  dialog.exec();
}

bool DocumentWindowDialogs::RunExportDiagramLogic(ExportSettings& settings, const QString& path) {
  EXPORT_DIAGRAM_LOGIC_DLG dialog(settings, path, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.GetSettings();
  return true;
}

void DocumentWindowDialogs::OpenExportedFile(const QString& path) {
  MessageBoxNotice notice(m_parent);
  OpenWrittenFile(path, notice);
}

void DocumentWindowDialogs::BeginProgress(const QString& title, int maximum) {
  // A second call replaces any earlier dialog. The null label leaves out the cancel button, so the
  // steps need no check for a cancelled run.
  m_progress = std::make_unique<QProgressDialog>(title, QString(), 0, maximum, m_parent);
  m_progress->setWindowModality(Qt::WindowModal);
  // Zero makes the dialog appear at once; by default Qt waits to see whether the work takes long
  // enough to show it.
  m_progress->setMinimumDuration(0);
  m_progress->setValue(0);
}

void DocumentWindowDialogs::StepProgress() {
  // Does nothing when no progress is running. With a maximum of 3, three calls move the value from
  // 0 to 3. As the dialog is modal, setValue also processes pending events, so other handlers can
  // run inside this call.
  if (m_progress) m_progress->setValue(m_progress->value() + 1);
}

// Destroying the dialog closes it; without one the call has no effect.
void DocumentWindowDialogs::EndProgress() { m_progress.reset(); }

void DocumentWindowDialogs::RunDiagramStatistics(ViewController& controller) {
  DIAGRAM_STATS_DLG dialog(controller.GetModel(), GetFileVersion(), m_parent);
  dialog.exec();
}

bool DocumentWindowDialogs::RunDocumentProperties(ViewController& controller, const QString& documentPath) {
  DOC_PROPERTY_DLG dialog(&controller, documentPath, GetFileVersion(), m_parent);
  // True needs both OK and a change, so OK on untouched properties looks like a cancel to the
  // caller.
  return dialog.exec() == QDialog::Accepted && dialog.IsChanged();
}

bool DocumentWindowDialogs::RunAnalysisSettings(ViewController& controller, int& tab) {
  return RunAnalysisSettingsDialog(controller, tab, m_parent);
}

bool DocumentWindowDialogs::RunTerminationCondition(const QStringList& fields, QString& condition) {
  TerminationConditionDialog dialog(fields, condition, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The condition passed in is the dialog's starting text, and it is kept unless OK is pressed.
  condition = dialog.GetFormula();
  return true;
}

bool DocumentWindowDialogs::RunFieldVisibility(const QStringList& fields, QList<quint8>& visible) {
  SelectFieldsDialog dialog(fields, visible, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  visible = dialog.GetVisibility();
  return true;
}

}  // namespace vorrel
