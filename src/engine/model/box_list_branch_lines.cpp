// The box list's adjustments of the layer's script lines around branches:
// indentation of the lines a branch head's flow continues with, the closing
// and branch forms of box lines, and the end of a branch block.

#include "engine/model/box_list.h"

#include "engine/model/diagram_model.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_line.h"
#include "engine/script/script_line_item.h"
#include "engine/script/script_statement_list.h"

namespace vorrel {

namespace {

// A negative line yields null before GetAt is asked, so the callers have one pointer to test.
ScriptLineItem* ItemAt(ScriptLineList& lines, int line) { return line >= 0 ? lines.GetAt(line) : nullptr; }

}  // namespace

// Returns 1 as soon as one plain box without branch children exists, even if no line was shifted
// for it, and 0 without a model, script lines or such a box.
int BoxList::IndentBranchLines() {
  DiagramModel* model = GetModel();
  if (!model) return 0;
  ScriptLineList& lines = model->GetCompiler();
  if (lines.GetCount() == 0) return 0;
  int met = 0;
  for (Box* box : GetBoxes()) {
    if (!box->IsPlainBox() || box->CountBranchChildren() > 0) continue;
    met = 1;
    if (const Box* child = box->FindFirstUnflaggedChild()) {
      lines.ShiftLevels(box->GetLastScriptLine() + 1, child->GetFirstScriptLine() - 1, 1);
      continue;
    }
    // Without such a child the range runs through the last line of the second box further on in
    // the list. It is skipped when the list ends earlier or when either of the two is a child of
    // this box.
    const Box* next = box->GetNextInList();
    const Box* after = next ? next->GetNextInList() : nullptr;
    if (!after || next->GetParent() == box || after->GetParent() == box) continue;
    lines.ShiftLevels(box->GetLastScriptLine() + 1, after->GetLastScriptLine(), 1);
  }
  return met;
}

void BoxList::MarkClosingLines() {
  DiagramModel* model = GetModel();
  if (!model) return;
  ScriptLineList& lines = model->GetCompiler();
  for (Box* box : GetBoxes()) {
    // The last line decides, but the first line is the one changed; for a box of a single line
    // they are the same.
    const ScriptLineItem* last = ItemAt(lines, box->GetLastScriptLine());
    if (!last || ClassifyScriptText(last->GetText()) != kEndExclamation) continue;
    if (ScriptLineItem* first = ItemAt(lines, box->GetFirstScriptLine())) first->ToClosingForm();
  }
}

void BoxList::MarkBranchLines() {
  DiagramModel* model = GetModel();
  if (!model) return;
  ScriptLineList& lines = model->GetCompiler();
  for (Box* box : GetBoxes()) {
    const Box* parent = box->GetParent();
    // Branches at the top level and those directly under an if head keep their text.
    if (!box->IsBranch() || !parent || parent->GetBoxType() == kBoxTypeIfHead) continue;
    if (ScriptLineItem* first = ItemAt(lines, box->GetFirstScriptLine())) first->ToBranchForm();
  }
}

// Picks the start for the search in this order: the first unflagged child, the next sibling, the
// end of the box's own subtree. A null box or a missing model gives 0.
int BoxList::GetBranchBlockEnd(Box* box) {
  DiagramModel* model = GetModel();
  if (!box || !model) return 0;
  RebuildIndex(0);
  const ScriptStatementList& statements = model->GetStatements();
  // The start is the first line of the box just before b in list order, or -1 when b heads the
  // list.
  auto firstLineBefore = [](const Box* b) {
    const auto* previous = static_cast<const Box*>(b->GetPrev());
    return previous ? previous->GetFirstScriptLine() : -1;
  };
  if (const Box* child = box->FindFirstUnflaggedChild()) return statements.FindBlockEnd(firstLineBefore(child), 1);
  if (const Box* sibling = box->GetNextSibling())
    return statements.FindBlockEnd(firstLineBefore(sibling), sibling->GetFirstScriptLine());
  // The block ends with the box's subtree.
  ClearSubtreeMarks();
  // The marks are cleared beforehand so that leftovers cannot lengthen the run, and again after
  // the loop. The loop stops at the first unmarked box, so it relies on a subtree lying
  // contiguously behind its head in the list.
  MarkSubtree(box);
  const Box* last = box->GetSubtreeFlag() ? box : nullptr;
  for (const Box* b = box->GetNextInList(); b && b->GetSubtreeFlag(); b = b->GetNextInList()) last = b;
  ClearSubtreeMarks();
  int start = last ? last->GetFirstScriptLine() : -1;
  // Reached when neither the box nor its successor carries the mark; the last line of the whole
  // list then serves as the start.
  if (!last) {
    const auto* tail = static_cast<const Box*>(GetLast());
    start = tail ? tail->GetLastScriptLine() : -1;
  }
  return statements.FindBlockEnd(start, -1);
}

}  // namespace vorrel
