#include "engine/model/box_list.h"

#include "engine/model/layer_free_objects.h"

#include "engine/model/box_shapes.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field_list.h"
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/value_text.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorrel {

namespace {
using Field = BoxFormat::Field;

// The default cluster-style entry of fishbone structures.
constexpr int kFishboneShapeEntry = 4;

// The first lines of the statements of one kind, in statement order.
BoxLineIndex StatementLines(const ScriptStatementList& statements, int kind) {
  std::vector<int> lines;
  for (int i = 0; i < statements.GetCount(); ++i)
    if (statements.GetAt(i)->m_kind == kind) lines.push_back(statements.GetAt(i)->m_firstLine);
  BoxLineIndex index;
  index.Assign(std::move(lines));
  return index;
}

// Whether the last statement of the kind at or before the line governs the
// box of that line: no box line of the script lies between the two.
bool Governs(const BoxLineIndex& statementLines, int line, int previousBoxLine) {
  const int last = statementLines.LastAtOrBefore(line);
  return last != BoxLineIndex::kNone && statementLines.GetLine(last) >= 0 &&
         statementLines.GetLine(last) > previousBoxLine;
}

bool IsFishboneShape(int shape) { return shape >= box_shapes::kFirstFishbone && shape <= box_shapes::kLastFishbone; }

bool HasLabelPrefix(const Box* box) {
  const QString text = box->GetText().trimmed();
  return text.startsWith(u'(') && text.indexOf(u')') > 0;
}

// The UNTIL boxes of a list that have no parent yet, found from a place in
// the list without walking it: boxes only ever gain a parent during the
// indentation pass, so one that has one is skipped for good.
class FreeUntilBoxes {
 public:
  explicit FreeUntilBoxes(const std::vector<Box*>& boxes) : m_boxes(boxes) {
    for (std::size_t n = 0; n < boxes.size(); ++n)
      if (boxes[n]->GetBoxType() == kBoxTypeLoopUntil) m_at.push_back(n);
    m_skip.resize(m_at.size() + 1);
    for (std::size_t k = 0; k < m_skip.size(); ++k) m_skip[k] = k;
  }

  // The first UNTIL box without a parent at or after list position n.
  Box* FirstFrom(std::size_t n) {
    const auto first = std::lower_bound(m_at.begin(), m_at.end(), n) - m_at.begin();
    const std::size_t k = Free(static_cast<std::size_t>(first));
    return k < m_at.size() ? m_boxes[m_at[k]] : nullptr;
  }

 private:
  // The first entry from k whose box has no parent; every entry passed on
  // the way then points there.
  std::size_t Free(std::size_t k) {
    std::size_t free = k;
    while (free < m_at.size()) {
      if (m_skip[free] != free) {
        free = m_skip[free];
      } else if (m_boxes[m_at[free]]->GetParent()) {
        m_skip[free] = free + 1;
        ++free;
      } else {
        break;
      }
    }
    while (k != free) k = std::exchange(m_skip[k], free);
    return free;
  }

  const std::vector<Box*>& m_boxes;
  std::vector<std::size_t> m_at;    // list positions of the UNTIL boxes
  std::vector<std::size_t> m_skip;  // where to look on from each entry
};

// A LOOP box takes the box after it in the list, then the first UNTIL box
// from there on that has no parent yet.
void AdoptLoopParts(Box* loop, const std::vector<Box*>& boxes, std::size_t position, FreeUntilBoxes& untils) {
  if (position + 1 >= boxes.size()) return;
  Box* next = boxes[position + 1];
  if (!next->GetParent()) loop->AddChild(next);
  if (Box* until = untils.FirstFrom(position + 1)) {
    until->GetFormat().SetBranch(false);
    loop->AddChild(until);
  }
}

// Under a new parent; a box that already has one leaves it first, so that
// no sibling chain keeps it.
void Reparent(Box* parent, Box* child) {
  if (child->GetParent()) {
    child->DetachFromParent();
    child->UnlinkSiblings();
  }
  parent->AddChild(child);
}
}  // namespace

Box* BoxList::RootBox() const { return GetModel() ? GetModel()->GetRootBox() : nullptr; }

// --- Matching the boxes to the script.

int BoxList::RebuildFromScript(ScriptCompiler& script, int shapeCode) {
  DiagramModel* model = GetModel();
  ForEachBox([](Box* box) { box->SaveRebuildPosition(); });
  ClearTreeLinks();
  ClearDescriptions();
  if (Box* root = RootBox()) root->ClearTreeLinks();

  // New boxes get one value per data field of the layer.
  Box work;
  if (model) {
    QList<ValueText> values;
    model->GetDataFields().GetValueArray(values);
    work.GetDataValues().AddNumbers(values);
  }
  SetMarkAll(1);

  // Boxes made in this pass never match a later line, so only the boxes
  // that were there are searched.
  const std::vector<Box*> existing = GetBoxes();
  std::vector<int> existingLines;
  existingLines.reserve(existing.size());
  for (const Box* box : existing) existingLines.push_back(box->GetFirstScriptLine());
  BoxLineIndex existingByLine;
  existingByLine.Assign(std::move(existingLines));
  int search = 0;
  Box* previous = existing.empty() ? nullptr : existing.front();
  const ScriptStatementList& statements = script.GetStatements();
  const BoxLineIndex loopLines = StatementLines(statements, kKeywordLoop);
  const BoxLineIndex untilLines = StatementLines(statements, kKeywordUntil);
  LineList* lines = model ? model->GetConnectorLines() : nullptr;
  // One list of blanks, which the new boxes share.
  const QStringList blankProcessStrings(model ? model->GetProcessFieldNames().size() : 0, QString());
  int changes = 0;
  int previousBoxLine = -1;
  for (; script.GetPosition() < script.GetCount(); script.SetPosition(script.GetPosition() + 1)) {
    if (!script.ReadBoxLine()) continue;
    script.ApplyToBox(work);
    const int line = work.GetFirstScriptLine();
    Box* found = nullptr;
    if (const int at = existingByLine.FirstAt(line, search); at != BoxLineIndex::kNone) {
      found = existing[static_cast<std::size_t>(at)];
      search = at;
    }
    if (found) {
      if (Governs(loopLines, line, previousBoxLine)) work.GetFormat().Set(Field::BoxType, kBoxTypeLoopHead);
      if (Governs(untilLines, line, previousBoxLine)) work.GetFormat().Set(Field::BoxType, kBoxTypeLoopUntil);
      work.ApplyTypeDefaults(-1);
      const bool hidden = found->IsHidden();
      changes += found->UpdateFrom(work);
      if (lines && hidden != found->IsHidden()) lines->ResetConnectionSidesAt(found);
      previous = found;
    } else {
      auto box = std::make_unique<Box>(work);
      box->SetProcessStrings(blankProcessStrings);
      box->UpdateHiddenBit();
      Box* added = box.get();
      // In the list, not in the tree: Box::InsertBefore is the sibling link.
      if (!previous)
        AddBox(box.release());
      else if (line < previous->GetFirstScriptLine())
        previous->ListElement::InsertBefore(box.release());
      else
        previous->ListElement::InsertAfter(box.release());
      added->SetSavedPosition(-1);
      added->ApplyTypeDefaults(shapeCode);
      ++changes;
      previous = added;
    }
    previousBoxLine = line;
  }

  // Anchors follow the boxes into the list as it now stands, while the
  // boxes to go are still in it; then the deletion detaches theirs, and the
  // rest move up with the boxes that close the gaps.
  RemapSavedAnchors();
  std::vector<std::pair<Box*, int>> before;
  int deleted = 0;
  for (Box* box : GetBoxes()) {
    if (box->IsMarked())
      ++deleted;
    else
      before.emplace_back(box, box->GetPosition());
  }
  DeleteMarkedQuietly();
  m_layoutPending = 1;
  RebuildIndex(0);
  std::vector<std::pair<int, int>> moves;
  moves.reserve(before.size());
  for (const auto& [box, position] : before) moves.emplace_back(position, box->GetPosition());
  RemapAnchorMoves(moves);
  return changes + deleted;
}

void BoxList::RemapSavedAnchors() {
  std::vector<std::pair<int, int>> moves;
  for (Box* box : GetBoxes())
    if (box->GetSavedPosition() >= 0) moves.emplace_back(box->GetSavedPosition(), box->GetPosition());
  RemapAnchorMoves(moves);
}

void BoxList::ClearTreeLinks() {
  MarkPairedBranches(true);
  ForEachBox([](Box* box) {
    if (box->GetParent()) box->SetState(Box::kResetMovesOnRebuild, box->IsTopLevel());
    box->ClearTreeLinks();
  });
}

void BoxList::MarkPairedBranches(bool marked) {
  // Only boxes in the tree: a second clearing before the tree is built
  // again leaves the marks of the first.
  ForEachBox([marked](Box* box) {
    if (box->GetFirstChild() && box->CountBranchChildren() > 1)
      for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling())
        if (c->IsBranch()) c->SetState(Box::kPairedBranch, marked);
  });
}

