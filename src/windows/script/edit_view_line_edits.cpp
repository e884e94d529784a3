// Edits made in the diagram reach the script as line edits: new links and
// GOTOs, changed box, label and line texts, deleted and pasted boxes,
// collapses, statement arguments after undo, the "!" marker and the shape
// catalogue. Every edit that adds or removes lines moves the script lines
// of the boxes below, so that each box keeps its lines.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/line_list.h"
#include "engine/model/paste_anchor.h"
#include "engine/model/shape_library.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/message_bus.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/script_text_utils.h"
#include "engine/util/string_functions.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QRegularExpression>
#include <QTextCursor>

namespace vorrel {

namespace {

// A whole directive line with its line end. The two values are filled in by one arg() call with
// two arguments, so a "%1" or "%2" inside a link target is not taken for a place to fill.
const QString kDirectiveLineFormat = QStringLiteral("[%1 = %2]\r\n");

// The positions of "=" and the "]" after it in a line; false without both.
bool FindArgument(const QString& text, qsizetype& equals, qsizetype& close) {
  // In "[LINK = A]" the "=" is at 6 and the bracket at 9, so the argument is what lies between,
  // blanks included. The bracket is searched from behind the "=", and the first one found ends the
  // argument.
  equals = text.indexOf(u'=');
  close = equals < 0 ? -1 : text.indexOf(u']', equals + 1);
  return close > equals && equals >= 0;
}

// Compares addresses, so the line itself has to be in the list, not one like it. A missing list
// holds nothing.
bool IsIn(const LineList* list, const ConnectorLine* line) {
  if (!list) return false;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext())
    if (e == line) return true;
  return false;
}

// The box the diagram has selected; null for anything else.
vorrel::Box* SelectedBox(ViewController* controller) {
  // A missing controller counts as no selection, so callers need to test just the returned box.
  DiagramObject* current = controller ? controller->GetSelection().GetCurrentObject() : nullptr;
  return current && current->GetKind() == kBoxKind ? static_cast<vorrel::Box*>(current) : nullptr;
}

}  // namespace

// Removes whole lines and returns how many went, or 0 when the range does not fit the text. It
// neither moves boxes nor compiles; that is left to the callers, who need the returned count for
// it.
int EditViewBase::DeleteLines(int first, int last) {
  const ScriptTextLines lines = Lines();
  const int count = lines.GetLineCount();
  if (first < 0 || first >= count || last < first) return 0;
  // A range that runs past the end is cut to the last line, and the returned count follows.
  last = std::min(last, count - 1);
  int from = lines.GetLineStart(first);
  int to = last + 1 < count ? lines.GetLineStart(last + 1) : lines.GetTextLength();
  // The last lines of the text take the line end before them along.
  if (last + 1 >= count && first > 0) from = lines.GetLineEnd(first - 1);
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  return last - first + 1;
}

int EditViewBase::InsertLinesBefore(const QString& text, int line) {
  if (line > 0) return InsertLines(text, line - 1);
  SaveCaretInfo();
  ReplaceRangeKeepingSelection(0, 0, text);
  UpdateCaretInfo();
  CompileScript();
  return m_linesAfter - m_linesBefore;
}

// Inserts and compiles. A caller that changes more before the text is consistent uses
// InsertLinesUncompiled and compiles once itself.
int EditViewBase::InsertLines(const QString& text, int afterLine) {
  const int change = InsertLinesUncompiled(text, afterLine);
  CompileScript();
  return change;
}

// Puts text, which must bring its own line ends, after a line and returns by how much the line
// count grew. The boxes are not moved here.
int EditViewBase::InsertLinesUncompiled(const QString& text, int afterLine) {
  SaveCaretInfo();
  const ScriptTextLines lines = Lines();
  // A line outside the text stands for the last line, so the text is then added at the end.
  if (afterLine < 0 || afterLine >= lines.GetLineCount()) afterLine = lines.GetLineCount() - 1;
  // After the last line there is no next line start to insert at, so a line end is added first. It
  // counts in the returned change.
  if (afterLine + 1 >= lines.GetLineCount())
    ReplaceRangeKeepingSelection(lines.GetTextLength(), lines.GetTextLength(), QStringLiteral("\r"));
  // The lines are asked for again because the text may just have grown.
  const int at = Lines().GetLineStart(afterLine + 1);
  ReplaceRangeKeepingSelection(at, at, text);
  UpdateCaretInfo();
  return m_linesAfter - m_linesBefore;
}

