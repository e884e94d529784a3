/*
 * Keeps the tree of diagram boxes: it links and unlinks nodes, answers questions about them,
 * spreads format and visibility changes over subtrees and builds missing links from the flat box
 * list. The links are a first-child pointer and a two-way sibling chain inside the boxes
 * themselves, and parent changes go through one setter that counts them. Subtree work runs on
 * explicit stacks, so a long flow does not deepen the call stack. The structure check and the
 * orphan pass find parents from depth and list order, so both must be set before they run. Default
 * formats are looked up by box type, so the type has to be set first too.
 */
#include "engine/model/box.h"

#include "engine/model/box_line_links.h"
#include "engine/model/box_record.h"
#include "engine/model/box_shapes.h"
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/slot_pool.h"
#include "engine/script/script_language.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/util/object_list_base.h"
#include "engine/util/string_functions.h"

#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorrel {

namespace {
using Field = BoxFormat::Field;

// The ranges include both ends, hence the + 1. SetShapeByIndex uses the counts as moduli to wrap a
// menu index.
constexpr int kLoopShapeCount = box_shapes::kLastLoop - box_shapes::kFirstLoop + 1;
constexpr int kFishboneShapeCount = box_shapes::kLastFishbone - box_shapes::kFirstFishbone + 1;
// A shape menu index past the end of a range wraps by this much.
constexpr int kShapeIndexWrap = 12;
// An IF with more choices than this becomes a CASE.
constexpr int kIfChoiceLimit = 2;
constexpr int kOrientationMask = 7;

constexpr QChar kNoLinesMarker = u'!';
constexpr QChar kLabelEnd = u')';
const QString kLineEnd = QStringLiteral("\r\n");

// Visits direct children only and stops at the first for which test holds; null when there is
// none.
Box* FirstChildWhere(const Box* box, auto test) {
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling())
    if (test(c)) return c;
  return nullptr;
}

// Starts after box, so a caller can feed each result back in to step through all matches.
Box* NextSiblingWhere(const Box* box, auto test) {
  for (Box* c = box->GetNextSibling(); c; c = c->GetNextSibling())
    if (test(c)) return c;
  return nullptr;
}

int CountChildrenWhere(const Box* box, auto test) {
  int n = 0;
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling())
    if (test(c)) ++n;
  return n;
}

bool MatchesBranchFlag(const Box* box, int flag) { return flag == 1 ? box->IsBranch() : !box->IsBranch(); }
bool IsHiddenBranch(const Box* box) { return box->IsHidden() && box->IsBranch(); }
bool IsUntil(const Box* box) { return box->GetBoxType() == kBoxTypeLoopUntil; }

void AddWarning(int line, int code) { SyntaxWarningList::Global().Add(line, code); }

// Never destroyed: a box may still be deleted while the program ends.
SlotPool& BoxSlots() {
  // A function-local static is built on first use, so boxes made during the start of other globals
  // still find the pool.
  static SlotPool* const pool = new SlotPool(sizeof(Box), alignof(Box));
  return *pool;
}
}  // namespace

// A class derived from Box inherits this operator and may ask for more than sizeof(Box), for which
// the slots are cut. The pool is therefore told the actual size, here and on delete.
void* Box::operator new(std::size_t size) { return BoxSlots().Take(size); }

void Box::operator delete(void* p, std::size_t size) noexcept { BoxSlots().Give(p, size); }

Box::Box() {
  // Must precede Reset, which masks the state word but keeps this bit. The other constructors
  // delegate here, so a copy starts as a new box too and does not take over the state of its
  // source.
  m_state = kNewBox;
  Reset();
  SetKind(kBoxKind);
}

Box::Box(const QString& text) : Box() { SetText(text); }

// SetState calls this only when the in-scope bit really flips; SetInScopeQuietly bypasses it, and
// its caller does the counting. A box that is in no list has no owner to tell.
void Box::ScopeChanged() {
  CountScopeChange();
  if (ObjectListBase* owner = GetOwner()) owner->ElementScopeChanged(this);
}

Box::Box(const Box& other) : Box() {
  SetText(other.m_text);
  SetKind(other.GetKind());
  m_format = other.m_format;
  SetHalfSize(other.GetHalfSize());
  m_depth = other.m_depth;
  m_firstScriptLine = other.m_firstScriptLine;
  m_lastScriptLine = other.m_lastScriptLine;
  if (!other.GetDataValues().IsEmpty()) GetDataValues().CopyFrom(other.GetDataValues());
  SetImportText(other.GetImportText());
}

Box::~Box() {
  m_text.clear();
  // Clears only this box's own pointers. A parent or sibling that still points here would be left
  // with a dangling link, so the box has to be unlinked first.
  ClearTreeLinks();
  // Counted unconditionally, because SetParentLink counts nothing for a box that had no parent,
  // and its address may still be remembered somewhere.
  ParentChanged();
}

