#pragma once

// The undo step of typing in the Editor that only adds to the script (Enter,
// or letters within a line): the Editor's script text before the typing and
// the position where it began. Undo takes the typed characters back out of
// the Editor's text and keeps them, with their formatting, for redo; the
// layer follows from the text as the Editor compiles it again. Nothing of
// the layer is recorded: such typing removes no box, and every box keeps
// what the user gave it.
//
// A box's text changed in the diagram keeps the same kind of step over the
// box's script lines: the lines before the change, formatted, exchanged
// with those after it each way.

#include "engine/script/editor_partner.h"
#include "engine/view/undo_step.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

class ScriptTextStep : public UndoStep {
 public:
  // position: the Editor's character position where the typing began,
  // which is also where the caret goes back both ways.
  ScriptTextStep(int position, QString textBefore);

  // Undoes the typing (or redoes it, once undone) in the Editor; false,
  // with nothing changed, when the Editor's text is not the one the step
  // left, or when there is no Editor.
  bool ApplyToEditor(EditorPartner* editor);
  // Makes the step one of whole lines: lines (the box's lines before the
  // change, formatted) go back in place of those the change leaves, which
  // ShowLines tells once written (the same lines until then).
  void KeepLines(ScriptLineRun lines);
  void ShowLines(int count, QString text);
  // Whether the step was ever undone.
  bool WasUndone() const { return m_undoneOnce; }

 private:
  QString m_textBefore;
  QByteArray m_typed;
  // A step of whole lines: the lines in the Editor and the others.
  bool m_wholeLines = false;
  ScriptLineRun m_shown;
  ScriptLineRun m_kept;
  bool m_undoneOnce = false;
};

}  // namespace vorrel
