#pragma once

// The formatting commands of a rich-text editor with its formatting bar:
// bold, italic, underline and strike-out toggled over the selection, the
// last chosen text colour, paragraph alignment, the editing commands, the
// spelling check, and the bar kept in step with the selection. The Text
// Editor dialog and the notes page of Box Information share it.

#include "engine/util/rich_text_conversion.h"

#include <QObject>

namespace vorrel {

class FormatToolBar;
class TEXT_EDITOR_CTRL;
class UserNotice;

class RichTextFormatting : public QObject {
  Q_OBJECT

 public:
  // "Spell checking completed."
  static constexpr int kSpellCompletedId = 6391;

  RichTextFormatting(TEXT_EDITOR_CTRL* editor, FormatToolBar* bar, QObject* parent = nullptr);

  // Runs a command of the bar or of the editor's menu; false for any other id.
  bool Run(int id, UserNotice& notice);
  // The style bit flipped where the whole selection has it, else set.
  void ToggleEffect(int bit);
  void ApplyTextColor();
  // Alignment index 0 left, 1 centre, 2 right, for the selected lines.
  void SetAlignment(int index);
  // The spelling check, then "Spell checking completed." unless there is no
  // dictionary.
  void RunSpellCheck(UserNotice& notice);
  // The bar's format goes to the selection (or to what is typed next).
  void ApplyFormat(const MaskedCharFormat& format);
  // The bar shows the selection's character format, and its alignment.
  void RefreshToolBar();
  void RefreshAlignmentButtons();
  // The selection moved: the bar follows, except over a single character.
  void OnSelectionMoved();

  int GetAlignment() const { return m_alignment; }
  const MaskedCharFormat& GetSelectionFormat() const { return m_selectionFormat; }

 private:
  TEXT_EDITOR_CTRL* m_editor;
  FormatToolBar* m_bar;
  MaskedCharFormat m_selectionFormat;
  int m_alignment = 1;
};

}  // namespace vorrel