void Box::Reset() {
  SetLabelRequest(0);
  m_sourceRecord = nullptr;
  m_moveTotal = {};
  m_boxMove = {};
  m_clusterMove = {};
  SetFixedPoint({});
  SetFixedClusterMove({});
  SetFixedBoxMove({});
  SaveFixedBoxMove();
  SetCenter({});
  SetHalfSize(kDefaultHalfSize);
  SetPositionLock(kLockOff);
  SetMoveFlag(0);
  m_firstScriptLine = 0;
  // The line is written directly above instead of through SetFirstScriptLine, so the version must
  // be raised by hand.
  FirstScriptLineChanged();
  m_lastScriptLine = 0;
  m_id = 0;
  // Drops the subtree mark, rotation, path highlight and the other bits outside the mask. The
  // in-scope bit survives, so no scope change needs counting.
  m_state &= kStateKeptByReset;
  ClearTreeLinks();
  m_alternation = 0;
  m_layoutLevel = -1;
  m_depth = 0;
  SetExternalId(-1);
  SetPendingLock(0);
  SetLockRestored(0);
  SetSavedWidth(0);
  SetSavedHeight(0);
  m_savedPosition = 0;
  // Nothing above changes the box type, so the entry looked up here is the one for the type the
  // box had before the reset.
  ApplyDefaultFormat();
}

void Box::ResetMoves() {
  if (IsTopLevel() && !IsSelected()) return;
  m_boxMove = {};
  m_clusterMove = {};
  m_moveTotal = {};
  SetCenter({});
}

void Box::WriteTreeRecord(Archive& ar) {
  const auto setTopLevelCopy = [this](bool on) {
    m_style.flags = static_cast<quint8>(on ? (m_style.flags | StyleAttributes::kTopLevelCopy)
                                           : (m_style.flags & ~StyleAttributes::kTopLevelCopy));
  };
  // A pasted copy learns from the bit that it was a top-level box.
  setTopLevelCopy(IsTopLevel());
  // The offsets are zero only while WriteBox runs and are put back afterwards, so copying does not
  // shift the live box. m_moveTotal is left as it is.
  if (m_parent && !m_parent->IsSelected()) {
    // A box copied without its parent loses its user offsets.
    const Point boxMove = std::exchange(m_boxMove, {});
    const Point clusterMove = std::exchange(m_clusterMove, {});
    WriteBox(ar, *this);
    m_boxMove = boxMove;
    m_clusterMove = clusterMove;
  } else {
    WriteBox(ar, *this);
  }
  // The same bit is the analyzer's path mark, which a copy does not keep.
  setTopLevelCopy(false);
}

bool Box::HasLinesInRange(int first, int last) const {
  const auto inside = [=](int line) { return line >= first && line <= last; };
  return inside(m_firstScriptLine) || inside(m_lastScriptLine);
}

// Filled by position, so the order must match the fields of BoxMoveSnapshot. Four of them are
// Points, and swapping two would still compile.
void Box::TakeMoveSnapshot() { m_moveSnapshot = {GetPosition(), m_boxMove, m_clusterMove, m_moveTotal, GetCenter()}; }

// --- Tree operations.

Box* Box::AddChild(Box* child) {
  if (!child) return nullptr;
  child->m_nextSibling = nullptr;
  // Finding the last child walks the whole row. Loops that append many children should keep the
  // last one themselves and call AddChildAfter, as AdoptFollowers does.
  return AddChildAfter(GetLastChild(), child);
}

// lastChild must really be the end of the row: passing null while children exist replaces
// m_firstChild and loses them. The child must already be out of its old row, since its former
// parent and siblings are not updated here.
Box* Box::AddChildAfter(Box* lastChild, Box* child) {
  if (!child) return nullptr;
  child->SetParentLink(this);
  child->m_nextSibling = nullptr;
  if (Box* last = lastChild) {
    last->m_nextSibling = child;
    child->m_prevSibling = last;
  } else {
    m_firstChild = child;
    child->m_prevSibling = nullptr;
  }
  // Sets the state only; the visibility of the children is not touched.
  m_format.Set(Field::ExpandState, 1);
  return child;
}

Box* Box::InsertChild(Box* child, int where) {
  if (!child) return nullptr;
  switch (where) {
    case 1:
      return AddChild(child);
    case 0:
      // The empty case goes through AddChild and so also expands this box. Putting a child before
      // existing ones, below, leaves the expand state alone.
      if (!m_firstChild) return AddChild(child);
      child->SetParentLink(this);
      child->m_prevSibling = nullptr;
      child->m_nextSibling = m_firstChild;
      m_firstChild->m_prevSibling = child;
      m_firstChild = child;
      return child;
    case 3:
      MessageBeep(kDefaultBeep);
      return nullptr;
    default:
      return nullptr;
  }
}

