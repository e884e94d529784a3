// The Locked Position modes of a whole layer. The layout places every box
// afresh; a locked box comes back to where the user fixed it through its
// fixed values, which these operations keep in step with rebuilds, moves of
// other boxes and undo.

#include "engine/model/box_list.h"
#include "engine/model/box_walks.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_relayout.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"

#include <vector>

namespace vorrel {

namespace {
bool IsLocked(const Box* box) { return box->GetPositionLock() != kLockOff; }

// Calls step for each ancestor of box below its root box, nearest first,
// while step returns true.
template <typename Step>
void WalkAncestors(const Box* box, Step step) {
  const Box* root = box->GetRootBox();
  for (Box* a = box->GetParent(); a && a != root; a = a->GetParent())
    if (!step(a)) return;
}

// A new box below the plain box parent, elsewhere than in child's subtree,
// pushes child down.
bool HasNewBoxBeside(Box* parent, const Box* child) {
  return parent && parent->IsPlainBox() && !child->IsBranch() && parent->HasFlaggedDescendant(child);
}

// What a layout reads of a layer's boxes and lines and a move of locked
// boxes can change: equal before and after the moves, the layer stands as
// the layout before them left it.
struct LockedMoveState {
  struct BoxState {
    Point centre, total, boxMove, clusterMove, fixedPoint, fixedClusterMove, fixedBoxMove;
    Size half;
    friend bool operator==(const BoxState&, const BoxState&) = default;
  };
  std::vector<BoxState> boxes;
  std::vector<PointArray> lines;
  bool anyEditedLine = false;
  friend bool operator==(const LockedMoveState&, const LockedMoveState&) = default;

