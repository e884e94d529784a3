// The document's output of its layers: script text, metafiles, pictures
// and step tables of the current layer, the publication of every layer as
// HTML pages, the box information preview, and the File menu's Export that
// chooses among them by the name the user gives.

#include "engine/data/export_settings.h"
#include "engine/data/step_table_exporter.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/output/box_information_text.h"
#include "engine/output/html_exporter.h"
#include "engine/output/layer_text_files.h"
#include "engine/output/page_image_export.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/work_files.h"
#include "engine/script/editor_partner.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/file_functions.h"
#include "engine/util/preferences.h"
#include "engine/xml/xml_document_io.h"

#include <QDir>
#include <QFileInfo>

namespace vorrel {

namespace {
constexpr int kSuccessfullyExportedText = 243;
constexpr int kOpenItQuestion = 271;
constexpr int kExportTitle = 6009;
constexpr int kCollapsedBoxesQuestion = 6584;
constexpr int kNothingSelectedMessage = 93700;
constexpr int kPublishingTitle = 93701;
constexpr int kNotExportedMessage = 93702;
constexpr int kPageFilesText = 93735;
// The child frame's commands that make the Data view or the Editor the
// right-hand view.
constexpr CommandId kDataViewCommand = 32793;

// Puts the export flag of the drawing back however an export ends.
class ExportingScope {
 public:
  // Remembers the flag even when it is not switched on, so the destructor can always restore it
  // and scopes may be nested.
  explicit ExportingScope(bool on) : m_old(IsExporting()) {
    if (on) SetExporting(true);
  }
  ~ExportingScope() { SetExporting(m_old); }
  // A copy would restore the flag a second time, at the end of its own life, so copying is ruled
  // out.
  ExportingScope(const ExportingScope&) = delete;
  ExportingScope& operator=(const ExportingScope&) = delete;