Box* Box::InsertChildAt(int n, Box* child) {
  if (!child) return nullptr;
  if (!m_firstChild) return AddChild(child);
  Box* before = m_firstChild;
  int branch = 0;
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) {
    if (!c->IsBranch()) continue;
    // Counts branch children from 0. With a flow child A and branches B and C, n = 1 passes B and
    // stops at C. With n = 5 nothing matches and the new child goes before A.
    if (branch++ == n) {
      before = c;
      break;
    }
  }
  before->InsertBefore(child);
  return child;
}

Box* Box::InsertBefore(Box* box) {
  if (!box) return nullptr;
  // The first child is handled by the parent, whose m_firstChild has to change. A first box
  // without a parent goes on below and passes its null parent on.
  if (!m_prevSibling && m_parent) return m_parent->InsertChild(box, 0);
  box->SetParentLink(m_parent);
  box->m_prevSibling = m_prevSibling;
  box->m_nextSibling = this;
  // The old previous sibling must be relinked before m_prevSibling is overwritten on the next
  // line.
  if (m_prevSibling) m_prevSibling->m_nextSibling = box;
  m_prevSibling = box;
  return box;
}

void Box::Unlink() {
  // Has to come before UnlinkSiblings, which clears the m_nextSibling that becomes the parent's
  // new first child.
  if (m_parent && m_parent->m_firstChild == this) m_parent->m_firstChild = m_nextSibling;
  UnlinkSiblings();
  // Reads m_parent, so it must run before the parent link is cleared. The children are not added
  // to the former parent's row; a caller who wants them there must link them.
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) c->SetParentLink(m_parent);
  SetParentLink(nullptr);
}

void Box::UnlinkSiblings() {
  if (m_prevSibling) m_prevSibling->m_nextSibling = m_nextSibling;
  if (m_nextSibling) m_nextSibling->m_prevSibling = m_prevSibling;
  m_prevSibling = nullptr;
  m_nextSibling = nullptr;
}

// The sibling links stay: for a box in the middle of a row, the chain still runs through it. To
// take it out completely, follow with UnlinkSiblings, in that order, because m_nextSibling is
// needed here first.
void Box::DetachFromParent() {
  if (m_parent && m_parent->m_firstChild == this) m_parent->m_firstChild = m_nextSibling;
  SetParentLink(nullptr);
}

void Box::ClearTreeLinks() {
  SetParentLink(nullptr);
  m_firstChild = nullptr;
  m_nextSibling = nullptr;
  m_prevSibling = nullptr;
}

void Box::SortChildren() {
  std::vector<Box*> children;
  bool ordered = true;
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) {
    // Comparing each child with the one before is enough to detect disorder. Equal positions count
    // as ordered, and the stable sort below keeps their order as well.
    if (!children.empty() && children.back()->GetPosition() > c->GetPosition()) ordered = false;
    children.push_back(c);
  }
  if (ordered) return;
  for (Box* c : children) c->UnlinkSiblings();
  m_firstChild = nullptr;
  std::stable_sort(children.begin(), children.end(),
                   [](const Box* a, const Box* b) { return a->GetPosition() < b->GetPosition(); });
  // Rebuilds the row through AddChild, so a row that had to be sorted leaves this box expanded,
  // while one already in order changes nothing.
  for (Box* c : children) AddChild(c);
}

void Box::NumberTree(int& counter) {
  WalkSubtree(this, [&counter](Box* b) {
    // The counter belongs to the caller and ends one past the last position: a box with two
    // childless children and a counter of 10 gives 10, 11 and 12 and leaves 13.
    b->SetPosition(counter++);
    return true;
  });
}

Box* Box::GetRootBox() const {
  // With a model the answer does not depend on the parent links, so a box not yet linked still
  // gets the layer's root. Without one, a parentless box is its own root.
  if (const DiagramModel* model = GetModel()) return model->GetRootBox();
  const Box* top = this;
  while (top->m_parent) top = top->m_parent;
  return const_cast<Box*>(top);
}

// The box itself counts. Null when the chain ends without a top-level box, as for the root or for
// boxes without a model.
Box* Box::GetTopLevelAncestor() {
  Box* box = this;
  while (box && !box->IsTopLevel()) box = box->m_parent;
  return box;
}

int Box::GetChildCount() const {
  return CountChildrenWhere(this, [](const Box*) { return true; });
}

Box* Box::GetLastChild() const {
  Box* last = m_firstChild;
  while (last && last->m_nextSibling) last = last->m_nextSibling;
  return last;
}

Box* Box::GetLastSibling() {
  Box* last = this;
  while (last->m_nextSibling) last = last->m_nextSibling;
  return last;
}

bool Box::IsChild(const Box* box) const {
  return box && FirstChildWhere(this, [box](const Box* c) { return c == box; });
}

// --- Searches.

Box* Box::FindChild(int flag) const {
  return FirstChildWhere(this, [flag](const Box* c) { return MatchesBranchFlag(c, flag); });
}

