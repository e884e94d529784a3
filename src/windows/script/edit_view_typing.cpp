// Keys, characters and mouse buttons in the Editor: the read-only lines of
// collapsed boxes, undo steps, Enter's indentation and branch templates,
// block indentation, and the compile that line-changing edits post.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/box_description_label.h"
#include "engine/model/box_list.h"
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/script/default_box_texts.h"
#include "engine/script/script_line.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/preferences.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kFirstLoopShape = 39;
constexpr int kLastLoopShape = 43;
constexpr int kFishboneFormatEntry = 4;

bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// The keys after whose first press every press records an undo step.
bool AlwaysRecordsUndo(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete || key == Qt::Key_Backspace ||
         key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// The characters a key types: Enter, Tab and Backspace as their control
// characters, printable text as it is; none for shortcuts and other keys.
QString TypedCharacters(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QStringLiteral("\r");
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return QStringLiteral("\t");
    case Qt::Key_Backspace:
      return QStringLiteral("\b");
    default:
      break;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
  QString text = event->text();
  text.removeIf([](QChar c) { return !c.isPrint() && c != u'\t'; });
  return text;
}

}  // namespace

void EditViewBase::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cut)) {
    OnEditCut();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    OnEditPaste();
    return;
  }
  // The text control keeps no undo steps of its own: the keys take back the
  // steps the program keeps, as Edit > Undo and Redo do.
  if (event->matches(QKeySequence::Undo)) {
    OnEditUndo();
    return;
  }
  if (event->matches(QKeySequence::Redo)) {
    OnEditRedo();
    return;
  }
  const QString typed = TypedCharacters(event);
  if (!OnKeyDown(event, !typed.isEmpty())) return;
  for (const QChar c : typed) OnChar(c, event->modifiers());
}

void EditViewBase::keyReleaseEvent(QKeyEvent* event) {
  TEXT_EDITOR_CTRL::keyReleaseEvent(event);
  OnKeyUp(event->key());
}

bool EditViewBase::OnKeyDown(QKeyEvent* event, bool typesCharacter) {
  const int key = event->key();
  if (IsModifierKey(key)) return false;
  if (!IsSelectionEditable()) {
    if (!IsNavigationKey(key)) {
      MessageBeep(kDefaultBeep);
      return false;
    }
    TEXT_EDITOR_CTRL::keyPressEvent(event);
    UpdateCaretInfo();
    SendStatus();
    return false;
  }
  const QString typed = typesCharacter ? TypedCharacters(event) : QString();
  const bool keepsEveryBox = typesCharacter && TypingKeepsEveryBox(typed);
  // A run of typing goes on only while its step is the newest and the caret
  // stands where its last character went; one kept as text also ends at a
  // key that may remove a box.
  const UndoStep* newest = m_controller ? m_controller->GetUndoManager().GetNewestStep(0) : nullptr;
  const bool runGoesOn = m_typingStep && m_typingStep == newest && m_textStepCaret == GetSelectionStart() &&
                         (!m_textStep || keepsEveryBox);
  if (!m_typingUndoStarted || AlwaysRecordsUndo(key) || (typesCharacter && !runGoesOn))
    RecordTextUndo(kUndoEditorTyping, keepsEveryBox);
  m_typingUndoStarted = 1;
  SaveCaretInfo();
  // Characters are typed by OnChar; everything else is the control's.
  if (!typesCharacter) TEXT_EDITOR_CTRL::keyPressEvent(event);
  UpdateCaretInfo();
  if (key == Qt::Key_Delete && m_controller) {
    m_controller->GetSelection().Clear();
    if (m_linesAfter < m_linesBefore) {
      m_controller->SetNeedsRebuild();
      if (DiagramModel* model = GetModel())
        model->GetBoxList()->ShiftScriptLines(m_linesAfter - m_linesBefore,
                                              Lines().LineFromPosition(m_selectionBefore[0]), 0);
    }
    PostApply();
  }
  SendStatus();
  return true;
}

