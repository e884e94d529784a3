// The document's commands on what a layer holds: the script applied to the
// diagram, a structure inserted from the structure request, Rebuild, the
// title box's properties, box notes and attachments, palettes, alignment,
// deployment tables and super headers, box numbering, Find and the
// property windows, with their enable rules.

#include "engine/document/attachment_launcher.h"
#include "engine/document/diagram_arrangement.h"
#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/layer_content_steps.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "engine/model/object_format.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/structure_request.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/file_functions.h"
#include "engine/util/string_functions.h"
#include "engine/util/word_attachments.h"
#include "engine/view/tool_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"

#include <QGuiApplication>

#include <optional>
#include <set>

namespace vorrel {

namespace {
// LaunchAttachment shows this text when the launcher reports a missing file, and the next one for
// its other failures.
constexpr int kFileNotFoundText = 225;
constexpr int kLaunchErrorText = 226;
// The pages of the Box Information window and the kinds of attachment its
// Attachment page starts to insert. The viewer's window has Notes and
// Process Information alone, as its pages 0 and 1.
enum InfoPage : WPARAM { kNotesPage = 0, kDataPage = 1, kAttachmentPage = 2, kProcessInformationPage = 3 };
constexpr WPARAM kViewerProcessInformationPage = 1;
enum AttachmentKind : LPARAM {
  // Opens the page without starting an insertion.
  kNoInsert = 0,
  kAttachProgram = 1,
  kAttachDocumentFile = 2,
  kAttachFavorite = 3,
  kAttachBookmark = 4,
  kAttachAddress = 5
};
// Super header kinds: the header layout code of the band they show.
constexpr int kHorizontalSuperHeader = 3;
constexpr int kVerticalSuperHeader = 6;

// Holds the value set through OverrideControlKey. Being a function-local static, it is shared by
// all documents; while it is empty, the keyboard decides.
std::optional<bool>& ControlKeyOverride() {
  static std::optional<bool> held;
  return held;
}

// An override wins over the keyboard. Otherwise Qt is asked for the modifiers held at this moment,
// not those of the last event it delivered.
bool IsControlKeyHeld() {
  if (ControlKeyOverride()) return *ControlKeyOverride();
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

// The property windows the document opens by their dialog id.
int PropertyWindowOf(CommandId id) {
  switch (id) {
    case kDocCmdBoxProperties:
      return kBoxPropertiesWindow;
    case kDocCmdLineProperties:
      return kLinePropertiesWindow;
    case kDocCmdClusterLayoutProperties:
      return kClusterLayoutWindow;
    case kDocCmdFreeLineProperties:
      return kFreeLinePropertiesWindow;
    case kDocCmdFreeBoxProperties:
      return kFreeBoxPropertiesWindow;
    case kDocCmdDescriptionProperties:
      return kDescriptionPropertiesWindow;
    default:
      // Zero means the id opens no property window. Callers test the result as a condition, so no
      // window listed above may have the id 0.
      return 0;
  }
}

// Null both when nothing is current and when the current object is of another kind, so callers
// need one test.
Box* CurrentBox(const ViewController& controller) {
  return dynamic_cast<Box*>(const_cast<ViewController&>(controller).GetSelection().GetCurrentObject());
}

}  // namespace

// Ids that belong elsewhere must fall through to the final false, since OnCommand then offers them
// to the data, layer and later handlers.
bool CZorbDoc::OnContentCommand(CommandId id) {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  Selection& selection = controller.GetSelection();
  if (const int window = PropertyWindowOf(id)) {
    controller.ShowToolWindow(window);
    return true;
  }
  switch (id) {
    case kDocCmdSetTextToDiagram:
      SetTextToDiagram();
      return true;
    case kDocCmdInsertStructure: {
      // The selection is cleared before the structure goes in.
      selection.SelectObject(nullptr, 0);
      InsertStructure();
      if (model) {
        const QString& warnings = model->GetWarningText();
        // The message carries the address of the model's own string, not a copy; the text stays
        // the model's property.
        SendMessage(ViewController::GetMainWindow(), kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&warnings));
      }
      // The request is emptied last, after the insertion has used it, and also when there was no
      // model, so it does not linger for the next insertion.
      StructureRequest::Global().Reset();
      return true;
    }
    case kDocCmdRebuild:
      Rebuild();
      return true;
    case kDocCmdTitleProperties:
      EditTitleProperties();
      return true;
    case kDocCmdInsertNotes:
      // Sent to the main window as the Notes command instead of opening the page from here. Its
      // enable rule is stricter than that of Notes: the current object must be a box.
      SendMessage(ViewController::GetMainWindow(), kMsgCommand, kDocCmdNotes);
      return true;
    case kDocCmdNotes:
      ShowBoxInformation(kNotesPage, kNoInsert);
      return true;
    case kDocCmdData:
      ShowBoxInformation(kDataPage, kNoInsert);
      return true;
    case kDocCmdAttachment:
      ShowBoxInformation(kAttachmentPage, kNoInsert);
      return true;
    case kDocCmdProcessInformation:
      ShowBoxInformation(IsViewerBuild() ? kViewerProcessInformationPage : kProcessInformationPage, kNoInsert);
      return true;
    case kDocCmdAttachApplication:
    case kDocCmdAttachDocument:
    case kDocCmdAttachFavorites:
    case kDocCmdAttachBookmark:
    case kDocCmdAttachUrl: {
      // All five commands open the Attachment page and differ in the kind they send with it; the
      // address kind is what remains when the first four ids do not match.
      const LPARAM kind = id == kDocCmdAttachApplication ? kAttachProgram
                          : id == kDocCmdAttachDocument  ? kAttachDocumentFile
                          : id == kDocCmdAttachFavorites ? kAttachFavorite
                          : id == kDocCmdAttachBookmark  ? kAttachBookmark
                                                         : kAttachAddress;
      ShowBoxInformation(kAttachmentPage, kind);
      SetModifiedFlag(true);
      return true;
    }
    case kDocCmdLaunchAttachment:
      // Launches the first attachment in the list, index 0. The numbered items go through
      // OpenAttachmentItem instead.
      if (Box* box = CurrentBox(controller); box && !box->GetAttachments().IsEmpty()) {
        const AttachmentList& attachments = box->GetAttachments();
        AttachmentLauncher::Current().Open(attachments.GetField(0, AttachmentList::kAttachmentField),
                                           attachments.GetField(0, AttachmentList::kParametersField), m_notice);
      }
      return true;
    case kDocCmdAddPalette:
      AddPalette();
      return true;
    case kDocCmdVerticalSuperHeader:
    case kDocCmdHorizontalSuperHeader:
      InsertSuperHeader(id == kDocCmdVerticalSuperHeader ? kVerticalSuperHeader : kHorizontalSuperHeader);
      return true;
    case kDocCmdInsertTable:
      InsertDeploymentTable();
      return true;
    case kDocCmdBoxNumbering:
      if (model && m_dialogs) m_dialogs->RunBoxNumbering(controller);
      InvalidateDiagramView();
      return true;
    case kDocCmdDefaultClusterLayouts:
      if (m_dialogs) m_dialogs->RunDefaultClusterLayout();
      return true;
    case kDocCmdFind:
      selection.SelectObject(nullptr, 0);
      controller.ShowToolWindow(kFindReplaceWindow);
      return true;
    default:
      break;
  }
  // The range includes the More Attachments id as its end, and OpenAttachmentItem tells it apart
  // from the numbered items.
  if (InCommandRange(id, kDocCmdFirstAttachmentItem, kDocCmdMoreAttachments)) {
    OpenAttachmentItem(id);
    return true;
  }
  // The offset from Align Left is the alignment number, and Align adds it back to form the id it
  // sends, so the ids must stay consecutive.
  if (InCommandRange(id, kDocCmdAlignLeft, kDocCmdAlignBottom)) {
    Align(static_cast<int>(id - kDocCmdAlignLeft));
    return true;
  }
  return false;
}

// The return value says whether the id is a content command; whether it can be used is in the
// state. A disabled command therefore still returns true.
bool CZorbDoc::UpdateContentCommand(CommandId id, CommandState& state) const {
  const ViewController& controller = GetViewController();
  const DiagramModel* model = GetCurrentModel();
  const bool outputting = RenderMode() != kRenderScreen;
  const bool analyzer = controller.GetAnalyzerMode() != 0;
  const DiagramObject* current = const_cast<ViewController&>(controller).GetSelection().GetCurrentObject();
  // With nothing current, the kind becomes kNoKind, so the comparisons below need no null test.
  const int kind = current ? static_cast<int>(current->GetKind()) : static_cast<int>(kNoKind);
  const Box* box = CurrentBox(controller);
  // Starts from the default state, which the property windows and the first group of cases return
  // unchanged.
  state = {};
  if (PropertyWindowOf(id)) return true;
  switch (id) {
    case kDocCmdSetTextToDiagram:
    case kDocCmdInsertStructure:
    case kDocCmdAddPalette:
    case kDocCmdVerticalSuperHeader:
    case kDocCmdHorizontalSuperHeader:
    case kDocCmdBoxNumbering:
    case kDocCmdDefaultClusterLayouts:
    case kDocCmdNotes:
    case kDocCmdData:
    case kDocCmdAttachment:
    case kDocCmdProcessInformation:
      return true;
    case kDocCmdRebuild: {
      const DataViewBase* data = GetDataView();
      // Rebuild is off while rendering for output, while the Data view's window shows and in
      // analyzer mode. Having no Data view at all does not block it.
      state.enabled = !outputting && !(data && data->IsWindowVisible()) && !analyzer;
      return true;
    }
    case kDocCmdTitleProperties:
      state.enabled = kind == kTitleBoxKind;
      return true;
    case kDocCmdInsertNotes:
      state.enabled = !outputting && kind == kBoxKind;
      return true;
    case kDocCmdAttachApplication:
    case kDocCmdAttachDocument:
    case kDocCmdAttachFavorites:
    case kDocCmdAttachBookmark:
    case kDocCmdAttachUrl:
      state.enabled = kind == kBoxKind;
      return true;
    case kDocCmdLaunchAttachment:
      state.enabled = box && !box->GetAttachments().IsEmpty();
      return true;
    case kDocCmdInsertTable:
      state.enabled = !analyzer;
      return true;
    case kDocCmdFind:
      state.enabled = !outputting;
      return true;
    default:
      break;
  }
  if (InCommandRange(id, kDocCmdFirstAttachmentItem, kDocCmdMoreAttachments)) {
    // With three attachments, items 0 to 2 are enabled and item 3 is not; More Attachments needs
    // just one. Without a current box the count is 0 and all are disabled.
    const int count = box ? box->GetAttachments().GetCount() : 0;
    state.enabled =
        id == kDocCmdMoreAttachments ? count > 0 : static_cast<int>(id - kDocCmdFirstAttachmentItem) < count;
    return true;
  }
  if (InCommandRange(id, kDocCmdAlignLeft, kDocCmdAlignBottom)) {
    const int selected = const_cast<ViewController&>(controller).GetSelection().GetCount();
    // Alignment needs at least two selected objects and is refused when the current one belongs to
    // the layer's deployment table list. The cast brings both pointers to the same base type for
    // the comparison.
    const bool tableList = current && model && current->GetOwnerList() &&
                           current->GetOwnerList() == static_cast<const ObjectList*>(model->GetDeploymentTables());
    state.enabled = selected > 1 && !tableList;
    return true;
  }
  return false;
}

// The value stays in force for every document until the next call; an empty one returns control to
// the keyboard.
void CZorbDoc::OverrideControlKey(std::optional<bool> held) { ControlKeyOverride() = held; }

// --- The commands.

void CZorbDoc::SetTextToDiagram() {
  DiagramModel* model = GetCurrentModel();
  // Stops before anything is applied, so an empty script leaves both the diagram and the modified
  // flag alone.
  if (!model || model->GetScriptText().isEmpty()) {
    Beep();
    return;
  }
  // The script is applied while the model still holds its text; clearing that text first would
  // leave nothing to apply.
  GetViewController().ApplyScript();
  // The Editor keeps its own copy of the text; without one the layer's
  // text is all there is and stays.
  if (GetEditView()) model->SetScriptText(QString());
  const QString& warnings = model->GetWarningText();
  SendMessage(ViewController::GetMainWindow(), kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&warnings));
  SetModifiedFlag(true);
}

