// A box's text changed in the diagram (the Text Editor, typing in the box,
// Box Information, automation) reaches the script as an edit of the box's
// own lines: the undo step keeps those lines alone, formatted, in place of a
// record of the whole layer, and undo and redo exchange them again.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/memory_block.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_line_list.h"
#include "engine/script/script_text_utils.h"
#include "engine/view/undo_script_text_step.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <utility>

namespace vorrel {

QString EditViewBase::ReadLines(int first, int count) const {
  const ScriptTextLines lines = Lines();
  QStringList texts;
  texts.reserve(count);
  for (int line = first; line < first + count; ++line) texts << lines.GetLineText(line);
  return texts.join(QStringLiteral("\r\n"));
}

bool EditViewBase::RecordBoxLinesUndo(DiagramObject* object, const QString& newText, int action) {
  DiagramModel* model = GetModel();
  if (!m_controller || !model || !object || object->GetKind() != kBoxKind || HoldsCommentMark(newText)) return false;
  const auto* box = static_cast<const vorrel::Box*>(object);
  const ScriptTextLines lines = Lines();
  const int first = box->GetFirstScriptLine();
  const int last = std::max(first, box->GetLastScriptLine());
  if (first < 0 || last >= lines.GetLineCount()) return false;
  ScriptLineRun kept{first, last - first + 1, ReadLines(first, last - first + 1), {}};
  // A text with a comment mark is left to a record of the whole layer.
  if (HoldsCommentMark(kept.text)) return false;
  MemoryBlock formatted;
  StreamOutRange(formatted, lines.GetLineStart(first), lines.GetLineEnd(last));
  kept.rich = formatted.Bytes();
  m_textStep = nullptr;
  UndoRequest request{action, lines.GetLineStart(first), nullptr, 0, 0, 0, QString()};
  request.scriptTextOnly = true;
  auto* step = dynamic_cast<ScriptTextStep*>(m_controller->RecordUndo(request));
  if (!step) return false;
  step->KeepLines(std::move(kept));
  m_linesStep = step;
  return true;
}

void EditViewBase::CompileRewrittenLines(int first, int oldCount, int newCount, bool layerCurrent,
                                         bool formattingCurrent) {
  DiagramModel* model = GetModel();
  if (!model) return;
  // The layer's script takes the box's new lines alone: reading the whole
  // text back out of the control costs more than the compile of the change.
  QString script = layerCurrent ? model->GetScriptText() : QString();
  ScriptCompiler& compiler = model->GetCompiler();
  if (!layerCurrent || !ReplaceScriptLines(script, first, oldCount, ReadLines(first, newCount))) {
    CompileScript();
  } else {
    document()->setModified(false);
    model->SetScriptText(script);
    m_writtenText = {model, m_textRevision, Engine().GetFontScale()};
    m_writtenPlain = model->GetScriptText();
    Q_ASSERT(m_writtenPlain == Lines().GetScriptText());
    model->CompileScriptText();
    // Statements on kept lines kept their formatting in the compile.
    if (formattingCurrent && compiler.GetKeptLineCount() > 0)
      StoreStatementFormatting(first, first + newCount - 1);
    else
      StoreStatementFormatting();
  }
  m_rewriteCompile = compiler.GetCompileCount();
  m_rewriteRevision = m_textRevision;
}

void EditViewBase::ObjectTextChanged(DiagramObject* object) {
  OnObjectChanged(object);
  m_linesStep = nullptr;
}

void EditViewBase::ShowRewrittenLines(const vorrel::Box& box) {
  if (!m_linesStep || !m_controller) return;
  auto* step = static_cast<ScriptTextStep*>(m_linesStep);
  const bool newest = m_controller->GetUndoManager().GetNewestStep(0) == step;
  m_linesStep = nullptr;
  if (!newest) return;
  const int count = box.GetLastScriptLine() - box.GetFirstScriptLine() + 1;
  step->ShowLines(count, ReadLines(box.GetFirstScriptLine(), count));
}

int EditViewBase::StreamInLines(int from, int to, const QByteArray& rich, int first, int count) {
  const int lengthBefore = Lines().GetTextLength();
  // The lines stand as the Editor shows the others: a box's text brings its
  // characters' formatting, not its paragraphs' alignment (a box centres its
  // text), and lines taken back by undo stand as they stood.
  const Qt::Alignment shownAlignment = document()->findBlock(from).blockFormat().alignment();
  MemoryBlock block;
  block.SetBytes(rich);
  SetSelection(from, to);
  if (rich.isEmpty() || !StreamInRichText(block, 1)) return -1;
  int end = to + Lines().GetTextLength() - lengthBefore;
  // Formatting kept with its line end brings an empty line along.
  if (end > from && Lines().GetText(end - 1, end) == QStringLiteral("\r") && Lines().LineFromPosition(end) == first + count) {
    ReplaceRangeKeepingSelection(end - 1, end, QString());
    --end;
  }
  QTextBlockFormat aligned;
  aligned.setAlignment(shownAlignment);
  QTextCursor lines(document());
  lines.setPosition(from);
  lines.setPosition(end, QTextCursor::KeepAnchor);
  lines.mergeBlockFormat(aligned);
  return end;
}

bool EditViewBase::ExchangeLines(ScriptLineRun& shown, ScriptLineRun& kept) {
  DiagramModel* model = GetModel();
  const ScriptTextLines lines = Lines();
  if (!model || shown.first != kept.first || shown.count < 1 || kept.count < 1 ||
      shown.first + shown.count > lines.GetLineCount() || ReadLines(shown.first, shown.count) != shown.text)
    return false;
  const int from = lines.GetLineStart(shown.first);
  const int to = lines.GetLineEnd(shown.first + shown.count - 1);
  MemoryBlock replaced;
  StreamOutRange(replaced, from, to);
  const QTextCursor saved = textCursor();
  const int end = StreamInLines(from, to, kept.rich, kept.first, kept.count);
  if (end < 0 || ReadLines(kept.first, kept.count) != kept.text) {
    // Formatting that does not give the lines back: their plain text does.
    QString plain = kept.text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    ReplaceRangeKeepingSelection(from, end < 0 ? to : end, plain);
  }
  setTextCursor(saved);
  // The lines below move with the exchange, and the box keeps its lines.
  ShiftBoxLines(kept.count - shown.count, shown.first + shown.count - 1, 0);
  for (vorrel::Box* box : model->GetBoxList()->GetBoxes())
    if (box->GetFirstScriptLine() == kept.first) box->SetLastScriptLine(kept.first + kept.count - 1);
  ReadScriptText();
  ScriptLineRun back{shown.first, shown.count, std::move(shown.text), replaced.Bytes()};
  shown = {kept.first, kept.count, std::move(kept.text), {}};
  kept = std::move(back);
  return true;
}

}  // namespace vorrel
