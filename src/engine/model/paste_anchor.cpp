#include "engine/model/paste_anchor.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/script/script_language.h"
#include "engine/script/script_statement.h"
#include "engine/script/script_statement_list.h"

#include <algorithm>
#include <climits>

namespace vorrel {

Box* FindPasteAnchor(BoxList& boxes, DiagramObject* current) {
  if (!current || current->GetKind() != kBoxKind) return nullptr;
  auto* box = static_cast<Box*>(current);
  if (!box->IsMarked()) return box;
  // A pasted box still carries the script lines of the box it was copied
  // from. The paste put the boxes right after the first selected box, the
  // shallowest one level below it; pasted as top boxes (depth 0) they went
  // to the end of the list, after a box that is not their parent.
  Box* before = nullptr;
  bool pastedSeen = false;
  int shallowest = INT_MAX;
  for (ListElement* e = boxes.GetFirst(); e; e = e->GetNext()) {
    auto* each = static_cast<Box*>(e);
    if (each->IsMarked()) {
      pastedSeen = true;
      shallowest = std::min(shallowest, each->GetDepth());
    } else if (!pastedSeen) {
      before = each;
    }
  }
  return before && shallowest == before->GetDepth() + 1 ? before : nullptr;
}

int FindPasteLine(BoxList& boxes, const ScriptStatementList& statements, const Box& anchor) {
  // The first line of the box that follows the anchor, pasted boxes aside.
  int limit = -1;
  bool afterAnchor = false;
  for (ListElement* e = boxes.GetFirst(); e; e = e->GetNext()) {
    const auto* each = static_cast<const Box*>(e);
    if (each == &anchor) {
      afterAnchor = true;
    } else if (afterAnchor && !each->IsMarked()) {
      limit = each->GetFirstScriptLine();
      break;
    }
  }
  int line = anchor.GetLastScriptLine();
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    if (s.m_firstLine <= line) continue;
    if (limit >= 0 && s.m_firstLine >= limit) break;
    // The END lines that close blocks after the box stand between it and
    // the directives it holds; the pasted lines go after those too.
    if (s.m_kind == kKeywordEnd) continue;
    const bool held = s.m_kind == kKeywordDescription || s.m_kind == kKeywordGoto || s.m_kind == kKeywordLinkTo;
    if (!held) break;
    // Only a description runs over several lines.
    line = s.m_kind == kKeywordDescription ? std::max(s.m_firstLine, s.m_lastLine) : s.m_firstLine;
  }
  return line;
}

}  // namespace vorrel