void BoxList::ForgetLostPairings() {
  // Branches still paired drop the mark; one that keeps it lost its pair.
  MarkPairedBranches(false);
  ForEachBox([](Box* box) {
    if (!box->HasState(Box::kPairedBranch)) return;
    box->GetFormat().Set(Field::FirstBranch, 0);
    box->SetState(Box::kPairedBranch, false);
  });
}

void BoxList::ClearAll() {
  if (Box* root = RootBox()) root->ClearTreeLinks();
  ForEachBox([](Box* box) { box->ClearTreeLinks(); });
  BeforeIndexRebuild();
  ForgetLinks();
  RemoveAll();
}

// --- The tree.

void BoxList::RebuildTree(ScriptStatementList& statements) {
  Box* root = RootBox();
  ClearTreeLinks();
  if (root) root->ClearTreeLinks();
  const std::vector<Box*> boxes = GetBoxes();
  if (boxes.empty()) return;
  if (root) root->AddChild(boxes.front());

  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordHead && s.m_kind != kKeywordFishbone) continue;
    if (Box* one = ForEachBoxInScope(s, [root](Box* box) {
          if (root && !box->GetParent()) root->AddChild(box);
        }))
      s.m_box = one->GetPosition();
  }
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind == kKeywordTree) {
      Box* box = FirstBoxAtOrAfter(s.m_firstLine);
      if (box && box->GetBoxType() == kBoxTypeRegular) {
        box->GetFormat().Set(Field::BoxType, kBoxTypeTreeHead);
        box->GetFormat().Set(Field::ShapeNumber, 0);
      }
    } else if (s.m_kind == kKeywordFlow) {
      Box* chain = nullptr;
      ForEachBoxInScope(s, [&chain](Box* box) {
        if (box->GetBoxType() != kBoxTypeTreeHead) {
          chain = nullptr;
          return;
        }
        box->GetFormat().Set(Field::BoxType, kBoxTypeRegular);
        if (chain) Reparent(chain, box);
        chain = box;
      });
    }
  }
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordLoop && s.m_kind != kKeywordUntil) continue;
    Box* box = FirstBoxAtOrAfter(s.m_firstLine);
    if (!box) continue;
    if (s.m_kind == kKeywordLoop) {
      box->GetFormat().Set(Field::BoxType, kBoxTypeLoopHead);
      if (box->GetFormat().GetShapeType() < box_shapes::kFirstLoop) {
        box->ApplyTypeDefaults(-1);
        if (box->GetFormat().GetShapeType() < box_shapes::kFirstLoop)
          box->GetFormat().Set(Field::ShapeNumber, box_shapes::kFirstLoop);
      }
    } else {
      box->GetFormat().SetBranch(false);
      if (box->GetBoxType() != kBoxTypeLoopUntil) {
        box->GetFormat().Set(Field::BoxType, kBoxTypeLoopUntil);
        box->ApplyTypeDefaults(-1);
      }
    }
    s.m_box = box->GetPosition();
  }

  if (m_gotoLogicSuppressed) m_gotoLogic = 0;
  IndentationPass();
  if (m_gotoLogic) {
    m_gotoTable.Rebuild();
    SetMarkAll(0);
    m_gotoTable.FillFromGotoLines();
    LabelPass();
    GotoPass();
    m_gotoLogic = 0;
    IndentationPass();
    m_gotoLogic = 1;
  }
  AdoptOrphans();
  ApplyFishboneShapes(statements);
}

