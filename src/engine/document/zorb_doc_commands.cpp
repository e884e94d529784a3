// The document's commands on the view of the diagram: zoom, the view switch
// state, the pointer, drawing and space tools, the display switches,
// direction, centring and the artists, with their enable and check rules.
// The layer, page and history commands are routed on from here.

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/diagram_arrangement.h"
#include "engine/document/document_application.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/rect_object.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/undo_step.h"

#include <vector>

namespace vorrel {

namespace {
// OnCommand passes this to ZoomBy as +10 for zoom in and -10 for zoom out.
constexpr int kZoomStep = 10;
constexpr int kActualSizePercent = 100;
// Directions are numbered 0 to 3; SetDirection turns 4 and above into 0.
constexpr int kDirectionCount = 4;
constexpr WPARAM kDiagramPane = 0;

// The middle flag marks a command that can carry a check mark: Enabled leaves it off, Checked sets
// it even when the mark itself is off.
CommandState Enabled(bool enabled) { return {enabled, false, false}; }
CommandState Checked(bool checked, bool enabled = true) { return {enabled, true, checked}; }
}  // namespace

// Single ids are tried first, then ranges of consecutive ids, then the handlers for each group of
// commands. True means the id was recognised, not that something changed: a command that finds no
// model or view still returns true.
bool CZorbDoc::OnCommand(CommandId id) {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  ViewWindow* view = GetFirstView();
  switch (id) {
    case kDocCmdZoomIn:
    case kDocCmdZoomOut: {
      const int step = id == kDocCmdZoomIn ? kZoomStep : -kZoomStep;
      if (view)
        view->ZoomBy(step);
      else
        controller.ZoomBy(step);
      // The percentage is read back from the controller after the step, so the main frame hears
      // the zoom now in force rather than the one asked for.
      PostToMainFrame(kMsgZoomChanged, static_cast<WPARAM>(controller.GetZoom().GetPercent()));
      return true;
    }
    case kDocCmdActualSize:
      // As the zoom box's 100 % does: the scroll size follows, around the
      // centre of what the view shows.
      if (view)
        view->ZoomAroundCentre(kActualSizePercent);
      else
        controller.GetZoom().SetPercent(kActualSizePercent);
      InvalidateDiagramView();
      PostToMainFrame(kMsgZoomChanged, kActualSizePercent);
      return true;
    case kDocCmdFitInWindow:
      ZoomToFit();
      return true;
    case kDocCmdShowGrid:
    case kDocCmdShowPageBreaks:
    case kDocCmdShowLockedBoxes: {
      // Without a layer there is no grid to switch; the command ends as handled and the document
      // is not marked modified.
      if (!model) return true;
      PageGrid& grid = model->GetPageGrid();
      if (id == kDocCmdShowGrid)
        grid.SetShowGrid(grid.GetShowGrid() ^ 1);
      else if (id == kDocCmdShowPageBreaks)
        grid.SetShowPageBreaks(grid.GetShowPageBreaks() ^ 1);
      else
        grid.SetShowLockedBoxes(grid.GetShowLockedBoxes() == 0 ? 1 : 0);
      InvalidateDiagramView();
      SetModifiedFlag(true);
      return true;
    }
    case kDocCmdSnapToGrid:
    case kDocCmdAutomaticPagination:
      // The view owns both switches. OnUpdateCommand asks the same view for their state, so the
      // two places must go on covering the same ids.
      if (view) view->RunViewCommand(id);
      return true;
    case kDocCmdCenterDiagram:
      CenterDiagram();
      return true;
    case kDocCmdNextArtist: {
      // The lock question comes before the artist index moves, so a refusal leaves the
      // application's current artist as it was.
      if (!controller.UnlockAbsoluteLocks(0)) return true;
      DocumentApplication& app = DocumentApplication::Current();
      // The remainder wraps the step: after the last artist, kArtistCount - 1, comes artist 0.
      ApplyArtist((app.GetCurrentArtist() + 1) % DocumentApplication::kArtistCount);
      return true;
    }
    // These ids do nothing here, but returning true keeps them from reaching the handlers at the
    // end.
    case kDocCmdSwitchView:
    case kDocCmdNothing:
    case kDocCmdServerUpdate:
      return true;
    default:
      break;
  }
  // The range runs from the first drawing tool through the last space tool, so both groups need
  // one unbroken block of ids. The diagram pane is activated before the view gets the tool
  // command.
  if (id == kDocCmdSelectPointer || InCommandRange(id, kDocCmdFirstDrawingTool, kDocCmdLastSpaceTool)) {
    SendToFrame(kMsgActivatePane, kDiagramPane);
    if (view) view->RunViewCommand(id);
    return true;
  }
  // The offset from the first id is the direction number, so the order of the ids must match the
  // order of the directions.
  if (InCommandRange(id, kDocCmdDirectionTopToBottom, kDocCmdDirectionLeftToRight)) {
    SetDirection(static_cast<int>(id - kDocCmdDirectionTopToBottom));
    return true;
  }
  if (InCommandRange(id, kDocCmdFirstArtist, kDocCmdLastArtist)) {
    ApplyArtist(static_cast<int>(id - kDocCmdFirstArtist));
    return true;
  }
  // The chain stops at the first handler that returns true, so a handler must return false for ids
  // it does not own or the later ones never see them.
  return OnContentCommand(id) || OnDataCommand(id) || OnLayerCommand(id) || OnHistoryCommand(id) ||
         OnOutputCommand(id) || OnAnalyzerCommand(id);
}

CommandState CZorbDoc::OnUpdateCommand(CommandId id) const {
  const ViewController& controller = GetViewController();
  const DiagramModel* model = GetCurrentModel();
  const LayerList& layers = controller.GetLayerList();
  const bool refreshPending = controller.IsRefreshPending() != 0;
  const bool analyzer = controller.GetAnalyzerMode() != 0;
  const bool outputting = RenderMode() != kRenderScreen;
  const int layerCount = layers.GetLayerCount();
  const int current = layers.GetCurrentLayerIndex();
  switch (id) {
    case kDocCmdZoomIn:
    case kDocCmdZoomOut:
      return Enabled(!refreshPending);
    case kDocCmdSwitchView: {
      // Asking for this state has a side effect: the main frame is told when the pending flag
      // differs from the one last announced. Remembering the announced value keeps repeated
      // queries from posting the same news again.
      if (refreshPending != m_announcedRefreshPending) {
        m_announcedRefreshPending = refreshPending;
        PostToMainFrame(kMsgSyncStateChanged);
      }
      const bool recording = layers.GetAnalysisData().IsRecording();
      // Outside analyzer mode a pending refresh is the one obstacle. In analyzer mode the analyzer
      // must also be idle and no recording may be running.
      return Enabled(!refreshPending && (!analyzer || (AnalyzerIdle() == 1 && !recording)));
    }
    case kDocCmdShowGrid:
      // Without a model the item shows unchecked but stays enabled, as Checked enables by default;
      // the next two items follow the same rule.
      return Checked(model && model->GetPageGrid().GetShowGrid() != 0);
    case kDocCmdShowPageBreaks:
      return Checked(model && model->GetPageGrid().GetShowPageBreaks() > 0);
    case kDocCmdShowLockedBoxes:
      return Checked(model && model->GetPageGrid().GetShowLockedBoxes() != 0);
    case kDocCmdSnapToGrid:
    case kDocCmdAutomaticPagination: {
      // These values stand when there is no view: enabled and unchecked. A view may overwrite both
      // through the pointers.
      CommandState state{true, true, false};
      if (const ViewWindow* view = GetFirstView()) view->UpdateViewCommand(id, &state.enabled, &state.checked);
      return state;
    }
    case kDocCmdCenterDiagram: {
      const BoxList* boxes = model ? model->GetBoxList() : nullptr;
      return Enabled(controller.IsIdle() && boxes && boxes->CountObjects() > 0);
    }
    case kDocCmdNextArtist:
    case kDocCmdCreateLayer:
      return Enabled(!analyzer);
    case kDocCmdNextLayerWrapping:
      return Enabled(!refreshPending && layerCount > 1);
    case kDocCmdNextLayer:
      // The test for a negative index matters: with -1, the sum would be 0 and pass as below the
      // layer count. With three layers, index 1 enables the command and index 2 does not.
      return Enabled(current >= 0 && current + 1 < layerCount);
    case kDocCmdPreviousLayer:
      return Enabled(current > 0);
    case kDocCmdDeleteLayer:
      // The last remaining layer cannot be deleted.
      return Enabled(layerCount > 1 && !analyzer);
    case kDocCmdUndo:
      if (outputting) return Enabled(false);
      return Enabled(controller.CanUndo() && (!analyzer || controller.GetAnalyzerEditPermission()));
    case kDocCmdRedo:
      return Enabled(controller.CanRedo() && (!analyzer || controller.GetAnalyzerEditPermission()));
    case kDocCmdServerUpdate:
      return Enabled(IsEmbedded());
    default:
      break;
  }
  // This range ends before the space tools, which carry a check mark and are handled next.
  if (id == kDocCmdSelectPointer || InCommandRange(id, kDocCmdFirstDrawingTool, kDocCmdInsertPicture))
    return Enabled(!outputting && controller.IsIdle());
  if (InCommandRange(id, kDocCmdFirstSpaceTool, kDocCmdLastSpaceTool)) {
    // Tool numbers count from the first drawing tool, also for the space tools, hence that base in
    // the subtraction below.
    const int tool = const_cast<ViewController&>(controller).GetTracker().GetTool();
    return Checked(tool == static_cast<int>(id - kDocCmdFirstDrawingTool), !outputting);
  }
  // CheckedDirection gives -1 when no direction applies, which matches none of the items, so all
  // stay unchecked.
  if (InCommandRange(id, kDocCmdDirectionTopToBottom, kDocCmdDirectionLeftToRight))
    return Checked(static_cast<int>(id - kDocCmdDirectionTopToBottom) == CheckedDirection(), controller.IsIdle());
  if (InCommandRange(id, kDocCmdFirstArtist, kDocCmdLastArtist))
    return Checked(static_cast<int>(id - kDocCmdFirstArtist) == DocumentApplication::Current().GetCurrentArtist());
  // Items past the last layer are disabled: with three layers, offsets 0 to 2 are enabled and 3 is
  // not.
  if (InCommandRange(id, kDocCmdFirstLayerItem, kDocCmdLastLayerItem)) {
    const int index = static_cast<int>(id - kDocCmdFirstLayerItem);
    return Checked(index == current, index < layerCount);
  }
  if (InCommandRange(id, kDocCmdFirstHistoryItem, kDocCmdHistoryMore)) return Enabled(!outputting);
  // Each helper returns true when it knows the id, even if it disables it; the answer is then
  // final. An id nobody knows gets the default state.
  if (CommandState state; UpdateContentCommand(id, state)) return state;
  if (CommandState state; UpdateDataCommand(id, state)) return state;
  if (CommandState state; UpdateOutputCommand(id, state) || UpdateAnalyzerCommand(id, state)) return state;
  return {};
}

// --- Direction, centring and the artists. Each first asks whether
// absolutely locked boxes may become relatively locked; a refusal changes
// nothing.

void CZorbDoc::SetDirection(int direction) {
  ViewController& controller = GetViewController();
  if (!controller.UnlockAbsoluteLocks(0)) return;
  if (direction >= kDirectionCount) direction = 0;
  // The direction already in force leaves the document unchanged.
  const auto directions = [this] {
    // The snapshot holds the layer's direction followed by the orientation of each box directly
    // under the root, so a change to either shows up in the comparison.
    std::vector<int> found;
    const DiagramModel* model = GetCurrentModel();
    if (!model) return found;
    found.push_back(model->GetDiagramDirection());
    for (const Box* box : model->GetBoxList()->GetBoxes())
      if (box->GetParent() == model->GetRootBox()) found.push_back(box->GetFormat().Get(BoxFormat::Field::Orientation));
    return found;
  };
  // Taken before the controller acts; a later call would already see the new directions.
  const std::vector<int> before = directions();
  controller.SetDiagramDirection(direction, 1);
  controller.ReapplyRelativeLocks();
  PostToMainFrame(kMsgSelectionChanged);
  // A snapshot of 0, 0, 2 that becomes 1, 1, 1 marks the document modified; 1, 1 that stays 1, 1
  // does not.
  if (directions() != before) SetModifiedFlag(true);
}

// The direction the layer's direction items show: the layer's own, or with
// a box current, that of the first head box among the selection; -1 shows
// none.
int CZorbDoc::CheckedDirection() const {
  const ViewController& controller = GetViewController();
  const DiagramModel* model = GetCurrentModel();
  if (!model) return -1;
  Selection& selection = const_cast<ViewController&>(controller).GetSelection();
  const auto* current = dynamic_cast<const Box*>(selection.GetCurrentObject());
  // Nothing current, or a current object that is not a box, means the layer's own direction is
  // shown.
  if (!current) return model->GetDiagramDirection();
  for (DiagramObject* object : selection.GetSelectedObjects()) {
    const auto* box = dynamic_cast<const Box*>(object);
    // The parent is tested for null first, so a box without a parent cannot match a missing root
    // box.
    if (box && box->GetParent() && box->GetParent() == model->GetRootBox())
      return box->GetFormat().Get(BoxFormat::Field::Orientation);
  }
  // Reached when a box is current but no selected box sits directly under the root.
  return -1;
}

void CZorbDoc::CenterDiagram() {
  if (CenterCurrentLayer(GetViewController())) SetModifiedFlag(true);
}

// The index is kept by the application, not the document: the next-artist command counts on from
// it and OnUpdateCommand checks the matching item by it.
void CZorbDoc::ApplyArtist(int artist) {
  DocumentApplication::Current().SetCurrentArtist(artist);
  ViewController& controller = GetViewController();
  controller.ApplyArtist(artist);
  controller.ReapplyRelativeLocks();
  SetModifiedFlag(true);
}

}  // namespace vorrel
