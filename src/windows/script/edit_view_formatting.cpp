// The Editor's formatting: the effect and colour commands, bullets, and the
// two directions in which formatting travels between the script's lines and
// the diagram's texts.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/bullet_symbols.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/rtf_reader.h"
#include "engine/platform/view_window.h"
#include "engine/script/script_line.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/font_description.h"

#include <QTextBlock>
#include <QTextCursor>

#include <optional>

namespace vorrel {

namespace {

// Gives an object's font and colour in a form meant for merging. A merge leaves alone what the
// format does not mention, so an effect that is off must be stated, or bold text would stay bold.
QTextCharFormat FormatOf(const DiagramObject& object) {
  QTextCharFormat format = RichTextEditor::CharFormatFromLogFont(object.GetLogFont(-1), object.GetTextColor(-1));
  // Bold, italic, underline and strike-out are set either way.
  format.setFontWeight(format.fontWeight() >= QFont::DemiBold ? QFont::Bold : QFont::Normal);
  // Setting a value to itself is not idle here: it stores the property in the format even when it
  // was merely a default before.
  format.setFontItalic(format.fontItalic());
  format.setFontUnderline(format.fontUnderline());
  format.setFontStrikeOut(format.fontStrikeOut());
  return format;
}

}  // namespace

// Switches one effect on or off. The mask tells which effects are the same throughout the
// selection: with half of it bold the bit is missing, so the first call makes all of it bold and
// the next one takes bold off.
void EditViewBase::ToggleSelectionEffect(quint32 bit) {
  TakeSelection();
  const MaskedCharFormat current = Engine().GetSelectionFormat();
  // Set on the whole selection unless all of it has it already.
  const bool allSet = (current.mask & bit) && (current.format.effects & bit);
  if (Engine().HasSelection()) {
    Engine().SetSelectionEffects(static_cast<int>(bit), allSet ? 0 : static_cast<int>(bit));
    ShowSelection();
  } else {
    // Without a selection the effect goes to the format for the next typed text. Just this bit is
    // in the mask, so the other effects keep their state.
    MaskedCharFormat format;
    format.mask = bit;
    format.format.effects = allSet ? 0 : bit;
    mergeCurrentCharFormat(MaskedCharFormatToQt(format));
  }
}

// The three effect commands keep one order: the undo step before the change, then the toggle, then
// the copy into the diagram, which reads the formatting the toggle left.
void EditViewBase::OnBold() {
  RecordTextUndo(kUndoEditorBold);
  ToggleSelectionEffect(CharFormat::kEffectBold);
  CopyFormattingToBoxes();
}

void EditViewBase::OnItalic() {
  RecordTextUndo(kUndoEditorItalic);
  ToggleSelectionEffect(CharFormat::kEffectItalic);
  CopyFormattingToBoxes();
}

void EditViewBase::OnUnderline() {
  RecordTextUndo(kUndoEditorUnderlined);
  ToggleSelectionEffect(CharFormat::kEffectUnderline);
  // Leading tabs are never underlined: taken off after the toggle, which
  // would otherwise underline them again.
  RemoveTabUnderline();
  CopyFormattingToBoxes();
}

// Carries formatting from the script to the diagram, for the title and boxes touched by the
// selection. ApplyModelFormatting goes the other way.
void EditViewBase::CopyFormattingToBoxes() {
  DiagramModel* model = GetModel();
  if (!model) return;
  const QTextCursor selection = textCursor();
  const ScriptTextLines lines = Lines();
  // Both ends count, so the line in which the selection ends belongs to the range.
  const int a = lines.LineFromPosition(selection.selectionStart());
  const int b = lines.LineFromPosition(selection.selectionEnd());
  const auto touched = [a, b](const vorrel::Box* box) {
    const int first = box->GetFirstScriptLine();
    const int last = box->GetLastScriptLine();
    return (first >= a && first <= b) || (last >= a && last <= b);
  };
  const auto store = [this](vorrel::Box* box) {
    // The text layout is made again from the new rich text.
    box->GetSubObjects().RemoveAll();
    StoreBoxFormatting(box);
  };
  BoxList* boxes = model->GetBoxList();
  // An open edit block holds back layout and change signals until it ends, so going through many
  // boxes costs one update.
  QTextCursor quiet(document());
  quiet.beginEditBlock();
  // The title is not reached by the walk over the box list, so it is handled by itself.
  if (TitleBoxCollection* titles = model->GetTitleBoxes())
    if (TitleBox* title = titles->GetTitleBox(); title && touched(title)) store(title);
  for (ListElement* e = boxes->GetFirst(); e; e = e->GetNext()) {
    auto* box = static_cast<vorrel::Box*>(e);
    if (!touched(box)) continue;
    store(box);
    // Marks the layout as due only when a box in the list was stored.
    boxes->SetLayoutPending(1);
  }
  quiet.endEditBlock();
  // Puts back the caret and selection the user had before the boxes were stored.
  setTextCursor(selection);
  // Statements, line texts and description labels follow after the boxes, and the repaint comes
  // last so that it shows all of them.
  StoreStatementFormatting();
  model->UpdateLineTexts();
  if (auto* labels = static_cast<FreeShapeList*>(model->GetListOfKind(kFreeShapeKind)))
    labels->RefreshDescriptionLabels();
  if (m_controller && m_controller->GetViewWnd()) m_controller->GetViewWnd()->InvalidateRect(kWholeViewRect, true);
}

// Carries formatting from the diagram to the script. The order matters: a box formats its whole
// lines first, and a branch label or GOTO argument then overrides its own part. The caret ends at
// the start of the text.
void EditViewBase::ApplyModelFormatting() {
  DiagramModel* model = GetModel();
  if (!model) return;
  const ScriptTextLines lines = Lines();
  const int lineCount = lines.GetLineCount();
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  // Empty ranges and negative positions are passed over. Merging keeps properties that the format
  // does not mention.
  const auto apply = [&](int from, int to, const QTextCharFormat& format) {
    if (from < 0 || to <= from) return;
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
  };
  // Gives the start of the next line, so that the range takes in the line end; after the last line
  // it is the end of the text.
  const auto lineAfter = [&](int last) {
    return last + 1 < lineCount ? lines.GetLineStart(last + 1) : lines.GetTextLength();
  };
  // The format of the line that leads to the box, or of its GOTO line: the
  // first in list order. The lines are grouped by box once, at the first
  // branch that asks, not walked once per branch.
  std::optional<LineList::LinesByBox> linesByEnd;
  std::optional<LineList::LinesByBox> gotoLinesByStart;
  const auto labelLineOf = [&](const vorrel::Box* box) -> const ConnectorLine* {
    // A hidden box stands for a GOTO, and its label belongs to the line that starts there. For any
    // other box it is the line that ends there.
    LineList* list = box->IsHidden() ? model->GetGotoLines() : model->GetConnectorLines();
    if (!list) return nullptr;
    std::optional<LineList::LinesByBox>& grouped = box->IsHidden() ? gotoLinesByStart : linesByEnd;
    if (!grouped) grouped = box->IsHidden() ? list->GroupByStartBox() : list->GroupByEndBox();
    const auto found = grouped->find(box);
    return found == grouped->end() || found->second.empty() ? nullptr : found->second.front();
  };
  const auto formatBox = [&](const vorrel::Box* box) {
    const int first = box->GetFirstScriptLine();
    // A last line before the first is treated as a box of one line.
    const int last = std::max(first, box->GetLastScriptLine());
    // A box whose first line is not in the text has nothing to format.
    if (first < 0 || first >= lineCount) return;
    const int from = lines.GetLineStart(first);
    const int to = lineAfter(std::min(last, lineCount - 1));
    apply(from, to, FormatOf(*box));
    if (!box->IsBranch()) return;
    const QString text = lines.GetText(from, to);
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u')', open + 1);
    const ConnectorLine* line = close < 0 ? nullptr : labelLineOf(box);
    // Formats just what stands between the parentheses. In "\t(Yes) Next" they are at 1 and 5, so
    // offsets 2 to 5 are formatted, the word "Yes".
    if (line) apply(from + static_cast<int>(open) + 1, from + static_cast<int>(close), FormatOf(*line));
  };
  if (TitleBoxCollection* titles = model->GetTitleBoxes())
    if (TitleBox* title = titles->GetTitleBox()) formatBox(title);
  for (ListElement* e = model->GetBoxList()->GetFirst(); e; e = e->GetNext()) formatBox(static_cast<vorrel::Box*>(e));
  // GOTO arguments take the format of their lines.
  if (LineList* gotoLines = model->GetGotoLines()) {
    ScriptStatementList& statements = model->GetStatements();
    for (ListElement* e = gotoLines->GetFirst(); e; e = e->GetNext()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      // A line from a hidden box is left to labelLineOf, which finds it for the label of that box.
      if (!line->GetStartBox() || line->GetStartBox()->IsHidden()) continue;
      int gotoIndex = -1;
      int labelIndex = -1;
      gotoLines->FindGotoStatements(line, statements, gotoIndex, labelIndex);
      // An index outside the list means that the line has no GOTO statement to format.
      if (gotoIndex < 0 || gotoIndex >= statements.GetCount()) continue;
      const int statementLine = statements.GetAt(gotoIndex)->m_firstLine;
      if (statementLine < 0 || statementLine >= lineCount) continue;
      const int from = lines.GetLineStart(statementLine);
      const QString text = lines.GetLineText(statementLine);
      const qsizetype comma = text.indexOf(u',');
      const qsizetype close = comma < 0 ? -1 : text.indexOf(u']', comma + 1);
      // The line's text follows the comma: in "[GOTO = A,Yes]" the comma is at 9 and the bracket
      // at 13, so 10 to 13 is formatted. Without a comma both are -1, and the test fails as it
      // does for an empty text.
      if (close > comma + 1) apply(from + static_cast<int>(comma) + 1, from + static_cast<int>(close), FormatOf(*line));
    }
  }
  cursor.endEditBlock();
  SetSelection(0, 0);
}