bool EditViewBase::TypingKeepsEveryBox(const QString& typed) const {
  DiagramModel* model = GetModel();
  if (!model || typed.isEmpty() || GetSelectionEnd() != GetSelectionStart()) return false;
  const auto isBracket = [](QChar c) { return c == u'[' || c == u']' || c == u'{' || c == u'}'; };
  if (std::any_of(typed.begin(), typed.end(), isBracket)) return false;
  const ScriptTextLines lines = Lines();
  const int line = lines.LineFromPosition(GetSelectionStart());
  const QString text = lines.GetLineText(line);
  if (std::any_of(text.begin(), text.end(), isBracket)) return false;
  // The title is the run of lines before the first that is no box line.
  const TitleBoxCollection* titles = model->GetTitleBoxes();
  const TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
  if (title && line <= title->GetLastScriptLine() + 1) return false;
  const ScriptStatementList& statements = model->GetStatements();
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement* statement = statements.GetAt(i);
    const bool multiLine = statement->m_kind == kKeywordDescription || statement->m_kind == kKeywordLineText;
    if (multiLine && statement->m_firstLine <= line && line <= statement->m_lastLine) return false;
  }
  // Enter splits the line in two: the first keeps the line's start and
  // level, the second its end marker and level, and blank lines join no
  // box with another. A branch template inserted after it holds boxes.
  if (typed == QLatin1String("\r")) return !IsMacroTrigger();
  if (typed.contains(u'\t') || typed.contains(u'\b')) return false;

  // Characters: the level, a start that makes the line part of the box
  // above, and an end marker that keeps the lines below apart stay.
  qsizetype first = CountLeadingTabs(text);
  while (first < text.size() && text[first].isSpace()) ++first;
  qsizetype last = text.size() - 1;
  while (last >= first && text[last].isSpace()) --last;
  const int column = GetSelectionStart() - lines.GetLineStart(line);
  if (last < first || column < CountLeadingTabs(text)) return false;
  ScriptLine classified;
  classified.SetText(text);
  classified.Classify();
  if (column <= first && classified.StartCode() != kStartPlain) return false;
  if (column > last && classified.EndCode() != kEndNone) return false;
  return true;
}

void EditViewBase::OnChar(QChar character, Qt::KeyboardModifiers modifiers) {
  if (!IsSelectionEditable()) {
    MessageBeep(kDefaultBeep);
    return;
  }
  DiagramModel* model = GetModel();
  if (model) model->SetScriptState(2);
  if (character == u'\t' && IndentBlock(character, modifiers & Qt::ShiftModifier)) return;

  const ScriptTextLines before = Lines();
  const int line = before.LineFromPosition(GetSelectionStart());
  const bool atLineStart = GetSelectionStart() == before.GetLineStart(line);
  const QString oldLine = before.GetLineText(line, kMaxReadLine);

  QTextCursor cursor = textCursor();
  if (character == u'\r') {
    cursor.insertBlock();
  } else if (character == u'\b') {
    if (cursor.hasSelection())
      cursor.removeSelectedText();
    else
      cursor.deletePreviousChar();
  } else {
    cursor.insertText(QString(character));
  }
  setTextCursor(cursor);

  if (character == u'[' && oldLine.trimmed().isEmpty()) PostMessage(this, kMsgDirectiveMenu);
  if (character == u'\t') {
    RemoveTabUnderline();
    PostApply();
  }
  if (character == u'\r') {
    const TitleBoxCollection* titles = model ? model->GetTitleBoxes() : nullptr;
    const TitleBox* title = titles ? titles->GetTitleBox() : nullptr;
    const bool inTitle = title && title->GetFirstScriptLine() <= line && line <= title->GetLastScriptLine() + 1;
    if (!inTitle) {
      const QString text = Lines().GetLineText(line);
      const int indent = CountLeadingTabs(text);
      const int endCode = GetEndCodeOfText(text);
      if (endCode <= kEndTree && IsMacroTrigger()) {
        InsertBranchTemplate(endCode, indent + 1, 0);
      } else if (indent > 0) {
        // The new indentation alone goes without the underline: tabs that
        // were there keep their formatting, which undo, taking back only
        // what was typed, would not give back.
        QTextCursor indentation = textCursor();
        QTextCharFormat plain = indentation.charFormat();
        plain.setFontUnderline(false);
        indentation.insertText(QString(indent, u'\t'), plain);
        setTextCursor(indentation);
      }
    }
  }
  m_lastTypedCharacter = QString(character);
  m_textStepCaret = GetSelectionStart();

  UpdateCaretInfo();
  if (m_linesAfter != m_linesBefore) {
    // An edit that began at the start of a line moves the box of that line
    // too: Enter there takes it down, Backspace there joins it to the line
    // above. An edit within a line leaves the line's own box where it is.
    const ScriptTextLines after = Lines();
    const bool caretOnFilledLineStart =
        GetSelectionStart() == after.GetLineStart(m_caretLine) && after.GetLineLength(m_caretLine) > 0;
    const int inclusive = atLineStart && (m_linesAfter < m_linesBefore || caretOnFilledLineStart) ? 1 : 0;
    AfterLineCountChange(line, inclusive);
  }
  if (m_controller) m_controller->SetRefreshPending(1);
  ApplyDescriptionSide(m_descriptionSide);
  m_descriptionSide = 0;
  viewport()->update();
  SendStatus();
}