 private:
  bool m_old;
};

// The step-table choices are kept from one export to the next.
ExportSettings& LastStepTableSettings() {
  // A function static, so the choices are shared by all documents and last until the program ends.
  static ExportSettings settings;
  return settings;
}
}  // namespace

// --- The exports of the current layer.

int CZorbDoc::ExportScriptText(const QString& path, int fileType) {
  // The two text types treat the Editor differently: the old release format has its text applied
  // first, plain text has it only read. Other types leave the Editor alone.
  if (fileType == kFileTypeOldRelease)
    ApplyEditorText();
  else if (fileType == kFileTypeText)
    ReadEditorText();
  // Emptied first, so that a message found afterwards belongs to this export. OnExport shows it
  // when the result is -1.
  m_lastMessage.clear();
  return WriteScriptTextFile(GetViewController(), path, fileType, &m_lastMessage);
}

int CZorbDoc::ExportMetafile(const QString& path, int multiPage, int exportRendering) {
  // Only the value 1 switches the export flag on. With any other value the drawing keeps the flag
  // it had.
  ExportingScope exporting(exportRendering == 1);
  m_lastMessage.clear();
  return ExportPageImages(GetViewController(), path, multiPage, exportRendering, &m_lastMessage, &m_lastExported);
}

int CZorbDoc::ExportGraphics(const QString& path, int multiPage, int exportRendering) {
  const QString trimmed = path.trimmed();
  // The ending decides, in either case of letters and after trimming: " Plan.EMF " goes to
  // ExportMetafile. That method sets up its own scope and message, so the steps below are left to
  // the other picture formats.
  if (trimmed.toLower().endsWith(QStringLiteral("emf"))) return ExportMetafile(trimmed, multiPage, exportRendering);
  ExportingScope exporting(exportRendering == 1);
  m_lastMessage.clear();
  return ExportPagesAsImages(GetViewController(), trimmed, multiPage, &m_lastMessage, &m_lastExported);
}

// Gives 0 without a current layer, -1 when the user declines a question or the dialog, and
// otherwise the exporter's own result. OnExport folds -1 into 0, so a cancel ends quietly there.
int CZorbDoc::ExportStepTable(const QString& path) {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  if (!model) return 0;
  if (model->HasCollapsedBoxes()) {
    if (!AskYesNo(LoadResourceString(kCollapsedBoxesQuestion))) return -1;
    // Expanding changes the document itself, so it is marked modified here and stays expanded even
    // if the settings dialog is cancelled afterwards.
    controller.ExpandAllBoxes();
    SetModifiedFlag(true);
    PostMessage(GetOutlineView(), kMsgRebuildAndRedraw);
  }
  // Held by reference, so the dialog starts from the choices of the previous export.
  ExportSettings& settings = LastStepTableSettings();
  if (!m_dialogs || !m_dialogs->RunExportDiagramLogic(settings, path)) return -1;
  const QString name = m_pathName.isEmpty() ? m_title : m_pathName;
  StepTableExporter exporter(controller, name, path);
  // Assigns only the ExportSettings part of the exporter. The controller, name and path given to
  // its constructor are not touched.
  static_cast<ExportSettings&>(exporter) = settings;
  return exporter.Export();
}

// --- Publishing.

void CZorbDoc::OnPublishToHtml() {
  // The pages are named after the document's file.
  if (m_pathName.isEmpty()) return;
  ViewController& controller = GetViewController();
  HtmlExporter& exporter = GetHtmlExporter();
  // Nothing has been changed yet if Begin refuses. Once it has succeeded there is no early return
  // below, so End is reached.
  if (!exporter.Begin(&controller)) return;
  // Done before the loop starts switching layers, while the Editor still belongs to the current
  // one.
  ReadEditorText();
  exporter.ClearPageImageNames();
  LayerList& layers = controller.GetLayerList();
  const int saved = layers.GetCurrentLayerIndex();
  const int count = layers.GetLayerCount();
  exporter.SetPublishCounter(0);
  exporter.SetLayerTotal(count);
  // Two steps for each layer, matching the StepProgress calls before and after its pages are
  // written: three layers make six steps.
  if (m_dialogs) m_dialogs->BeginProgress(LoadResourceString(kPublishingTitle), 2 * count);
  for (int i = 0; i < count; ++i) {
    if (m_dialogs) m_dialogs->StepProgress();
    controller.SwitchToLayer(i);
    // Layers are counted from 0 here but numbered from 1 for the page files.
    exporter.WritePageImages(m_pathName, i + 1);
    if (m_dialogs) m_dialogs->StepProgress();
  }
  // The loop leaves the last layer current, so the user's layer is put back.
  controller.SwitchToLayer(saved);
  if (m_dialogs) m_dialogs->EndProgress();
  exporter.End();
}

// --- Box information.

void CZorbDoc::PrintBoxInformation() {
  DiagramModel* model = GetCurrentModel();
  if (!model || !m_dialogs) return;
  DocumentDialogs::BoxInformationChoice choice;
  if (BoxList* boxes = model->GetBoxList()) {
    for (const Box* box : boxes->GetBoxes()) {
      // One box with notes is enough; the flag stays set for the rest of the loop. Attachments
      // work the same way.
      choice.notesExist = choice.notesExist || !box->GetNotes().isEmpty();
      choice.attachmentsExist = choice.attachmentsExist || box->GetAttachments().GetCount() > 0;
    }
  }
  choice.dataExist = model->GetDataFields().GetFieldCount() > 0;
  // The dialog opens with everything ticked that exists in the layer.
  choice.notes = choice.notesExist;
  choice.attachments = choice.attachmentsExist;
  choice.data = choice.dataExist;
  if (!m_dialogs->RunPrintBoxInformation(choice)) return;
  int mask = 0;
  // A tick counts only together with its exist flag, so the dialog can't ask for a part the layer
  // lacks. With notes but no attachments, at most the notes and value bits can be set.
  if (choice.notes && choice.notesExist) mask |= kBoxInformationNotes;
  if (choice.attachments && choice.attachmentsExist) mask |= kBoxInformationAttachments;
  if (choice.data && choice.dataExist) mask |= kBoxInformationValues;
  if (mask == 0) {
    if (m_notice) m_notice->ShowMessage(LoadResourceString(kNothingSelectedMessage));
    return;
  }
  // A private work file, gone when the preview closes.
  const WorkFile file(QStringLiteral("txt"));
  if (!file.IsValid() || WriteBoxInformationText(GetViewController(), GetDocumentPath(), file.Path(), mask) != 1)
    return;
  m_dialogs->RunPreviewBoxInformation(file.Path(), mask);
}

// --- Export.

QString CZorbDoc::DefaultExportName() const {
  // A document that was never saved has no path, so its title serves as the name.
  const QString name = m_pathName.isEmpty() ? m_title : m_pathName;
  // The file name first, so that a "." in a folder name is no extension.
  const QString file = GetFileNamePart(name);
  return file.contains(u'.') ? ReplaceFileExtension(file, QString()) : file;
}

void CZorbDoc::ExportDataSheet(const QString& path, int& ok) {
  DocumentFrame* frame = GetChildFrame();
  if (frame) SendMessage(frame, kMsgCommand, kDataViewCommand);
  DataViewBase* data = GetDataView();
  // Without a Data view the result is 0, which makes OnExport stop without offering to open a
  // file.
  ok = data ? data->ExportLayersToExcel(path) : 0;
}

// Asks for a file name, exports by its type, and offers to open the result. Two outcomes are kept
// apart: "failed" shows a message with the reason, while ok == 0 ends silently, as after a cancel.
void CZorbDoc::OnExport() {
  FileFilterList filters(FileFilterList::kExportDocument);
  filters.m_fileName = DefaultExportName();
  const QString path = filters.AskExportFileName(LoadResourceString(kExportTitle));
  if (path.isEmpty()) return;
  // The setting counts only where the dialog showed it: a metafile name
  // typed under another filter is one file, as the dialog promised.
  const int perPage = filters.m_pageFilesOffered ? GetFileDialogSettings().outputFilePerPage : 0;
  // Both are emptied because not every branch fills them. Names left from an earlier picture
  // export would otherwise be reported as the files of this one.
  m_lastMessage.clear();
  m_lastExported.clear();
  int ok = 1;
  bool failed = false;
  switch (filters.GetFileType(path)) {
    case kFileTypeOldRelease:
    case kFileTypeText:
      failed = ExportScriptText(path, filters.GetFileType(path)) == -1;
      break;
    case kFileTypeEnhancedMetafile:
      failed = ExportMetafile(path, perPage, 0) == -1;
      break;
    case kFileTypeStepTableCsv:
      ok = std::max(ExportStepTable(path), 0);
      break;
    case kFileTypeStepTableExcel: {
      if (filters.m_datasheetChosen)
        ExportDataSheet(path, ok);
      else
        ok = std::max(ExportStepTable(path), 0);
      // Brings the Editor back as the right-hand view after either kind of Excel export, since the
      // data sheet export switches to the Data view.
      if (DocumentFrame* frame = GetChildFrame()) SendMessage(frame, kMsgCommand, kCmdEditorView);
      break;
    }
    case kFileTypeXml:
    case kFileTypeXmlDocument: {
      ReadEditorText();
      // The current layer is remembered and restored around the XML export, whether or not it
      // succeeded.
      const int current = GetLayers().GetCurrentLayerIndex();
      XmlDocumentIO xml(m_notice);
      ok = xml.ExportXml(path, &GetViewController()) ? 1 : 0;
      GetViewController().SwitchToLayer(current);
      break;
    }
    default:
      // The page crossings are brought up to date before the pictures are drawn page by page.
      GetLayers().GetPageLayout().UpdatePageCrossings();
      failed = ExportGraphics(path, perPage, 0) == -1;
      break;
  }
  if (failed) {
    if (m_notice)
      m_notice->ShowMessage(LoadResourceString(kNotExportedMessage) + QStringLiteral("\r\n") + m_lastMessage);
    return;
  }
  if (ok == 0) return;
  // The pictures name the files they wrote: a per-page export writes
  // "<base>_page<n>" files and none under the name typed.
  const bool pictures = m_lastExported.size() > 1 || (m_lastExported.size() == 1 && m_lastExported.first() != path);
  const QString written = pictures ? DescribeExportedFiles(m_lastExported) : path;
  const QString question = LoadResourceString(kSuccessfullyExportedText) + QStringLiteral("\r\n") + written +
                           QStringLiteral("\r\n") + LoadResourceString(kOpenItQuestion);
  // Several files open as their folder.
  const QString target = pictures && m_lastExported.size() > 1 ? QFileInfo(m_lastExported.first()).absolutePath()
                         : pictures                          ? m_lastExported.first()
                                                             : path;
  if (AskYesNo(question) && m_dialogs) m_dialogs->OpenExportedFile(target);
}

QString CZorbDoc::DescribeExportedFiles(const QStringList& files) {
  // The list must not be empty, since first() needs an element. OnExport calls this only when at
  // least one file was written.
  if (files.size() == 1) return files.first();
  const QString folder = QDir::toNativeSeparators(QFileInfo(files.first()).absolutePath());
  QStringList names;
  for (const QString& file : files) names.append(QFileInfo(file).fileName());
  // The count fills the lowest numbered place marker of the text and the folder the next one, so a
  // translated text must keep that numbering. The folder is taken from the first file and stands
  // for all of them.
  return LoadResourceString(kPageFilesText).arg(files.size()).arg(folder) + QStringLiteral("\r\n") +
         names.join(QStringLiteral(", "));
}

}  // namespace vorrel