// Writes a LINK directive on the line above the selected box. Nothing happens without a target or
// when something other than a box is selected.
void EditViewBase::InsertLinkStatement(const QString& target) {
  DiagramModel* model = GetModel();
  vorrel::Box* box = SelectedBox(m_controller);
  if (!model || target.isEmpty() || !box) return;
  RecordTextUndo(kUndoEditorTyping);
  const int line = box->GetFirstScriptLine();
  InsertLinesBefore(kDirectiveLineFormat.arg(GetKeywordText(kKeywordLink), target), line);
  model->GetStatements().AddStatement(kKeywordLink, target, line);
  // Counted from the line above the new one, so the box itself moves down with those below it: it
  // stood on the line the directive has now.
  model->GetBoxList()->ShiftScriptLines(1, line - 1, 0);
}

// Writes a LINKTO directive below the selected box, in contrast to LINK, which goes above it.
void EditViewBase::InsertLinkToStatement(const QString& target) {
  DiagramModel* model = GetModel();
  vorrel::Box* box = SelectedBox(m_controller);
  if (!model || target.isEmpty() || !box) return;
  RecordTextUndo(kUndoEditorTyping);
  const int last = box->GetLastScriptLine();
  InsertLines(kDirectiveLineFormat.arg(GetKeywordText(kKeywordLinkTo), target), last);
  model->GetStatements().AddStatement(kKeywordLinkTo, target, last + 1);
  // Counted from the box's own last line, so the box stays where it is and the ones after it move
  // down.
  model->GetBoxList()->ShiftScriptLines(1, last, 0);
}

// Replaces nothing in the script but adds a GOTO after the start box and a matching LABEL before
// the end box, both under one new name.
void EditViewBase::InsertGotoAndLabel(ConnectorLine* line) {
  DiagramModel* model = GetModel();
  if (!model || !m_controller || !line || !line->GetStartBox() || !line->GetEndBox()) return;
  const QString name = m_controller->NewLabelName();
  BoxList* boxes = model->GetBoxList();
  const int last = line->GetStartBox()->GetLastScriptLine();
  InsertLines(kDirectiveLineFormat.arg(GetKeywordText(kKeywordGoto), name), last);
  model->GetStatements().AddStatement(kKeywordGoto, name, last + 1);
  boxes->ShiftScriptLines(1, last, 0);
  const int first = line->GetEndBox()->GetFirstScriptLine();
  InsertLinesBefore(kDirectiveLineFormat.arg(GetKeywordText(kKeywordLabel), name), first);
  model->GetStatements().AddStatement(kKeywordLabel, name, first);
  boxes->ShiftScriptLines(1, first - 1, 0);
  // The model is rebuilt once both statements exist, so that the GOTO finds its label.
  model->RebuildFromStatements(1);
}

// Brings a changed object's text into the script, by the kind of object. Without an object it
// takes the one selected in the diagram. The result is 1 in every case, also when nothing was
// written.
LRESULT EditViewBase::OnObjectChanged(DiagramObject* object) {
  DiagramModel* model = GetModel();
  DiagramObject* current = object ? object : m_controller ? m_controller->GetSelection().GetCurrentObject() : nullptr;
  if (!model || !current) return 1;
  switch (current->GetKind()) {
    case kBoxKind:
    case kTitleBoxKind:
      RewriteBoxLines(static_cast<vorrel::Box*>(current));
      break;
    case kFreeShapeKind:
      // Of the free shapes just the description labels have a statement in the script.
      if (static_cast<FreeShape*>(current)->IsDescriptionLabel()) RewriteDescription(static_cast<FreeShape*>(current));
      break;
    case kConnectorLineKind: {
      auto* line = static_cast<ConnectorLine*>(current);
      if (IsIn(model->GetConnectorLines(), line) || IsIn(model->GetGotoLines(), line))
        UpdateLineTextInScript(line, line->GetText());
      break;
    }
    default:
      break;
  }
  return 1;
}

