/*
 * Carries out the commands of a formatting bar on a text control and sets the bar to match the
 * selection. Run turns a command id into one call; the formatting calls change the text and then
 * refresh the bar from what the text now holds. m_selectionFormat keeps the format last read by
 * RefreshToolBar, and ToggleEffect decides from it whether to set or clear a style. The engine has
 * its own copy of the selection, so TakeSelection comes before the engine calls that act on it.
 */
#include "windows/script/rich_text_formatting.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/last_chosen_color.h"

#include <QTextDocument>

namespace vorrel {

RichTextFormatting::RichTextFormatting(TEXT_EDITOR_CTRL* editor, FormatToolBar* bar, QObject* parent)
    : QObject(parent), m_editor(editor), m_bar(bar) {}

bool RichTextFormatting::Run(int id, UserNotice& notice) {
  switch (id) {
    case TEXT_EDITOR_CTRL::kSelectAllId:
    case TEXT_EDITOR_CTRL::kUndoId:
    case TEXT_EDITOR_CTRL::kCutId:
    case TEXT_EDITOR_CTRL::kCopyId:
    case TEXT_EDITOR_CTRL::kPasteId:
      m_editor->RunCommand(id);
      return true;
    case FormatToolBar::kBoldId:
      ToggleEffect(CharFormat::kEffectBold);
      return true;
    case FormatToolBar::kItalicId:
      ToggleEffect(CharFormat::kEffectItalic);
      return true;
    case FormatToolBar::kUnderlineId:
      ToggleEffect(CharFormat::kEffectUnderline);
      return true;
    case FormatToolBar::kStrikeOutId:
      ToggleEffect(CharFormat::kEffectStrikeOut);
      return true;
    case FormatToolBar::kTextColorId:
      ApplyTextColor();
      return true;
    case FormatToolBar::kAlignLeftId:
    case FormatToolBar::kAlignCentreId:
    case FormatToolBar::kAlignRightId:
      // The subtraction yields the index 0, 1 or 2, so the three ids must stay consecutive in the
      // order left, centre, right.
      SetAlignment(id - FormatToolBar::kAlignLeftId);
      return true;
    case FormatToolBar::kSpellId:
      RunSpellCheck(notice);
      return true;
    default:
      return false;
  }
}

void RichTextFormatting::ToggleEffect(int bit) {
  const quint32 b = static_cast<quint32>(bit);
  // The mask bit tells whether the whole selection agrees on the style. All bold: the XOR clears
  // it. None bold: the XOR sets it. Mixed: the mask bit is clear and the OR makes everything bold.
  const quint32 effects =
      (m_selectionFormat.mask & b) ? (m_selectionFormat.format.effects ^ b) : (m_selectionFormat.format.effects | b);
  m_editor->TakeSelection();
  RichTextEditor& engine = m_editor->Engine();
  if (engine.HasSelection()) {
    engine.SetSelectionEffects(bit, static_cast<int>(effects));
  } else {
    // Nothing selected: the effect goes to what is typed next.
    MaskedCharFormat format;
    format.mask = b;
    format.format.effects = effects;
    m_editor->mergeCurrentCharFormat(MaskedCharFormatToQt(format));
  }
  m_selectionFormat.mask |= b;
  m_selectionFormat.format.effects = effects;
  RefreshToolBar();
  m_editor->setFocus();
}

void RichTextFormatting::ApplyTextColor() {
  const COLORREF colour = GetLastChosenColor(kTextColorKind);
  m_editor->TakeSelection();
  RichTextEditor& engine = m_editor->Engine();
  // The automatic colour is cleared from the text rather than written into it as a colour value.
  if (colour == kAutomaticColor) {
    engine.ClearSelectionColor();
  } else if (engine.HasSelection()) {
    engine.SetSelectionColor(colour);
  } else {
    QTextCharFormat format;
    format.setForeground(ToQColor(colour));
    m_editor->mergeCurrentCharFormat(format);
  }
  RefreshToolBar();
  m_editor->setFocus();
}

void RichTextFormatting::SetAlignment(int index) {
  const QTextCursor cursor = m_editor->textCursor();
  RichTextEditor& engine = m_editor->Engine();
  const int first = engine.LineFromPosition(cursor.selectionStart());
  const int last = engine.LineFromPosition(cursor.selectionEnd());
  for (int line = first; line <= last; ++line) engine.SetLineAlignment(ParaFormatFromAlignment(index), line);
  // Puts the user's selection back as it was before the loop, wherever the engine calls left it.
  m_editor->setTextCursor(cursor);
  m_alignment = index;
  m_editor->SetModified(true);
  RefreshAlignmentButtons();
}

void RichTextFormatting::RunSpellCheck(UserNotice& notice) {
  const int result = RunSpellCheckDialog(m_editor->window(), m_editor, notice);
  if (result != kSpellCheckNoDictionary) notice.ShowMessage(LoadResourceString(kSpellCompletedId));
  m_editor->setFocus();
}

void RichTextFormatting::ApplyFormat(const MaskedCharFormat& format) {
  m_editor->TakeSelection();
  RichTextEditor& engine = m_editor->Engine();
  if (engine.HasSelection())
    engine.ApplyToSelection(format);
  else
    m_editor->mergeCurrentCharFormat(MaskedCharFormatToQt(format));
  RefreshToolBar();
  m_editor->setFocus();
}

void RichTextFormatting::OnSelectionMoved() {
  m_selectionFormat.format.effects = 0;
  const QTextCursor cursor = m_editor->textCursor();
  // A selection of exactly one character leaves the bar as it is; a bare caret has length 0 and
  // still refreshes it.
  if (cursor.selectionEnd() - cursor.selectionStart() == 1) return;
  RefreshToolBar();
  RefreshAlignmentButtons();
}

void RichTextFormatting::RefreshToolBar() {
  m_editor->TakeSelection();
  // Replaces the whole cached format, including what ToggleEffect has just stored in it.
  m_selectionFormat = m_editor->Engine().GetSelectionFormat();
  m_bar->SyncToCharFormat(m_selectionFormat);
}

void RichTextFormatting::RefreshAlignmentButtons() {
  m_bar->CheckAlignment(
      AlignmentFromParaFormat(m_editor->Engine().GetParaAlignmentAt(m_editor->textCursor().position())));
}

}  // namespace vorrel