Box* Box::FindNextSibling(int flag) const {
  return NextSiblingWhere(this, [flag](const Box* c) { return MatchesBranchFlag(c, flag); });
}

Box* Box::FindFirstAssistant() const {
  return FirstChildWhere(this, [](const Box* c) { return c->IsAssistant(); });
}

Box* Box::FindNextAssistant() const {
  return NextSiblingWhere(this, [](const Box* c) { return c->IsAssistant(); });
}

// In the "unflagged" methods the flag is the assistant flag: they pass over assistants and take
// every other child, branch or not.
Box* Box::FindFirstUnflaggedChild() const {
  return FirstChildWhere(this, [](const Box* c) { return !c->IsAssistant(); });
}

Box* Box::FindNextUnflaggedSibling() const {
  return NextSiblingWhere(this, [](const Box* c) { return !c->IsAssistant(); });
}

Box* Box::FindLastUnflaggedChild() const {
  Box* found = nullptr;
  for (Box* c = m_firstChild; c; c = c->m_nextSibling)
    if (!c->IsAssistant()) found = c;
  return found;
}

int Box::CountUnflaggedChildren() const {
  return CountChildrenWhere(this, [](const Box* c) { return !c->IsAssistant(); });
}

Box* Box::FindFirstHiddenBranchChild() const { return FirstChildWhere(this, IsHiddenBranch); }

Box* Box::FindNextHiddenBranchSibling() const { return NextSiblingWhere(this, IsHiddenBranch); }

Box* Box::FindUntilChild() const { return FirstChildWhere(this, IsUntil); }

Box* Box::FindFirstNonUntilChild() const {
  return FirstChildWhere(this, [](const Box* c) { return !IsUntil(c); });
}

Box* Box::GetLastChildOfKind(int flag) const {
  if (flag == 0) return GetLastChild();
  Box* found = nullptr;
  for (Box* c = m_firstChild; c; c = c->m_nextSibling)
    if (c->IsBranch()) found = c;
  return found;
}

int Box::CountBranchChildren() const {
  return CountChildrenWhere(this, [](const Box* c) { return c->IsBranch(); });
}

bool Box::HasFlaggedChild() const { return FindFirstAssistant() != nullptr; }

// --- Kind tests.

bool Box::IsPlainBox() const {
  const int type = GetBoxType();
  return type == kBoxTypeIfHead || type == kBoxTypeCaseHead;
}

bool Box::IsTreeBox() const {
  const int type = GetBoxType();
  return type == kBoxTypeTree || type == kBoxTypeTreeHead;
}

bool Box::IsLoop() const { return GetBoxType() == kBoxTypeLoopHead; }

bool Box::IsTopLevel() const {
  const DiagramModel* model = GetModel();
  return model && m_parent && m_parent == model->GetRootBox();
}

bool Box::IsFlowChild() const {
  // A branch is never a flow child, even below a decision. What remains of a decision's children
  // is its continuation, and an UNTIL step counts under any parent.
  if (IsBranch()) return false;
  return (m_parent && m_parent->IsPlainBox()) || GetBoxType() == kBoxTypeLoopUntil;
}

bool Box::IsExpandable() const {
  const int type = GetBoxType();
  if (type != kBoxTypeIfHead && type != kBoxTypeCaseHead && type != kBoxTypeTreeHead && type != kBoxTypeLoopHead)
    return false;
  if (!m_firstChild) return false;
  // ShowPath keeps the UNTIL step of a collapsed loop and the flow child of a collapsed decision
  // in view. A loop with one child, or a decision without a branch, therefore has nothing to fold.
  if (IsLoop() && GetChildCount() < 2) return false;
  if (IsPlainBox() && CountBranchChildren() == 0) return false;
  return true;
}

bool Box::HasSelectedAncestor() const {
  const Box* root = GetRootBox();
  for (const Box* p = m_parent; p && p != root; p = p->m_parent)
    if (p->IsSelected()) return true;
  return false;
}

bool Box::IsDescendantOf(const Box* box) const {
  if (!box) return false;
  const Box* root = GetRootBox();
  // Stops before the root without comparing it, so asking whether a box descends from the root
  // gives false, as does asking about the box itself.
  for (const Box* p = m_parent; p && p != root; p = p->m_parent)
    if (p == box) return true;
  return false;
}

bool Box::AreAllMarked() {
  bool all = true;
  WalkSubtree(this, [&all](Box* b) {
    if (!b->IsMarked()) all = false;
    // Returning false only skips descendants; it does not end the walk. Boxes already waiting are
    // still visited, but all can no longer become true again.
    return all;
  });
  return all;
}

// --- Subtree operations.

void Box::MarkSubtree() {
  WalkSubtree(this, [](Box* b) {
    // GetSubtreeFlag reports this bit, and the two IsHeldBy tests follow it upward. It stays set
    // until SetState or Reset clears it.
    b->SetState(kSubtreeMark, true);
    return true;
  });
}