// Gives the lines the box should have in the script, indented but without line ends. It changes
// nothing; RewriteBoxLines compares and writes them.
QStringList EditViewBase::BuildBoxLines(const vorrel::Box* box) {
  if (!box) return {};
  QStringList lines;
  if (box->GetKind() == kTitleBoxKind) {
    // The title is no statement: its lines stand as they are.
    for (const QString& piece : SplitAtLineEnds(box->GetText()))
      if (!piece.trimmed().isEmpty()) lines << piece.trimmed();
  } else {
    lines = BoxTextToScriptLines(box->GetText(), box->GetBoxType());
  }
  // One tab for each level of depth, on every line of the box: a box at depth 2 gets two.
  const QString tabs(box->GetDepth(), u'\t');
  for (QString& line : lines) line.prepend(tabs);
  return lines;
}

namespace {

QString WithoutBlanks(QString text) {
  // Static, so the pattern is compiled once and not at each comparison.
  static const QRegularExpression kBlank(QStringLiteral("\\s"));
  text.remove(kBlank);
  return text;
}

}  // namespace

// Carries a "(label)" from the old first line of a box over to the new one. "\t(Yes) Old" and
// "\tNew" give "\t(Yes) New". Without it a rewritten box would lose its branch label.
void EditViewBase::KeepBranchLabel(const QString& oldLine, QString& newLine) {
  const int tabs = CountLeadingTabs(oldLine);
  const QStringView old = QStringView(oldLine).sliced(tabs).trimmed();
  const qsizetype close = old.startsWith(u'(') ? old.indexOf(u')') : -1;
  if (close < 0) return;
  const int newTabs = CountLeadingTabs(newLine);
  // A new line that already begins with a parenthesis is left alone, so that no second label is
  // put before it.
  if (QStringView(newLine).sliced(newTabs).trimmed().startsWith(u'(')) return;
  newLine.insert(newTabs, old.first(close + 1).toString() + u' ');
}

// Tells whether the script has the wanted lines from the given line on. It can also change the
// text: a missing end marker on the last line is added on the way.
bool EditViewBase::HoldsBoxLines(int first, const QStringList& wanted) {
  const ScriptTextLines lines = Lines();
  const int count = static_cast<int>(wanted.size());
  // Too few lines in the text cannot match, and the loop below would read past the end.
  if (first + count > lines.GetLineCount()) return false;
  for (int i = 0; i < count; ++i) {
    const QString line = lines.GetLineText(first + i);
    const QString& want = wanted[i];
    // Indentation is compared by itself, because the next test ignores all blanks and would miss a
    // wrong depth.
    if (CountLeadingTabs(line) != CountLeadingTabs(want)) return false;
    if (WithoutBlanks(line) == WithoutBlanks(want)) continue;
    // Formatted text that lacks only the end marker gets it, in the format of
    // the text before it.
    if (i + 1 == count && WithoutBlanks(line + want.back()) == WithoutBlanks(want)) {
      const int end = lines.GetLineEnd(first + i);
      ReplaceRangeKeepingSelection(end, end, QString(want.back()));
      continue;
    }
    return false;
  }
  return true;
}