  LockedMoveState(const std::vector<Box*>& list, DiagramModel* model) {
    boxes.reserve(list.size());
    for (const Box* b : list)
      boxes.push_back({b->GetCenter(), b->GetMoveTotal(), b->GetBoxMove(), b->GetClusterMove(), b->GetFixedPoint(),
                       b->GetFixedClusterMove(), b->GetFixedBoxMove(), b->GetHalfSize()});
    if (!model) return;
    for (LineList* list : {model->GetConnectorLines(), model->GetGotoLines()}) {
      for (int i = 0; list && i < list->GetCount(); ++i) {
        const ConnectorLine* line = list->LineAt(i);
        lines.push_back(line->GetPoints());
        anyEditedLine = anyEditedLine || line->IsEdited();
      }
    }
  }
};
}  // namespace

void BoxList::ClearPositionLock(int mode) {
  ForEachBox([mode](Box* box) {
    if (IsLocked(box) && box->GetPositionLock() == mode) box->ApplyPositionLock(kLockOff);
  });
}

void BoxList::ApplyPendingPositionLock(int mode) {
  ForEachBox([mode](Box* box) {
    if (box->GetPendingLock() != mode || IsLocked(box)) return;
    box->ApplyPositionLock(mode);
    box->SetPendingLock(kLockOff);
  });
}

int BoxList::CountLockedBoxes(int mode) {
  int count = 0;
  ForEachBox([&](Box* box) {
    if (mode == -1 ? IsLocked(box) : box->GetPositionLock() == mode) ++count;
  });
  return count;
}

void BoxList::UpdateLockFlagAndRelayout(int mode) {
  if (mode == kLockAbsolute || mode == kLockRelative)
    m_hasLockedBoxes = 1;
  else
    m_hasLockedBoxes = CountLockedBoxes(-1) > 0 ? 1 : 0;
  RelayoutLayerView(GetModel());
}

void BoxList::ReapplyPositionLocks() {
  DiagramModel* model = GetModel();
  ForEachBox([](Box* box) { box->SetPendingLock(box->GetPositionLock()); });

  // Every locked cluster takes its move before one layout places them all:
  // a layout per cluster would make an import of many positioned rows wait
  // for as many layouts.
  bool anyTopLevel = false;
  for (Box* box : GetBoxes()) {
    if (!IsLocked(box) || !box->IsTopLevel()) continue;
    box->SetMoveTotal(box->GetFixedPoint());
    anyTopLevel = true;
  }
  if (anyTopLevel) RelayoutLayerView(model);

  std::vector<Box*> inner;
  for (Box* box : GetBoxes())
    if (IsLocked(box) && !box->IsTopLevel()) inner.push_back(box);
  // Where the layout above has placed every box where it is locked (a
  // document opened from a file written by this program), the moves change
  // nothing, and a second layout of an unchanged layer would only wait.
  bool changed = !anyTopLevel;
  if (!inner.empty()) {
    const LockedMoveState before(GetBoxes(), model);
    // Once boxes have been moved, the layout reads a hand-edited route
    // against the line's ends instead of the boxes' centres: the first
    // moves of the list give such a route a layout of their own.
    changed = changed || (GetMoved() == 0 && before.anyEditedLine);
    // Nothing is selected after the moves, and a selection made before them
    // must not travel with the locked boxes: it is cleared first, which also
    // lets each cluster move by itself instead of through the selection.
    if (Selection* selection = model ? model->GetSelection() : nullptr) selection->SelectObject(nullptr, 0);
    if (!MoveLockedInnerBoxes(inner)) MoveLockedInnerBoxesThroughSelection(inner);
    changed = changed || !(LockedMoveState(GetBoxes(), model) == before);
  }

  if (changed) RelayoutLayerView(model);
  ForEachBox([](Box* box) {
    if (box->GetPendingLock() != kLockOff) box->SetPositionLock(box->GetPendingLock());
  });
  // The pending modes stay, so that the boxes are locked again at their
  // new places after the next layout.
  ClearPositionLock(kLockAbsolute);
  ClearPositionLock(kLockRelative);
}

void BoxList::MoveLockedInnerBoxesThroughSelection(const std::vector<Box*>& inner) {
  DiagramModel* model = GetModel();
  Selection* selection = model ? model->GetSelection() : nullptr;
  for (Box* box : inner) {
    if (selection)
      selection->SelectObject(box, 0);
    else
      box->SetSelected(1);
    MarkSelectedSubtrees();
    const Size offset = model ? model->GetFixedPointOffset(box, 0) : Size();
    MoveSelectedBy(offset.cx, offset.cy, 1);
    ClearSubtreeMarks();
    if (selection)
      selection->SelectObject(nullptr, 0);
    else
      box->SetSelected(0);
  }
}

int BoxList::RefreshAbsoluteLocks(const std::vector<int>& positions) {
  int refreshed = 0;
  for (int n : positions) {
    Box* box = GetAt(n);
    if (!box || box->GetPositionLock() != kLockAbsolute) continue;
    box->SetFixedPoint(box->GetCenter());
    box->SetMoveTotal(box->GetCenter());
    box->TakeMoveSnapshot();
    refreshed = 1;
  }
  return refreshed;
}

void BoxList::AbsorbAncestorMoves() {
  ForEachBox([](Box* box) {
    if (!IsLocked(box)) return;
    bool absorbedOwnMove = false;
    WalkAncestors(box, [&](Box* a) {
      if (IsLocked(a)) {
        const Point saved = a->GetSavedFixedBoxMove();
        box->AddFixedClusterMove(-saved.x, -saved.y);
        return false;
      }
      if (a->IsTopLevel()) return true;
      const Point move = a->GetClusterMove();
      box->AddFixedClusterMove(move.x, move.y);
      // The box's own move joins its cluster move once; a locked box below
      // finds it in the saved copy.
      if (!absorbedOwnMove) {
        const Point own = box->GetFixedBoxMove();
        box->AddFixedClusterMove(own.x, own.y);
        box->SaveFixedBoxMove();
        box->SetFixedBoxMove({});
        absorbedOwnMove = true;
      }
      return true;
    });
  });
}

void BoxList::AbsorbSelectedAncestorMoves() {
  ForEachBox([](Box* box) {
    if (box->GetPositionLock() != kLockAbsolute) return;
    WalkAncestors(box, [box](Box* a) {
      if (a->GetPositionLock() == kLockAbsolute) return false;
      const Point move = a->GetClusterMove();
      const Box* parent = a->GetParent();
      if (a->IsSelected() && !IsLocked(a)) {
        const int sign = a->IsTopLevel() ? -1 : 1;
        box->AddFixedClusterMove(sign * move.x, sign * move.y);
      } else if (!a->IsSelected() && parent && parent->IsSelected() && parent->IsTopLevel()) {
        box->AddFixedClusterMove(move.x, move.y);
      }
      return true;
    });
  });
}

void BoxList::AbsorbMoveOfSelected(int dx, int dy) {
  MarkSelectedSubtrees();
  ForEachBox([=](Box* box) {
    if (box->GetPositionLock() != kLockAbsolute || box->IsSelected()) return;
    WalkAncestors(box, [=](Box* a) {
      if (a->IsSelected()) {
        const Point d = box->RotateDelta(dx, dy);
        box->AddFixedClusterMove(d.x, d.y);
        return false;
      }
      return !IsLocked(a);
    });
  });
}

void BoxList::KeepLockedBoxesAboveNewBoxes() {
  // Only locked boxes move, and most layers have none: one look at the
  // locks spares the walk for the new boxes' bounds.
  bool anyLocked = false;
  ForEachIndexedBox(GetIndexArray(), [&anyLocked](const Box* box) { anyLocked = anyLocked || IsLocked(box); });
  if (!anyLocked) return;
  const Rect fresh = GetNewBoxBounds();
  if (fresh.Height() == 0) return;
  const DiagramModel* model = GetModel();
  const int spacing = model ? model->GetSpacing().cy : DiagramModel::kDefaultSpacing;
  const int shift = -(fresh.Height() + spacing);
  ForEachBox([=](Box* box) {
    if (!IsLocked(box)) return;
    const auto takeShift = [&] { box->AddFixedClusterMove(0, shift); };
    Box* parent = box->GetParent();
    if (parent && parent != box->GetRootBox() && HasNewBoxBeside(parent, box)) {
      takeShift();
      return;
    }
    WalkAncestors(box, [&](Box* a) {
      if (IsLocked(a)) return false;
      if (a->HasState(Box::kNewBox) || HasNewBoxBeside(a->GetParent(), a)) {
        takeShift();
        return false;
      }
      return true;
    });
  });
}

}  // namespace vorrel