void Box::SetExpandState(int value) {
  // A box without children keeps its state. Below, only direct children change visibility; what
  // deeper boxes show is left to ShowPath or SetSubtreeExpanded.
  if (value == GetExpandState() || !m_firstChild) return;
  m_format.Set(Field::ExpandState, value);
  for (Box* c = m_firstChild; c; c = c->m_nextSibling) c->m_format.SetVisible(value != 0);
}

void Box::SetSubtreeExpanded(int value) {
  WalkSubtree(this, [value](Box* b) {
    // Leaves keep their own expand state and only receive visibility from their parent. The
    // visibility of the top box is not changed.
    if (!b->m_firstChild) return false;
    b->m_format.Set(Field::ExpandState, value);
    for (Box* c = b->m_firstChild; c; c = c->m_nextSibling) c->m_format.SetVisible(value != 0);
    return true;
  });
}

void Box::ShowPath() {
  // Visibility is only ever switched on here, so boxes that should vanish must have been hidden
  // beforehand.
  std::vector<Box*> pending{this};
  while (!pending.empty()) {
    Box* box = pending.back();
    pending.pop_back();
    box->m_format.SetVisible(true);
    if (box->IsExpanded()) {
      // Pushed last first, so that the first child comes off the stack first.
      for (Box* c = box->GetLastChild(); c; c = c->m_prevSibling) pending.push_back(c);
      continue;
    }
    // A collapsed decision goes on with its flow, a loop with its UNTIL step.
    if (box->IsPlainBox()) {
      if (Box* flow = box->FindChild(0)) pending.push_back(flow);
      continue;
    }
    if (box->IsLoop()) {
      if (Box* until = box->FindUntilChild()) pending.push_back(until);
      continue;
    }
    // Any other collapsed box hides the boxes written deeper than it below
    // it. The steps of a flow hang one under the other, so the first box
    // below it at its own depth or less is the step after it, and shows as
    // usual.
    const int depth = box->m_depth;
    for (Box* c = box->GetLastChild(); c; c = c->m_prevSibling) {
      WalkSubtree(c, [&pending, depth](Box* below) {
        // For a collapsed box at depth 2, a box at depth 3 stays as it is and the walk goes on
        // below it. The first one at depth 2 or less is queued, and its own expand state then
        // decides about what follows it.
        if (below->m_depth > depth) return true;
        pending.push_back(below);
        return false;
      });
    }
  }
}

void Box::AppendSubtreeText(QString& out) {
  WalkSubtree(this, [&out](Box* b) {
    out += MakeTabIndent(b->m_depth) + b->m_text + kLineEnd;
    return true;
  });
}

int Box::GetMaxSubtreeLevel() {
  int level = m_layoutLevel;
  WalkSubtree(this, [this, &level](Box* b) {
    // An invisible box cuts off its whole subtree, but the starting box counts even when it is
    // invisible, so the result is at least its own level.
    if (b != this && !b->IsVisible()) return false;
    level = std::max(level, b->m_layoutLevel);
    return true;
  });
  return level;
}

void Box::ShiftSubtreeLevel(int d) {
  WalkSubtree(this, [d](Box* b) {
    // Subtracts, so a positive d lowers the level: 5 with d = 2 becomes 3.
    b->m_layoutLevel -= d;
    // The first child speaks for its row: when it is visible, the hidden siblings after it are
    // shifted too.
    return b->m_firstChild && b->m_firstChild->IsVisible();
  });
}

// m_alternation also holds the list position after SaveAnchorPosition, so each use overwrites the
// other.
void Box::SetAlternation(int value) {
  std::vector<std::pair<Box*, int>> pending{{this, value}};
  while (!pending.empty()) {
    // Copies the pair, since the pop and the pushes below would invalidate a reference into the
    // vector.
    auto [box, v] = pending.back();
    pending.pop_back();
    box->m_alternation = v;
    for (Box* c = box->m_firstChild; c; c = c->m_nextSibling) pending.emplace_back(c, 1 - v);
  }
}

void Box::SetShapeRecursive(int shape) {
  WalkSubtree(this, [shape](Box* b) {
    b->m_format.SetShape(shape);
    // Only boxes still marked new are resized. With root > A > B > C, all new, A keeps its size, B
    // becomes compact, and C becomes compact and also gets shape code 0, because its parent B is
    // not a child of the root.
    if (b->HasState(kNewBox) && !b->IsChildOfRoot()) {
      b->SetHalfSize(kCompactHalfSize);
      if (b->m_parent && !b->m_parent->IsChildOfRoot()) b->m_format.SetShapeCode(0);
    }
    return true;
  });
}

// Differs from IsTopLevel for boxes without a model: there GetRootBox falls back to the topmost
// ancestor, so this can be true while IsTopLevel is false.
bool Box::IsChildOfRoot() const { return m_parent && m_parent == GetRootBox(); }

// --- Type, shape and updates.