// Writes a box's text over its lines in the script. Formatted text is tried first and checked line
// by line, and plain lines take its place when it does not fit. Then come the line numbers of the
// boxes and the compile.
void EditViewBase::RewriteBoxLines(vorrel::Box* box) {
  DiagramModel* model = GetModel();
  if (!model || !box) return;
  QStringList wanted = BuildBoxLines(box);
  const int first = box->GetFirstScriptLine();
  const int last = std::max(first, box->GetLastScriptLine());
  const ScriptTextLines lines = Lines();
  // Nothing is written for a box without text, or when its lines do not lie inside the script.
  if (wanted.isEmpty() || first < 0 || last >= lines.GetLineCount()) return;
  // The label is read from the old line, so this has to come before the text is replaced. Titles
  // have no branch label.
  if (box->GetKind() == kBoxKind) KeepBranchLabel(lines.GetLineText(first), wanted.front());
  // The box's own lines without the line end after them: what is written
  // never joins the line that follows.
  const int from = lines.GetLineStart(first);
  const int to = lines.GetLineEnd(last);
  // Read before the lines change: whether the layer holds the text as it
  // stands and the statements their formatting.
  const bool layerCurrent = LayerHoldsEditorText(*model);
  const bool formattingCurrent = IsStatementFormattingCurrent();
  // Save and update enclose the change, so that the difference of the two line counts covers just
  // this rewrite.
  SaveCaretInfo();
  const QTextCursor saved = textCursor();
  bool written = false;
  if (!box->GetRichText()->IsEmpty()) {
    const int count = static_cast<int>(wanted.size());
    // A negative end means that no formatted text was put in; otherwise it is the position behind
    // the new text and replaces the old end in the fallback below.
    if (const int end = StreamInLines(from, to, box->GetRichText()->Bytes(), first, count); end >= 0) {
      written = Lines().LineFromPosition(end) == first + count - 1 && HoldsBoxLines(first, wanted);
      if (!written) {
        // Formatting that does not hold the box's text as its lines: the
        // plain lines stand in, so that no line is joined, split or lost.
        ReplaceRangeKeepingSelection(from, end, wanted.join(u'\r'));
        written = true;
      }
    }
  }
  // Reached when the box has no formatting or none could be put in.
  if (!written) ReplaceRangeKeepingSelection(from, to, wanted.join(u'\r'));
  setTextCursor(saved);
  UpdateCaretInfo();
  const int change = m_linesAfter - m_linesBefore;
  if (change != 0) {
    // As typing does: the boxes below move with their lines, and the
    // diagram is built again from the script.
    AfterLineCountChange(last, 0);
  }
  const int count = static_cast<int>(wanted.size());
  // Set after the boxes below have moved, so that the box ends with the lines it has now.
  box->SetLastScriptLine(first + count - 1);
  ShowRewrittenLines(*box);
  // Within a batch both the compile and the reading back of the compiled text are left out, and a
  // single compile follows in EndBoxRewrites.
  if (m_batchingBoxRewrites) {
    m_compileHeldBack = true;
    return;
  }
  CompileRewrittenLines(first, last - first + 1, count, layerCurrent, formattingCurrent);
  TakeCompiledText(*model, *box);
}

void EditViewBase::TakeCompiledText(DiagramModel& model, vorrel::Box& box) {
  // The text as a build of the whole script gives it (the end mark put
  // back on a text typed without one), not as typed: the box would change
  // its text at the next build of the layer otherwise.
  if (box.GetKind() != kBoxKind) return;
  // The order counts: the state left from earlier reading is cleared first, then the compiler is
  // placed on the box's line, then it reads.
  ScriptCompiler& compiler = model.GetCompiler();
  compiler.ResetBoxState();
  compiler.SetPosition(box.GetFirstScriptLine());
  if (!compiler.ReadBoxLine()) return;
  // A scratch box takes the result, so the real one keeps its other properties and gets no more
  // than the text.
  vorrel::Box compiled;
  compiler.ApplyToBox(compiled);
  // The line is compared to be sure that the compiler read this box and not a later one. An equal
  // text is not set again.
  if (compiled.GetFirstScriptLine() == box.GetFirstScriptLine() && compiled.GetText() != box.GetText())
    box.SetText(compiled.GetText());
}

// Has to be followed by EndBoxRewrites. The batch is a flag and not a counter, so a batch inside
// another would end both.
void EditViewBase::BeginBoxRewrites() {
  m_batchingBoxRewrites = true;
  m_compileHeldBack = false;
}

void EditViewBase::EndBoxRewrites() {
  m_batchingBoxRewrites = false;
  // A batch in which no box was rewritten costs no compile.
  if (m_compileHeldBack) CompileScript();
  m_compileHeldBack = false;
}

// Writes a description label's text into the argument of its DESCRIPTION statement. A label
// without a statement leaves the script as it is.
void EditViewBase::RewriteDescription(FreeShape* label) {
  DiagramModel* model = GetModel();
  if (!model || !label) return;
  ScriptStatement* statement = model->GetStatements().FindForBox(kKeywordDescription, label->GetAnchor().boxIndex);
  if (!statement) return;
  const ScriptTextLines lines = Lines();
  const int from = lines.GetLineStart(statement->m_firstLine);
  if (from < 0) return;
  // A description can run over several lines, so the argument is searched through to its last
  // line. A last line before the first counts as one line.
  const int lastLine = std::max(statement->m_firstLine, statement->m_lastLine);
  const QString text = lines.GetText(from, lines.GetLineEnd(lastLine));
  qsizetype equals = 0;
  qsizetype close = 0;
  if (!FindArgument(text, equals, close)) return;
  SaveCaretInfo();
  const QTextCursor saved = textCursor();
  // Selects what lies between "=" and "]", because the formatted text is streamed into the
  // selection.
  SetSelection(from + static_cast<int>(equals) + 1, from + static_cast<int>(close));
  // Plain text stands in when the label has no formatting or streaming fails.
  if (label->GetRichText()->IsEmpty() || !StreamInRichText(*label->GetRichText(), 1))
    ReplaceRange(GetSelectionStart(), GetSelectionEnd(), label->GetText());
  setTextCursor(saved);
  UpdateCaretInfo();
  // Only a changed number of lines moves the boxes below and leads to a compile here.
  if (const int change = m_linesAfter - m_linesBefore; change != 0) {
    model->GetBoxList()->ShiftScriptLines(change, statement->m_firstLine, 0);
    CompileScript();
  }
}