void BoxList::IndentationPass() {
  const std::vector<Box*> boxes = GetBoxes();
  FreeUntilBoxes untils(boxes);
  for (std::size_t n = boxes.size(); n-- > 0;) {
    Box* box = boxes[n];
    if (box->IsLoop())
      AdoptLoopParts(box, boxes, n, untils);
    else if (box->IsPlainBox())
      box->AdoptFollowers(m_gotoLogic);
  }
}

void BoxList::LabelPass() {
  // A label-only branch box whose flow goes on by one GOTO line gives its
  // place and its label to the box the line leads to. A branch box with a
  // text of its own stays: the GOTO pass hangs the target below it.
  for (Box* box : GetBoxes()) {
    if (!box->IsBranch() || !box->GetParent() || !box->GetTextWithoutPrefix().isEmpty()) continue;
    const GotoNode* node = m_gotoTable.FindNode(box);
    if (!node || node->successors.size() != 1) continue;
    Box* successor = node->successors.front();
    if (successor->GetParent() || successor->IsMarked() || successor == box->GetParent() ||
        successor->GetPosition() < box->GetPosition())
      continue;
    if (HasLabelPrefix(box)) successor->SetTextPrefix(box->GetTextPrefix());
    successor->GetFormat().SetBranch(true);
    box->InsertBefore(successor);
    box->Unlink();
    box->SetMark(1);
  }
}