void CZorbDoc::Rebuild() {
  // When the controller is not idle, the editor's text is applied and the layer is not rebuilt in
  // this call. Otherwise the document counts as modified if the rebuild reports success.
  if (!GetViewController().IsIdle()) {
    ApplyEditorText();
    return;
  }
  if (RebuildCurrentLayer(GetViewController())) SetModifiedFlag(true);
}

void CZorbDoc::EditTitleProperties() {
  ViewController& controller = GetViewController();
  DiagramObject* title = controller.GetSelection().GetCurrentObject();
  DiagramModel* model = GetCurrentModel();
  if (!title || title->GetKind() != kTitleBoxKind || !model || !m_dialogs) return;
  ObjectFormat edited;
  // The dialog works on a copy that starts with the title's present values, so cancelling leaves
  // the title box untouched.
  edited.CopyFrom(title);
  if (!m_dialogs->RunTitleProperties(edited)) return;
  TitleBoxCollection* titles = model->GetTitleBoxes();
  // Recorded after the dialog is accepted and before the format is applied: a cancelled dialog
  // leaves no undo step, and the step is taken from the titles as they were.
  controller.RecordUndo(kUndoTitleProperty, -1, titles, 0, 0, -1, QString());
  // A fresh snapshot of the title box becomes the change the dialog made:
  // what the user left alone stays unchanged.
  ObjectFormat changes;
  changes.CopyFrom(title);
  // Suppose several titles are selected and the user alters one property: the difference carries
  // that one, so the others keep the values in which they differ from the current title.
  changes.Diff(edited);
  if (ObjectList* list = title->GetOwnerList()) {
    list->ApplyFormatToSelected(changes);
    InvalidateDiagramView();
  }
  SetModifiedFlag(true);
}