// Writes a line's text wherever the script holds it. Steps 1 to 3 are not alternatives: more than
// one can apply to a line. The last step runs when none of them wrote anything.
void EditViewBase::UpdateLineTextInScript(ConnectorLine* line, const QString& text) {
  DiagramModel* model = GetModel();
  if (!model || !line || !m_controller) return;
  vorrel::Box* start = line->GetStartBox();
  vorrel::Box* end = line->GetEndBox();
  const bool isGoto = IsIn(model->GetGotoLines(), line);
  ScriptStatementList& statements = model->GetStatements();
  bool applied = false;
  // Called just before a write, once its place has been found, so a place that is missing leaves
  // no undo step behind.
  const auto beginRewrite = [&] {
    ReadScriptText();
    m_controller->RecordUndo(kUndoEditorTypeText, GetSelectionEnd(), nullptr, 0, 0, 0, QString());
  };
  // Writes the line's text over from..to of the script, formatted when the
  // line has formatting.
  const auto writeText = [&](int from, int to) {
    const QTextCursor saved = textCursor();
    SetSelection(from, to);
    if (line->GetRichText()->IsEmpty() || !StreamInRichText(*line->GetRichText(), 1)) ReplaceRange(from, to, text);
    setTextCursor(saved);
    applied = true;
  };

  // 1. The label of a child box, or of the start box of a hidden GOTO.
  vorrel::Box* labelled = nullptr;
  // A line from a parent to its child shows the label of the child, so the text goes to the
  // child's first line.
  if (!isGoto && start && end && start->IsChild(end)) labelled = end;
  if (isGoto && start && start->IsHidden()) labelled = start;
  if (labelled) {
    const int lineNo = labelled->GetFirstScriptLine();
    const QString lineText = Lines().GetLineText(lineNo);
    const int lineStart = Lines().GetLineStart(lineNo);
    const qsizetype open = lineText.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : lineText.indexOf(u')', open + 1);
    if (lineStart >= 0) {
      beginRewrite();
      // Here just the text between the parentheses is replaced; the parentheses stay.
      if (close > open && open >= 0) {
        writeText(lineStart + static_cast<int>(open) + 1, lineStart + static_cast<int>(close));
      } else {
        // A line without a label yet gets one after its indentation, so the
        // text stays with the box when the script is compiled again.
        const int at = lineStart + CountLeadingTabs(lineText);
        ReplaceRangeKeepingSelection(at, at, u'(' + text + u')');
        applied = true;
      }
      labelled->OnTextChanged();
      // The box keeps the label apart from its own text, so it has to follow the script.
      labelled->SetTextPrefix(text);
    }
  }
  // 2. The LINETEXT statement that gave the line its text: the start box's,
  // or the last one written between the two boxes.
  ScriptStatement* lineText = start ? statements.FindForBox(kKeywordLineText, start->GetPosition()) : nullptr;
  if (!lineText && start && end && !isGoto) {
    for (int i = 0; i < statements.GetCount(); ++i) {
      ScriptStatement* candidate = statements.GetAt(i);
      if (candidate->m_kind == kKeywordLineText && candidate->m_firstLine >= start->GetFirstScriptLine() &&
          candidate->m_firstLine < end->GetFirstScriptLine())
        lineText = candidate;
    }
  }
  if (lineText) {
    const int lineStart = Lines().GetLineStart(lineText->m_firstLine);
    qsizetype equals = 0;
    qsizetype close = 0;
    if (lineStart >= 0 && FindArgument(Lines().GetLineText(lineText->m_firstLine), equals, close)) {
      beginRewrite();
      writeText(lineStart + static_cast<int>(equals) + 1, lineStart + static_cast<int>(close));
    }
  }
  // 3. The GOTO statement of a GOTO line: its entry becomes "label,text".
  if (isGoto) {
    int gotoIndex = -1;
    int labelIndex = -1;
    model->GetGotoLines()->FindGotoStatements(line, statements, gotoIndex, labelIndex);
    ScriptStatement* gotoStatement = statements.GetAt(gotoIndex);
    ScriptStatement* labelStatement = statements.GetAt(labelIndex);
    if (gotoStatement && labelStatement && gotoStatement->m_kind == kKeywordGoto) {
      const int lineNo = gotoStatement->m_firstLine;
      const int lineStart = Lines().GetLineStart(lineNo);
      const QString lineText = Lines().GetLineText(lineNo);
      const QString name = labelStatement->m_text.trimmed();
      // An empty name is ruled out first, because searching for an empty string would succeed at 0
      // and overwrite the line from its start.
      const qsizetype at = name.isEmpty() ? -1 : lineText.indexOf(name);
      if (lineStart >= 0 && at >= 0) {
        // An entry ends at the next ";", else at "]", else at the line end. For label A and text
        // Yes, "[GOTO = A;B]" becomes "[GOTO = A,Yes;B]" and the entry for B is kept.
        qsizetype stop = lineText.indexOf(u';', at);
        if (stop < 0) stop = lineText.indexOf(u']', at);
        if (stop < 0) stop = lineText.size();
        beginRewrite();
        ReplaceRangeKeepingSelection(lineStart + static_cast<int>(at), lineStart + static_cast<int>(stop),
                                     name + u',' + text);
        const QString rewritten = Lines().GetLineText(lineNo);
        // The statement takes over what stands between the first "[" and the last "]", so that it
        // agrees with the script before the next compile.
        const qsizetype open = rewritten.indexOf(u'[');
        const qsizetype shut = rewritten.lastIndexOf(u']');
        if (open >= 0 && shut > open) gotoStatement->m_text = rewritten.mid(open + 1, shut - open - 1);
        // The statement gets the line's formatting along with the text, as the replacement above
        // wrote plain text.
        gotoStatement->m_data.SetBytes(line->GetRichText()->Bytes());
        applied = true;
      }
    }
  }
  // 4. Nothing in the script holds the text: the line keeps it as a property.
  if (!applied)
    m_controller->RecordUndo(kUndoLineProperty, 0, static_cast<ObjectList*>(line->GetOwnerList()), 0, 0, 0, QString());
}

