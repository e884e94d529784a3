/*
 * Turns the control's diagram into files and handles its export, publish and layer import
 * commands. ExportToGraphics picks a writer by the file's type and keeps the reason of a failure
 * in m_lastFailure, which OnExport shows to the user. OnPublishToHtml asks for the options,
 * publishes the control's own layers, and then reads each linked document into a second control
 * and publishes it with the same exporter. Text still in the Editor is brought into the layer
 * before the script text, import and publish paths use it.
 */
#include "control/ui/zorbocx_exports.h"

#include "control/ui/zorbocx_ctrl.h"
#include "control/ui/zorbocx_document_io.h"
#include "engine/data/export_settings.h"
#include "engine/data/step_table_exporter.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/layer_file_import.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/output/layer_text_files.h"
#include "engine/output/page_image_export.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/file_functions.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "windows/output/html_wizard.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/control_messages.h"

#include <QDir>

#include <memory>

namespace vorrel {

namespace {
constexpr int kZorbocxExportTitle = 6009;
constexpr int kZorbocxImportLayerTitle = 6010;
constexpr int kZorbocxCollapsedQuestion = 6584;
constexpr int kZorbocxNotExportedMessage = 93702;
constexpr int kZorbocxNotOrgChartMessage = 43008;
// The name the Export dialog proposes.
const QString kZorbocxDefaultExportName = QStringLiteral("DEFAULT");
// The document the publication of the control's diagram is named after, in
// the folder for temporary files.
const QString kZorbocxPublishedName = QStringLiteral("DEFAULT.VRD");

// The step-table choices are kept from one export to the next.
ExportSettings& ZorbocxStepTableSettings() {
  static ExportSettings settings;
  return settings;
}

// The folder from the preferences counts only if it is set and exists; otherwise the system's
// temporary folder is used, so the result is not empty for want of a setting.
QString ZorbocxTemporaryFolder() {
  const QString folder = GetPreferences().directories.temporaryFiles;
  return folder.isEmpty() || !QDir(folder).exists() ? QDir::tempPath() : folder;
}

// Publishes every layer of the controller's document under the path.
void PublishZorbocxLayers(HtmlExporter& exporter, ViewController& controller, const QString& path) {
  LayerList& layers = controller.GetLayerList();
  const int saved = layers.GetCurrentLayerIndex();
  const int count = layers.GetLayerCount();
  exporter.ClearPageImageNames();
  exporter.SetPublishCounter(0);
  exporter.SetLayerTotal(count);
  for (int i = 0; i < count; ++i) {
    controller.SwitchToLayer(i);
    // Layers are indexed from 0 but numbered from 1 here: with three layers the numbers passed are
    // 1, 2 and 3, matching the total set above.
    exporter.WritePageImages(path, i + 1);
  }
  controller.SwitchToLayer(saved);
}
}  // namespace

bool ZorbocxExports::IsExportCommand(CommandId id) {
  return id == kCmdExport || id == kCmdPublishToHtml || id == kCmdImportLayer;
}

void ZorbocxExports::RunCommand(CommandId id) {
  switch (id) {
    case kCmdExport:
      OnExport();
      return;
    case kCmdPublishToHtml:
      OnPublishToHtml();
      return;
    case kCmdImportLayer:
      OnImportLayer();
      return;
    default:
      return;
  }
}

DocumentDialogs& ZorbocxExports::Dialogs() { return m_control.GetDialogs(); }

int ZorbocxExports::ExportToGraphics(const QString& path, int perPage) {
  // Cleared first, so that a branch which gives no reason, such as the XML one, does not leave the
  // text of an earlier failure for OnExport to show.
  m_lastFailure.clear();
  ViewController* controller = m_control.GetController();
  if (!controller || path.trimmed().isEmpty()) return -1;
  const FileFilterList filters(FileFilterList::kExportDocument);
  const int type = filters.GetFileType(path);
  switch (type) {
    case kFileTypeXml:
    case kFileTypeXmlDocument:
      return m_control.GetDocumentIO().ExportToXml(path) ? 0 : -1;
    case kFileTypeOldRelease:
    case kFileTypeText: {
      EditView* editor = m_control.GetEditView();
      // Only the old release type with a refresh pending has the Editor apply its script; in the
      // other cases its text is just read into the layer. Without an Editor the layer is written
      // as it stands.
      if (type == kFileTypeOldRelease && editor && controller->IsRefreshPending())
        SendMessage(editor, kMsgApplyScript);
      else if (editor)
        editor->ReadScriptText();
      return WriteScriptTextFile(*controller, path, type, &m_lastFailure);
    }
    case kFileTypeEnhancedMetafile:
      return ExportPageImages(*controller, path, perPage, 0, &m_lastFailure);
    case kFileTypeStepTableCsv:
      return ExportStepTable(path);
    default:
      controller->GetLayerList().GetPageLayout().UpdatePageCrossings();
      return ExportPagesAsImages(*controller, path.trimmed(), perPage, &m_lastFailure);
  }
}

int ZorbocxExports::ExportStepTable(const QString& path) {
  ViewController* controller = m_control.GetController();
  DiagramModel* model = controller->GetModel();
  if (!model) return -1;
  // Answering No returns -1 with m_lastFailure still empty, so OnExport ends without a message.
  // The caller has already checked the controller for null.
  if (model->HasCollapsedBoxes()) {
    if (!m_control.GetNotice().AskYesNo(LoadResourceString(kZorbocxCollapsedQuestion))) return -1;
    controller->ExpandAllBoxes();
  }
  ExportSettings& settings = ZorbocxStepTableSettings();
  if (!Dialogs().RunExportDiagramLogic(settings, path)) return -1;
  StepTableExporter exporter(*controller, kZorbocxPublishedName, path);
  // Assigns only the ExportSettings base of the exporter, so the controller and paths given to its
  // constructor are not part of the copy. It has to follow the dialog, which fills in the
  // settings.
  static_cast<ExportSettings&>(exporter) = settings;
  return exporter.Export() == 1 ? 0 : -1;
}

void ZorbocxExports::OnExport() {
  FileFilterList filters(FileFilterList::kExportDocument);
  filters.m_fileName = kZorbocxDefaultExportName;
  const QString path = filters.AskExportFileName(LoadResourceString(kZorbocxExportTitle));
  if (path.isEmpty()) return;
  // The setting counts only where the dialog showed it.
  const int perPage = filters.m_pageFilesOffered ? GetFileDialogSettings().outputFilePerPage : 0;
  // A failure is reported only when it left a reason; -1 with no text, as after a cancelled
  // dialog, passes in silence.
  if (ExportToGraphics(path, perPage) == 0 || m_lastFailure.isEmpty()) return;
  m_control.GetNotice().ShowMessage(LoadResourceString(kZorbocxNotExportedMessage) + QStringLiteral("\r\n") +
                                    m_lastFailure);
}

void ZorbocxExports::OnImportLayer() {
  ViewController* controller = m_control.GetController();
  if (!controller) return;
  const QString path = Dialogs().AskImportLayerFile(LoadResourceString(kZorbocxImportLayerTitle));
  if (path.isEmpty()) return;
  // The Editor's text must reach the layer before the import, as ReloadScript below loads the
  // Editor again. A failed import returns before that reload, so the Editor is not reloaded then.
  if (EditView* editor = m_control.GetEditView()) editor->ReadScriptText();
  controller->SetUserNotice(&m_control.GetNotice());
  if (!ImportDocumentFile(*controller, path, 1, 0)) {
    m_control.GetNotice().ShowMessage(LoadResourceString(kZorbocxNotOrgChartMessage));
    return;
  }
  if (EditView* editor = m_control.GetEditView()) editor->ReloadScript();
  if (DiagramView* view = m_control.GetDiagramView()) view->viewport()->update();
  PostMessage(&m_control, kMsgCurrentLayerChanged);
}

namespace {
// Holds an empty function until SetHtmlWizardRunner is called. An empty one tests false, so
// OnPublishToHtml shows the wizard; setting an empty runner brings the wizard back.
ZorbocxExports::HtmlWizardRunner& ZorbocxHtmlWizardRunner() {
  static ZorbocxExports::HtmlWizardRunner runner;
  return runner;
}
}  // namespace

void ZorbocxExports::SetHtmlWizardRunner(HtmlWizardRunner runner) { ZorbocxHtmlWizardRunner() = std::move(runner); }

void ZorbocxExports::OnPublishToHtml() {
  ViewController* controller = m_control.GetController();
  if (!controller || !controller->GetModel()) return;
  const QString folder = ZorbocxTemporaryFolder();
  // This path serves as the name of the control's diagram, and the finder below answers it with
  // the layers in memory instead of a file.
  const QString path = QDir(folder).filePath(kZorbocxPublishedName);
  if (ZorbocxHtmlWizardRunner()) {
    if (!ZorbocxHtmlWizardRunner()(path)) return;
  } else {
    HTML_WIZARD wizard(path, GetHtmlExportOptions(), &m_control, &m_control.GetNotice());
    if (wizard.exec() != QDialog::Accepted) return;
  }
  if (EditView* editor = m_control.GetEditView()) editor->ReadScriptText();

  HtmlExporter& exporter = GetHtmlExporter();
  exporter.SetFolders(GetProgramDirectory(), folder);
  // The control's diagram is the first document; the documents its boxes
  // link to are found in their files.
  exporter.GetDocuments().SetOpenDocumentFinder(
      [&path, controller](const QString& document) -> const LayerList* {
        return document == path ? &controller->GetLayerList() : nullptr;
      });
  exporter.SetUp(path, GetHtmlExportOptions().FollowsLinks());
  // The finder holds a reference to the local path, so it is replaced by an empty one as soon as
  // SetUp is done and can't be called after this method returns.
  exporter.GetDocuments().SetOpenDocumentFinder({});
  if (!exporter.Begin(controller)) return;
  exporter.StartRun(path);
  PublishZorbocxLayers(exporter, *controller, path);

  // Entry 0 is the control's own diagram, published above. With three entries the last two remain;
  // with one the list is empty and no second control is made.
  const QStringList linked = exporter.GetDocuments().GetEntries().mid(1);
  if (!linked.isEmpty()) {
    // The linked documents are read into a second control of their own,
    // so that this one's diagram stays as it is.
    auto auxiliary = std::make_unique<CZorbocxCtrl>(&m_control);
    SetControlId(auxiliary.get(), kAuxiliaryControlId);
    auxiliary->setGeometry(0, 0, 50, 50);
    auxiliary->SetUserNotice(&m_control.GetNotice());
    auxiliary->Create();
    auxiliary->show();
    for (const QString& document : linked) {
      auxiliary->GetController()->ClearDiagram();
      PumpMessages();
      // Only 0 goes on to be published. A refused file gives -1 and an XML import gives
      // kXmlImported, 7; both move on to the next document.
      if (auxiliary->GetDocumentIO().ReadFromFile(document) != 0) continue;
      if (!exporter.Begin(auxiliary->GetController())) continue;
      exporter.StartRun(document);
      PublishZorbocxLayers(exporter, *auxiliary->GetController(), document);
    }
  }
  exporter.End();
}

}  // namespace vorrel