void BoxList::GotoPass() {
  LineList* gotoLines = GetModel() ? GetModel()->GetGotoLines() : nullptr;
  for (Box* box : GetBoxes()) {
    if (box->IsMarked()) continue;
    const GotoNode* node = m_gotoTable.FindNode(box);
    if (!node) continue;
    int taken = 0;
    for (Box* successor : node->successors) {
      if (successor->IsMarked() || successor->GetParent() || successor->GetPosition() <= box->GetPosition()) continue;
      box->AddChild(successor);
      ++taken;
      // The tree line takes over; the route pass deletes the GOTO line.
      if (ConnectorLine* line = gotoLines ? gotoLines->FindBetween(box, successor) : nullptr)
        line->SetFlag(ConnectorLine::kObsolete, true);
    }
    if (taken < 2) continue;
    const int shape = box->GetFormat().GetShapeType();
    // A box that branches to several GOTO targets is drawn as a CASE unless
    // it has a decision shape already.
    if (!box->IsPlainBox() && (shape < box_shapes::kFirstDecision || shape > box_shapes::kLastDecision))
      box->GetFormat().Set(Field::ShapeNumber, box_shapes::kFirstCase);
    for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) c->GetFormat().SetBranch(true);
  }
  m_gotoTable.Free();
  for (Box* box : GetBoxes())
    if (box->IsMarked()) DeleteBox(box);
}

void BoxList::AdoptOrphans() {
  Box* root = RootBox();
  const std::vector<Box*> boxes = GetBoxes();
  for (Box* box : boxes) box->SetState(Box::kIndentAttached, false);
  if (root) {
    std::vector<Box*> tops;
    for (Box* c = root->GetFirstChild(); c; c = c->GetNextSibling()) tops.push_back(c);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) (*it)->CheckStructure();
  }
  for (Box* box : boxes) {
    if (box->GetParent()) continue;
    if (!m_gotoLogic) SyntaxWarningList::Global().Add(box->GetFirstScriptLine(), kWarnIndentViolation);
    if (auto* before = static_cast<Box*>(box->GetPrev())) {
      before->AddChild(box);
      box->SetState(Box::kIndentAttached, true);
      if (!before->IsVisible()) box->GetFormat().SetVisible(false);
    } else if (root) {
      root->AddChild(box);
    }
    box->CheckStructure();
  }
  if (root) root->SortChildren();
  ForgetLostPairings();
  for (Box* box : boxes)
    if (box->HasState(Box::kResetMovesOnRebuild) && !box->IsTopLevel()) box->ResetMoves();
  for (Box* box : boxes) {
    Box* parent = box->GetParent();
    if (!box->IsVisible() && parent && parent != root && parent->IsVisible() && parent->IsExpanded())
      parent->GetFormat().Set(Field::ExpandState, 0);
  }
}

void BoxList::ApplyFishboneShapes(ScriptStatementList& statements) {
  bool any = false;
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordFishbone) continue;
    any = true;
    Box* box = FirstBoxAtOrAfter(s.m_firstLine);
    if (!box) continue;
    int shape = box->GetFormat().GetShapeType();
    if (!IsFishboneShape(shape)) shape = GetDefaultFormats().GetShapeEntry(kFishboneShapeEntry).style & 0xFF;
    box->SetShapeRecursive(shape);
    s.m_box = box->GetPosition();
  }
  if (any) return;
  ForEachBox([](Box* box) {
    if (IsFishboneShape(box->GetFormat().GetShapeType())) box->GetFormat().SetShape(0);
  });
}

}  // namespace vorrel
