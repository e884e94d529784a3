#pragma once

// The undo step of typing in the Editor that only adds to the script (Enter,
// or letters within a line): the Editor's script text before the typing and
// the position where it began. Undo takes the typed characters back out of
// the Editor's text and keeps them, with their formatting, for redo; the
// layer follows from the text as the Editor compiles it again. Nothing of
// the layer is recorded: such typing removes no box, and every box keeps
// what the user gave it.

#include "view/undo_step.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

class EditorPartner;

class ScriptTextStep : public UndoStep {
 public:
  // position: the Editor's character position where the typing began,
  // which is also where the caret goes back both ways.
  ScriptTextStep(int position, QString textBefore);

  // Undoes the typing (or redoes it, once undone) in the Editor; false,
  // with nothing changed, when the Editor's text is not the one the step
  // left, or when there is no Editor.
  bool ApplyToEditor(EditorPartner* editor);
  // Whether the step was ever undone.
  bool WasUndone() const { return m_undoneOnce; }

 private:
  QString m_textBefore;
  QByteArray m_typed;
  bool m_undoneOnce = false;
};

}  // namespace vorrel