void EditViewBase::OnKeyUp(int key) {
  if (!IsSelectionEditable() && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
    MessageBeep(kDefaultBeep);
    return;
  }
  UpdateCaretInfo();
}

bool EditViewBase::IsMacroTrigger() const {
  if (!GetPreferences().editor.activateMacros) return false;
  return m_lastTypedCharacter == QLatin1String("?") || m_lastTypedCharacter == QLatin1String(":") ||
         m_lastTypedCharacter == QLatin1String("\\");
}

bool EditViewBase::IsInsideOpenBracket() const {
  const QTextDocument& text = *document();
  for (int position = GetSelectionStart() - 1; position >= 0; --position) {
    const QChar c = text.characterAt(position);
    if (c == u']') return false;
    if (c == u'[') return true;
  }
  return false;
}

void EditViewBase::InsertBranchTemplate(int kind, int indent, int addLineBreak) {
  if (IsInsideOpenBracket()) return;
  DiagramModel* model = GetModel();
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  const QString tabs(indent, u'\t');
  const ScriptTextLines lines = Lines();
  const int caretLine = lines.LineFromPosition(GetSelectionStart());
  int count = GetDefaultFormats().GetShapeEntry(kind).value;
  bool fishbone = false;
  if (model) {
    vorrel::Box* box = model->GetBoxList()->FindBoxContainingLine(caretLine);
    const int shape = box ? box->GetFormat().GetShapeType() : 0;
    fishbone =
        model->GetStatements().HasUnboundFishbone(caretLine) || (shape >= kFirstLoopShape && shape <= kLastLoopShape);
  }
  if (fishbone) count = GetDefaultFormats().GetShapeEntry(kFishboneFormatEntry).value;
  count = std::max(count, 1);
  const bool lastLine = lines.IsLastLine(caretLine);

  QString text;
  int caretOffset = indent;
  if (kind == kEndIf) {
    const QString yes = texts.GetText(kTextYes);
    text = tabs + yes;
    for (int i = 0; i < count; ++i) text += texts.GetText(kTextStepOnYes) + u'\r' + tabs;
    text += texts.GetText(kTextNo);
    for (int i = 0; i < count; ++i) {
      text += texts.GetText(kTextStepOnNo);
      if (i + 1 < count || lastLine) text += u'\r' + tabs;
    }
    caretOffset = indent + static_cast<int>(yes.size());
  } else {
    QString item;
    if (kind == kEndCase) {
      item = texts.GetText(kTextChoice);
      caretOffset = indent + 3;
    }
    if (fishbone) item = texts.GetText(kTextCause);
    if (item.isEmpty()) item = texts.GetText(kTextNewItem);
    for (int i = 0; i < count; ++i) {
      text += tabs + item;
      if (i + 1 < count || lastLine) text += u'\r';
    }
  }
  if (addLineBreak) text += u'\r';

  const int from = GetSelectionStart();
  ReplaceRange(from, GetSelectionEnd(), text);
  SetSelection(from, from + static_cast<int>(text.size()));
  RemoveTabUnderline();
  const ScriptTextLines after = Lines();
  const int start = after.GetLineStart(caretLine);
  const int next = after.IsLastLine(caretLine) ? after.GetTextLength() + 1 : after.GetLineStart(caretLine + 1);
  SetSelection(start + caretOffset, std::max(start + caretOffset, next - 2));
}

int EditViewBase::IndentBlock(QChar character, bool shift) {
  const ScriptTextLines lines = Lines();
  const int start = GetSelectionStart();
  const int end = GetSelectionEnd();
  const int a = lines.LineFromPosition(start);
  int b = lines.LineFromPosition(end);
  if (end > start && b > a && end == lines.GetLineStart(b)) --b;
  if (a == b) return 0;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  if (!shift) {
    for (int line = a; line <= b; ++line) {
      cursor.setPosition(Lines().GetLineStart(line));
      cursor.insertText(QString(character));
    }
  } else if (document()->characterAt(start) == character) {
    for (int line = a; line <= b; ++line) {
      const int lineStart = Lines().GetLineStart(line);
      if (document()->characterAt(lineStart) != u'\t') continue;
      cursor.setPosition(lineStart);
      cursor.deleteChar();
    }
  } else {
    cursor.endEditBlock();
    MessageBeep(kDefaultBeep);
    return 1;
  }
  cursor.endEditBlock();
  const ScriptTextLines after = Lines();
  SetSelection(after.GetLineStart(a), after.GetLineEnd(b));
  RemoveTabUnderline();
  UpdateCaretInfo();
  if (m_controller) m_controller->SetRefreshPending(1);
  SendMessage(this, kMsgApplyScript);
  viewport()->update();
  return 1;
}