void CZorbDoc::ShowBoxInformation(WPARAM page, LPARAM insertKind) {
  ToolWindow* window = GetViewController().ShowToolWindow(kBoxInformationWindow);
  // Queued messages are handled between showing the window and choosing its page, so a window just
  // opened can catch up before the page request arrives.
  PumpMessages();
  if (window) SendMessage(window, kMsgShowInfoPage, page, insertKind);
}

void CZorbDoc::OpenAttachmentItem(CommandId id) {
  Box* box = CurrentBox(GetViewController());
  if (!box || box->GetAttachments().IsEmpty()) return;
  const AttachmentList& attachments = box->GetAttachments();
  // For the More Attachments id this number is not used: the dialog's answer replaces it.
  int index = static_cast<int>(id - kDocCmdFirstAttachmentItem);
  if (id == kDocCmdMoreAttachments) {
    QStringList paths;
    for (int i = 0; i < attachments.GetCount(); ++i)
      paths.append(attachments.GetField(i, AttachmentList::kAttachmentField));
    // The paths are listed in attachment order, so the chosen row is also the attachment's index.
    // Without dialogs, or with a negative answer, nothing is launched.
    index = m_dialogs ? m_dialogs->RunMoreAttachments(paths) : -1;
    if (index < 0) return;
  }
  // An item id past the end of the list is ignored instead of reading a missing attachment.
  if (index >= attachments.GetCount()) return;
  LaunchAttachment(attachments.GetField(index, AttachmentList::kAttachmentField),
                   attachments.GetField(index, AttachmentList::kParametersField), GetDocumentPath(), IsEmbedded(),
                   m_notice);
}

