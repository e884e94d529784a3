/*
 * Carries compiled script statements over to the boxes and manages box order, depth and folding.
 * The apply methods pick statements by keyword, find the boxes through their script line numbers
 * and write the box's position back into the statement. ReorderByStatements works the other way,
 * rebuilding the list from positions held in statements. Script line numbers must therefore be set
 * before statements are applied, and a position noted in a statement goes stale once the order
 * changes.
 */
#include "engine/model/box_list.h"

#include "engine/platform/message_beep.h"
#include "engine/script/script_line_list.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {
// The stored statement list of a layer names its boxes' old positions in
// statements of this kind.
constexpr int kBoxStatementKind = kKeywordLinkTo;
}  // namespace

Box* BoxList::FirstBoxAtOrAfter(int line) {
  int position = 0;
  return FindNextBoxInLines(line, position, -1);
}

// Runs fn on the boxes between the statement's line and the end of its block. The box is returned
// only when there was exactly one, so with none or several the callers leave m_box alone.
Box* BoxList::ForEachBoxInScope(const ScriptStatement& statement, const std::function<void(Box*)>& fn) {
  int last = statement.m_lastLine;
  if (last < 0) {
    // Without a block of its own a directive governs the next box.
    const Box* next = FindFirstBoxFrom(statement.m_firstLine + 1, -1);
    if (!next) return nullptr;
    last = next->GetFirstScriptLine();
  }
  int from = statement.m_firstLine;
  int position = 0;
  int count = 0;
  Box* one = nullptr;
  while (Box* box = FindNextBoxInLines(from, position, last)) {
    fn(box);
    ++count;
    one = box;
    // Without stepping past the box's first line the search could find the same box again.
    from = box->GetFirstScriptLine() + 1;
  }
  return count == 1 ? one : nullptr;
}

void BoxList::ApplyColours(ScriptStatementList& statements) {
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordColor) continue;
    const auto index = static_cast<quint8>(s.m_value);
    const COLORREF colour = GetPaletteColor(s.m_value);
    Box* one = ForEachBoxInScope(s, [&](Box* box) {
      StyleAttributes& style = box->GetStyle();
      style.fillColor = index;
      style.SetRgb(StyleAttributes::kFillRgb, colour);
      style.SetRgb(StyleAttributes::kSecondFillRgb, colour);
    });
    if (one) s.m_box = one->GetPosition();
  }
}

void BoxList::ApplyShapes(ScriptStatementList& statements) {
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordShape) continue;
    Box* one = ForEachBoxInScope(s, [&s](Box* box) { box->GetFormat().SetShapeCode(s.m_value); });
    if (one) s.m_box = one->GetPosition();
  }
}

// A description has no scope: it goes to the one box found at its own line, and a statement
// without such a box is passed over.
void BoxList::ApplyDescriptions(ScriptStatementList& statements) {
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kKeywordDescription) continue;
    Box* box = FindBoxAtLine(s.m_firstLine);
    if (!box) continue;
    box->SetDescription(s.m_text);
    s.m_box = box->GetPosition();
  }
}

void BoxList::ClearDescriptions() {
  ForEachBox([](Box* box) { box->SetDescription(QString()); });
}

// Marks serve as "already placed" flags, so earlier marks are lost and the placed boxes stay
// marked afterwards. With boxes A B C D and statements naming 2, 0, 2 the result is C A B D.
void BoxList::ReorderByStatements(const ScriptStatementList& statements) {
  if (statements.IsEmpty()) return;
  SetMarkAll(0);
  // The statements count in old positions, so this copy must be taken before the list is emptied.
  const std::vector<Box*> old = GetBoxes();
  const int count = static_cast<int>(old.size());
  for (Box* box : old) Remove(box);
  int position = 0;
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    if (s.m_kind != kBoxStatementKind) continue;
    if (s.m_box < 0 || s.m_box >= count) {
      MessageBeep(kDefaultBeep);
      continue;
    }
    Box* box = old[static_cast<std::size_t>(s.m_box)];
    // A box named twice keeps the place it got first.
    if (box->IsMarked()) continue;
    Add(box);
    box->SetMark(1);
    box->SetPosition(position++);
  }
  // Boxes that no statement names follow in their old order, so none is lost.
  for (Box* box : old)
    if (!box->IsMarked()) Add(box);
  RebuildIndex(1);
}