void EditViewBase::RemoveTabUnderline() {
  const ScriptTextLines lines = Lines();
  const int first = lines.LineFromPosition(GetSelectionStart());
  const int last = lines.LineFromPosition(GetSelectionEnd());
  QTextCharFormat plain;
  plain.setFontUnderline(false);
  for (int line = first; line <= last; ++line) {
    const QString text = lines.GetLineText(line);
    const int tabs = CountLeadingTabs(text);
    if (tabs == 0) continue;
    QTextCursor cursor(document());
    const int lineStart = lines.GetLineStart(line);
    cursor.setPosition(lineStart);
    cursor.setPosition(lineStart + tabs, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(plain);
  }
  // New text typed after the tabs does not take the underline from them.
  QTextCursor caret = textCursor();
  if (!caret.hasSelection()) {
    QTextCharFormat format = caret.charFormat();
    if (document()->characterAt(caret.position() - 1) == u'\t') {
      format.setFontUnderline(false);
      caret.setCharFormat(format);
      setTextCursor(caret);
    }
  }
}

void EditViewBase::ApplyDescriptionSide(int side) {
  DiagramModel* model = GetModel();
  if (!model || side == 0) return;
  auto* labels = static_cast<FreeShapeList*>(model->GetListOfKind(kFreeShapeKind));
  for (vorrel::Box* box : model->GetBoxList()->GetBoxes()) {
    if (vorrel::GetDescriptionSide(*box) != 0) continue;
    if (labels && labels->FindDescriptionLabel(box->GetPosition())) continue;
    ShowDescriptionLabel(*box, side);
  }
}

// --- Mouse buttons.

void EditViewBase::mousePressEvent(QMouseEvent* event) {
  if (m_controller) m_controller->SetActiveWindow(this);
  if (event->button() == Qt::RightButton) {
    TEXT_EDITOR_CTRL::mousePressEvent(event);
    OnRButtonDown();
    return;
  }
  // A marker of the outline toggles its box; with the outline off the
  // click goes to the text.
  if (event->button() == Qt::LeftButton && m_showOutline) {
    const int boxIndex = HitMarkerAt(event->position().toPoint());
    if (boxIndex >= 0) {
      OnMarkerClicked(boxIndex);
      return;
    }
  }
  SaveCaretInfo();
  TEXT_EDITOR_CTRL::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) OnTextClicked();
}

void EditViewBase::mouseReleaseEvent(QMouseEvent* event) {
  TEXT_EDITOR_CTRL::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) OnLButtonUp();
}

void EditViewBase::OnRButtonDown() { IsSelectionEditable(); }

void EditViewBase::OnLButtonUp() {
  IsSelectionEditable();
  UpdateCaretInfo();
  SendStatus();
}

void EditViewBase::OnMarkerClicked(int boxIndex) {
  if (m_controller && m_controller->IsRefreshPending()) {
    CompileScript();
    m_controller->RefreshModel();
  }
  PostMessage(this, kMsgToggleCollapse, 0, boxIndex);
}

// --- Pasted text.

void EditViewBase::insertFromMimeData(const QMimeData* source) {
  // Pictures, objects, files and links never reach the script.
  if (!QueryAcceptData(source) || !IsSelectionEditable()) {
    MessageBeep(kDefaultBeep);
    return;
  }
  RecordTextUndo(kUndoEditorPasteText);
  SaveCaretInfo();
  const ScriptTextLines before = Lines();
  const int line = before.LineFromPosition(GetSelectionStart());
  const bool atLineStart = GetSelectionStart() == before.GetLineStart(line);
  TEXT_EDITOR_CTRL::insertFromMimeData(source);
  ScriptTextLines::SplitLineSeparators(*document());
  UpdateCaretInfo();
  if (m_linesAfter != m_linesBefore) AfterLineCountChange(line, m_linesAfter < m_linesBefore || atLineStart ? 1 : 0);
  if (m_controller) m_controller->SetRefreshPending(1);
}

}  // namespace vorrel