// Puts a bullet at the front of the line where the selection starts. Returns 1 when it was
// inserted and 0 when there is no such line.
LRESULT EditViewBase::OnInsertBullet(int style) {
  const ScriptTextLines lines = Lines();
  const int line = lines.LineFromPosition(GetSelectionStart());
  const int lineStart = lines.GetLineStart(line);
  if (lineStart < 0) return 0;
  const QString text = lines.GetLineText(line);
  // After the tabs, and after a "(label)" that opens the line.
  int at = lineStart + CountLeadingTabs(text);
  // The trimmed text only answers whether a label comes first; the positions are searched in the
  // untrimmed line, so they still count the tabs. For "\t(Yes)Text" the bullet goes to offset 6. A
  // label that is never closed leaves it right after the tabs.
  if (text.trimmed().startsWith(u'(')) {
    const qsizetype close = text.indexOf(u')', text.indexOf(u'(') + 1);
    if (close >= 0) at = lineStart + static_cast<int>(close) + 1;
  }
  QTextCursor cursor(document());
  cursor.setPosition(at);
  // Starts from the format in place, so size and colour carry over. The font family is dropped and
  // the symbol character set marked instead, and the effects are turned off.
  QTextCharFormat format = cursor.charFormat();
  format.setFontFamilies(QStringList());
  format.setProperty(kRtfCharSetProperty, kSymbolCharSet);
  format.setFontWeight(QFont::Normal);
  format.setFontItalic(false);
  format.setFontUnderline(false);
  format.setFontStrikeOut(false);
  cursor.insertText(QString(QChar(GetBulletSymbolCode(style))), format);
  // Inserting has moved the cursor behind the bullet, where typing goes on.
  SetSelection(cursor.position(), cursor.position());
  // What is typed after the bullet is ordinary text again.
  QTextCharFormat after = format;
  // Without this the next letters would take the bullet's character set and come out as symbols.
  after.clearProperty(kRtfCharSetProperty);
  after.setFontFamilies(m_defaultFormat.fontFamilies().toStringList());
  setCurrentCharFormat(after);
  if (m_controller) m_controller->SetRefreshPending(1);
  PostApply();
  return 1;
}

}  // namespace vorrel