void Box::ApplyTypeDefaults(int shapeCode) {
  const int type = GetBoxType();
  int entry = DefaultFormats::GetFormatIndex(type);
  // A regular box that is a branch takes the choice entry for its format, while its shape number
  // below still follows the type alone.
  if (type == kBoxTypeRegular && IsBranch()) entry = kChoiceFormat;
  DefaultFormats& defaults = GetDefaultFormats();
  const ObjectFormat& format = defaults.GetFormat(entry);
  m_format.SetShapeCode(shapeCode == -1 ? format.box[kBoxPartShapeCode] : shapeCode);
  m_format.Set(Field::FormatByte, format.box[kBoxPartFormatByte]);
  SetShapeNumber(defaults.GetDefaultShape(type));

  // The entry's style goes into a scratch record first, so that only fill colour, pattern and
  // gradient bit reach the box and its other style flags survive.
  StyleAttributes entryStyle;
  format.ApplyStyleTo(entryStyle);
  m_style.fillColor = entryStyle.fillColor;
  m_style.fillPattern = entryStyle.fillPattern;
  const quint8 gradient = entryStyle.flags & StyleAttributes::kGradient;
  m_style.flags = static_cast<quint8>((m_style.flags & ~StyleAttributes::kGradient) | gradient);
  m_fill = format.fill;
  if (const DiagramModel* model = GetModel())
    m_format.Set(Field::Orientation, model->GetDiagramDirection() & kOrientationMask);
}

void Box::ApplyDefaultFormat() {
  ApplyFormat(GetDefaultFormats().GetFormat(DefaultFormats::GetFormatIndex(GetBoxType())));
}

void Box::SetShapeByIndex(int index) {
  switch (GetBoxType()) {
    case kBoxTypeIfHead:
      // Past the end of the range, the index less the wrap is taken as the shape number itself,
      // without the range start added: an index of 13 then gives shape 1.
      SetShapeNumber(index + box_shapes::kFirstDecision > box_shapes::kLastIf ? index - kShapeIndexWrap
                                                                              : index + box_shapes::kFirstDecision);
      break;
    case kBoxTypeCaseHead:
      SetShapeNumber(index + box_shapes::kFirstCase > box_shapes::kLastDecision ? index - kShapeIndexWrap
                                                                                : index + box_shapes::kFirstCase);
      break;
    case kBoxTypeTreeHead: {
      // A tree head can show a tree or a fishbone shape, and the current one decides which range
      // the index selects from. In the tree range, the index just past kLastTree wraps to 0.
      const int current = m_format.GetShapeType();
      if (current >= box_shapes::kFirstFishbone && current <= box_shapes::kLastFishbone)
        SetShapeNumber(box_shapes::kFirstFishbone + index % kFishboneShapeCount);
      else
        SetShapeNumber(index > box_shapes::kLastTree ? index - (box_shapes::kLastTree + 1) : index);
      break;
    }
    case kBoxTypeLoopHead:
      SetShapeNumber(box_shapes::kFirstLoop + index % kLoopShapeCount);
      break;
    default:
      break;
  }
  // ResetMoves alone would also clear a selected top-level box; this check lets every top-level
  // box keep its place.
  if (!IsTopLevel()) ResetMoves();
}

int Box::UpdateFrom(const Box& rebuilt) {
  int result = 0;
  if (m_text != rebuilt.m_text) {
    // New wording alone is not reported as a layout change. Going from "A" to "B" leaves the
    // result 0, but text that becomes empty or stops being empty gives 1.
    if (GetTextWithoutPrefix().isEmpty() != rebuilt.GetTextWithoutPrefix().isEmpty()) result = 1;
    SetText(rebuilt.m_text);
  }
  if (HasNoLines() != rebuilt.HasNoLines()) {
    m_format.Set(Field::NoLines, rebuilt.HasNoLines());
    if (BoxLineLinks* lines = BoxLineLinks::ConnectorLines(GetModel())) lines->ApplyBoxLineVisibility(this);
  }
  // A tree head is not turned back when the rebuilt box is merely regular, because
  // NextCheckedChild makes tree heads of regular boxes under a tree head.
  if (GetBoxType() != rebuilt.GetBoxType() &&
      !(rebuilt.GetBoxType() == kBoxTypeRegular && GetBoxType() == kBoxTypeTreeHead)) {
    m_format.SetShapeCode(rebuilt.m_format.GetShapeCode());
    m_format.Set(Field::BoxType, rebuilt.GetBoxType());
    SetShapeNumber(rebuilt.m_format.GetShapeType());
    result = 1;
  }
  if (IsAssistant() != rebuilt.IsAssistant()) {
    m_format.SetAssistant(rebuilt.IsAssistant());
    SetShapeNumber(rebuilt.m_format.GetShapeType());
    result = 1;
  }
  if (IsBranch() != rebuilt.IsBranch()) {
    m_format.SetBranch(rebuilt.IsBranch());
    result = 1;
  }
  for (auto [mine, theirs] :
       {std::pair{&m_depth, rebuilt.m_depth}, std::pair{&m_firstScriptLine, rebuilt.m_firstScriptLine},
        std::pair{&m_lastScriptLine, rebuilt.m_lastScriptLine}}) {
    if (*mine != theirs) {
      *mine = theirs;
      result = 1;
    }
  }
  // The loop above writes the first script line through a pointer, past its setter, so the version
  // is raised here. It also rises when only something else changed, which costs no more than a
  // fresh look-up.
  if (result) FirstScriptLineChanged();
  UpdateHiddenBit();
  SetMark(0);
  return result;
}

