/*
 * Undoes typing by having the Editor take the characters out and keeping what it hands back for
 * redo, or exchanges whole script lines in either direction.
 */
#include "engine/view/undo_script_text_step.h"

#include <utility>

namespace vorrel {

ScriptTextStep::ScriptTextStep(int position, QString textBefore)
    : UndoStep(position, -1), m_textBefore(std::move(textBefore)) {}

void ScriptTextStep::KeepLines(ScriptLineRun lines) {
  m_wholeLines = true;
  // The copy for m_shown comes first, because the move below may leave lines empty.
  m_shown = {lines.first, lines.count, lines.text, {}};
  m_kept = std::move(lines);
}

void ScriptTextStep::ShowLines(int count, QString text) {
  m_shown.count = count;
  m_shown.text = std::move(text);
}

bool ScriptTextStep::ApplyToEditor(EditorPartner* editor) {
  if (!editor) return false;
  if (m_wholeLines) {
    if (!editor->ExchangeLines(m_shown, m_kept)) return false;
    m_undoneOnce = true;
    return true;
  }
  if (IsUndone()) return editor->RetypeTyping(GetOldValue(), m_textBefore, m_typed);
  // A refusal leaves m_typed as it was.
  QByteArray typed;
  if (!editor->TakeBackTyping(GetOldValue(), m_textBefore, typed)) return false;
  m_typed = std::move(typed);
  m_undoneOnce = true;
  return true;
}

}  // namespace vorrel
