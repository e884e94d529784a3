// The diagram view's command dispatch (enabling rules, check marks and
// handlers by command id) and its tool, pagination and snap commands.

#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"
#include "engine/platform/message_bus.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_step.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"
#include "windows/view/view_command_table.h"

namespace vorrel {

namespace {
// The picture tool's frame before the user sizes it.
constexpr int kPictureFrameWidth = 160;
constexpr int kPictureFrameHeight = 240;
}  // namespace

// --- Dispatch.

bool DviewBase::IsViewCommand(CommandId id) { return FindViewCommand(id) != nullptr; }

// RunCommand asks this too, so a rule here both greys a command and blocks it. An id absent from
// the command table is refused before the switch, so a new command needs its table entry first.
bool DviewBase::IsCommandEnabled(CommandId id) const {
  if (!IsViewCommand(id)) return false;
  switch (id) {
    case kCmdEditCopy:
    case kCmdEditCut:
      // The flag matters for embedded objects: IsCopyable lets them be cut but not copied.
      return CanCopy(id == kCmdEditCut);
    case kCmdEditPaste:
      return CanPaste();
    case kCmdEditProcessInfo:
      return m_controller.GetModel() != nullptr;
    case kCmdSelectAllBoxes:
    case kCmdSelectAllLines:
    case kCmdSelectAllGotoLines:
    case kCmdSelectAllTables:
      return CanSelectAll(id);
    case kCmdSelectUnfittedBoxes:
    case kCmdGrowToTextProportional:
    case kCmdGrowToTextHorizontal:
    case kCmdGrowToTextVertical:
    case kCmdAdjustToTextProportional:
    case kCmdAdjustToTextHorizontal:
    case kCmdAdjustToTextVertical:
    case kCmdFontToBox:
    case kCmdFontReduceToBox:
    case kCmdFontEnlargeToBox:
      // Selecting the unfitted boxes needs no current box, only an unfitted one somewhere. The
      // nine fitting commands share the finer rule in CanFitBoxes.
      return id == kCmdSelectUnfittedBoxes ? HasUnfittedBoxes() : CanFitBoxes(id);
    case kCmdSelectCluster:
    case kCmdSelectClusterLines:
    case kCmdSelectOutgoingLines:
      return CurrentBoxHasChildren();
    case kCmdSelectIncomingLines:
      return CurrentBoxIsBelowTop();
    case kCmdSelectGluedBox: {
      const DiagramObject* current = GetCurrentObject();
      // An object that is anchored has a box to go to; with nothing current the pointer test
      // yields false.
      return current && current->IsAnchored();
    }
    case kCmdGlueObject:
    case kCmdUnglueObject:
      return CanGlue(id);
    case kCmdRemoveBoxPicture:
      return CanRemoveBoxPicture();
    case kCmdConnectRightAngled:
    case kCmdConnectSlanted:
    case kCmdConnectCurved:
      return CanConnectBoxes();
    case kCmdRemoveGoto:
      return CanRemoveGoto();
    case kCmdAddBreakPoint:
    case kCmdRemoveBreakPoint:
      return CanChangeBreakPoint(id);
    case kCmdHideLine:
      // Any connector line can be hidden, whereas Remove Goto and Glue Head ask for a line from
      // the GOTO list.
      return GetCurrentConnectorLine() != nullptr;
    case kCmdGlueHead:
      return CanGlueHead();
    case kCmdBringToFront:
    case kCmdSendToBack:
      return CanChangeStackingOrder();
    case kCmdHideDescription:
    case kCmdDescriptionLeft:
    case kCmdDescriptionRight:
      return CanSetDescription();
    case kCmdOptimizeSpace:
      return CanOptimizeSpace();
    case kCmdLockOff:
    case kCmdLockAbsolute:
    case kCmdLockRelative:
      // The current box is enough here, although the lock is then applied to the whole selection.
      return GetCurrentBox() != nullptr;
    case kCmdLockToggle:
      return GetCurrentBox() != nullptr;
    case kCmdInsertTableColumn:
    case kCmdInsertTableRow:
    case kCmdDeleteTableColumn:
    case kCmdDeleteTableRow:
    case kCmdInsertHeaderBefore:
    case kCmdMergeWithNext:
    // The Table menu's header commands work on the current table's selected
    // header and show disabled without one, as they would do nothing.
    case kCmdInsertHeader:
    case kCmdRemoveHeader:
    case kCmdSplitHeader:
      return CanEditLane(id);
    case kCmdFitTableToDiagram:
    case kCmdUnifyColumns:
    case kCmdUnifyRows:
      return GetCurrentTable() != nullptr;
    case kCmdEqualizeSuperHeader:
    case kCmdReverseSuperHeader:
      return GetCurrentSuperHeader() != nullptr;
    case kCmdRotateClockwise:
    case kCmdRotateCounterClockwise:
      return CanRotateTables(id);
    case kCmdReverseColumns:
    case kCmdReverseRows:
      return AnyTableSelected();
    case kCmdAddSuperHeader:
      return CanAddSuperHeader();
    case kCmdSyncSuperHeader:
      return GetCurrentSuperHeader() != nullptr;
    case kCmdCenterLaneBoxes:
    case kCmdSelectLaneBoxes:
      return CanUseLaneBoxes();
    case kCmdAssociateHierarchy:
      return CanAssociateHierarchy();
    case kCmdAutomaticPagination:
      return CanToggleAutomaticPagination();
    default:
      // Table commands without a rule of their own, such as the pointer, the snap switch and the
      // drawing tools, are enabled at all times. Their handlers must therefore cope with missing
      // objects themselves, as OnInsertBoxPicture does when there is no current box.
      return true;
  }
}

// The result is 1 for a tick and 0 for none, and commands without a state give 0. Whether the
// command is enabled is not considered here.
int DviewBase::GetCommandCheck(CommandId id) const {
  switch (id) {
    case kCmdGlueHead:
      return IsGlueHeadOn();
    case kCmdHideDescription:
    case kCmdDescriptionLeft:
    case kCmdDescriptionRight:
      return GetDescriptionCheck(id);
    case kCmdOptimizeSpace:
      return IsOptimizeSpaceOn();
    case kCmdLockOff:
    case kCmdLockAbsolute:
    case kCmdLockRelative:
      return GetLockCheck(id);
    case kCmdLockToggle:
      // The tick means that the whole selection is locked: with two of three selected boxes locked
      // it stays off. Without a current box it is off as well, or a selection without boxes would
      // count as locked.
      return GetCurrentBox() && !m_controller.AnySelectedBoxUnlocked() ? 1 : 0;
    case kCmdSyncSuperHeader:
      return IsSuperHeaderSynchronized();
    case kCmdAssociateHierarchy:
      return IsHierarchyAssociated();
    case kCmdAutomaticPagination:
      return IsAutomaticPaginationOn();
    case kCmdSnapToGrid:
      // The setting is static in MouseTracker, so all diagram views show the same state.
      return MouseTracker::IsSnapToGrid() ? 1 : 0;
    default:
      return 0;
  }
}

// True means that a handler was called, not that it changed anything: OnConnectBoxes may return 0
// and the command still counts as run. False means that the id was unknown, disabled or without a
// handler.
bool DviewBase::RunCommand(CommandId id) {
  // The rule is evaluated at the moment of the call, so a command that arrives after the selection
  // has changed cannot reach a handler on an outdated state.
  if (!IsCommandEnabled(id)) return false;
  switch (id) {
    case kCmdEditCopy:
      OnEditCopy();
      break;
    case kCmdEditCut:
      OnEditCut();
      break;
    case kCmdEditPaste:
      OnEditPaste();
      break;
    case kCmdEditProcessInfo:
      OnEditProcessInfo();
      break;
    case kCmdCopyDiagramMetafile:
      OnCopyDiagramMetafile();
      break;
    case kCmdSelectAllBoxes:
    // This id has no case in IsCommandEnabled and so falls under its default, unlike
    // kCmdSelectAllBoxes, which depends on CanSelectAll. The handler is the same for both.
    case kCmdSelectAllBoxesKey:
    case kCmdSelectAllLines:
    case kCmdSelectAllGotoLines:
    case kCmdSelectAllTables:
      OnSelectAll(id);
      break;
    case kCmdSelectUnfittedBoxes:
      OnSelectUnfittedBoxes();
      break;
    case kCmdSelectCluster:
      OnSelectCluster();
      break;
    case kCmdSelectClusterLines:
    case kCmdSelectIncomingLines:
    case kCmdSelectOutgoingLines:
      OnSelectLines(id);
      break;
    case kCmdSelectLikeBoxes:
      OnSelectLikeBoxes();
      break;
    case kCmdSelectGluedBox:
      OnSelectGluedBox();
      break;
    case kCmdSelectPointer:
      OnSelectPointer();
      break;
    case kCmdGlueObject:
      OnGlueObject();
      break;
    case kCmdUnglueObject:
      OnUnglueObject();
      break;
    case kCmdInsertBoxPicture:
      OnInsertBoxPicture();
      break;
    case kCmdRemoveBoxPicture:
      OnRemoveBoxPicture();
      break;
    case kCmdConnectRightAngled:
    case kCmdConnectSlanted:
    case kCmdConnectCurved:
      OnConnectBoxes(id);
      break;
    case kCmdRemoveGoto:
      OnRemoveGoto();
      break;
    case kCmdAddBreakPoint:
    case kCmdRemoveBreakPoint:
      OnChangeBreakPoint(id);
      break;
    case kCmdHideLine:
      OnHideLine();
      break;
    case kCmdGlueHead:
      OnGlueHead();
      break;
    case kCmdEditLineText:
      // The message is posted to the view rather than handled here, so text editing starts after
      // this command has returned.
      PostMessage(this, kMsgEditObjectText);
      break;
    case kCmdBringToFront:
    case kCmdSendToBack:
      OnStackingOrder(id);
      break;
    case kCmdGrowToTextProportional:
    case kCmdGrowToTextHorizontal:
    case kCmdGrowToTextVertical:
    case kCmdAdjustToTextProportional:
    case kCmdAdjustToTextHorizontal:
    case kCmdAdjustToTextVertical:
    case kCmdFontToBox:
    case kCmdFontReduceToBox:
    case kCmdFontEnlargeToBox:
      OnFitBoxes(id);
      break;
    case kCmdHideDescription:
    case kCmdDescriptionLeft:
    case kCmdDescriptionRight:
      OnSetDescription(id);
      break;
    case kCmdOptimizeSpace:
      OnOptimizeSpace();
      break;
    case kCmdLockOff:
    case kCmdLockAbsolute:
    case kCmdLockRelative:
      OnLockPosition(id);
      break;
    case kCmdLockToggle:
      // The controller answers with a mode counted from 0, while OnLockPosition expects a command
      // id. Adding kCmdLockOff turns mode 0 into kCmdLockOff itself, and the toggle then runs like
      // the plain lock commands.
      OnLockPosition(static_cast<CommandId>(kCmdLockOff + m_controller.GetLockToggleMode()));
      break;
    case kCmdInsertHeader:
    case kCmdInsertTableColumn:
    case kCmdInsertTableRow:
    case kCmdRemoveHeader:
    case kCmdDeleteTableColumn:
    case kCmdDeleteTableRow:
    case kCmdInsertHeaderBefore:
    case kCmdMergeWithNext:
    case kCmdSplitHeader:
      OnEditLane(id);
      break;
    case kCmdUnifyColumns:
    case kCmdUnifyRows:
      OnUnifyLanes(id);
      break;
    case kCmdFitTableToDiagram:
      OnFitTableToDiagram();
      break;
    case kCmdRotateClockwise:
    case kCmdRotateCounterClockwise:
      OnRotateTables(id);
      break;
    case kCmdReverseColumns:
    case kCmdReverseRows:
      OnReverseLanes(id);
      break;
    case kCmdEqualizeSuperHeader:
    case kCmdReverseSuperHeader:
      OnSuperHeaderLanes(id);
      break;
    case kCmdAddSuperHeader:
      OnAddSuperHeader();
      break;
    case kCmdSyncSuperHeader:
      OnSyncSuperHeader();
      break;
    case kCmdCenterLaneBoxes:
      OnCenterLaneBoxes();
      break;
    case kCmdSelectLaneBoxes:
      OnSelectLaneBoxes();
      break;
    case kCmdAssociateHierarchy:
      OnAssociateHierarchy();
      break;
    case kCmdAutomaticPagination:
      OnAutomaticPagination();
      break;
    case kCmdSnapToGrid:
      OnSnapToGrid();
      break;
    default:
      // The drawing tools are recognised by range rather than one by one, and the picture tool is
      // named separately. Ids between kCmdLastDrawingTool and kCmdInsertPictureTool are not taken
      // for tools.
      if ((id >= kCmdFirstDrawingTool && id <= kCmdLastDrawingTool) || id == kCmdInsertPictureTool) {
        OnDrawingTool(id);
        break;
      }
      // An enabled command from the table ends here when no case above handles it, so the caller
      // learns that nothing was run.
      return false;
  }
  return true;
}

// --- Tools.

void DviewBase::OnSelectPointer() {
  // No SetTool call follows the reset, which leaves the tracker with no drawing tool chosen.
  ClearSelection();
  m_controller.GetTracker().Reset();
}

void DviewBase::OnDrawingTool(CommandId id) {
  // The upper bound is the picture tool, so its id has to stay above those of the drawing tools.
  // The test also keeps the subtraction below from going under 0.
  if (id < kCmdFirstDrawingTool || id > kCmdInsertPictureTool) return;
  MouseTracker& tracker = m_controller.GetTracker();
  ClearSelection();
  tracker.Reset();
  // Tool numbers follow the command ids: kCmdFirstDrawingTool gives 0, the next id 1. The ids must
  // keep the order of the tracker's tools. The tool is set last, after the reset that would drop
  // it.
  tracker.SetTool(static_cast<int>(id - kCmdFirstDrawingTool));
  // The other tools stop here and wait for the user to draw with the mouse.
  if (id != kCmdInsertPictureTool) return;

  // The picture goes in at once, framed around the middle of what the view
  // shows; the user then picks its file.
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  // The middle is taken in window coordinates and converted at once, since the page extent and the
  // frame are in diagram coordinates.
  Point centre = GetClientRect().CenterPoint();
  DeviceToDiagram(centre);
  int width = 0;
  int height = 0;
  model->GetPageGrid().GetTotalWidthHeight(&width, &height);
  const Rect frame = PictureToolFrame(centre, Size(width, height));
  // The two corners stand in for the points a mouse drag would have left, so they must be set
  // before CreateObject is called.
  tracker.SetAnchorPoints(frame.TopLeft(), frame.BottomRight());
  tracker.CreateObject(QString());
}

// The centre is a copy, so the caller's point stays as it was. With an extent of 800 by 1000 and a
// centre of (900, 400), x lies beyond the pages and becomes 400 while y stays 400. The frame then
// runs from (320, 280) to (480, 520).
Rect DviewBase::PictureToolFrame(Point centre, Size pageGridExtent) {
  // Each axis is corrected on its own, and only when the centre is past the far edge; a centre
  // exactly on the edge is kept.
  if (pageGridExtent.cx < centre.x) centre.x = pageGridExtent.cx / 2;
  if (pageGridExtent.cy < centre.y) centre.y = pageGridExtent.cy / 2;
  Rect frame(0, 0, kPictureFrameWidth, kPictureFrameHeight);
  // The frame starts at the origin, so moving it by the centre less half its size, 80 and 120,
  // puts its middle on the centre.
  frame.OffsetRect(centre.x - kPictureFrameWidth / 2, centre.y - kPictureFrameHeight / 2);
  return frame;
}

// --- Pagination and snapping.

int DviewBase::IsAutomaticPaginationOn() const {
  const DiagramModel* model = m_controller.GetModel();
  return model && model->GetAutomaticPagination() ? 1 : 0;
}

void DviewBase::OnAutomaticPagination() {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  const int oldValue = model->GetAutomaticPagination() ? 1 : 0;
  // The old value was reduced to 0 or 1 above, so the subtraction always yields the other of the
  // two.
  const int newValue = 1 - oldValue;
  // The step carries the old and the new value instead of a list of objects. It is this pair that
  // AfterUndoRedo relies on to set the switch again.
  m_controller.RecordUndo(kUndoDiagramPagination, oldValue, nullptr, 0, 0, newValue, QString());
  model->SetAutomaticPagination(newValue);
  // The layout is computed with the new setting, so it has to follow the change in the model.
  m_controller.RelayoutAndRedraw(nullptr);
  PostMessage(GetFrame(), kMsgCurrentLayerChanged);
}

void DviewBase::AfterUndoRedo(int action, int value) {
  DiagramModel* model = m_controller.GetModel();
  // Steps of other kinds are ignored. A negative value means that none was recorded, as with the
  // -1 other commands pass, and must not reach the model as a setting.
  if (action == kUndoDiagramPagination && model && value >= 0) model->SetAutomaticPagination(value);
}

// The switch belongs to the MouseTracker class and not to this view's tracker, so flipping it
// affects every view. No undo step is recorded, since the diagram itself does not change.
void DviewBase::OnSnapToGrid() { MouseTracker::SetSnapToGrid(!MouseTracker::IsSnapToGrid()); }

}  // namespace vorrel