// Replaces the argument of a one-line directive. A line that does not exist or has no "=" with a
// "]" after it is left alone. The boxes keep their places, since the line end is not touched.
void EditViewBase::RewriteArgument(int line, const QString& text) {
  const ScriptTextLines lines = Lines();
  const int lineStart = lines.GetLineStart(line);
  if (lineStart < 0) return;
  QString lineText = lines.GetLineText(line);
  qsizetype equals = 0;
  qsizetype close = 0;
  if (!FindArgument(lineText, equals, close)) return;
  const QString old = lineText.mid(equals + 1, close - equals - 1);
  // An empty argument has nothing to search for, so the new one is inserted right behind the "=".
  if (old.isEmpty())
    lineText.insert(equals + 1, text);
  else
    lineText.replace(old, text);
  ReplaceRangeKeepingSelection(lineStart, lines.GetLineEnd(line), lineText);
}

// Removes the marked boxes from the script in three passes: mark the statements that go with them,
// delete those, then delete the boxes' own lines. The box list itself is not shortened here.
LRESULT EditViewBase::DeleteMarkedBoxLines() {
  DiagramModel* model = GetModel();
  if (!model) return 1;
  ScriptStatementList& statements = model->GetStatements();
  BoxList* boxes = model->GetBoxList();
  statements.ClearMarks();
  boxes->RebuildIndex(0);
  // A copy, so the order stays fixed while the passes below work through it.
  const std::vector<ListElement*> order = boxes->GetIndexArray();
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto* box = static_cast<vorrel::Box*>(order[i]);
    if (!box->IsMarked()) continue;
    if (LineList* gotos = model->GetGotoLines()) {
      for (ListElement* e = gotos->GetFirst(); e;) {
        auto* line = static_cast<ConnectorLine*>(e);
        // The next element is read first, because RemoveGoto may take this line out of the list.
        e = e->GetNext();
        if (line->GetStartBox() == box || line->GetEndBox() == box) model->RemoveGoto(line, 0);
      }
    }
    // The boxes after a box down to its next sibling are its subtree.
    bool allMarked = true;
    // With depths 1, 2, 3, 1 the subtree of the first box is the next two; the fourth, no deeper
    // than the first, ends the search.
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      const auto* below = static_cast<vorrel::Box*>(order[j]);
      if (below->GetDepth() <= box->GetDepth()) break;
      if (!below->IsMarked()) allMarked = false;
    }
    statements.MarkForBox(box->GetPosition(), allMarked);
  }
  // Statements go first. Their deletion shifts the script lines of the boxes, so the loop below
  // starts from correct numbers.
  DeleteMarkedStatements();
  int shift = 0;
  for (ListElement* e : order) {
    auto* box = static_cast<vorrel::Box*>(e);
    box->SetFirstScriptLine(box->GetFirstScriptLine() + shift);
    box->SetLastScriptLine(box->GetLastScriptLine() + shift);
    if (!box->IsMarked()) continue;
    // The count comes from DeleteLines, not from the box, so lines that were not there do not move
    // the rest.
    shift -= DeleteLines(box->GetFirstScriptLine(), box->GetLastScriptLine());
  }
  if (m_controller) m_controller->SetRefreshPending(1);
  return 1;
}