// A depth builds on the parent's, so a parent has to be visited before its children. WriteScript
// turns the result into tabs.
void BoxList::ComputeDepths() {
  if (Box* root = RootBox()) root->SetDepth(0);
  ForEachBox([](Box* box) {
    const Box* parent = box->GetParent();
    if (!parent) {
      box->SetDepth(0);
      return;
    }
    // An until box stays level with its loop: under a loop at depth 1 the body gets 2 and the
    // until box 1.
    const bool deeper = parent->IsTreeBox() || (parent->IsPlainBox() && box->IsBranch()) ||
                        (parent->IsLoop() && box->GetBoxType() != kBoxTypeLoopUntil);
    box->SetDepth(parent->GetDepth() + (deeper ? 1 : 0));
  });
}

int BoxList::ExpandMarkedBoxes() {
  int changed = 0;
  ForEachBox([&changed](Box* box) {
    if (!box->IsMarked() || box->GetExpandState() == 1) return;
    box->SetSubtreeExpanded(1);
    changed = 1;
  });
  return changed;
}

void BoxList::HideAll() {
  ForEachBox([](Box* box) { box->GetFormat().SetVisible(false); });
}

// The subtraction toggles only between states 0 and 1.
void BoxList::ToggleCollapse(Box* box) {
  if (box) box->SetExpandState(1 - box->GetExpandState());
}

int BoxList::HasFoldedBox() {
  int folded = 0;
  ForEachBox([&folded](const Box* box) {
    if (!box->IsHidden() && !box->IsVisible()) folded = 1;
  });
  return folded;
}

// Joins a branch condition spread over several script lines into the branch's first line, for the
// direct children of case heads.
void BoxList::MergeBranchStatements(ScriptLineList& lines) {
  for (Box* box : GetBoxes()) {
    if (box->GetBoxType() != kBoxTypeCaseHead) continue;
    for (Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) {
      if (!child->IsBranch()) continue;
      ScriptLineItem* first = lines.GetAt(child->GetFirstScriptLine());
      if (!first) continue;
      QString collected = first->GetText();
      qsizetype blanks = 0;
      while (blanks < collected.size() && collected[blanks].isSpace()) ++blanks;
      collected.remove(0, blanks);
      const qsizetype open = collected.indexOf(u'(');
      const qsizetype close = collected.indexOf(u')');
      const qsizetype start = open < 0 ? 0 : open + 1;
      // "(yes)" gives "yes" and the branch is left alone; "()" or a text without a closing bracket
      // gives an empty label, and the lines are joined.
      const QString label = close > 1 ? collected.mid(start, close - 1) : QString();
      if (!label.isEmpty()) continue;
      for (int line = child->GetFirstScriptLine() + 1; line <= child->GetLastScriptLine(); ++line) {
        ScriptLineItem* item = lines.GetAt(line);
        if (!item) continue;
        collected += u' ';
        collected += item->GetText();
        // The line is blanked, not removed, because the boxes' line numbers index this list.
        item->SetText(QString());
      }
      // The closing bracket is taken out and put back at the end: "(x > 5)." becomes "(x > 5.",
      // then "(x > 5.)" and finally "(x > 5)".
      collected.remove(u')');
      while (!collected.isEmpty() && collected.back().isSpace()) collected.chop(1);
      collected += u')';
      collected.remove(u'.');
      first->SetText(collected);
    }
  }
}

}  // namespace vorrel
