/*
 * Takes typed characters out of the Editor's text on undo and types the kept ones back in on redo.
 */
#include "view/undo_script_text_step.h"

#include "script/editor_partner.h"

#include <utility>

namespace vorrel {

ScriptTextStep::ScriptTextStep(int position, QString textBefore)
    : UndoStep(position, -1), m_textBefore(std::move(textBefore)) {}

bool ScriptTextStep::ApplyToEditor(EditorPartner* editor) {
  if (!editor) return false;
  if (IsUndone()) return editor->RetypeTyping(GetOldValue(), m_textBefore, m_typed);
  QByteArray typed;
  if (!editor->TakeBackTyping(GetOldValue(), m_textBefore, typed)) return false;
  // Stored only after success, so a refused undo leaves m_typed as it was.
  m_typed = std::move(typed);
  m_undoneOnce = true;
  return true;
}

}  // namespace vorrel