void EditViewBase::DeleteMarkedStatements() {
  DiagramModel* model = GetModel();
  if (!model) return;
  ScriptStatementList& statements = model->GetStatements();
  // Runs from the end, so removing an entry does not disturb the index of those still to come.
  for (int i = statements.GetCount() - 1; i >= 0; --i) {
    ScriptStatement* statement = statements.GetAt(i);
    if (!statement->IsMarked()) continue;
    // A marked GOTO that still has text keeps its line and gets that text as its new argument.
    // Just an emptied one is deleted.
    if (statement->m_kind == kKeywordGoto && !statement->m_text.isEmpty()) {
      RewriteArgument(statement->m_firstLine, statement->m_text);
      continue;
    }
    const int last = statement->m_kind == kKeywordDescription ? std::max(statement->m_firstLine, statement->m_lastLine)
                                                              : statement->m_firstLine;
    const int deleted = DeleteLines(statement->m_firstLine, last);
    model->GetBoxList()->ShiftScriptLines(-deleted, statement->m_firstLine, 0);
    // Statements further down have been visited already, yet those that stay need their line
    // numbers corrected.
    for (int j = i + 1; j < statements.GetCount(); ++j) {
      statements.GetAt(j)->m_firstLine -= deleted;
      statements.GetAt(j)->m_lastLine -= deleted;
    }
    statements.RemoveAt(i);
  }
}

// Works on the script and the boxes but leaves the statement list and its line numbers as they
// are. That is why it corrects each line by the number deleted so far.
LRESULT EditViewBase::RemoveMarkedGotoLines() {
  DiagramModel* model = GetModel();
  if (!model) return 1;
  ScriptStatementList& statements = model->GetStatements();
  int deleted = 0;
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement* statement = statements.GetAt(i);
    if (!statement->IsMarked()) continue;
    const int line = statement->m_firstLine - deleted;
    if (statement->m_kind == kKeywordGoto && !statement->m_text.isEmpty()) {
      RewriteArgument(line, statement->m_text);
      continue;
    }
    if (DeleteLines(line, line) == 0) continue;
    model->GetBoxList()->ShiftScriptLines(-1, line, 0);
    ++deleted;
  }
  return 1;
}

int EditViewBase::LastNonBlankLine() const {
  const ScriptTextLines lines = Lines();
  for (int line = lines.GetLineCount() - 1; line >= 0; --line)
    if (!lines.GetLineText(line).trimmed().isEmpty()) return line;
  // A text of blank lines alone gives 0, the same as a text on its first line.
  return 0;
}

// Writes pasted boxes into the script, below their anchor box or, without one, after the last line
// that has text.
LRESULT EditViewBase::InsertPastedScript() {
  DiagramModel* model = GetModel();
  if (!model) return 1;
  int line = LastNonBlankLine();
  // After the box the boxes were pasted under, where the list holds them.
  DiagramObject* current = m_controller ? m_controller->GetSelection().GetCurrentObject() : nullptr;
  if (vorrel::Box* box = FindPasteAnchor(*model->GetBoxList(), current)) {
    if (box->GetExpandState() != 1) box->SetSubtreeExpanded(1);
    line = FindPasteLine(*model->GetBoxList(), model->GetStatements(), *box);
  }
  // Gets the line as well, as the written text depends on where it will stand.
  const QString text = model->GetBoxList()->WriteScript(line);
  // Applying compiles the text once, with the pasted lines in it.
  InsertLinesUncompiled(text, line);
  // Applied first and rebuilt second, so the rebuild works from the script with the pasted lines
  // in it.
  OnApplyScript(0, 0);
  OnRebuildScript(0, 0);
  return 1;
}

