// Undo and redo steps with the refresh each action needs, and the history
// drop-down of the Undo and Redo buttons.

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_language.h"
#include "engine/view/undo_action_kinds.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"

#include <initializer_list>

namespace vorrel {

namespace {
constexpr int kUndoSelectionTitle = 6465;
constexpr int kRedoSelectionTitle = 6466;
// Wide parameter of kMsgActivatePane that brings the Editor forward before the caret is set.
constexpr WPARAM kEditorPane = 1;

bool IsOneOf(int action, std::initializer_list<int> actions) {
  for (int a : actions)
    if (a == action) return true;
  return false;
}

// The steps whose undo needs the Editor's text in the layer first.
bool NeedsEditorText(int action) {
  // Apart from kUndoConnectBoxes and the two state actions, these are edits of script text or of
  // whole hierarchies. Their refresh reloads the Editor from the layer, so text not yet read into
  // the layer would be overwritten.
  return IsOneOf(
      action, {kUndoConnectBoxes, kUndoDiagramState, kUndoDiagramStateEditor, kUndoEditorTypeText, kUndoCutHierarchy,
               kUndoInsertHierarchy, kUndoPasteHierarchy, kUndoEditorCutText, kUndoEditorPasteText, kUndoEditorTyping});
}
}  // namespace

// Takes one step back, or forward when redo is nonzero. The controller changes the data and
// returns the action, and the switch below adds only the refresh that action needs. What value
// holds depends on the action: a layer index, a pane, a pagination setting or a caret position.
void CZorbDoc::UndoRedoStep(int redo) {
  ViewController& controller = GetViewController();
  UndoManager& undo = controller.GetUndoManager();
  // This has to come before controller.UndoRedo, while the layer can still take the text the step
  // is about to replace. A step whose old value is -1 goes without it.
  if (const UndoStep* last = undo.GetNewestStep(0);
      last && NeedsEditorText(last->GetAction()) && last->GetOldValue() != -1)
    ReadEditorText();
  // The selection is dropped first, so that it does not point at a box the step removes or
  // rebuilds.
  controller.GetSelection().SelectObject(nullptr, 0);
  int value = -1;
  const int action = controller.UndoRedo(&value, redo);

  // The refresh calls below include ones that record undo steps themselves, such as ActivateLayer
  // with its undo flag set. With recording off they leave the history as it is. Each case must
  // therefore end in a break and not a return, or recording would stay off.
  undo.SetRecording(false);
  bool placeCaret = false;
  DiagramModel* model = GetCurrentModel();
  EditorPartner* editor = GetEditView();
  auto relayout = [&controller] { controller.RelayoutAndRedraw(nullptr); };
  // The hidden ranges are rebuilt before the Editor is repainted.
  auto expandAll = [&] {
    if (model && model->GetBoxList()) model->GetBoxList()->BuildHiddenRanges();
    if (editor) editor->InvalidateView();
    relayout();
  };
  // An Editor text edit comes back as the Editor's whole layer state does,
  // the caret at the edit.
  switch (IsEditorTextAction(action) ? kUndoDiagramStateEditor : action) {
    // Redo creates the layer anew, so the step keeps its old value but takes the index the layer
    // has now as its new one.
    case kUndoNewLayer:
      if (redo) {
        CreateLayerSteps();
        if (UndoStep* step = undo.GetNewestStep(0))
          step->SetValues(step->GetOldValue(), controller.GetLayerList().GetCurrentLayerIndex());
      } else {
        DeleteLayer(false);
      }
      break;
    // On undo the controller's step has dealt with the layer already, and only the views need to
    // follow.
    case kUndoDeleteLayer:
      if (redo)
        DeleteLayer(false);
      else
        AfterLayerChange();
      break;
    case kUndoSwitchLayer:
      // ActivateLayer does nothing when value is the current layer already.
      ActivateLayer(value, true);
      break;
    case kUndoLayersInfo:
      PostToMainFrame(kMsgLayersChanged);
      break;
    case kUndoSwitchView:
      SendMessage(ViewController::GetMainWindow(), kMsgShowPaneView, static_cast<WPARAM>(value));
      break;
    case kUndoDiagramPagination:
      if (model) model->SetAutomaticPagination(value);
      relayout();
      break;
    case kUndoBoxProperty:
      // Color and shape also stand in the script as statements, so their arguments are brought in
      // step with the boxes.
      if (editor) {
        editor->SyncStatementArguments(kKeywordColor);
        editor->SyncStatementArguments(kKeywordShape);
      }
      relayout();
      break;
    case kUndoAdjustText:
    case kUndoAlignBoxes:
    case kUndoClusterLayout:
    case kUndoDiagramCentering:
    case kUndoDiagramOrientation:
    case kUndoDiagramData:
    case kUndoMoveTable:
    case kUndoRotateTable:
    case kUndoLinePropertyAll:
    case kUndoMoveBox:
    case kUndoRebuildDiagram:
    case kUndoSizeBox:
    case kUndoTitleProperty:
      relayout();
      break;
    case kUndoLockPositions:
      if (model && model->GetBoxList()) model->GetBoxList()->UpdateLockFlagAndRelayout(-1);
      relayout();
      expandAll();
      break;
    case kUndoExpandAll:
      expandAll();
      break;
    // AfterLayerChange treats the restored state like a layer that has just become current: the
    // script is reloaded and the boxes are bound to it again.
    case kUndoConnectBoxes:
    case kUndoDiagramState:
    case kUndoCutHierarchy:
    case kUndoInsertHierarchy:
    case kUndoPasteHierarchy:
      AfterLayerChange();
      break;
    case kUndoDiagramStateEditor:
      AfterLayerChange();
      placeCaret = true;
      break;
    case kUndoExpandBox:
      SendMessage(editor, kMsgToggleCollapse, 0, value);
      break;
    case kUndoChangeBoxData:
      SendMessage(GetDataView(), kMsgRefreshBoxRow, static_cast<WPARAM>(value));
      break;
    case kUndoChangeDataField:
      SendMessage(GetDataView(), kMsgRefresh);
      break;
    case kUndoDeletePath:
    case kUndoDeleteGroup:
    case kUndoDeleteAllPaths:
    case kUndoGenerateAnalysisPath:
    case kUndoGenerateSimulationPath:
    case kUndoGenerateManualPath:
      SendMessage(GetAnalyzerView(), kMsgRefresh);
      break;
    // A repaint is enough here; neither the layout nor the script is worked out again.
    case kUndoAlignFreeObjects:
    case kUndoInsertPicture:
    case kUndoRemovePicture:
    case kUndoCreateFreeObject:
    case kUndoCutObject:
    case kUndoCreateTable:
    case kUndoChangeTableProperty:
    case kUndoResizeTable:
    case kUndoEditTableHeader:
    case kUndoCutTable:
    case kUndoTypeText:
    case kUndoFreeBoxProperty:
    case kUndoFreeLineProperty:
    case kUndoEditVertex:
    case kUndoGlueObject:
    case kUndoLineProperty:
    case kUndoMoveFree:
    case kUndoMoveTitle:
    case kUndoPasteFree:
    case kUndoSizeFree:
    case kUndoUnglueObject:
      InvalidateDiagramView();
      break;
    default:
      // Probability and data-field visibility steps, and codes without an
      // action, need nothing.
      break;
  }
  undo.SetRecording(true);
  controller.GetLayerList().RebuildLayerNumbers();

  editor = GetEditView();
  // The pane is activated first, then focused, and the caret comes last, once the reload in
  // AfterLayerChange is over.
  if (placeCaret && editor) {
    SendToFrame(kMsgActivatePane, kEditorPane);
    editor->SetFocus();
    editor->PlaceCaret(value);
  }
  SendMessage(ViewController::GetMainWindow(), kMsgSelectionChanged);
  // Action 0 leaves the modified flag alone. Any other action sets it, on undo as well as on redo.
  if (action) SetModifiedFlag(true);
}

// Remembers in m_historyKind which list the menu shows, because an item's command id carries only
// its position. OnHistoryCommand relies on this when an item is picked.
QStringList CZorbDoc::BuildHistoryMenu(CommandId command) {
  m_historyKind = command == kDocCmdRedo ? kRedoHistory : kUndoHistory;
  bool beeps = false;
  QStringList names = GetViewController().GetUndoManager().GetStepNames(m_historyKind, &beeps);
  if (beeps) Beep();
  return names;
}

// Returns true when the command belongs to the history, even if the user then picks nothing, and
// false for ids outside its range.
bool CZorbDoc::OnHistoryCommand(CommandId id) {
  if (id == kDocCmdUndo || id == kDocCmdRedo) {
    UndoRedoStep(id == kDocCmdRedo ? 1 : 0);
    return true;
  }
  if (id < kDocCmdFirstHistoryItem || id > kDocCmdHistoryMore) return false;
  // Positions count from 0, so the third item gives n = 2 and the loop at the end runs three
  // steps. From kHistoryItems on, the dialog with the full list supplies n instead.
  int n = static_cast<int>(id - kDocCmdFirstHistoryItem);
  if (n >= kHistoryItems) {
    if (!m_dialogs) return true;
    const QString title = LoadResourceString(m_historyKind == kRedoHistory ? kRedoSelectionTitle : kUndoSelectionTitle);
    n = m_dialogs->RunUndoRedoSelection(title, GetViewController().GetUndoManager().GetAllStepNames(m_historyKind));
    if (n < 0) return true;
  }
  // m_historyKind is passed on as the redo argument, so kUndoHistory has to be zero and
  // kRedoHistory nonzero.
  for (int step = 0; step <= n; ++step) UndoRedoStep(m_historyKind);
  return true;
}

}  // namespace vorrel
