/*
 * Ties script statements to boxes by their line numbers. BindToBoxes walks the statements once,
 * filling in missing scope ends and disabling statements left without a box they need, and
 * ApplyLinks hands the list to the boxes' link compilation. Both do nothing when either list is
 * empty.
 */
#include "engine/model/statement_binding.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"

namespace vorrel {

namespace {

// Statements that are bound through their own scope rather than a box.
bool BindsToBox(int kind) {
  return kind != kKeywordNone && kind != kKeywordByline && kind != kKeywordBegin && kind != kKeywordEnd &&
         kind != kKeywordDescription;
}

// The statement keeps its place in the list, so the indexes of a running loop stay right.
void Disable(ScriptStatement& statement) {
  SyntaxWarningList::Global().Add(statement.m_firstLine, kWarnNoRelatedBox);
  statement.m_kind = kKeywordNone;
}

}  // namespace

void BindToBoxes(ScriptStatementList& statements, BoxList& boxes) {
  if (statements.IsEmpty() || !boxes.GetFirst()) return;
  int position = 0;
  const Box* lastFound = nullptr;
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement& statement = *statements.GetAt(i);
    if (!BindsToBox(statement.m_kind)) continue;
    if (lastFound && statement.m_firstLine < lastFound->GetFirstScriptLine()) position = 0;
    if (statement.m_lastLine == -1) {
      if (const Box* box = boxes.FindNextBoxInLines(statement.m_firstLine, position, -1)) {
        statement.m_lastLine = box->GetFirstScriptLine();
        lastFound = box;
      }
    }
    // GOTO and LINKTO may keep an open end; GOTO must still pass the box test below.
    if (statement.m_lastLine == -1 && statement.m_kind != kKeywordGoto && statement.m_kind != kKeywordLinkTo) {
      Disable(statement);
      continue;
    }
    if (statement.m_kind == kKeywordGoto && !boxes.FindBoxAtLine(statement.m_firstLine)) Disable(statement);
  }
  // Statements were disabled in place.
  statements.NoteChanged();
}

void ApplyLinks(ScriptStatementList& statements, BoxList& boxes) {
  if (statements.IsEmpty() || !boxes.GetFirst()) return;
  boxes.CompileLinks(statements);
}

}  // namespace vorrel