// Works from its arguments alone and reads nothing from the document. The path is taken by value
// because it may be completed below.
void CZorbDoc::LaunchAttachment(QString path, const QString& parameters, const QString& documentPath, bool embedded,
                                UserNotice* notice) {
  // A bare file name is looked for beside the document, while web addresses and paths with a
  // directory stay as they are. The two parts are joined directly, so the directory part has to
  // end with its separator.
  if (GetDirectoryPart(path).isEmpty() && IsNotUrl(path)) path = GetDirectoryPart(documentPath) + path;
  DocumentApplication& application = DocumentApplication::Current();
  // A diagram document opens in this application, except from an embedded document, where it goes
  // on to the steps below like other files.
  if (!embedded && IsDocumentFileName(path)) {
    // -1 stands for no layer switch among the parameters. The loop keeps overwriting the value, so
    // with two valid switches the last one counts.
    int layer = -1;
    for (const QString& argument : parameters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (const std::optional<int> value = ParseLayerSwitch(argument)) layer = *value;
    // Set before the document opens, so that the choice is in place by then. It is set to -1 as
    // well, which replaces a layer left from an earlier launch.
    application.SetLayerToSelect(layer);
    application.OpenDocument(path);
    return;
  }
  WordApplication word;
  // Word gets the first try; when this returns false, the launcher receives the same path and
  // parameters.
  if (OpenWordAttachmentAtBookmark(path, parameters, word)) return;
  const int result = AttachmentLauncher::Current().Open(path, parameters, notice);
  // A success or a launch that was declined ends quietly. Other results lead to a message, and
  // without a notice object even those stay silent.
  if (result > AttachmentLauncher::kFirstSuccess || result == AttachmentLauncher::kDeclined) return;
  const int text = result == AttachmentLauncher::kFileNotFound ? kFileNotFoundText : kLaunchErrorText;
  if (notice) notice->ShowMessage(LoadResourceString(text));
}

void CZorbDoc::AddPalette() {
  if (!m_dialogs) return;
  const std::optional<QString> answer = m_dialogs->AskPaletteName();
  // No answer and an empty name both end the command before anything is saved.
  if (!answer || answer->isEmpty()) return;
  DiagramModel* model = GetCurrentModel();
  if (!model) return;
  model->GetBoxList()->SaveShapesAsPalette(-1, answer->trimmed());
  PostToMainFrame(kMsgSelectionChanged);
}

void CZorbDoc::Align(int alignment) {
  const DiagramObject* current = GetViewController().GetSelection().GetCurrentObject();
  if (!current || !current->GetOwnerList() || !GetCurrentModel()) return;
  // The main window hears of the command before the objects move; alignment 0 is sent as Align
  // Left, 1 as the id after it.
  SendMessage(ViewController::GetMainWindow(), kMsgAlignCommand, kDocCmdAlignLeft + static_cast<WPARAM>(alignment));
  // A held Control key turns the last argument from 1 to 0. If nothing is reported as aligned, the
  // view is not redrawn and the document is not marked modified.
  if (!AlignSelectedObjects(GetViewController(), alignment, IsControlKeyHeld() ? 0 : 1)) return;
  InvalidateDiagramView();
  SetModifiedFlag(true);
}

void CZorbDoc::InsertSuperHeader(int kind) {
  // The namespace is spelled out because the member of the same name would hide the free function.
  // The null test must stay first, as the dialogs are dereferenced in the call.
  if (!m_dialogs || !vorrel::InsertSuperHeader(GetViewController(), *m_dialogs, kind)) return;
  SetModifiedFlag(true);
  InvalidateDiagramView();
}

void CZorbDoc::InsertDeploymentTable() {
  // As with the super header, the qualified name reaches the free function, and a false result
  // leaves the document unmodified.
  if (!m_dialogs || !vorrel::InsertDeploymentTable(GetViewController(), *m_dialogs)) return;
  SetModifiedFlag(true);
  InvalidateDiagramView();
}

}  // namespace vorrel