void Box::UpdateHiddenBit() { m_format.Set(Field::Hidden, GetTextWithoutPrefix().isEmpty()); }

void Box::UpdateNoLinesFlag() {
  // Cleared first, so that each early return below leaves the lines on.
  m_format.Set(Field::NoLines, 0);
  if (IsPlainBox() || IsTreeBox() || GetChildCount() > 1 || m_text.isEmpty()) return;
  // Read in place: the build asks this of every box, and a copy of the
  // text after a branch label would be a heap string made and dropped per box.
  QStringView examined = m_text;
  if (IsBranch()) {
    // For a branch the marker is sought after the label: "(yes) !stop" has its bracket at 4,
    // leaving " !stop", which sets the flag. Without a closing bracket, or with one at position 0,
    // nothing is examined and the flag stays 0.
    const qsizetype end = m_text.indexOf(kLabelEnd);
    examined = end > 0 ? examined.mid(end + 1) : QStringView();
  }
  // Leading white space does not count.
  qsizetype start = 0;
  while (start < examined.size() && examined[start].isSpace()) ++start;
  if (start < examined.size() && examined[start] == kNoLinesMarker) m_format.Set(Field::NoLines, 1);
}

// --- Structure check.

void Box::CheckStructure() {
  // Without recursion, so that structures nested to any depth are checked:
  // a flow is one chain of boxes, and each head whose children are being
  // checked waits on the stack with the child it is at.
  std::vector<std::pair<Box*, Box*>> openHeads;
  Box* box = this;
  for (;;) {
    while (box) {
      // Must run before OpensChildCheck, since the step may remove the assistant flag which that
      // test reads. For a head it returns null, and the head's first child becomes the next box
      // instead.
      Box* next = box->CheckStructureStep();
      if (box->OpensChildCheck()) {
        if (Box* child = box->NextCheckedChild(nullptr)) {
          openHeads.emplace_back(box, child);
          next = child;
        } else {
          // A head without children still finishes, so a decision with no choices gets its
          // warning.
          box->FinishChildCheck();
        }
      }
      box = next;
    }
    while (!box) {
      if (openHeads.empty()) return;
      // A reference into the stack, so the assignment below records how far the head has got. For
      // an IF with children A and B, the chain from A ends, B is taken, and after B the null
      // finishes the IF and pops it.
      auto& [head, child] = openHeads.back();
      child = head->NextCheckedChild(child);
      box = child;
      if (!box) {
        head->FinishChildCheck();
        openHeads.pop_back();
      }
    }
  }
}

Box* Box::CheckStructureStep() {
  // The assistant flag is kept only under a tree head. A box that has no parent yet keeps it for
  // now.
  if (m_parent && m_parent->GetBoxType() != kBoxTypeTreeHead && IsAssistant()) m_format.SetAssistant(false);
  if (IsAssistant() || OpensChildCheck()) return nullptr;
  Box* next = GetNextInList();
  // Steps at the same depth hang one under the other: after a box at depth 2, a parentless box at
  // depth 2 becomes its child, while one at depth 1 ends the flow.
  if (!next || next->m_parent || next->m_depth < m_depth) return nullptr;
  AddChild(next);
  return next;
}

bool Box::OpensChildCheck() const {
  if (IsAssistant()) return false;
  switch (GetBoxType()) {
    case kBoxTypeIfHead:
    case kBoxTypeCaseHead:
    case kBoxTypeLoopHead:
    case kBoxTypeTreeHead:
      return true;
    default:
      return false;
  }
}