// Folds or unfolds a box by its index and returns 0 when there is no such box. The undo step comes
// before the toggle, so it belongs to the state the user saw.
LRESULT EditViewBase::OnToggleCollapse(int boxIndex) {
  DiagramModel* model = GetModel();
  vorrel::Box* box = model ? model->GetBoxList()->GetAt(boxIndex) : nullptr;
  if (!box) return 0;
  SaveCaretInfo();
  m_controller->RecordUndo(kUndoExpandBox, boxIndex, nullptr, 0, 0, 0, QString());
  m_controller->ToggleCollapse(box);
  m_controller->GetSelection().SelectObject(box, 0);
  // The hidden ranges depend on which boxes are folded, so they are built after the toggle and
  // before the repaint.
  model->GetBoxList()->BuildHiddenRanges();
  viewport()->update();
  return 1;
}

// Brings SHAPE or COLOR arguments back in line with the marked boxes. Other kinds are ignored, and
// a box that no such statement encloses is passed over.
void EditViewBase::SyncStatementArguments(int kind) {
  DiagramModel* model = GetModel();
  if (!model || (kind != kKeywordShape && kind != kKeywordColor)) return;
  ScriptStatementList& statements = model->GetStatements();
  for (vorrel::Box* box : model->GetBoxList()->GetBoxes()) {
    if (!box->IsMarked()) continue;
    const ScriptStatement* statement = statements.FindEnclosing(kind, box->GetFirstScriptLine());
    if (!statement) continue;
    // A colour is written by name. A shape is written as its code plus one, since the script
    // counts from 1: code 0 becomes " 1 ".
    const QString text = kind == kKeywordColor ? GetColourName(box->GetStyle().fillColor)
                                               : QStringLiteral(" %1 ").arg(box->GetFormat().GetShapeCode() + 1);
    RewriteArgument(statement->m_firstLine, text);
  }
}

// Changes the marker in the script only; the box follows when the script is applied. The result is
// true once the line was found, even if its text needed no change.
bool EditViewBase::ToggleIncomingLineMarker(vorrel::Box* box) {
  DiagramModel* model = GetModel();
  if (!model || !box || !m_controller) return false;
  const int lineNo = box->GetFirstScriptLine();
  const ScriptTextLines lines = Lines();
  if (lines.GetLineStart(lineNo) < 0) return false;
  RecordTextUndo(kUndoEditorTyping);
  QString lineText = lines.GetLineText(lineNo);
  // Edits lineText in place and reports whether it changed, so an unchanged line is not written
  // back.
  if (ToggleNoLinesMarker(lineText, 0, box->GetDepth(), box->IsBranch(), box->HasNoLines()))
    ReplaceRangeKeepingSelection(lines.GetLineStart(lineNo), lines.GetLineEnd(lineNo), lineText);
  // Set before the message, so that applying the script already finds the rebuild requested.
  m_controller->SetNeedsRebuild();
  SendMessage(this, kMsgApplyScript);
  return true;
}

// Replaces the whole script with a list of the shapes of one group and applies it. A category
// outside the library's groups leaves the script alone.
void EditViewBase::WriteShapeCatalogue(int category) {
  const ShapeLibrary& library = GetShapeLibrary();
  if (category < 0 || category >= library.GetGroupCount()) return;
  QString text = QStringLiteral("SHAPES\r\n");
  int written = 0;
  for (const int code : library.GetGroup(category).codes) {
    // Shape numbers are written from 1 on, as in SyncStatementArguments.
    text += QStringLiteral("%1.\r\n").arg(code + 1);
    // A HEAD directive follows every sixth shape: a group of 14 gets one after the 6th and one
    // after the 12th.
    if (++written % 6 == 0) text += QStringLiteral("[%1]\r\n").arg(GetKeywordText(kKeywordHead));
  }
  SetScriptText(text);
  SendMessage(this, kMsgApplyScript);
}

}  // namespace vorrel