Box* Box::NextCheckedChild(Box* previous) {
  switch (GetBoxType()) {
    case kBoxTypeIfHead:
    case kBoxTypeCaseHead:
      return previous ? previous->m_nextSibling : m_firstChild;
    case kBoxTypeLoopHead: {
      Box* child = previous ? previous->m_nextSibling : m_firstChild;
      // Children of a loop are its body and not choices, so a branch flag on them is removed
      // before they are checked.
      if (child) child->m_format.SetBranch(false);
      return child;
    }
    case kBoxTypeTreeHead:
      // The boxes below the head in the list that have no parent yet become
      // its children, up to the next box of the root.
      for (Box* b = previous ? previous->GetNextInList() : GetNextInList(); b && b->m_depth > m_depth;
           b = b->GetNextInList()) {
        // Boxes taken by an earlier child are passed over. For a head at depth 0 followed by
        // depths 1, 2 and 1, the first child takes the box at depth 2 during its own check, and
        // the search then resumes and finds the last one.
        if (b->m_parent) {
          if (b->IsChildOfRoot()) return nullptr;
          continue;
        }
        AddChild(b);
        // As a tree head the child opens a check of its own and collects the deeper boxes that
        // follow it, unless it is an assistant.
        if (b->GetBoxType() == kBoxTypeRegular) b->m_format.Set(Field::BoxType, kBoxTypeTreeHead);
        return b;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

void Box::FinishChildCheck() {
  const int type = GetBoxType();
  if (type != kBoxTypeIfHead && type != kBoxTypeCaseHead) return;
  const int branches = CountBranchChildren();
  // Two branches remain an IF; a third makes it a CASE with the first CASE shape and a warning at
  // its script line.
  if (type == kBoxTypeIfHead && branches > kIfChoiceLimit) {
    m_format.Set(Field::BoxType, kBoxTypeCaseHead);
    SetShapeNumber(box_shapes::kFirstCase);
    AddWarning(m_firstScriptLine, kWarnIfTooManyChoices);
  }
  if (branches == 0)
    AddWarning(m_firstScriptLine, type == kBoxTypeIfHead ? kWarnIfWithoutChoices : kWarnCaseWithoutChoices);
}

std::vector<Box*> Box::SubtreeInPreOrder(Box* top) {
  std::vector<Box*> order;
  WalkSubtree(top, [&order](Box* b) {
    order.push_back(b);
    return true;
  });
  return order;
}

void Box::AdoptFollowers(int noFlow) {
  // The children join at the end one after another: the last is kept, not
  // sought again along the row for each (a decision may have thousands).
  Box* last = GetLastChild();
  const auto adopt = [&](Box* b) { last = AddChildAfter(last, b); };
  for (Box* b = GetNextInList(); b; b = b->GetNextInList()) {
    if (b->IsChildOfRoot() || b->m_depth < m_depth) return;
    if (b->m_depth == m_depth) {
      // The first box at the same depth ends the search whether it is adopted or not. It becomes
      // the continuation only if it is no branch, has no parent and noFlow is 0.
      if (!b->IsBranch() && noFlow == 0 && !b->m_parent) adopt(b);
      return;
    }
    if (b->m_parent) continue;
    // Deeper branches are collected one after another, while a deeper plain box is taken only as
    // the first child and then ends the search.
    if (b->IsBranch()) {
      adopt(b);
    } else if (!m_firstChild) {
      adopt(b);
      return;
    }
  }
}

// --- Flag queries.

int Box::HasFlaggedDescendant(const Box* stop) {
  // The flag meant here is the new bit, not the assistant flag of HasFlaggedChild. The stop box
  // itself is still tested unless the search starts at it.
  if (this == stop) return 0;
  bool found = false;
  WalkSubtree(this, [&](Box* b) {
    if (found) return false;
    if (b != this && b->HasState(kNewBox)) found = true;
    return !found && b != stop;
  });
  return found ? 1 : 0;
}

int Box::IsHeldByLockedAncestor() const {
  for (const Box* p = m_parent; p; p = p->m_parent) {
    // Only an unbroken run of marked ancestors counts: a locked grandparent above an unmarked
    // parent does not hold the box.
    if (!p->GetSubtreeFlag()) return 0;
    if (p->GetPositionLock() == kLockAbsolute) return 1;
  }
  return 0;
}

int Box::IsHeldByUnselectedLockedAncestor() const {
  for (const Box* p = m_parent; p; p = p->m_parent) {
    // Tested before the lock, so an ancestor that is both selected and locked does not hold the
    // box.
    if (!p->GetSubtreeFlag() || p->IsSelected()) return 0;
    if (p->GetPositionLock() == kLockAbsolute) return 1;
  }
  return 0;
}

void Box::AddAttachment(const QString& text) {
  AttachmentList attachments;
  // Works on a copy and hands it back through SetAttachments, so the change passes through the
  // setter.
  attachments.Copy(GetAttachments());
  attachments.Insert(text, {}, {});
  SetAttachments(attachments);
}

void Box::GetDataNumbers(QList<double>& out) const {
  const DataValueList& values = GetDataValues();
  out.resize(values.GetCount());
  for (int i = 0; i < values.GetCount(); ++i) out[i] = values.GetAt(i).GetNumber();
}

void Box::SetDataNumbers(const QList<double>& in) {
  // The shorter of the two lists sets the limit and the box's list never grows: five numbers for
  // three values write three, and two numbers leave the third value as it was.
  const int n = std::min<int>(std::as_const(*this).GetDataValues().GetCount(), static_cast<int>(in.size()));
  for (int i = 0; i < n; ++i) GetDataValues().GetAt(i).SetNumber(in[i]);
}

}  // namespace vorrel
